#include "game/ui/core/PanelComponents.h"

#include <vector>

#include "game/ui/core/UIGraphicRaycaster.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/FollowEffect.h"
#include "game/ui/tips/FollowTip.h"
#include "game/ui/tips/Tip.h"
#include "game/ui/tips/TipPanel.h"
#include "game/ui/tips/UITipFollow.h"
#include "game/ui/tips/WorldCanvas.h"

namespace game {

namespace {
std::vector<PanelKind>& Kinds() {
  // Built on first use, so it exists whenever a registration reaches it.
  static std::vector<PanelKind> kinds;
  return kinds;
}
}  // namespace

void RememberPanelKind(const PanelKind& kind) {
  // Kinds compare by type alone, so registering a panel twice leaves one entry.
  for (const PanelKind& k : Kinds())
    if (k == kind) return;
  Kinds().push_back(kind);
}

std::optional<PanelKind> FindPanelKind(std::string_view name) {
  for (const PanelKind& k : Kinds())
    if (k.name == name) return k;
  return std::nullopt;
}

std::vector<PanelKind> AllPanelKinds() { return Kinds(); }

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIRoot>("UIRoot");
  registry.Register<UIGraphicRaycaster>("UIGraphicRaycaster");
  registry.Register<Tip>("Tip", &Tip::ReadFields);
  // Goes through the panel helper so that the kind is remembered too.
  RegisterPanel<TipPanel>(registry);
  registry.Register<UITipFollow>("UITipFollow");
  registry.Register<FollowEffect>("FollowEffect");
  registry.Register<FollowTip>("FollowTip", &FollowTip::ReadFields);
  registry.Register<WorldCanvas>("WorldCanvas");
}

}  // namespace game
