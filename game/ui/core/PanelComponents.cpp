#include "game/ui/core/PanelComponents.h"

#include "game/ui/core/UIGraphicRaycaster.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/FollowEffect.h"
#include "game/ui/tips/FollowTip.h"
#include "game/ui/tips/Tip.h"
#include "game/ui/tips/TipPanel.h"
#include "game/ui/tips/UITipFollow.h"
#include "game/ui/tips/WorldCanvas.h"

namespace game {

void RegisterPanelComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIRoot>("UIRoot");
  registry.Register<UIGraphicRaycaster>("UIGraphicRaycaster");
  registry.Register<Tip>("Tip", &Tip::ReadFields);
  RegisterPanel<TipPanel>(registry);
  registry.Register<UITipFollow>("UITipFollow");
  registry.Register<FollowEffect>("FollowEffect");
  registry.Register<FollowTip>("FollowTip", &FollowTip::ReadFields);
  registry.Register<WorldCanvas>("WorldCanvas");
}

}  // namespace game
