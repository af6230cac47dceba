#pragma once
// What the two bacon popups share: a dialog that sells 30 bacon for one rewarded advertisement.
// The advertisement button (an ADButton on "Root/ADButton") asks for the advertisement under the
// popup's placement name; when the player has watched it to the end, the 30 bacon fly from the
// button into the home screen's bar and the popup closes at once, without waiting for them.
// Declining, or an advertisement that ends early, pays nothing and leaves the popup open.
//
// Layout: "BackGround" (the dimmed backdrop, a button), "Root" (the frame), "Root/Name" and
// "Root/Info" (texts of the layout's own), "Root/ADButton", "Root/Back".

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class BaconPopupBase : public PopupPanel {
 public:
  static constexpr float kRewardBacon = 30;

  engine::Button* ADButtonBtn = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Button* BackBtn = nullptr;
  engine::Text* InfoTmp = nullptr;

  void Awake() override;
  void Init() override;

  void ADButtonBtnCB();
  virtual void BackBtnCB() = 0;

  // Pays the reward: through the home screen's flying icons from the UI point `from` when the
  // home screen is open, else straight into the world.
  static void PayReward(engine::Vec3 from);

 protected:
  // The rewarded-advertisement placement of this popup.
  virtual const char* Placement() const = 0;
};

}  // namespace game
