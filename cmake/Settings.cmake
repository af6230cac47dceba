# Build settings (cache variables) that the game reads as compile definitions.
#
# The ad service identifiers and the privacy-page address are deployment data: a release build
# passes the real ones, e.g. -DPANFLIP_AD_APP_KEY=..., and the placeholders below only keep
# development builds working against the simulated ad service. PANFLIP_AD_APP_KEY is a secret:
# never print it (no message() here) and never log it in the game.

set(PANFLIP_AD_APP_ID "a0123456789abc" CACHE STRING
    "Ad mediation app id: a lower-case letter and 13 hexadecimal digits")
set(PANFLIP_AD_APP_KEY "a0123456789abcdef0123456789abcdef" CACHE STRING
    "Ad mediation app key (secret): a lower-case letter and 32 hexadecimal digits")
set(PANFLIP_AD_REWARDED_VIDEO_ID "b0123456789abc" CACHE STRING
    "Rewarded-video placement id: a lower-case letter and 13 hexadecimal digits")
set(PANFLIP_AD_INTERSTITIAL_ID "" CACHE STRING
    "Interstitial placement id: empty (none) or a lower-case letter and 13 hexadecimal digits")
set(PANFLIP_AD_BANNER_ID "" CACHE STRING
    "Banner placement id: empty (none) or a lower-case letter and 13 hexadecimal digits")
set(PANFLIP_PRIVACY_URL "" CACHE STRING
    "Address of the privacy-policy page, opened in the system browser (https); empty: the policy shipped with the game is shown in the game")

# A malformed identifier would only show up when the ad service refuses to start on a phone:
# catch it at configure time. The messages name the setting, never its value.
function(panflip_check_id name hexDigits allowEmpty)
  set(value "${${name}}")
  if(allowEmpty AND value STREQUAL "")
    return()
  endif()
  string(LENGTH "${value}" length)
  math(EXPR expected "${hexDigits} + 1")
  if(NOT length EQUAL expected OR NOT value MATCHES "^[a-z][0-9a-f]+$")
    message(FATAL_ERROR "${name} must be a lower-case letter followed by ${hexDigits} hexadecimal digits")
  endif()
endfunction()
panflip_check_id(PANFLIP_AD_APP_ID 13 FALSE)
panflip_check_id(PANFLIP_AD_APP_KEY 32 FALSE)
panflip_check_id(PANFLIP_AD_REWARDED_VIDEO_ID 13 FALSE)
panflip_check_id(PANFLIP_AD_INTERSTITIAL_ID 13 TRUE)
panflip_check_id(PANFLIP_AD_BANNER_ID 13 TRUE)
# Only URL characters that survive a compiler command line: no '#' (CMake drops such
# definitions), ';' (a list separator here), quotes, spaces or '$'.
if(NOT PANFLIP_PRIVACY_URL STREQUAL "" AND NOT PANFLIP_PRIVACY_URL MATCHES "^https://[A-Za-z0-9._~:/?&=%+,@!*()-]+$")
  message(FATAL_ERROR "PANFLIP_PRIVACY_URL must be empty or an https:// address of letters, digits and ._~:/?&=%+,@!*()-")
endif()

set(PANFLIP_SETTINGS_DEFINITIONS
    "PANFLIP_AD_APP_ID=\"${PANFLIP_AD_APP_ID}\""
    "PANFLIP_AD_APP_KEY=\"${PANFLIP_AD_APP_KEY}\""
    "PANFLIP_AD_REWARDED_VIDEO_ID=\"${PANFLIP_AD_REWARDED_VIDEO_ID}\""
    "PANFLIP_AD_INTERSTITIAL_ID=\"${PANFLIP_AD_INTERSTITIAL_ID}\""
    "PANFLIP_AD_BANNER_ID=\"${PANFLIP_AD_BANNER_ID}\""
    "PANFLIP_PRIVACY_URL=\"${PANFLIP_PRIVACY_URL}\""
    CACHE INTERNAL "")
