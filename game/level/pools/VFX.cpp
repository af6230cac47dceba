#include "game/level/pools/VFX.h"

#include "game/ui/tips/TipHost.h"

namespace game {

engine::GameObject* VFX::GetResources(std::string_view name, engine::GameObject* parent) {
  return Spawn(name, parent);
}

engine::GameObject* VFX::GetResources(std::string_view name) { return Spawn(name, nullptr); }

engine::GameObject* VFX::GetTentacle(engine::GameObject* parent) { return Spawn("Tentacl_UV", parent); }

void VFX::ShowTip(const std::string& info, engine::Vec3 worldPos) {
  const TipHost& host = TipHost::Current();
  if (IsDestroy || !host.ready()) return;
  engine::GameObject* tip = Spawn("UITip", host.container());
  if (!tip) return;
  // A tip without this child, or a host without setText, still appears, only with its text left as
  // it was.
  if (engine::GameObject* text = tip->Find("Tip/Text"); text && host.setText) host.setText(*text, info);
  tip->transform().SetPosition(host.uiPosition ? host.uiPosition(worldPos) : worldPos);
}

}  // namespace game
