#pragma once
// Scales a root canvas to the screen. With ScaleWithScreenSize the canvas keeps the reference
// resolution's proportions: the scale blends the width ratio a = w / refW and the height ratio
// b = h / refH as a + (b - a) × match, so match 1 (the default) follows the height alone:
// on a 1080 × 1920 screen a 1080 × 2340 reference is scaled by 1920 / 2340.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ICloneable.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

struct CanvasScalerDef {
  CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 2340};  // canvas units
  float matchWidthOrHeight = 1;          // 0 = width, 1 = height
  float scaleFactor = 1;                 // ConstantPixelSize: screen pixels per canvas unit
};

class CanvasScaler : public Component, public ICloneable {
 public:
  explicit CanvasScaler(CanvasScalerDef def = {}) : def_(def) {}

  const CanvasScalerDef& def() const { return def_; }
  CanvasScalerDef& def() { return def_; }

  // Screen pixels per canvas unit for a screen of `screen` pixels; never 0 or negative.
  float ScaleFor(Vec2 screen) const;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(def_); }

 private:
  CanvasScalerDef def_;
};

}  // namespace engine
