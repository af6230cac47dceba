#pragma once
// A progress bar with a trailing bar: the exact bar "ProgressValue/ProgressValue" jumps to the
// new value while the bar behind it, "ProgressValue", follows in 0.15 s, so a gain shows as a
// short sweep. With IsShowFull the trailing bar stays full and the "ProgressFull" image shows
// once the value reaches 1. "ProgressScale" reads "current/max", "ProgressLv" is free for the
// screen's own use.
//
// Content ("type": "ProgressUI"): "IsShowFull" (false). The two bars are Sliders.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace game {

class ProgressUI : public engine::Component, public engine::ICloneable {
 public:
  // Seconds the trailing bar takes to catch up, linearly.
  static constexpr float kTrailSeconds = 0.15f;

  engine::Ref<engine::Slider> ProgressValueSld;
  engine::Ref<engine::Slider> SlowProgressValueSld;
  engine::Ref<engine::UIImage> ProgressFullImg;
  engine::Ref<engine::Text> ProgressScaleTmp;
  engine::Ref<engine::Text> ProgressLvTmp;
  bool IsShowFull = false;
  bool IsInit = false;

  // Finds the parts; runs at creation, or at the first refresh if that comes earlier.
  void Init();
  // `value` from 0 to 1 (clamped).
  void RefreshValue(float value);
  // current / max, with "current/max" as the scale text. A max of 0 or less counts as no progress.
  void RefreshValue(float current, float max);
  void SetInfo(const std::string& info);

  void Awake() override;

  std::unique_ptr<engine::Component> Clone() const override;
};

}  // namespace game
