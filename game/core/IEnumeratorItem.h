#pragma once
// Holds at most one running routine on an owner component; starting always restarts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class IEnumeratorItem {
 public:
  // Without an owner the routines run on the tick service (GameSupport::Inst).
  explicit IEnumeratorItem(engine::Component* owner = nullptr);

  // Stops the routine started before, if any, then starts this one on the owner.
  void Start(engine::Routine routine);
  // Stops the routine started last, if the owner still exists.
  void Stop();
  bool IsRunning() const;

  engine::Component* OBJ() const { return OBJ_.Get(); }

 private:
  engine::Ref<engine::Component> OBJ_;
  engine::RoutineHandle item;
};

}  // namespace game
