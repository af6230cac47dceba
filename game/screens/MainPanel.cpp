#include "game/screens/MainPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioControl.h"
#include "game/core/GameSupport.h"
#include "game/core/SceneControl.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/model/WorldModel.h"
#include "game/model/YearModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/HomeScreens.h"
#include "game/ui/core/UIGraphicRaycaster.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"
#include "game/util/LevelNames.h"

namespace game {
namespace {

// Developer top-ups.
constexpr int kDebugBacon = 100;
constexpr int kDebugDiamonds = 10000;


// The currency carried as an event's first value; nullopt when it is not one.
std::optional<CurrencyType> CurrencyOf(const EvtArgs& args) {
  if (args.empty()) return std::nullopt;
  if (const auto* type = std::any_cast<CurrencyType>(&args[0])) return *type;
  if (const auto* index = std::any_cast<int>(&args[0])) return static_cast<CurrencyType>(*index);
  return std::nullopt;
}

engine::Vec3 Uniform(float s) { return {s, s, s}; }

}  // namespace

// ---- Lifecycle ----------------------------------------------------------------------------------

void MainPanel::Awake() {
  engine::GameObject& self = gameObject();
  CurrencyTra = CommonExtension::FindTransform(self, "Currency");
  RootTra = CommonExtension::FindTransform(self, "Root");
  Currency1Btn = CommonExtension::Find<engine::Button>(self, "Currency/Currency1");
  Currency2Img = CommonExtension::Find<engine::UIImage>(self, "Currency/Currency2");
  TopTra = CommonExtension::FindTransform(self, "Root/Top");
  MiddleTra = CommonExtension::FindTransform(self, "Root/Middle");
  NumTmp = CommonExtension::Find<engine::Text>(self, "Currency/Currency1/Num");
  IconImg = CommonExtension::Find<engine::UIImage>(self, "Currency/Currency1/Icon");
  BaconTimeTmp = CommonExtension::Find<engine::Text>(self, "Currency/Currency1/BaconTime");
  SettingBtn = CommonExtension::Find<engine::Button>(self, "Root/Top/Setting");
  Debug1Btn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Debug1");
  Debug2Btn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Debug2");
  Debug3Btn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Debug3");
  StartBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Start");
  LevelInfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Middle/LevelInfo");
  LevelBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Level");
  RedPointTra = CommonExtension::FindTransform(self, "Root/Middle/Rank/RedPoint");
  RankBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Rank");
  RewardBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Reward");
  SkinBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Skin");
  ShareBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Share");
  YearBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Year");
  DayChallengeBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/DayChallenge");
  KingChallengeBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/KingChallenge");
  Icon_AddImg = CommonExtension::Find<engine::UIImage>(self, "Currency/Currency2/Button/Icon_Add");
  ShareTipImg = CommonExtension::Find<engine::UIImage>(self, "Root/Middle/Share/ShareTip");
  YearNumTmp = CommonExtension::Find<engine::Text>(self, "Root/Middle/Year/YearNum");
  YearInfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Middle/Year/YearInfo");
  ShareNumTmp = CommonExtension::Find<engine::Text>(self, "Root/Middle/Share/ShareTip/ShareNum");
  TaskBtn = CommonExtension::Find<engine::Button>(self, "Root/Middle/Task");
  Currency2AddBtn = CommonExtension::Find<engine::Button>(self, "Currency/Currency2/Button");
}

void MainPanel::Init() {
  BasePanel::Init();
  EvtDispatcher::AddListener(Events::OnCurrencyChange, this, &MainPanel::OnCurrencyChange);
  GameSupport::AddListener_FreeUpdate(this, &MainPanel::OnFreeUpdate);
  listening_ = true;

  Bind(SettingBtn, &MainPanel::SettingBtnCB);
  Bind(StartBtn, &MainPanel::StartBtnCB);
  Bind(LevelBtn, &MainPanel::LevelBtnCB);
  Bind(RankBtn, &MainPanel::RankBtnCB);
  Bind(RewardBtn, &MainPanel::RewardBtnCB);
  Bind(SkinBtn, &MainPanel::SkinBtnCB);
  Bind(ShareBtn, &MainPanel::ShareBtnCB);
  Bind(YearBtn, &MainPanel::YearBtnCB);
  Bind(DayChallengeBtn, &MainPanel::DayChallengeBtnCB);
  Bind(KingChallengeBtn, &MainPanel::KingChallengeBtnCB);
  // What the layout wires to its other controls: the bacon entry opens the bacon box, the daily
  // tasks have their entry, and the developer buttons (hidden in the layout) do their tricks.
  Bind(Currency1Btn, &MainPanel::DebugCoin);
  Bind(Currency2AddBtn, &MainPanel::DebugDiamond);
  Bind(TaskBtn, &MainPanel::TaskBtnCB);
  Bind(Debug1Btn, &MainPanel::Debug1CB);
  Bind(Debug2Btn, &MainPanel::Debug2CB);
  Bind(Debug3Btn, &MainPanel::Debug3CB);

  HideCurrency();
  RefreshCurrencyText(CurrencyType::Coin);
  RefreshCurrencyText(CurrencyType::Diamond);
  if (WorldModel* world = DataContral::CurrentWorld()) world->RefreshNewYearRedPoint();
  OnFreeUpdate();

  const engine::Ref<MainPanel> self = this;
  ToolManager::DoAction(kInitTopDelay, [self] {
    if (MainPanel* panel = self.Get()) panel->InitTop();
  });
  InitOther();

  if (DataContral::TestLv != -1) StartBtnCB();
}

void MainPanel::OnClose() {
  // Whatever is still flying is the player's: credit it before the closing save writes the world.
  CreditAllPayouts();
  if (listening_) {
    EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &MainPanel::OnCurrencyChange);
    GameSupport::RemoveListener_FreeUpdate(this, &MainPanel::OnFreeUpdate);
    listening_ = false;
  }
}

void MainPanel::OnDisable() {
  // A hidden panel's routines stop, so its payouts would never arrive.
  CreditAllPayouts();
}

void MainPanel::OnApplicationQuit() {
  if (payouts_.empty()) return;
  CreditAllPayouts();
  DataContral::SaveData();
}

void MainPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<MainPanel>(true);
}

// ---- Entries ------------------------------------------------------------------------------------

void MainPanel::SettingBtnCB() { HomeScreens::OpenSettingPanel(); }

void MainPanel::StartBtnCB() {
  WorldModel* world = DataContral::CurrentWorld();
  if (!world) {
    engine::Log::Error("MainPanel: no world model; the level cannot start");
    return;
  }
  if (world->GetCurrency(CurrencyType::Coin) < 1) {
    if (UIRoot::Inst) UIRoot::Inst->Add<BaconEmptyPanel>();
    return;
  }
  if (MiddleTra) MiddleTra->gameObject().SetActive(false);
  world->SetLevel(world->MaxLevel());
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Main, nullptr);
}

void MainPanel::LevelBtnCB() { HomeScreens::OpenLevelPanel(); }
void MainPanel::SkinBtnCB() { HomeScreens::OpenSkinPanel(); }
void MainPanel::ShareBtnCB() { HomeScreens::OpenSharePanel(); }
void MainPanel::YearBtnCB() { HomeScreens::OpenYearPanel(); }
void MainPanel::DayChallengeBtnCB() { HomeScreens::OpenDayChallengePanel(); }
void MainPanel::KingChallengeBtnCB() { HomeScreens::OpenKingPanel(); }
void MainPanel::TaskBtnCB() { HomeScreens::OpenDayTaskPanel(); }

void MainPanel::DebugCoin() {
  if (DataContral::IsDebug) {
    if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(CurrencyType::Coin, kDebugBacon);
    return;
  }
  if (UIRoot::Inst) UIRoot::Inst->Add<BaconBoxPanel>();
}

void MainPanel::DebugDiamond() {
  if (!DataContral::IsDebug) return;
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(CurrencyType::Diamond, kDebugDiamonds);
}

void MainPanel::Debug1CB() {
  if (!DataContral::IsDebug) return;
  if (WorldModel* world = DataContral::CurrentWorld()) world->AddLevel();
  if (UIRoot::Inst) UIRoot::Inst->Close<MainPanel>(true);
}

// ---- The bar ------------------------------------------------------------------------------------

void MainPanel::ShowCurrency() {
  if (!CurrencyTra) return;
  if (auto* canvas = CurrencyTra->gameObject().GetComponent<engine::Canvas>()) canvas->SetSortingOrder(kCurrencyTopOrder);
}

void MainPanel::HideCurrency() {
  if (!CurrencyTra) return;
  if (auto* canvas = CurrencyTra->gameObject().GetComponent<engine::Canvas>())
    canvas->SetSortingOrder(GetCurrentSortLayer() + 1);
}

void MainPanel::InitTop() {
  if (!CurrencyTra) return;
  engine::GameObject& bar = CurrencyTra->gameObject();
  auto* raycaster = bar.GetComponent<UIGraphicRaycaster>();
  if (!raycaster) raycaster = bar.AddComponent<UIGraphicRaycaster>();
  raycaster->SetLayerMask(UIGraphicRaycaster::kUILayerMask);
  raycaster->ignoreReversedGraphics = false;
  // A paying screen that opened meanwhile has raised the bar already; it stays raised.
  auto* canvas = bar.GetComponent<engine::Canvas>();
  if (canvas && canvas->sortingOrder() != kCurrencyTopOrder) canvas->SetSortingOrder(GetCurrentSortLayer() + 2);
}

void MainPanel::HideOther() {
  if (RootTra) RootTra->gameObject().SetActive(false);
}

void MainPanel::ShowOther() {
  if (RootTra) RootTra->gameObject().SetActive(true);
}

void MainPanel::InitOther() {
  InitLevel();
  RefreshShareReward();
  const WorldModel* world = DataContral::CurrentWorld();
  if (YearNumTmp && world && world->Year) YearNumTmp->SetText(std::to_string(world->Year->RemainingDay()));
}

void MainPanel::InitLevel() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (LevelInfoTmp && world) LevelInfoTmp->SetText(LevelNames::Main(world->MaxLevel()));
}

void MainPanel::RefreshShareReward() {
  if (!ShareTipImg) return;
  const WorldModel* world = DataContral::CurrentWorld();
  const int shares = world ? world->DayShareNum() : 0;
  const bool rewarded = shares >= 0 && shares < kRewardedSharesPerDay;
  CommonExtension::SetActiveBetter(&ShareTipImg->gameObject(), rewarded);
  if (rewarded && ShareNumTmp) ShareNumTmp->SetText(kShareRewardText);
}

void MainPanel::RefreshCurrencyText(CurrencyType type) {
  if (!CurrencyTra) return;
  const std::string path = "Currency" + std::to_string(static_cast<int>(type) + 1) + "/Num";
  engine::GameObject* object = CurrencyTra->gameObject().Find(path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  const WorldModel* world = DataContral::CurrentWorld();
  if (!text || !world) return;
  std::string value = world->GetCurrencyStr(type);
  if (type == CurrencyType::Coin) value += "/" + std::to_string(Const::MaxBaconNum);
  text->SetText(std::move(value));
}

void MainPanel::OnCurrencyChange(const EvtArgs& args) {
  if (const auto type = CurrencyOf(args)) RefreshCurrencyText(*type);
}

void MainPanel::OnFreeUpdate() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (!BaconTimeTmp || !world) return;
  const bool refilling = world->GetCurrency(CurrencyType::Coin) < Const::MaxBaconNum;
  CommonExtension::SetActiveBetter(&BaconTimeTmp->gameObject(), refilling);
  if (refilling) BaconTimeTmp->SetText(CommonExtension::ToTimeStr(world->TimeValue));
}

engine::Transform* MainPanel::GetCurrencyTra(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Coin: return Currency1Btn ? &Currency1Btn->transform() : nullptr;
    case CurrencyType::Diamond: return Currency2Img ? &Currency2Img->transform() : nullptr;
  }
  return nullptr;
}

// ---- Payouts ------------------------------------------------------------------------------------

uint64_t MainPanel::AddPayout(CurrencyType type, double num, std::string key, std::function<void()> onCredit) {
  payouts_.push_back({++lastPayoutId_, type, num, std::move(key), std::move(onCredit)});
  return lastPayoutId_;
}

bool MainPanel::Credit(uint64_t id) {
  for (auto it = payouts_.begin(); it != payouts_.end(); ++it) {
    if (it->id != id) continue;
    const Payout payout = std::move(*it);
    payouts_.erase(it);
    if (WorldModel* world = DataContral::CurrentWorld()) {
      world->SetCurrency(payout.type, static_cast<float>(payout.num));
      if (payout.onCredit) payout.onCredit();
    } else {
      engine::Log::Error("MainPanel: no world model; a payout of " + std::to_string(payout.num) + " was not credited");
    }
    return true;
  }
  return false;
}

void MainPanel::CreditAllPayouts() {
  while (!payouts_.empty()) Credit(payouts_.front().id);
}

double MainPanel::PendingPayout(CurrencyType type) const {
  double sum = 0;
  for (const Payout& p : payouts_)
    if (p.type == type) sum += p.num;
  return sum;
}

void MainPanel::ShowCurrency(CurrencyType type, engine::Vec3 startPos, double num, int objNum) {
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kPayoutSound);
  CreateObjEffect(type, startPos, num, nullptr, objNum);
}

void MainPanel::PayReward(CurrencyType type, engine::Vec3 startPos, double num, int objNum, const char* payer) {
  if (num <= 0) return;
  if (MainPanel* home = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) {
    home->ShowCurrency(type, startPos, num, objNum);
    return;
  }
  if (WorldModel* world = DataContral::CurrentWorld()) {
    world->SetCurrency(type, static_cast<float>(num));
    return;
  }
  engine::Log::Error(std::string(payer) + ": no world model; a reward of " + std::to_string(num) + " could not be paid");
}

void MainPanel::PayKeyedReward(const std::string& key, CurrencyType type, engine::Vec3 startPos, int num, int objNum,
                               std::function<void()> onCredit, const char* payer) {
  if (MainPanel* home = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) {
    if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kPayoutSound);
    home->StartPayout(home->AddPayout(type, num, key, std::move(onCredit)), type, startPos, nullptr, objNum);
    return;
  }
  if (WorldModel* world = DataContral::CurrentWorld()) {
    world->SetCurrency(type, num);
    if (onCredit) onCredit();
    return;
  }
  engine::Log::Error(std::string(payer) + ": no world model; the reward " + key + " could not be paid");
}

bool MainPanel::IsPaying(std::string_view key) {
  const MainPanel* home = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
  if (!home || key.empty()) return false;
  return std::any_of(home->payouts_.begin(), home->payouts_.end(), [key](const Payout& p) { return p.key == key; });
}

void MainPanel::CreateObjEffect(CurrencyType type, engine::Vec3 pos, double num, std::function<void()> finishCB,
                                int objNum) {
  StartPayout(AddPayout(type, num), type, pos, std::move(finishCB), objNum);
}

void MainPanel::StartPayout(uint64_t payout, CurrencyType type, engine::Vec3 pos, std::function<void()> finishCB,
                            int objNum) {
  if (!gameObject().activeInHierarchy()) {
    // No routine can run on a hidden panel; the player is paid at once instead.
    Credit(payout);
    if (finishCB) finishCB();
    return;
  }
  StartCoroutine(ICreateObjEffect(type, pos, payout, std::move(finishCB), objNum));
}

engine::Routine MainPanel::ICreateObjEffect(CurrencyType type, engine::Vec3 pos, uint64_t payout,
                                            std::function<void()> finishCB, int objNum) {
  co_await engine::WaitSeconds{kIconInterval};
  for (int i = 0; i < objNum; ++i) {
    CreateCoinAnim(type, pos, GetCurrencyTra(type));
    co_await engine::WaitSeconds{kIconInterval};
  }
  co_await engine::WaitSeconds{objNum * kIconInterval + kCreditExtraSeconds};
  // Credited already when the screen was closed or hidden meanwhile.
  if (!Credit(payout)) co_return;
  if (finishCB) finishCB();
}

engine::GameObject* MainPanel::SpawnIcon(CurrencyType type, engine::Vec3 pos, float scale) {
  if (!CurrencyTra) return nullptr;
  engine::GameObject* icon = Pool_OBJ::GetResources(kIconPoolName, &CurrencyTra->gameObject());
  if (!icon) return nullptr;
  if (auto* image = icon->GetComponent<engine::UIImage>()) {
    if (const ResourcesConfig* config = DataContral::Config()) {
      const std::string sprite = config->CurrencyIcon(static_cast<int>(type));
      if (!sprite.empty()) image->SetSprite(sprite);
    }
  }
  icon->transform().SetLocalScale(Uniform(scale));
  icon->transform().SetPosition(pos);
  return icon;
}

void MainPanel::CreateCoinAnim(CurrencyType type, engine::Vec3 pos, engine::Transform* target) {
  engine::GameObject* icon = SpawnIcon(type, pos, kIconStartScale);
  if (!icon) return;
  // The tweens' own random source: how the icons scatter never shifts the game's picks.
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  engine::Random& random = tweens.manager().random();
  engine::Transform* t = &icon->transform();
  t->SetLocalRotation(random.Range(-kIconMaxTurn, kIconMaxTurn));

  // A uniform point of the unit disc, scaled to the burst.
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const float radius = std::sqrt(random.Range(0.0f, 1.0f)) * kBurstRadius;
  const engine::Vec3 start = t->localPosition();
  const engine::Vec3 burstEnd{start.x + std::cos(angle) * radius, start.y + std::sin(angle) * radius, start.z};

  const engine::Ref<engine::GameObject> iconRef = icon;
  const engine::Ref<engine::GameObject> targetRef = target ? &target->gameObject() : nullptr;
  const engine::Ref<MainPanel> self = this;
  auto getPos = [t] { return t->localPosition(); };
  auto setPos = [t](const engine::Vec3& p) { t->SetLocalPosition(p); };

  auto burst = engine::Tweens::To<engine::Vec3>(getPos, setPos, burstEnd, kFlySeconds);
  burst->OnComplete([iconRef, targetRef, self, t, getPos, setPos] {
    engine::GameObject* flying = iconRef.Get();
    if (!flying) return;
    engine::TweenSystem& system = engine::TweenSystem::Get();
    // Where the entry is now, in the icon's parent space (the bar).
    engine::Vec3 end = t->localPosition();
    if (engine::GameObject* to = targetRef.Get()) {
      const engine::Transform* parent = t->parent();
      const engine::Vec2 world = to->transform().position().xy();
      const engine::Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
      end = {local.x, local.y, end.z};
    }
    auto move = engine::Tweens::To<engine::Vec3>(getPos, setPos, end, kFlySeconds);
    move->OnComplete([iconRef, targetRef, self, t] {
      engine::GameObject* landed = iconRef.Get();
      if (!landed) return;
      engine::TweenSystem::Get().Kill(*landed);
      t->SetLocalPosition({0, 3000, 0});
      Pool_OBJ::RemoveResources(landed);
      if (MainPanel* panel = self.Get(); panel && targetRef) panel->PunchTarget(&targetRef->transform(), 1);
    });
    system.Play(*flying, std::move(move));
    system.Play(*flying, engine::Tweens::RotateTo([t] { return t->localRotation(); },
                                                  [t](const float& r) { t->SetLocalRotation(r); }, 0, kFlySeconds));
    auto shrink = engine::Tweens::To<engine::Vec3>([t] { return t->localScale(); },
                                                   [t](const engine::Vec3& s) { t->SetLocalScale(s); },
                                                   Uniform(kIconEndScale), kFlySeconds);
    shrink->SetEase(engine::Ease::InQuart);
    system.Play(*flying, std::move(shrink));
  });
  tweens.Play(*icon, std::move(burst));
}

void MainPanel::PunchTarget(engine::Transform* target, float elasticity) {
  if (!target) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  engine::GameObject& object = target->gameObject();
  tweens.Complete(object);
  auto punch = engine::Tweens::Punch<engine::Vec3>([target] { return target->localScale(); },
                                                   [target](const engine::Vec3& s) { target->SetLocalScale(s); },
                                                   Uniform(kLandPunch), kLandPunchSeconds, 1, elasticity);
  punch->OnComplete([target] { target->SetLocalScale(engine::Vec3::One()); });
  tweens.Play(object, std::move(punch));
}

void MainPanel::ShowOneCurrency(engine::Vec3 pos, CurrencyType type, float num) {
  const uint64_t payout = AddPayout(type, num);
  engine::Transform* target = GetCurrencyTra(type);
  engine::GameObject* icon = SpawnIcon(type, pos, 1);
  if (!icon || !target) {
    if (icon) Pool_OBJ::RemoveResources(icon);
    Credit(payout);
    return;
  }
  engine::Transform* t = &icon->transform();
  const engine::Vec2 local = t->parent() ? t->parent()->InverseTransformPoint(target->position().xy()) : target->position().xy();
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Play(*icon, engine::Tweens::To<engine::Vec3>([t] { return t->localPosition(); },
                                                      [t](const engine::Vec3& p) { t->SetLocalPosition(p); },
                                                      engine::Vec3{local.x, local.y, t->localPosition().z}, kFlySeconds));
  tweens.Play(*icon, engine::Tweens::RotateTo([t] { return t->localRotation(); },
                                              [t](const float& r) { t->SetLocalRotation(r); }, 0, kFlySeconds));
  auto shrink = engine::Tweens::To<engine::Vec3>([t] { return t->localScale(); },
                                                 [t](const engine::Vec3& s) { t->SetLocalScale(s); },
                                                 Uniform(kIconEndScale), kFlySeconds);
  shrink->SetEase(engine::Ease::InQuart);
  const engine::Ref<engine::GameObject> iconRef = icon;
  const engine::Ref<engine::GameObject> targetRef = &target->gameObject();
  const engine::Ref<MainPanel> self = this;
  shrink->OnComplete([iconRef, targetRef, self, payout] {
    if (MainPanel* panel = self.Get()) {
      if (targetRef) panel->PunchTarget(&targetRef->transform(), 0);
      panel->Credit(payout);
    }
    if (engine::GameObject* landed = iconRef.Get()) {
      engine::TweenSystem::Get().Kill(*landed);
      Pool_OBJ::RemoveResources(landed);
    }
  });
  tweens.Play(*icon, std::move(shrink));
}

void MainPanel::ShowTip(engine::Vec3 pos, float num) {
  if (!CurrencyTra) return;
  engine::GameObject* tip = Pool_OBJ::GetResources(kTipPoolName, &CurrencyTra->gameObject());
  if (!tip) return;
  tip->transform().SetLocalScale(engine::Vec3::One());
  tip->transform().SetPosition(pos);
  if (engine::GameObject* textObject = tip->Find("Tip/Text"))
    if (auto* text = textObject->GetComponent<engine::Text>()) text->SetText("$ " + CommonExtension::ToNumString(num, 0));
  tip->SetActive(true);
}

}  // namespace game
