#include "game/screens/CurrencyBar.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/model/WorldModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/BasePanel.h"
#include "game/ui/core/UIGraphicRaycaster.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

engine::Canvas* CanvasOf(engine::Transform* bar) {
  return bar ? bar->gameObject().GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

void CurrencyBar::Raise() {
  if (engine::Canvas* canvas = CanvasOf(def_.bar)) canvas->SetSortingOrder(kTopOrder);
}

void CurrencyBar::Lower() {
  if (engine::Canvas* canvas = CanvasOf(def_.bar); canvas && def_.home)
    canvas->SetSortingOrder(def_.home->GetCurrentSortLayer() + 1);
}

void CurrencyBar::TakePointers() {
  if (!def_.bar) return;
  engine::GameObject& bar = def_.bar->gameObject();
  auto* raycaster = bar.GetComponent<UIGraphicRaycaster>();
  if (!raycaster) raycaster = bar.AddComponent<UIGraphicRaycaster>();
  raycaster->SetLayerMask(UIGraphicRaycaster::kUILayerMask);
  raycaster->ignoreReversedGraphics = false;
  // A paying screen that opened meanwhile has raised the bar already; it stays raised.
  engine::Canvas* canvas = CanvasOf(def_.bar);
  if (canvas && def_.home && canvas->sortingOrder() != kTopOrder)
    canvas->SetSortingOrder(def_.home->GetCurrentSortLayer() + 2);
}

void CurrencyBar::RefreshText(CurrencyType type) {
  if (!def_.bar) return;
  const std::string path = "Currency" + std::to_string(static_cast<int>(type) + 1) + "/Num";
  engine::GameObject* object = def_.bar->gameObject().Find(path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  const WorldModel* world = DataContral::CurrentWorld();
  if (!text || !world) return;
  std::string value = world->GetCurrencyStr(type);
  if (type == CurrencyType::Coin) value += "/" + std::to_string(Const::MaxBaconNum);
  text->SetText(std::move(value));
}

void CurrencyBar::RefreshCountdown() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (!def_.baconTime || !world) return;
  const bool refilling = world->GetCurrency(CurrencyType::Coin) < Const::MaxBaconNum;
  CommonExtension::SetActiveBetter(&def_.baconTime->gameObject(), refilling);
  if (refilling) def_.baconTime->SetText(CommonExtension::ToTimeStr(world->TimeValue));
}

engine::Transform* CurrencyBar::Target(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Coin: return def_.baconEntry ? &def_.baconEntry->transform() : nullptr;
    case CurrencyType::Diamond: return def_.diamondEntry ? &def_.diamondEntry->transform() : nullptr;
  }
  return nullptr;
}

engine::GameObject* CurrencyBar::Spawn(const char* poolName, engine::Vec3 pos, float scale) const {
  if (!def_.bar) return nullptr;
  engine::GameObject* object = Pool_OBJ::GetResources(poolName, &def_.bar->gameObject());
  if (!object) return nullptr;
  object->transform().SetLocalScale({scale, scale, scale});
  object->transform().SetPosition(pos);
  return object;
}

void CurrencyBar::ShowTip(engine::Vec3 pos, float num) const {
  engine::GameObject* tip = Spawn(kTipPoolName, pos, 1);
  if (!tip) return;
  if (engine::GameObject* textObject = tip->Find("Tip/Text"))
    if (auto* text = textObject->GetComponent<engine::Text>()) text->SetText("$ " + CommonExtension::ToNumString(num, 0));
  tip->SetActive(true);
}

}  // namespace game
