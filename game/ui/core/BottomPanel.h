#pragma once
// The base of the sheets drawn just above the home screen (the shop): whatever opens later is
// drawn above them.

#include "game/ui/core/BasePanel.h"

namespace game {

class BottomPanel : public BasePanel {
 public:
  // Sets the drawing order to the home screen's + 1 (the automatic order is still used up).
  void Init() override;

  // The scale the sheet is shown at; sheets give their own.
  virtual float ShowScale() const { return 0.5f; }
  // A tap on the sheet's backdrop; does nothing here.
  virtual void BackGroundBtnCB() {}
};

}  // namespace game
