#pragma once
// The extra-time offer: a dialog that gives the player more time for one rewarded advertisement
// (placement "addtime") and tells its caller whether the advertisement paid. The caller opens it
// with UIRoot::Add<DeathPanel>() and hands over its callback with Init(cb); the callback is
// called exactly once, when the dialog closes: true when the advertisement paid, false when the
// player closed the dialog, declined the advertisement or none could be shown. The caller grants
// the time; the dialog's texts (the amount in "Root/Time" included) come with its layout.
//
// Layout "UI/DeathPanel": "BackGround" (the dimmed backdrop, a button), "Root" (the frame),
// "Root/Time" (text), "Root/AddTime" (with an ADButton), "Root/Close".

#include <functional>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class DeathPanel : public PopupPanel {
  PANFLIP_PANEL(DeathPanel)

 public:
  static constexpr const char* kPlacement = "addtime";

  engine::Button* AddTimeBtn = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* TimeTmp = nullptr;
  engine::Button* CloseBtn = nullptr;
  std::function<void(bool)> FinishCB;
  // The advertisement paid.
  bool Result = false;

  void Awake() override;
  void Init() override;
  // Stores the caller's callback; call it right after UIRoot::Add<DeathPanel>().
  void Init(std::function<void(bool)> cb);
  // Reports Result to the caller (once), then closes the dialog.
  void CloseBtnCB() override;
  // Stops the panel's routines and asks for the advertisement; the dialog closes whatever its
  // answer.
  void AddTimeBtnCB();

 protected:
  // A close that did not go through CloseBtnCB (the panel stack closing it) still reports.
  void OnClose() override;

 private:
  void Report();

};

}  // namespace game
