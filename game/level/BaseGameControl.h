#pragma once
// The controller of one level, added to the level scene's start-up object by GameScene for the
// current level mode. It finds the hand ("Hand") and the pan ("Pot") among its object's
// children, sets the level up at its first frame (the first piece hangs from the hand, the map
// is loaded and framed), turns presses of the screen into lifting and lowering the pan once the
// level has started, and reacts to a lost piece: a new delivery, the empty-bacon screen at 0
// bacon, and on the newest main level the skip helpers after the 10th and the 30th piece.
//
// Lifecycle: created with the level scene → set up (Init) → started (StartGame: input live,
// deliveries running, GameTime counting) → finished (the finish screen is open; input is still
// read). Destroyed with the scene: its free-update and clock listeners go, looping sounds stop.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/EvtDispatcher.h"

namespace game {

class BaseHand;
class Pot;

class BaseGameControl : public engine::Component {
 public:
  static inline BaseGameControl* Inst = nullptr;

  // Pieces after which the newest main level offers its skip button, then the skip screen.
  static constexpr int kSkipButtonPieces = 10;
  static constexpr int kSkipPanelPieces = 30;

  bool IsStartGame = false;
  // The player holds the screen: a press that began off the UI and has not ended.
  bool IsHoldOn = false;
  engine::Ref<BaseHand> Hand;
  engine::Ref<Pot> pot;
  // Whole seconds of game time since the level started.
  int GameTime = 0;
  // Pieces let go in this level (every mode).
  int UseBaconNum = 0;
  // Pieces judged lost in this level.
  int LostMeatNum = 0;

  // Whether a piece may be let go now: always, except in a main level at 0 bacon.
  virtual bool CanLetGo() const { return true; }
  // Between the start of play and the finish.
  virtual bool IsPlaying() const { return IsStartGame; }

  virtual void Init();
  virtual void InitMap() {}
  virtual void StartGame();
  // The piece judged itself lost (called just before it destroys itself).
  void LoseMeat();

  // The game's wanted time scale: DataContral::TimeScale and the engine's (an advertisement
  // restores the former when it ends).
  static void SetTime(float timeScale);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnTimeChange(const EvtArgs& args);

 protected:
  // Registered on the free update while the level runs; nothing to poll here.
  virtual void FreeUpdate() {}

 private:
  void FreeUpdateHandler() { FreeUpdate(); }
  // While a popup covers the running level its time stands still, as under an advertisement:
  // the player can neither see nor steer a toss behind it, and GameTime does not count.
  void HoldTimeUnderPopups();
  // A press that cannot let the waiting piece go (no bacon) brings the bacon popup back.
  void OfferBaconOnPress();

  bool listening_ = false;
  bool pausedByPopup_ = false;
};

}  // namespace game
