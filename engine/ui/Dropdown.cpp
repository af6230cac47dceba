/*
 * Shows one chosen option and, on a click or submit, opens a list of them all. Show clones the
 * hidden template, makes one row per option from the item inside it, and puts an invisible blocker
 * over the root canvas, one sorting order below the list. A row's toggle reports to
 * OnItemSelected, which passes the index on as the new value and closes the list; a click on the
 * blocker only closes it. list_ and blocker_ are filled by Show and emptied by Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Dropdown::Awake() {
  Selectable::Awake();
  if (!template_) template_ = ObjectPath::ResolveAuthored(gameObject(), def_.templatePath, "drop-down template");
  if (GameObject* t = template_.Get()) t->SetActive(false);
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  // The blocker hangs under the root canvas, not under this object, so it would stay behind if it
  // were not removed here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  def_.options = std::move(options);
  Set(def_.value, true);
  // Set returns early when the clamped value is unchanged, yet the option at that index may be a
  // new one, so the caption is refreshed in any case.
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) def_.options.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  def_.options.clear();
  // Stored directly rather than through Set, so onValueChanged is not raised.
  def_.value = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // Without options `last` is 0, not -1, which keeps the clamp range valid; with three options a
  // value of 7 becomes 2.
  const int last = std::max(0, static_cast<int>(def_.options.size()) - 1);
  const int v = std::clamp(value, 0, last);
  if (v == def_.value) return;
  def_.value = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
  const DropdownOption* option =
      def_.value >= 0 && def_.value < static_cast<int>(def_.options.size()) ? &def_.options[size_t(def_.value)] : nullptr;
  if (GameObject* o = ObjectPath::Resolve(gameObject(), def_.captionText))
    if (auto* text = o->GetComponent<Text>()) text->SetText(option ? option->text : "");
  if (GameObject* o = ObjectPath::Resolve(gameObject(), def_.captionImage)) {
    if (auto* image = o->GetComponent<UIImage>()) {
      const bool has = option && !option->image.empty();
      if (has) image->SetSprite(option->image);
      image->SetEnabled(has);
    }
  }
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }

void Dropdown::OnSubmit() { Show(); }

void Dropdown::Show() {
  if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
  GameObject* templ = template_.Get();
  if (!templ) {
    Log::Warning("drop-down '" + gameObject().name() + "' has no template \"" + def_.templatePath + "\" to open");
    return;
  }
  GameObject* list = ObjectCloner::Clone(*templ, templ->parent());
  list->SetName("Dropdown List");
  list->AddComponent<Canvas>(CanvasDef{.sortingOrder = kListSortingOrder, .overrideSorting = true});
  list->AddComponent<GraphicRaycaster>();

  // The first toggle is the item; every option gets a copy of it.
  Toggle* itemToggle = list->GetComponentInChildren<Toggle>(true);
  if (!itemToggle) {
    Log::Warning("drop-down '" + gameObject().name() + "': its template has no item (a Toggle)");
    GameObject::DestroyImmediate(list);
    return;
  }
  GameObject& item = itemToggle->gameObject();
  GameObject* content = item.parent();
  UISystem& ui = UISystem::Get();
  const float itemHeight = ui.LocalRect(item.transform()).height;
  const Vec2 first = item.transform().rect().anchoredPosition;
  item.SetActive(false);
  for (size_t i = 0; i < def_.options.size(); ++i) {
    const DropdownOption& option = def_.options[i];
    GameObject* row = ObjectCloner::Clone(item, content);
    row->SetName("Item " + std::to_string(i) + ": " + option.text);
    RectTransformData& r = row->transform().rect();
    // Rows run downwards from the item's own place: with a first y of -20 and a height of 40, row
    // 2 sits at -100.
    r.anchoredPosition = {first.x, first.y - itemHeight * float(i)};
    ui.MarkSynced(row->transform());
    if (GameObject* o = ObjectPath::Resolve(*row, def_.itemText))
      if (auto* text = o->GetComponent<Text>()) text->SetText(option.text);
    if (GameObject* o = ObjectPath::Resolve(*row, def_.itemImage)) {
      if (auto* image = o->GetComponent<UIImage>()) {
        if (!option.image.empty()) image->SetSprite(option.image);
        image->SetEnabled(!option.image.empty());
      }
    }
    row->SetActive(true);
    auto* toggle = row->GetComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(static_cast<int>(i) == def_.value);
    const int index = static_cast<int>(i);
    Ref<Toggle> weak = toggle;
    toggle->onValueChanged.AddListener([this, index, weak](bool) {
      // Picking the chosen item again would switch it off; it stays on and the list closes.
      if (Toggle* t = weak.Get(); t && !t->isOn()) t->SetIsOnWithoutNotify(true);
      OnItemSelected(index);
    });
  }
  // The content holds every item (keeping the room the template gives around one); the list
  // shrinks when they need less than its height.
  if (content && content->parent() && content != list) {
    const float before = ui.LocalRect(content->transform()).height;
    // The difference in brackets is the room around a single item: with content 50 high, items of
    // 40 and five options, `needed` is 200 + 10 = 210.
    const float needed = itemHeight * float(def_.options.size()) + (before - itemHeight);
    const Rect around = ui.LocalRect(content->parent()->transform());
    RectLayout::SetSizeWithCurrentAnchors(content->transform().rect(), 1, needed, {around.width, around.height});
    const float spare = ui.LocalRect(list->transform()).height - ui.LocalRect(content->transform()).height;
    // The list only ever shrinks here: one 300 high around content of 210 loses 90, while content
    // taller than the list leaves its size alone.
    if (spare > 0) list->transform().rect().sizeDelta.y -= spare;
  }
  list->SetActive(true);
  list_ = list;
  blocker_ = CreateBlocker();
}

GameObject* Dropdown::CreateBlocker() {
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  GameObject* root = canvas ? &canvas->rootCanvas()->gameObject() : nullptr;
  // Without a canvas to hang it on there is no blocker, and the list opens with nothing behind it
  // to catch clicks outside.
  if (!root) return nullptr;
  GameObject* blocker = GameObject::Create("Blocker", root);
  RectTransformData& r = blocker->transform().rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  blocker->AddComponent<Canvas>(CanvasDef{.sortingOrder = kListSortingOrder - 1, .overrideSorting = true});
  blocker->AddComponent<GraphicRaycaster>();
  auto* image = blocker->AddComponent<UIImage>();
  // A clear colour keeps the image unseen while it still gives the raycaster a graphic to hit.
  image->SetColor(Color::Clear());
  auto* button = blocker->AddComponent<Button>(SelectableDef{.transition = SelectableTransition::None});
  button->onClick.AddListener([this] { Hide(); });
  return blocker;
}

// Either reference may already be empty, so calling this on a closed drop-down destroys nothing.
void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) GameObject::Destroy(list);
  if (GameObject* blocker = blocker_.Get()) GameObject::Destroy(blocker);
  list_.Reset();
  blocker_.Reset();
}

void Dropdown::OnItemSelected(int index) {
  SetValue(index);
  Hide();
  Select();
}

std::unique_ptr<Component> Dropdown::Clone() const {
  // The copy is built from the definition; template_ is not handed over here, so Awake can resolve
  // the path from the copy's own object.
  auto copy = std::make_unique<Dropdown>(def_);
  copy->CopySelectableFrom(*this);
  return copy;
}

}  // namespace engine
