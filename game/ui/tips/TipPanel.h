#pragma once
// The toast: a message on a plate that slides up into view while it fades in, stays for a
// moment and closes itself. A tap anywhere closes it early. It runs on real time, so that it
// also goes away while the game's time stands still.
//
// Layout "UI/TipPanel": "Image" (the whole backdrop, a button), "Image/Show",
// "Image/Show/Tip" (the plate that moves), "Image/Show/Tip/Info" (the message).

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class TipPanel : public BasePanel {
  PANFLIP_PANEL(TipPanel)

 public:
  static constexpr float kStartY = -300;      // UI units below its resting place
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr float kShowSeconds = 1.8f;  // from Show to closing, slide included

  engine::UIImage* ShowImg = nullptr;
  engine::UIImage* TipImg = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::Button* CloseBtn = nullptr;

  void Awake() override;
  void Init() override;
  // Shows `str`; after 1.8 s the toast closes itself and then calls `cb` (may be empty). Closed
  // earlier by a tap, it does not call `cb`.
  void Show(const std::string& str, std::function<void()> cb);
  void CloseBtnCB() override;
  // The backdrop: Escape closes the toast as a tap does.
  engine::Button* BackControl() override;

  using BasePanel::Show;

 private:
  engine::Routine IShow(std::function<void()> cb);
};

}  // namespace game
