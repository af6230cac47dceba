#include "game/screens/LevelItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/core/SceneControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/LevelPanel.h"
#include "game/screens/MainPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {
constexpr std::string_view kName = "LevelItem";
}

void LevelItem::FindParts() {
  engine::GameObject& o = gameObject();
  IconImg = CommonExtension::Find<engine::UIImage>(o, "Icon");
  LevelInfoTmp = CommonExtension::Find<engine::Text>(o, "LevelInfo");
  LockTra = CommonExtension::FindObject(o, "Lock");
  LockIconImg = CommonExtension::Find<engine::UIImage>(o, "Lock/LockIcon");
  Btn = o.GetComponent<engine::Button>();
}

void LevelItem::Init(int index) {
  FindParts();
  Index = index;
  const auto& levels = DataContral::ExcleData().m_LevelData;
  const int mapID = index >= 0 && index < static_cast<int>(levels.size()) ? levels[size_t(index)].MapID : 0;
  const std::string icon = WorldModel::GetMapIconPath(mapID);
  hasIcon_ = engine::Resources::Get().Exists(icon, engine::ResourceKind::Sprite);
  if (IconImg) {
    IconImg->gameObject().SetActive(hasIcon_);
    if (hasIcon_) IconImg->SetSprite(icon);
  }
  if (LockIconImg) {
    LockIconImg->gameObject().SetActive(hasIcon_);
    if (hasIcon_) LockIconImg->SetSprite(icon);
  }
  if (LevelInfoTmp) {
    LevelInfoTmp->SetText(std::to_string(Index + 1));
    bandRect_ = LevelInfoTmp->transform().rect();
    bandFontSize_ = LevelInfoTmp->fontSize();
    bandColor_ = LevelInfoTmp->color();
  }
  RefreshState();
  const engine::Ref<LevelItem> self = this;
  bindings_.UnbindAll();
  bindings_.Bind(Btn, [self] {
    if (self) self->BtnCB();
  });
}

void LevelItem::RefreshState() {
  const WorldModel* world = DataContral::CurrentWorld();
  // Here 0 is locked and 1 is open; another value would leave the card without a lock yet not
  // pressable. The debug switch forces 1, and without it a missing world counts as locked.
  const int state = DataContral::IsDebug ? 1 : (world ? world->GetLevelState(Index + 1) : 0);
  if (LockIconImg) LockIconImg->SetColor(engine::Color::Black());
  if (Btn) Btn->SetInteractable(state == 1);
  if (LockTra) LockTra->SetActive(state == 0);
  if (!LevelInfoTmp) return;
  // Without a picture the number of an open level fills the card; on a locked card it keeps to
  // the lower band, clear of the padlock, in cream over the veil.
  engine::RectTransformData& r = LevelInfoTmp->transform().rect();
  if (!hasIcon_ && state == 1) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 8};
    r.sizeDelta = {0, 0};
    LevelInfoTmp->SetFontSize(kNumberOnlyFontSize);
  } else {
    r = bandRect_;
    LevelInfoTmp->SetFontSize(bandFontSize_);
  }
  LevelInfoTmp->SetColor(state == 1 ? bandColor_ : kLockedNumberColor);
}

void LevelItem::BtnCB() {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world) return;
  if (world->GetCurrency(CurrencyType::Coin) < 1) {
    if (UIRoot::Inst) UIRoot::Inst->Add<BaconEmptyPanel>();
    return;
  }
  // Index is read before the list closes, because this entry belongs to that panel. The stored
  // level is 1-based: index 4 plays level 5.
  world->SetLevel(Index + 1);
  if (UIRoot::Inst) {
    UIRoot::Inst->Close<LevelPanel>(true);
    // The level is played with the home screen open underneath, its entries hidden.
    if (MainPanel* home = UIRoot::Inst->Get<MainPanel>(); home && home->MiddleTra) home->MiddleTra->gameObject().SetActive(false);
  }
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Main, nullptr);
}

void LevelItem::OnDestroy() { bindings_.UnbindAll(); }

}  // namespace game
