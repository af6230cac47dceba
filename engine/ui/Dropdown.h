#pragma once
// A drop-down list: shows the chosen option in its caption; a click opens a list of every option
// above everything else, and picking one sets `value` and closes it, as does a click anywhere
// outside the list.
//
// The list is built from a template, an inactive child authored like the list should look: it
// is copied as "Dropdown List" next to the template, gets a canvas of its own sorted above all
// panels, and its first Toggle (the item) is copied once per option, named "Item <i>: <text>",
// one item height below the other, the chosen one on. Inside an item, `itemText` and
// `itemImage` name the label and the picture that show the option. A transparent blocker
// behind the list catches the click that closes it.

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

struct DropdownOption {
  std::string text;
  std::string image;  // sprite path; empty for none
  bool operator==(const DropdownOption&) const = default;
};

struct DropdownDef {
  std::string templatePath;  // "template" in content; path from this object
  std::string captionText;   // path from this object to a Text
  std::string captionImage;  // path from this object to an Image
  std::string itemText;      // path from an item to its Text
  std::string itemImage;     // path from an item to its Image
  std::vector<DropdownOption> options;
  int value = 0;
};

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // Sorting order of the open list: above every panel.
  static constexpr int kListSortingOrder = 30000;

  explicit Dropdown(DropdownDef def = {}, SelectableDef selectable = {})
      : Selectable(std::move(selectable)), def_(std::move(def)) {}

  UIEvent<int> onValueChanged;

  const DropdownDef& def() const { return def_; }
  // Direct access for content readers; use the setters once the drop-down runs.
  DropdownDef& def() { return def_; }

  const std::vector<DropdownOption>& options() const { return def_.options; }
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return def_.value; }
  // Clamped into the options; raises onValueChanged when it changes.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  // Shows the chosen option in the caption.
  void RefreshShownValue();

  // Opens and closes the list; a derived drop-down may add its own reaction after the base.
  virtual void Show();
  virtual void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list ("Dropdown List"), null while closed.
  GameObject* list() const { return list_.Get(); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

  std::unique_ptr<Component> Clone() const override;

 protected:
  // An item of the open list was picked; the base sets the value and closes the list.
  virtual void OnItemSelected(int index);

 private:
  void Set(int value, bool notify);
  GameObject* CreateBlocker();

  DropdownDef def_;
  Ref<GameObject> template_;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
