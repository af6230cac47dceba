#pragma once
// Fixed tuning values of the game, and the ad service identifiers, which are build settings
// (cmake/Settings.cmake) rather than literals so that each deployment passes its own.

#include <array>
#include <string_view>

#if !defined(PANFLIP_AD_APP_ID) || !defined(PANFLIP_AD_APP_KEY) || !defined(PANFLIP_AD_REWARDED_VIDEO_ID) || \
    !defined(PANFLIP_AD_INTERSTITIAL_ID) || !defined(PANFLIP_AD_BANNER_ID) || !defined(PANFLIP_PRIVACY_URL)
#error "The build settings of cmake/Settings.cmake are missing: link against the game library"
#endif

namespace game {

struct Const {
  // Bacon count at which the timed refill stops.
  static constexpr int MaxBaconNum = 30;
  // Seconds per refilled bacon.
  static constexpr int BaconRefreshTime = 60;
  // Layer mask with only the meat's layer (7).
  static constexpr int MeatLayer = 1 << 7;
  // Prefix of the share rewards' keys in the player record ("ShareReward1" to "ShareReward3").
  static constexpr std::string_view ShareRewardKey = "ShareReward";

  // Ad mediation service. AppKey is a secret: pass it to the service and nowhere else (no log).
  static constexpr std::string_view AppId = PANFLIP_AD_APP_ID;
  static constexpr std::string_view AppKey = PANFLIP_AD_APP_KEY;
  static constexpr std::string_view RewardedVideoID = PANFLIP_AD_REWARDED_VIDEO_ID;
  static constexpr std::string_view InterstitialID = PANFLIP_AD_INTERSTITIAL_ID;  // "" = none
  static constexpr std::string_view BannerID = PANFLIP_AD_BANNER_ID;              // "" = none
  // The privacy-policy page opened by the consent dialog and the settings screen.
  static constexpr std::string_view PrivacyUrl = PANFLIP_PRIVACY_URL;

  // Values of the card, shop and versus features, which no running screen reads.
  static constexpr int CardRewardNum = 200;
  static constexpr int OneCardDiamondNum = 100;
  static constexpr int FreeCoinNum = 500;
  static constexpr int FreeDiamondNum = 150;
  static constexpr int TimeBuffValue = 10;
  static constexpr int MaxLevelNum = 200;
  static constexpr int PVPAINum = 9;
  // Layer mask of layers 8 and 11.
  static constexpr int EnemyLayer = (1 << 8) | (1 << 11);
  static constexpr std::array<int, 3> CardRefreshWeights{500, 300, 150};
  static constexpr std::array<int, 3> CardGetWeights{200, 100, 50};
  static constexpr std::array<int, 3> CardNumWeights{500, 300, 50};
  static constexpr std::array<int, 3> RefreshCardConsume{100, 150, 200};
};

}  // namespace game
