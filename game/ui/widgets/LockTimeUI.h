#pragma once
// The count-down to the next day ("23:59:59" down to "00:01") in its child text "TimeValue",
// refreshed on the tick service's free update from the local time of day.
//
// Content ("type": "LockTimeUI"): no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/Text.h"

namespace game {

class LockTimeUI : public engine::Component, public engine::ICloneable {
 public:
  static constexpr int kSecondsPerDay = 86400;

  engine::Ref<engine::Text> TimeValue;

  // Seconds from now until the next local midnight, 1 .. 86400.
  static int SecondsToMidnight();
  void OnFreeUpdate();

  void Awake() override;
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LockTimeUI>(); }

 private:
  bool registered_ = false;
};

}  // namespace game
