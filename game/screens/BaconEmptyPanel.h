#pragma once
// Out of bacon: shown by the home screen's start entry, by a level of the level list and by a
// main level when a piece is lost with no bacon left. It sells 30 bacon for one rewarded
// advertisement (placement "freebacon"). Its back button gives up: during a level it closes the
// in-level bar and the home screen and returns to the home scene, which opens a fresh home
// screen; anywhere else it only closes the popup. Tapping the backdrop only closes the popup,
// also during a level.

#include "game/screens/BaconPopupBase.h"

namespace game {

class BaconEmptyPanel : public BaconPopupBase {
  PANFLIP_PANEL(BaconEmptyPanel)

 public:
  static constexpr const char* kPlacement = "freebacon";
  // The back button's words: leaving a level for the home screen, or only closing the popup
  // where the player already is (the home screen, the level list).
  static constexpr const char* kBackHomeText = "返回首页";
  static constexpr const char* kLaterText = "稍后再来";

  void Init() override;
  void BackBtnCB() override;
  void CloseBtnCB() override;

 protected:
  const char* Placement() const override { return kPlacement; }
};

}  // namespace game
