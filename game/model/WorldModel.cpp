#include "game/model/WorldModel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/OfflinePayload.h"
#include "game/config/GameConfigurations.h"
#include "game/model/DayTaskModel.h"
#include "game/model/EvolveModel.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/model/YearModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/WorldInfo.h"
#include "game/ui/badges/RedPointNames.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// A float amount truncated toward zero into the int range.
int TruncateAmount(float num) {
  // Clamping leaves NaN as it is, and converting it to int would be undefined, so it counts as no
  // change.
  if (std::isnan(num)) return 0;
  // The limits are doubles because float cannot hold 2147483647 and would round it to 2147483648,
  // one past the int range.
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  return static_cast<int>(std::clamp(static_cast<double>(num), kMin, kMax));
}

}  // namespace

WorldModel::WorldModel(WorldInfo& info, PlayerModel& player, int id) : Info(info), ID(id), player_(player) {}

WorldModel::~WorldModel() {
  // The listeners are added only by InitData; they are bound to this object, so they have to go
  // before it does.
  if (!initialised_) return;
  EvtDispatcher::RemoveListener(Events::OnTimeChange, this, &WorldModel::OnTimeChange);
  EvtDispatcher::RemoveListener(Events::OnOfflineBack, this, &WorldModel::OnOfflineBack);
}

int WorldModel::LevelCount() const { return static_cast<int>(DataContral::ExcleData().m_LevelData.size()); }

void WorldModel::InitData() {
  if (initialised_) {
    engine::Log::Error("WorldModel.InitData: the world is already built");
    return;
  }
  initialised_ = true;
  const GameConfigurations& tables = DataContral::ExcleData();
  const int n = LevelCount();
  if (n <= 0) engine::Log::Error("WorldModel.InitData: the configuration has no main levels");

  // A stored level outside the table (an edited save, or a table that shrank) is pulled back in.
  if (Info.CurrentLevel <= 0) Info.CurrentLevel = 1;
  else if (Info.CurrentLevel > n) Info.CurrentLevel = std::max(n, 1);
  if (Info.MaxLevel != 0) {
    if (Info.MaxLevel <= 0) Info.MaxLevel = 1;
    else if (Info.MaxLevel > n) Info.MaxLevel = std::max(n, 1);
  } else {
    Info.MaxLevel = Info.CurrentLevel;
  }

  Skin = std::make_unique<SkinModel>(*this);
  Skin->Init(Info.SkinInfo);
  Year = std::make_unique<YearModel>(*this);
  Evolve = std::make_unique<EvolveModel>(Info.EvolveInfo, *this);

  TimeValue = Const::BaconRefreshTime;
  SetLevelState(1, 1);

  const auto& days = tables.m_DayLevelData;
  if (days.empty()) {
    engine::Log::Error("WorldModel.InitData: the configuration has no daily levels");
  } else {
    const int dayOfYear = engine::Engine::Current().clock().LocalNow().DayOfYear();
    const int index = dayOfYear % static_cast<int>(days.size());
    CurrentDayData = days[static_cast<size_t>(index)];
    engine::Log::Info("DayLevelIndex-" + std::to_string(index));
  }

  EvtDispatcher::AddListener(Events::OnTimeChange, this, &WorldModel::OnTimeChange);
  EvtDispatcher::AddListener(Events::OnOfflineBack, this, &WorldModel::OnOfflineBack);
}

void WorldModel::LaterInit() {
  // Without a Game record the resets are skipped, yet OnLaterInit is still raised, after the
  // resets when they do run.
  if (DataContral::Game && DataContral::Game->IsNewDay()) {
    Info.DayShareNum = 0;
    for (int step = 1; step <= 3; ++step) player_.SetReward(std::string(Const::ShareRewardKey) + std::to_string(step), false);
    Info.DayLevelState = -1;
  }
  EvtDispatcher::Trigger(Events::OnLaterInit);
}

// ---- Currencies ------------------------------------------------------------------------------

float WorldModel::GetCurrency(CurrencyType type) const {
  const auto index = static_cast<size_t>(type);
  // A save may hold a shorter balance array than the default ten; a missing slot holds nothing.
  return index < Info.Currency.size() ? static_cast<float>(Info.Currency[index]) : 0.0f;
}

void WorldModel::SetCurrency(CurrencyType type, int num) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kCurrencySlots) {
    engine::Log::Error("WorldModel.SetCurrency: no balance for currency " + std::to_string(index));
    return;
  }
  // A short array grows to reach the slot: writing index 3 into two entries makes four, the new
  // ones 0.
  if (Info.Currency.size() <= static_cast<size_t>(index)) Info.Currency.resize(static_cast<size_t>(index) + 1, 0);
  int& balance = Info.Currency[static_cast<size_t>(index)];
  // Added in 64 bits, since a full int balance plus 1 would overflow before it could be limited. A
  // balance of 5 with -8 gives -3 and is stored as 0, while listeners still receive -8.
  const int64_t result = static_cast<int64_t>(balance) + num;
  balance = static_cast<int>(std::clamp<int64_t>(result, 0, std::numeric_limits<int>::max()));
  EvtDispatcher::Trigger(Events::OnCurrencyChange, {std::any(type), std::any(num)});
}

void WorldModel::SetCurrency(CurrencyType type, float num) { SetCurrency(type, TruncateAmount(num)); }

void WorldModel::SetCurrency(int type, float num) { SetCurrency(static_cast<CurrencyType>(type), TruncateAmount(num)); }

bool WorldModel::IsCurrencyEnough(CurrencyType type, float num) const { return num <= GetCurrency(type); }

std::string WorldModel::GetCurrencyStr(CurrencyType type) const { return CommonExtension::ToNumString(GetCurrency(type), 0); }

// ---- Levels ----------------------------------------------------------------------------------

int WorldModel::CurrentLevel() const { return Info.CurrentLevel; }

int WorldModel::MaxLevel() const { return Info.MaxLevel; }

bool WorldModel::IsLastLevel() const { return Info.CurrentLevel == Info.MaxLevel; }

void WorldModel::SetLevel(int level) { Info.CurrentLevel = std::clamp(level, 1, std::max(LevelCount(), 1)); }

void WorldModel::AddLevel() {
  Info.CurrentLevel += 1;
  // Wrapped before the maximum and the unlock are updated, so no level past the table is recorded:
  // after level 30 of 30 the current level is 1 and the maximum stays 30.
  if (Info.CurrentLevel > LevelCount()) Info.CurrentLevel = 1;
  Info.MaxLevel = std::max(Info.MaxLevel, Info.CurrentLevel);
  SetLevelState(Info.CurrentLevel, 1);
  DataContral::SaveData();
}

void WorldModel::SetLevelState(int level, int state) { Info.LevelState[level] = state; }

int WorldModel::GetLevelState(int level) const {
  // Uses find instead of [], so asking about a locked level adds no entry to the save.
  const auto it = Info.LevelState.find(level);
  return it == Info.LevelState.end() ? 0 : it->second;
}

std::string WorldModel::GetMapIconPath(int mapID) { return "LevelIcon/" + std::to_string(mapID); }

// ---- Daily state and counters ----------------------------------------------------------------

int WorldModel::DayShareNum() const { return Info.DayShareNum; }

void WorldModel::AddDayShareNum() { Info.DayShareNum += 1; }

int WorldModel::DayLevelState() const { return Info.DayLevelState; }

void WorldModel::SetDayLevelState(int state) { Info.DayLevelState = state; }

int WorldModel::PlayNum() const { return Info.PlayNum; }

void WorldModel::AddPlayNum() {
  Info.PlayNum += 1;
  EvtDispatcher::Trigger(Events::OnFinishGame);
}

int WorldModel::ConsumeBaconNum() const { return Info.ConsumeBaconNum; }

void WorldModel::AddConsumeBaconNum() {
  Info.ConsumeBaconNum += 1;
  if (player_.DayTask) player_.DayTask->Count(DayTaskType::ConsumeBacon, 1);
}

void WorldModel::RefreshNewYearRedPoint() {
  const auto& steps = DataContral::ExcleData().m_YearRewardData;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Skips rather than stops, so the steps need not be sorted by their bacon.
    if (Info.ConsumeBaconNum < steps[i].BaconNum) continue;
    const std::string k = std::to_string(i + 1);
    if (!player_.GetRewardState("YearNormalReward" + k) || !player_.GetRewardState("YearProReward" + k)) {
      // One reward left to take is enough: the badge is a flag here, not a count of rewards.
      RedPointTree::Inst().SetRedPointCnt(RedPointNames::Year, 1);
      return;
    }
  }
  RedPointTree::Inst().SetRedPointCnt(RedPointNames::Year, 0);
}

// ---- Event handlers --------------------------------------------------------------------------

void WorldModel::OnTimeChange(const EvtArgs&) {
  TimeValue -= 1;
  if (TimeValue <= 0) {
    // Reset before SetCurrency, so a listener to OnCurrencyChange reads the restarted count-down.
    TimeValue = Const::BaconRefreshTime;
    if (GetCurrency(CurrencyType::Coin) < Const::MaxBaconNum) SetCurrency(CurrencyType::Coin, 1);
  }
  // A full bar keeps the count-down full; above the cap (rewards can exceed it) it keeps running
  // and refills nothing.
  if (GetCurrency(CurrencyType::Coin) == Const::MaxBaconNum) TimeValue = Const::BaconRefreshTime;
}

void WorldModel::OnOfflineBack(const EvtArgs& args) {
  const std::optional<long long> seconds = OfflineWholeSeconds(args);
  if (!seconds) {
    engine::Log::Error("WorldModel.OnOfflineBack: the payload carries no seconds");
    return;
  }
  // Whole minutes only: 150 seconds away give 2.
  int64_t k = *seconds / 60;
  engine::Log::Info("OfflineBack BaconNum:" + std::to_string(k));
  // The room left is negative when the balance is over the cap; the k > 0 test then keeps the
  // catch-up from taking bacon away. With room for 3, ten minutes away give 3.
  k = std::min<int64_t>(k, Const::MaxBaconNum - static_cast<int64_t>(GetCurrency(CurrencyType::Coin)));
  // The left-over seconds are not carried into the count-down.
  if (k > 0) SetCurrency(CurrencyType::Coin, static_cast<int>(k));
}

}  // namespace game
