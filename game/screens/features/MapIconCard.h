#pragma once
// The picture of a challenge's map on a screen. Map pictures ("LevelIcon/<map>") are captured
// from the maps when the game is built; a map without one shows the card the layout authored
// under the icon, with the level number on its "LevelNum" text, so a missing picture never
// leaves a blank hole.
//
// Layout: the icon image carries the card sprite (sliced) and a child text "LevelNum".

namespace engine {
class UIImage;
}

namespace game {

class MapIconCard {
 public:
  // Shows map `mapID`'s picture on `icon`, or the card reading "第<levelNumber>关". True when the
  // picture was found.
  static bool Show(engine::UIImage& icon, int mapID, int levelNumber);
};

}  // namespace game
