#pragma once
// The bacon box: opened from the home screen's bacon entry, it sells 30 bacon for one rewarded
// advertisement (placement "baconbox"). Its back button only closes it.

#include "game/screens/BaconPopupBase.h"

namespace game {

class BaconBoxPanel : public BaconPopupBase {
  PANFLIP_PANEL(BaconBoxPanel)

 public:
  static constexpr const char* kPlacement = "baconbox";

  void BackBtnCB() override;
  void CloseBtnCB() override;

 protected:
  const char* Placement() const override { return kPlacement; }
};

}  // namespace game
