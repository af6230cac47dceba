#pragma once
// What the pools' floating tips need from the UI layer: where tips live (the panel container of
// the UI root), how a world point maps onto the UI plane, and how a tip or a text element gets
// its text. The UI root installs it when it is created; until then tips are not shown.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameContext.h"

namespace engine {
class GameObject;
}

namespace game {

struct TipHost {
  std::function<engine::GameObject*()> container;
  std::function<engine::Vec3(engine::Vec3 worldPos)> uiPosition;
  // Starts a spawned "UITip" with its text (the tip component's Init).
  std::function<void(engine::GameObject& tip, const std::string& info)> initTip;
  // Writes the text of a text element (the child "Tip/Text" of a tip).
  std::function<void(engine::GameObject& text, const std::string& info)> setText;

  bool ready() const { return static_cast<bool>(container); }

  static void Install(TipHost host) { Current() = std::move(host); }
  static void Uninstall() { Current() = TipHost{}; }
  static TipHost& Current() { return GameContext::Get().Slot<TipHost>(); }
};

}  // namespace game
