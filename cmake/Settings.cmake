# Build settings (cache variables) that the game reads as compile definitions.
set(PANFLIP_SETTINGS_DEFINITIONS "" CACHE INTERNAL "")
