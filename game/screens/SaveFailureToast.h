#pragma once
// Tells the player when the game's progress stops reaching the disk: a toast
// ("无法保存进度，请检查存储空间") after a save failed, at most once every 30 s of real time,
// never over the loading screen (it waits until that has gone). Every later save tries again,
// so the toast only says that the progress is not safe yet.
//
// Lives on a persistent object of the boot scene, next to the tick service whose autosave it
// watches. Content ("type": "SaveFailureToast"): no fields.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"

namespace game {

class SaveFailureToast : public engine::Component, public engine::ICloneable {
 public:
  static constexpr const char* kText = "无法保存进度，请检查存储空间";
  static constexpr double kRepeatSeconds = 30;  // real time between two toasts

  void Awake() override;
  void Update() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SaveFailureToast>(); }

 private:
  std::uint64_t seenFailures_ = 0;
  double lastToast_ = -kRepeatSeconds;
};

}  // namespace game
