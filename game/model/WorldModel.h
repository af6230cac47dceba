#pragma once
// The runtime model of the one world (id 1) over its saved WorldInfo: the two currencies, bacon
// with its one-a-minute refill and its catch-up after time away, main-level progress and unlock
// states, the daily and king challenge picks, today's share and daily-challenge state, the played
// and consumed counters, and the New Year badge. It owns the world's skins and New Year models.
// Every change goes straight into `Info`, which the next save writes as it stands.
//
// Events: raises OnCurrencyChange [CurrencyType type, int requested change] on every balance
// change, OnFinishGame [] from AddPlayNum and OnLaterInit [] from LaterInit; listens to
// OnTimeChange [] (once a second of game time) and OnOfflineBack [float seconds away] from
// InitData until it is destroyed.

#include <memory>
#include <optional>
#include <string>

#include "game/config/CurrencyType.h"
#include "game/config/DayLevelData.h"
#include "game/config/KingLevelData.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/LevelType.h"
#include "game/persistence/Const.h"

namespace game {

struct WorldInfo;
class PlayerModel;
class EvolveModel;
class SkinModel;
class YearModel;

class WorldModel {
 public:
  // Balance slots of WorldInfo::Currency, indexed by CurrencyType value.
  static constexpr int kCurrencySlots = 10;

  // `player` is the model that owns this world (its reward states hold the share and New Year
  // flags). Nothing happens until InitData.
  WorldModel(WorldInfo& info, PlayerModel& player, int id = 1);
  ~WorldModel();
  WorldModel(const WorldModel&) = delete;
  WorldModel& operator=(const WorldModel&) = delete;

  WorldInfo& Info;
  int ID = 1;
  std::unique_ptr<SkinModel> Skin;
  std::unique_ptr<YearModel> Year;
  // The items and attributes over Info.EvolveInfo.
  std::unique_ptr<EvolveModel> Evolve;
  // Seconds until the next bacon refill, 1 … 60.
  int TimeValue = Const::BaconRefreshTime;
  // Mode of the level being played; the scene loader writes it before each level load.
  LevelType levelType = LevelType::Main;
  // Today's daily-challenge map; empty only when the configuration has no daily levels.
  std::optional<DayLevelData> CurrentDayData;
  // The king challenge picked last in the king list; empty until one is picked.
  std::optional<KingLevelData> CurrentKingData;
  // Main levels won since the game started (the finish screen counts them).
  int FinishNum = 0;

  // Clamps the stored level progress into the level table, builds the skins and New Year models,
  // unlocks level 1, picks today's daily level and subscribes to the clock events. Once.
  void InitData();
  // The day-dependent resets on the first start of a calendar day, then OnLaterInit.
  void LaterInit();

  // ---- Currencies ----------------------------------------------------------------------------
  float GetCurrency(CurrencyType type) const;
  // Adds `num` (either sign) to the balance; a result below 0 is stored as 0, one above the int
  // range as its maximum. Announces the requested change, also when it was cut.
  void SetCurrency(CurrencyType type, int num);
  // As above with `num` truncated toward zero.
  void SetCurrency(CurrencyType type, float num);
  // `type` is a CurrencyType value; one outside the balance slots is logged and ignored.
  void SetCurrency(int type, float num);
  bool IsCurrencyEnough(CurrencyType type, float num) const;
  // The balance as the currency bar shows it ("12", "1.5K").
  std::string GetCurrencyStr(CurrencyType type) const;
  int BaconRefreshTime() const { return TimeValue; }

  // ---- Levels --------------------------------------------------------------------------------
  int CurrentLevel() const;
  int MaxLevel() const;
  // On the newest level reached (where the skip helpers are offered).
  bool IsLastLevel() const;
  // Makes `level` current, clamped to 1 … number of main levels.
  void SetLevel(int level);
  // Advances after a won or skipped main level: after the last one play starts again at level 1
  // (the highest level reached stays). Unlocks the new current level and saves the game.
  void AddLevel();
  void SetLevelState(int level, int state);
  // 1 = unlocked; 0 for a level without an entry (locked).
  int GetLevelState(int level) const;
  // The resource path of a map's icon picture ("LevelIcon/3"); the renderer loads the sprite.
  static std::string GetMapIconPath(int mapID);
  void SetLevelType(LevelType type) { levelType = type; }
  void SetKingLevel(const KingLevelData& data) { CurrentKingData = data; }

  // ---- Daily state and counters --------------------------------------------------------------
  int DayShareNum() const;
  void AddDayShareNum();
  // −1 = today's daily challenge not opened yet, 0 = opened, 1 = won today.
  int DayLevelState() const;
  void SetDayLevelState(int state);
  int PlayNum() const;
  // +1, then OnFinishGame.
  void AddPlayNum();
  int ConsumeBaconNum() const;
  void AddConsumeBaconNum();

  // Sets the badge "Root|Year" to 1 while a reached step of the New Year ladder has a reward not
  // yet taken, else 0.
  void RefreshNewYearRedPoint();

  // ---- Event handlers ------------------------------------------------------------------------
  // Bacon refill count-down, once per second of game time.
  void OnTimeChange(const EvtArgs& args);
  // Bacon caught up for the whole minutes spent away, up to the cap.
  void OnOfflineBack(const EvtArgs& args);

  // Rows of the main-level table: the last main level's number.
  int LevelCount() const;

 private:

  PlayerModel& player_;
  bool initialised_ = false;
};

}  // namespace game
