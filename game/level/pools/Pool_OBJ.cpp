#include "game/level/pools/Pool_OBJ.h"

#include "game/core/GameContext.h"
#include "game/ui/tips/TipHost.h"

namespace game {
namespace {

constexpr const char* kTipName = "UITip";
constexpr const char* kTentacleName = "Tentacl_UV";

bool HostReady() {
  if (TipHost::Current().ready()) return true;
  // Once per game.
  ContextValue<struct NoTipHostReported, bool> reported;
  if (!reported) {
    reported = true;
    engine::Log::Warning("Pool_OBJ: floating tips need the UI root, which is not there; tip not shown");
  }
  return false;
}

}  // namespace

engine::GameObject* Pool_OBJ::GetResources(std::string_view name, engine::GameObject* parent) {
  return Spawn(name, parent);
}

engine::GameObject* Pool_OBJ::GetResources(std::string_view name, float scale) {
  engine::GameObject* object = Spawn(name, nullptr);
  SetUniformScale(object, scale);
  return object;
}

void Pool_OBJ::ShowTip(const std::string& info, engine::Vec3 worldPos, float scale) {
  if (IsDestroy || !HostReady()) return;
  const TipHost& host = TipHost::Current();
  engine::GameObject* tip = Spawn(kTipName, host.container());
  if (!tip) return;
  if (host.initTip) host.initTip(*tip, info);
  SetUniformScale(tip, scale);
  tip->transform().SetPosition(host.uiPosition ? host.uiPosition(worldPos) : worldPos);
}

engine::GameObject* Pool_OBJ::GetUITip() {
  if (IsDestroy || !HostReady()) return nullptr;
  return Spawn(kTipName, TipHost::Current().container());
}

engine::GameObject* Pool_OBJ::GetTentacle() {
  auto gone = [](const engine::Ref<engine::GameObject>& t) { return !t || t->IsDestroying(); };
  while (!TentacleQueue->empty() && gone(TentacleQueue->front())) TentacleQueue->pop_front();
  if (TentacleQueue->empty()) {
    engine::GameObject* spawned = Spawn(kTentacleName, nullptr);
    if (!spawned) return nullptr;
    TentacleQueue->emplace_back(spawned);
  }
  engine::GameObject* tentacle = TentacleQueue->front().Get();
  TentacleQueue->pop_front();
  return tentacle;
}

void Pool_OBJ::RemoveTentacle(engine::GameObject* tentacle) {
  if (!tentacle) return;
  tentacle->transform().SetPosition({0, 10000, 0});
  TentacleQueue->emplace_back(tentacle);
}

void Pool_OBJ::OnDestroy() {
  PoolBase::OnDestroy();
  if (IsDestroy) TentacleQueue->clear();
}

}  // namespace game
