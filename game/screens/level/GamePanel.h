#pragma once
// The in-level bar: a thin strip under the home screen's currency bar with the name of the level
// being played and, once the player is stuck on the newest main level, a skip button that skips
// the level for one rewarded advertisement (placement "skip").
//
// The bar lies over the game world, so nothing on it but its buttons takes pointer hits: a press
// anywhere else reaches the level and lifts the pan.
//
// Layout "UI/GamePanel":
//   "Root"             the bar (content)
//     "LevelInfo"      level name text
//     "Skip"           skip button with an ADButton; hidden until the level controller shows it

#include <string>

#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class WorldModel;

class GamePanel : public BasePanel {
  PANFLIP_PANEL(GamePanel)

 public:
  static constexpr const char* kSkipPlacement = "skip";

  engine::Button* SkipBtn = nullptr;
  engine::Transform* RootTra = nullptr;
  engine::Text* LevelInfoTmp = nullptr;

  void Awake() override;
  // Binds the skip button, raises the home screen's currency bar above everything that opens
  // during play, and writes the level's name.
  void Init() override;
  void CloseBtnCB() override;
  // Asks for the skip advertisement; when it paid, the level is skipped (InLevelScreens::SkipLevel).
  void SkipBtnCB();

  // The bar's text for the world's current level (LevelNames): "第3关", "每日挑战" or
  // "王者挑战 · " + the king level's name.
  static std::string LevelText(const WorldModel& world);

 private:
};

}  // namespace game
