#pragma once
// One skin of the wardrobe (SkinPanel): the skin on its grade frame with its name, the lock
// overlay while it cannot be unlocked yet, the advertisement button that counts watched videos
// towards unlocking it, and the marker of the skin being worn. Tapping an owned skin wears it.
//
// Layout (relative to the row, which carries the Button): "ADButton" (an ADButton) with its
// progress text "ADButton/Info", "GradeIcon", "Icon", "Lock" with "Lock/LockIcon" and
// "Lock/LockInfo", "Name", "Select", and "Use" (the hint on an owned skin not worn).
//
// Content ("type": "SkinItem"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"
#include "game/ui/core/ButtonBindings.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class SkinItemModel;

class SkinItem : public engine::Component, public engine::ICloneable {
 public:
  engine::Button* ADButtonBtn = nullptr;
  engine::Text* ADScaleTmp = nullptr;
  engine::UIImage* GradeIconImg = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::UIImage* LockImg = nullptr;
  engine::UIImage* LockIconImg = nullptr;
  engine::Text* LockInfoTmp = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Transform* SelectTra = nullptr;
  engine::GameObject* UseObj = nullptr;
  engine::Button* Btn = nullptr;
  // The skin shown; set by Init and kept for the row's life (the skins model lives for the
  // whole run).
  SkinItemModel* Model = nullptr;

  // The skin's id; 0 before Init.
  int ID() const;

  void Awake() override;
  // Shows the skin's grade, name and icons, binds the two buttons and draws the state.
  void Init(SkinItemModel& model);
  // Lock overlay, unlock condition, advertisement progress and worn marker, from the model.
  void RefreshState();
  // Watches one advertisement for the skin ("<type>skin<id>", e.g. "meatskin3"). A watched one
  // counts even if the wardrobe was closed meanwhile; the last one needed unlocks the skin and
  // puts it on.
  void ADButtonBtnCB();
  // Wears an owned skin that is not worn yet, through the open wardrobe; anything else does
  // nothing.
  void BtnCB();
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SkinItem>(); }

 private:
  ButtonBindings bindings_;
};

}  // namespace game
