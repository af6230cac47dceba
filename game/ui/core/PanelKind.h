#pragma once
// What the panel stack knows of a panel type: its C++ type, for the exact-type lookups of
// Get<T> and Close<T>, and its class name, which is also the name of its layout ("UI/" + name)
// and of its component in that layout.
//
// Every concrete panel declares itself with PANFLIP_PANEL(ClassName) in its class body:
//
//   class ShopPanel : public BottomPanel {
//     PANFLIP_PANEL(ShopPanel)
//    public:
//     ...
//   };
//
// The macro ties the name to the class (the name is the class's own token), and the Panel
// concept refuses a class that inherits another panel's declaration instead of making its own,
// so Add<T>() can never load a layout that belongs to a different class.

#include <concepts>
#include <string_view>
#include <typeindex>

namespace game {

class BasePanel;

#define PANFLIP_PANEL(ClassName)                             \
 public:                                                     \
  using PanelSelf = ClassName;                               \
  static constexpr std::string_view kPanelName = #ClassName; \
                                                             \
 private:

template <class T>
concept Panel = std::derived_from<T, BasePanel> && requires {
  typename T::PanelSelf;
  { T::kPanelName } -> std::convertible_to<std::string_view>;
} && std::same_as<typename T::PanelSelf, T>;

struct PanelKind {
  std::type_index type;
  std::string_view name;  // the class name; static storage

  bool operator==(const PanelKind& other) const { return type == other.type; }
};

template <Panel T>
PanelKind PanelKindOf() {
  return {std::type_index(typeid(T)), T::kPanelName};
}

}  // namespace game
