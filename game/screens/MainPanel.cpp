#include "game/screens/MainPanel.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/GameSupport.h"
#include "game/model/WorldModel.h"
#include "game/model/YearModel.h"
#include "game/persistence/DataContral.h"
#include "game/scenes/SceneControl.h"
#include "game/screens/BaconBoxPanel.h"
#include "game/screens/BaconEmptyPanel.h"
#include "game/screens/HomeScreens.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"
#include "game/util/LevelNames.h"
#include "game/util/ToolManager.h"

namespace game {
namespace {

// Developer top-ups.
constexpr int kDebugBacon = 100;
constexpr int kDebugDiamonds = 10000;


// The currency carried as an event's first value; nullopt when it is not one.
std::optional<CurrencyType> CurrencyOf(const EvtArgs& args) {
  if (args.empty()) return std::nullopt;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. Since it needs
  // the exact type, an event that carries the currency as a plain int falls through to the next
  // line, which converts the number to the enum.
  if (const auto* type = std::any_cast<CurrencyType>(&args[0])) return *type;
  if (const auto* index = std::any_cast<int>(&args[0])) return static_cast<CurrencyType>(*index);
  return std::nullopt;
}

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
  bar_ = CurrencyBar({.home = this,
                      .bar = CurrencyTra,
                      .baconEntry = Currency1Btn,
                      .diamondEntry = Currency2Img,
                      .baconTime = BaconTimeTmp});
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
  // Called once by hand so the refill countdown is right at once and does not wait for the first
  // update event.
  OnFreeUpdate();

  const engine::Ref<MainPanel> self = this;
  ToolManager::DoAction(kInitTopDelay, [self] {
    if (MainPanel* panel = self.Get()) panel->InitTop();
  });
  InitOther();

  // Comes last because StartBtnCB can hide the middle group and load a scene, so the set-up above
  // is complete by then. The test start obeys the same bacon check as a press.
  if (DataContral::TestLv != -1) StartBtnCB();
}

void MainPanel::OnClose() {
  // Whatever is still flying is the player's: credit it before the closing save writes the world.
  payouts_.CreditAll();
  if (listening_) {
    EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &MainPanel::OnCurrencyChange);
    GameSupport::RemoveListener_FreeUpdate(this, &MainPanel::OnFreeUpdate);
    listening_ = false;
  }
}

void MainPanel::OnDisable() {
  // A hidden panel's routines stop, so its payouts would never arrive.
  payouts_.CreditAll();
}

void MainPanel::OnApplicationQuit() {
  if (payouts_.empty()) return;
  payouts_.CreditAll();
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
  // Hidden only once the world and bacon checks have passed, so a refused start leaves the entries
  // in reach.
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

void MainPanel::ShowCurrency() { bar_.Raise(); }

void MainPanel::HideCurrency() { bar_.Lower(); }

void MainPanel::InitTop() { bar_.TakePointers(); }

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

// The tip shows while the day's share count is from 0 up to but not including
// kRewardedSharesPerDay; at the limit it goes. Without a world model the count is taken as 0, as
// for a player who has not shared yet, and a negative count hides the tip.
void MainPanel::RefreshShareReward() {
  if (!ShareTipImg) return;
  const WorldModel* world = DataContral::CurrentWorld();
  const int shares = world ? world->DayShareNum() : 0;
  const bool rewarded = shares >= 0 && shares < kRewardedSharesPerDay;
  CommonExtension::SetActiveBetter(&ShareTipImg->gameObject(), rewarded);
  if (rewarded && ShareNumTmp) ShareNumTmp->SetText(kShareRewardText);
}

void MainPanel::RefreshCurrencyText(CurrencyType type) { bar_.RefreshText(type); }

void MainPanel::OnCurrencyChange(const EvtArgs& args) {
  if (const auto type = CurrencyOf(args)) RefreshCurrencyText(*type);
}

void MainPanel::OnFreeUpdate() { bar_.RefreshCountdown(); }

engine::Transform* MainPanel::GetCurrencyTra(CurrencyType type) const { return bar_.Target(type); }

// ---- Payouts ------------------------------------------------------------------------------------

void MainPanel::ShowCurrency(CurrencyType type, engine::Vec3 startPos, double num, int objNum) {
  CurrencyFlyIn::PlaySound();
  CreateObjEffect(type, startPos, num, nullptr, objNum);
}

void MainPanel::CreateObjEffect(CurrencyType type, engine::Vec3 pos, double num, std::function<void()> finishCB,
                                int objNum) {
  flyIn_.Fly(payouts_.Add(type, num), type, pos, std::move(finishCB), objNum);
}

void MainPanel::ShowOneCurrency(engine::Vec3 pos, CurrencyType type, float num) {
  flyIn_.FlyOne(payouts_.Add(type, num), pos, type);
}

void MainPanel::ShowTip(engine::Vec3 pos, float num) { bar_.ShowTip(pos, num); }

}  // namespace game
