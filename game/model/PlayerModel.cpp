#include "game/model/PlayerModel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "game/core/OfflinePayload.h"
#include "game/model/DayTaskModel.h"
#include "game/model/GameModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/PlayerInfo.h"

namespace game {
namespace {

// Reads a keyed store the way every reader here does: a missing key is entered with `fallback`.
template <class Map, class V>
V& Entry(Map& map, std::string_view key, V fallback) {
  // The result refers into the map, so callers can assign or increment through it. Even a plain
  // read enters a missing key into the record.
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(std::string(key), fallback).first;
  return it->second;
}

}  // namespace

PlayerModel::PlayerModel(PlayerInfo& data) : Data(data) {
  if (Data.WorldInfos.empty()) {
    engine::Log::Error("PlayerModel: the player record has no world; a fresh one is used");
    Data.WorldInfos.push_back(WorldInfo::Default());
  }
  WorldModels.push_back(std::make_unique<WorldModel>(Data.WorldInfos[0], *this, 1));
  WorldModels.front()->InitData();

  EvtDispatcher::AddListener(Events::OnTimeChange, this, &PlayerModel::OnTimeChange);
  EvtDispatcher::AddListener(Events::OnOfflineBack, this, &PlayerModel::OnOfflineBack);

  struct Backdrop {
    uint32_t rgb;
    const char* name;
  };
  for (const Backdrop& b : {Backdrop{0xF5EFEBu, "奶油白"}, Backdrop{0x858585u, "烟熏灰"}, Backdrop{0x393E46u, "铁锅黑"},
                            Backdrop{0x00ADB5u, "薄荷青"}, Backdrop{0xE0F9B5u, "嫩芽绿"}, Backdrop{0xEEEEEEu, "月光白"}}) {
    BackColorList.push_back(engine::Color::FromHex(b.rgb));
    BackColorNames.emplace_back(b.name);
  }
}

// Both pairs must match those added in the constructor, or the dispatcher would keep calling a
// destroyed object.
PlayerModel::~PlayerModel() {
  EvtDispatcher::RemoveListener(Events::OnTimeChange, this, &PlayerModel::OnTimeChange);
  EvtDispatcher::RemoveListener(Events::OnOfflineBack, this, &PlayerModel::OnOfflineBack);
}

void PlayerModel::LaterInit() {
  WorldModels.front()->LaterInit();
  if (!DataContral::HasExcleData()) return;
  DayTask = std::make_unique<DayTaskModel>(*this);
  DayTask->Init(DataContral::ExcleData(), Data.dayTaskInfo, DataContral::Game ? DataContral::Game->GameDay() : 1);
}

int PlayerModel::CurrentColorIndex() const { return Data.CurrentColorIndex; }

engine::Color PlayerModel::CurrentColor() const {
  // A stored index outside the list (an edited save) shows the nearest colour.
  const int last = static_cast<int>(BackColorList.size()) - 1;
  // With six colours last is 5, so a stored 9 shows entry 5 and -1 shows entry 0; the stored value
  // itself stays unchanged.
  return BackColorList[static_cast<size_t>(std::clamp(Data.CurrentColorIndex, 0, last))];
}

void PlayerModel::SetColor(int index) {
  // Stored before the event is raised, so listeners already read the new colour.
  Data.CurrentColorIndex = std::clamp(index, 0, static_cast<int>(BackColorList.size()) - 1);
  EvtDispatcher::Trigger(Events::OnColorChange);
}

// The count returned includes the addition: a first call gives 1 with IsAdd and 0 without.
int PlayerModel::GetEventNum(std::string_view evtName, bool IsAdd) {
  int& count = Entry(Data.EventNum, evtName, 0);
  if (IsAdd) count += 1;
  return count;
}

void PlayerModel::ResetEventNum(std::string_view evtName) {
  // A missing key is not entered here, since it reads as 0 anyway.
  const auto it = Data.EventNum.find(evtName);
  if (it != Data.EventNum.end()) it->second = 0;
}

int PlayerModel::GetCustomInfo(std::string_view evtName) { return Entry(Data.CustomInfo, evtName, 0); }

void PlayerModel::AddCustomInfo(std::string_view evtName) { Entry(Data.CustomInfo, evtName, 0) += 1; }

int PlayerModel::GetEventTime(std::string_view name) { return Entry(Data.EventTime, name, 0); }

void PlayerModel::SetEventTime(std::string_view name, int time) { Entry(Data.EventTime, name, 0) = time; }

bool PlayerModel::GetRewardState(std::string_view key) { return Entry(Data.RewardState, key, false); }

void PlayerModel::SetReward(std::string_view key, bool state) { Entry(Data.RewardState, key, false) = state; }

void PlayerModel::SetTime(int t) {
  for (auto& [name, seconds] : Data.EventTime) {
    // A timer of 5 with t = 30 ends at 0, not -25. A negative t raises timers, and the 64-bit
    // difference keeps that from overflowing before the clamp.
    const int64_t left = static_cast<int64_t>(seconds) - t;
    seconds = static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
  }
}

void PlayerModel::OnTimeChange(const EvtArgs&) { SetTime(1); }

void PlayerModel::OnOfflineBack(const EvtArgs& args) {
  const std::optional<long long> away = OfflineWholeSeconds(args);
  // Narrowed by clamping, since a plain cast of 3,000,000,000 would not fit an int; the empty
  // optional keeps a missing value apart from an absence of zero seconds.
  const std::optional<int> seconds =
      away ? std::optional<int>(static_cast<int>(std::clamp<long long>(*away, std::numeric_limits<int>::min(),
                                                                     std::numeric_limits<int>::max())))
           : std::nullopt;
  if (!seconds) {
    engine::Log::Error("PlayerModel.OnOfflineBack: the payload carries no seconds");
    return;
  }
  SetTime(*seconds);
}

}  // namespace game
