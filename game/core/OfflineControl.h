#pragma once
// The offline clock: stamps the local time into the game record on every one-second tick and,
// at start and whenever the game comes back to the foreground, measures how long the player was
// away and publishes it as Events::OnOfflineBack [float seconds].

#include "engine/core/Component.h"
#include "game/core/EvtDispatcher.h"
#include "game/core/GameContext.h"

namespace game {

struct GameInfo;

class OfflineControl : public engine::Component {
 public:
  static inline ContextPtr<OfflineControl> Inst;

  GameInfo* Data = nullptr;
  float OfflineTime = 0;  // seconds away, as last measured
  bool IsInit = false;

  // Called once by the boot sequence, after the records are loaded.
  void Init();
  // Stamps the current local time; the payload is ignored.
  void SaveTime(const EvtArgs& args);
  // Seconds since the stored stamp (negative when the clock was moved back).
  double GetOfflineTime() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void CheckOffline();
};

}  // namespace game
