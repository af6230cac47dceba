#pragma once
// The runtime model over the saved PlayerInfo: owns the world model, the selectable background
// colours and four small text-keyed stores other features keep their bookkeeping in (event
// counters, custom counters, count-down timers and reward-taken flags). Reading a missing key
// enters it with 0 or false.
//
// Events: raises OnColorChange [] from SetColor; listens to OnTimeChange [] and
// OnOfflineBack [float seconds away], which run the count-down timers down.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/EvtDispatcher.h"

namespace game {

struct PlayerInfo;
class DayTaskModel;
class WorldModel;

class PlayerModel {
 public:
  // Builds the world (id 1) over the first world record and runs its InitData, subscribes to the
  // clock events and fills the colour list. A record without a world gets a fresh default one.
  explicit PlayerModel(PlayerInfo& data);
  ~PlayerModel();
  PlayerModel(const PlayerModel&) = delete;
  PlayerModel& operator=(const PlayerModel&) = delete;

  // The world's day-dependent resets, at the end of data loading, then today's daily tasks.
  void LaterInit();

  PlayerInfo& Data;
  // Exactly one entry: the world with id 1 over Data.WorldInfos[0].
  std::vector<std::unique_ptr<WorldModel>> WorldModels;
  // The background colours to choose from, all opaque: F5EFEB, 858585, 393E46, 00ADB5, E0F9B5,
  // EEEEEE.
  std::vector<engine::Color> BackColorList;
  // What the colour list calls each of them, in the same order.
  std::vector<std::string> BackColorNames;
  // Today's daily tasks; built by LaterInit (null before, and without configuration tables).
  std::unique_ptr<DayTaskModel> DayTask;

  int CurrentColorIndex() const;
  engine::Color CurrentColor() const;
  // Selects the colour at `index`, clamped into the list, and announces it.
  void SetColor(int index);

  // The counter, after adding 1 when IsAdd.
  int GetEventNum(std::string_view evtName, bool IsAdd);
  // Sets an existing counter to 0; a missing one stays missing.
  void ResetEventNum(std::string_view evtName);
  int GetCustomInfo(std::string_view evtName);
  void AddCustomInfo(std::string_view evtName);
  // Seconds left on a count-down timer.
  int GetEventTime(std::string_view name);
  void SetEventTime(std::string_view name, int time);
  bool GetRewardState(std::string_view key);
  void SetReward(std::string_view key, bool state);

  // Runs every count-down timer down by `t` seconds, none below 0.
  void SetTime(int t);

  void OnTimeChange(const EvtArgs& args);
  void OnOfflineBack(const EvtArgs& args);
};

}  // namespace game
