#include "game/screens/ColorDropdown.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/SystemScreens.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

constexpr std::string_view kName = "ColorDropdown";

engine::DropdownDef PartsDef() {
  engine::DropdownDef def;
  def.templatePath = "Template";
  def.captionText = "Label";
  def.itemText = "ItemLabel";
  return def;
}

// Gives null when the child or its component is absent, so a layout may leave these item parts
// out.
template <class T>
T* Optional(engine::GameObject& from, std::string_view path) {
  engine::GameObject* o = from.Find(path);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// The frame child is what the press tint shows on: the drop-down's own image is a clear hit area,
// drawn under the backdrop of the open list.
ColorDropdown::ColorDropdown() : engine::Dropdown(PartsDef(), engine::SelectableDef{.targetGraphic = "Frame"}) {}

const std::vector<engine::Color>& ColorDropdown::BackColorList() const {
  // Static, so the returned reference stays valid when there is no player model to refer into.
  static const std::vector<engine::Color> none;
  return DataContral::Player ? DataContral::Player->BackColorList : none;
}

void ColorDropdown::Awake() {
  engine::Dropdown::Awake();
  engine::GameObject& o = gameObject();
  LabelTmp = CommonExtension::Find<engine::Text>(o, "Label");
  BackImageImg = CommonExtension::Find<engine::UIImage>(o, "BackImage");
  ShowImageImg = CommonExtension::Find<engine::UIImage>(o, "ShowImage");
  ArrowImg = CommonExtension::Find<engine::UIImage>(o, "Arrow");
  TemplateImg = CommonExtension::Find<engine::UIImage>(o, "Template");
  ViewportImg = CommonExtension::Find<engine::UIImage>(o, "Template/Viewport");
  ContentTra = CommonExtension::FindObject(o, "Template/Viewport/Content");
  ItemTge = CommonExtension::Find<engine::Toggle>(o, "Template/Viewport/Content/Item");
  ItemBackgroundImg = Optional<engine::UIImage>(o, "Template/Viewport/Content/Item/ItemBackground");
  ItemCheckmarkImg = Optional<engine::UIImage>(o, "Template/Viewport/Content/Item/ItemCheckmark");
  ItemLabelTmp = Optional<engine::Text>(o, "Template/Viewport/Content/Item/ItemLabel");
  ItemImageImg = Optional<engine::UIImage>(o, "Template/Viewport/Content/Item/ItemImage");
  if (BackImageImg) BackImageImg->gameObject().SetActive(false);
}

void ColorDropdown::Start() {
  engine::Dropdown::Start();
  Init();
}

void ColorDropdown::Init() {
  const std::vector<engine::Color>& colors = BackColorList();
  if (BackImageImg)
    BackImageImg->transform().rect().sizeDelta = {kBackWidth, float(colors.size()) * kItemHeight + kBackPadding};
  std::vector<engine::DropdownOption> options;
  const std::vector<std::string>* names = DataContral::Player ? &DataContral::Player->BackColorNames : nullptr;
  for (size_t i = 0; i < colors.size(); ++i)
    options.push_back({names && i < names->size() ? (*names)[i] : "颜色" + std::to_string(i + 1), {}});
  // Quietly: the options replace the authored ones before anyone listens.
  def().options = std::move(options);
  if (valueListener_ == 0) valueListener_ = onValueChanged.AddListener([this](int index) { OnValueChanged(index); });
  const int current = DataContral::Player ? DataContral::Player->CurrentColorIndex() : 0;
  SetValueWithoutNotify(current);
  RefreshShownValue();
  // The preview shows the current colour even when the value did not change.
  OnValueChanged(value());
}

void ColorDropdown::OnValueChanged(int index) {
  const std::vector<engine::Color>& colors = BackColorList();
  // Turns away an index without a colour, which is every index while the list is empty.
  if (index < 0 || index >= static_cast<int>(colors.size())) return;
  if (ShowImageImg) ShowImageImg->SetColor(colors[size_t(index)]);
  // An index that is already current is skipped, so refreshing the preview with it does not set
  // the same colour on the player again.
  if (PlayerModel* player = DataContral::Player; player && index != player->CurrentColorIndex()) player->SetColor(index);
}

// The id goes back to zero with the removal, keeping to the rule that zero means no listener.
void ColorDropdown::OnDestroy() {
  if (valueListener_) onValueChanged.RemoveListener(valueListener_);
  valueListener_ = 0;
  engine::Dropdown::OnDestroy();
}

void ColorDropdown::Show() {
  engine::Dropdown::Show();
  engine::GameObject* open = list();
  // When the base class has opened no list, neither IsShow nor the backdrop changes.
  if (!open) return;
  IsShow = true;
  if (BackImageImg) BackImageImg->gameObject().SetActive(true);
  const std::vector<engine::Color>& colors = BackColorList();
  engine::GameObject* content = open->Find("Viewport/Content");
  if (!content) return;
  // The copies of the item, in option order; the hidden original stays first.
  size_t index = 0;
  for (int i = 0; i < content->childCount() && index < colors.size(); ++i) {
    engine::GameObject* item = content->GetChild(i);
    // Inactive children are passed over without advancing the colour index: with the hidden
    // original at child 0, child 1 takes colour 0 and child 2 takes colour 1.
    if (!item->activeSelf()) continue;
    if (engine::GameObject* swatch = item->Find("ItemImage"))
      if (auto* image = swatch->GetComponent<engine::UIImage>()) image->SetColor(colors[index]);
    ++index;
  }
}

void ColorDropdown::Hide() {
  engine::Dropdown::Hide();
  // A call while the list is already closed stops here and leaves the backdrop alone.
  if (!IsShow) return;
  IsShow = false;
  if (BackImageImg) BackImageImg->gameObject().SetActive(false);
}

// Only the definition and the selectable settings are copied. Part pointers start null and the
// listener id at zero, so the copy finds its own parts in Awake and adds its own listener in Init,
// rather than pointing into the original.
std::unique_ptr<engine::Component> ColorDropdown::Clone() const {
  auto copy = std::make_unique<ColorDropdown>();
  copy->def() = def();
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace game
