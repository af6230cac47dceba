#pragma once
// The base of the dialogs: a dimmed backdrop "BackGround" (a button with an image) that fades in
// and closes the dialog when tapped, and the content "Root", which swells and settles as it
// appears. Both run on real time: a running level stands still under a dialog.

#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
}

namespace game {

class PopupPanel : public BasePanel {
 public:
  // The backdrop fades back to its authored alpha over this many seconds.
  static constexpr float kBackgroundFadeSeconds = 0.5f;
  // The content's scale is punched by this much on every axis, with these settings.
  static constexpr float kPunchScale = 0.1f;
  static constexpr float kPunchSeconds = 0.6f;
  static constexpr int kPunchVibrato = 6;
  static constexpr float kPunchElasticity = 1;

  void Init() override;
  bool IsPopup() const override { return true; }
  // The base's close or back button, else the backdrop (tapping it closes the dialog too).
  engine::Button* BackControl() override;

 protected:
  // Whether the content pops when the dialog opens. True in every dialog of the game.
  bool IsChangeSize = true;
};

}  // namespace game
