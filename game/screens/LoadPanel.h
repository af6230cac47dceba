#pragma once
// The loading screen: a progress bar over the kitchen that covers the start-up and the first
// scene load. Drawn at order 1000, above everything but the privacy dialog.
//
// At start-up the boot opens it bare (the bar stays empty while the data loads); the boot's
// scene load then calls Show(1.5, ...), which fills the bar and closes the screen.
//
// Layout "UI/LoadPanel": "Root/Progress" (a slider), "Root/ResetBtn" (hidden).

#include <functional>

#include "game/screens/SystemScreens.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Slider;
}

namespace game {

class LoadPanel : public BasePanel {
  PANFLIP_PANEL(LoadPanel)

 public:
  static constexpr int kSortLayer = 1000;
  // The bar is full this many seconds before the screen closes, so the player sees it full.
  static constexpr float kFullBeforeClose = 0.05f;

  engine::Slider* Progress = nullptr;
  engine::Button* ResetBtn = nullptr;

  void Awake() override;
  void Init() override;

  // Fills the bar from 0 to 1 over `time` − 0.05 seconds (linear, game time), and after `time`
  // seconds closes the screen and calls `cb` (may be empty).
  void Show(float time, std::function<void()> cb);
  using BasePanel::Show;
  // The reset button's click: hides it again.
  void ResetData();

  // Nothing may leave the loading screen with the back key.
  engine::Button* BackControl() override { return nullptr; }

 private:
};

}  // namespace game
