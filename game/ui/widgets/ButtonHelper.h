#pragma once
// Gives a button its feel: a short squash and a click sound when it is pressed (UITool calls
// Show() for the button the pointer just pressed), and, with IsHasLight, a shine that runs over
// the button exactly while it can be pressed.
//
// Content ("type": "ButtonHelper"): "IsChangeSize" (true), "IsShowSFX" (true), "IsHasLight"
// (false). The Button and its Image go on the same object.

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/UIImage.h"
#include "game/ui/widgets/UIMaterial.h"

namespace game {

class ButtonHelper : public engine::Component, public engine::ICloneable {
 public:
  static constexpr std::string_view kShineKeyword = UIMaterial::kShineKeyword;
  // The squash: the scale is punched by this on every axis for kPunchSeconds (one vibration,
  // no elasticity), then springs back.
  static constexpr float kPunch = -0.2f;
  static constexpr float kPunchSeconds = 0.15f;
  // Click sounds "按钮点击1" .. "按钮点击7", one picked at random per press.
  static constexpr int kClickSounds = 7;

  bool IsChangeSize = true;
  bool IsShowSFX = true;
  bool IsHasLight = false;
  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::UIImage> Img;
  // The interactable state last shown by the shine.
  bool State = false;
  engine::Ref<UIMaterial> currMaterial;

  // Press feedback.
  void Show();
  // Switches `keyword` of the object's material; nothing when the object has none.
  void SetKeyword(std::string_view keyword, bool state);
  // Follows the button's interactable state with the shine (free update, with IsHasLight).
  void OnFreeUpdate();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  bool registered_ = false;
};

}  // namespace game
