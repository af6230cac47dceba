#pragma once
// Registers the panel stack's components and the tips' with the content registry, and gives
// every panel class one call that makes its layout's "type" known under its class name.
// The engine's UI and scene components (Canvas, Image, Text, Button, Camera, ...) are
// registered by the engine's own functions; the layouts need those too.
//
//   UIRoot, UIGraphicRaycaster, Tip (see Tip.h), TipPanel, UITipFollow, FollowEffect,
//   FollowTip ("IsIgnoreX"), WorldCanvas

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "game/ui/core/PanelKind.h"

namespace game {

void RegisterPanelComponents(engine::ComponentRegistry& registry);

// Makes panel class T the component "T" of content: what UIRoot::Add<T>() expects on the root
// of "UI/T".
// Panel kinds by class name, for opening a panel named on the command line (developer runs).
void RememberPanelKind(const PanelKind& kind);
std::optional<PanelKind> FindPanelKind(std::string_view name);
// Every panel kind registered so far, in registration order.
std::vector<PanelKind> AllPanelKinds();

template <Panel T>
void RegisterPanel(engine::ComponentRegistry& registry) {
  registry.Register<T>(std::string(T::kPanelName));
  RememberPanelKind(PanelKindOf<T>());
}

}  // namespace game
