#pragma once
// The background colour picker of the settings: a drop-down whose options are the player's
// background colours ("Color1", "Color2", ...). Its preview shows the chosen colour; choosing a
// different one sets it on the player model (which announces Events::OnColorChange). While the
// list is open a backdrop sits behind it.
//
// Parts, by path from the drop-down's object: "Label" (the caption), "BackImage" (the backdrop,
// hidden while closed), "Frame" (the face that takes the press tint), "ShowImage" (the
// preview), "Arrow", "Template",
// "Template/Viewport", "Template/Viewport/Content", "Template/Viewport/Content/Item" (a Toggle)
// with its children "ItemBackground", "ItemCheckmark" (the toggle's graphic), "ItemLabel" and
// "ItemImage" (the swatch). Content type "ColorDropdown", no fields: the parts are fixed.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Dropdown.h"

namespace engine {
class Text;
class Toggle;
class UIImage;
}  // namespace engine

namespace game {

class ColorDropdown : public engine::Dropdown {
 public:
  // The backdrop is this wide and (colours × kItemHeight + kBackPadding) high, canvas units.
  static constexpr float kBackWidth = 368;
  static constexpr float kItemHeight = 100;
  static constexpr float kBackPadding = 145;

  ColorDropdown();

  engine::Text* LabelTmp = nullptr;
  engine::UIImage* BackImageImg = nullptr;
  engine::UIImage* ShowImageImg = nullptr;
  engine::UIImage* ArrowImg = nullptr;
  engine::UIImage* TemplateImg = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  engine::GameObject* ContentTra = nullptr;
  engine::Toggle* ItemTge = nullptr;
  engine::UIImage* ItemBackgroundImg = nullptr;
  engine::UIImage* ItemCheckmarkImg = nullptr;
  engine::Text* ItemLabelTmp = nullptr;
  engine::UIImage* ItemImageImg = nullptr;
  engine::Dropdown* Dropdown = this;
  // The list is open.
  bool IsShow = false;

  // The player model's colours; empty before the models exist.
  const std::vector<engine::Color>& BackColorList() const;

  // Sizes the backdrop, builds one option per colour, listens to value changes and selects the
  // player's current colour.
  void Init();
  // The preview takes colour `index`; a colour other than the current one becomes current.
  void OnValueChanged(int index);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Opening colours each item's swatch; closing (a pick, or a tap outside) hides the backdrop.
  void Show() override;
  void Hide() override;

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  engine::UIEvent<int>::ListenerId valueListener_ = 0;
};

}  // namespace game
