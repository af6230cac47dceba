#pragma once
// The controller of numbered main levels, and the base of the two challenge controllers (which
// only choose their map differently and pay no bacon). Every piece let go in a main level costs
// one bacon; the "-1" floats up from the hand.
//
// Set-up: the base set-up, then the in-level bar opens, then the level card (main and king
// levels; closing it starts play) or, for the daily challenge, play starts at once.
// Map set-up (InitMap): "Map/<id>" is instantiated at its InitPos, the main camera takes the
// map's CamPos and CamSize, the show camera sits 10 units in front of the map root (plus the
// map's screenshot offset when it asks for one) at 0.6 × CamSize, and the pan's push row is
// re-set when the map asks for it.

#include "engine/core/Ref.h"
#include "game/level/BaseGameControl.h"

namespace game {

class BaseMap;

class MainGameControl : public BaseGameControl {
 public:
  static inline MainGameControl* Inst = nullptr;
  static constexpr const char* kMapPrefix = "Map/";
  // The "-1" appears this far above the hand's centre, world units, at this scale.
  static constexpr float kTipRise = 10;
  static constexpr float kTipScale = 1.3f;

  engine::Ref<BaseMap> Map;

  void Init() override;
  void InitMap() override;
  void StartGame() override;
  // The hand let a piece go.
  virtual void UseBacon();
  // The meat came to rest off the pan: one more game played, and the finish screen. Once.
  void Finish();
  bool IsFinished() const { return finished_; }
  bool IsPlaying() const override { return IsStartGame && !finished_; }
  // A main level lets a piece go only for a bacon; the challenges override it (always).
  bool CanLetGo() const override;
  bool IsMeatOnPot();

  // The map a main level plays: DataContral::TestLv when set, else the level table's row for
  // the current level; 0 when there is none.
  static int MainMapID();

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Loads and frames map `mapID`; a map that cannot be loaded leaves the level without one.
  void SetupMap(int mapID);
  // Pays nothing, counts the piece (the challenges).
  void CountPiece() { UseBaconNum += 1; }

 private:
  bool finished_ = false;
};

}  // namespace game
