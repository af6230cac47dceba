#pragma once
// Sizes its own element to what the element asks for (the preferred or minimum size of its
// layout group or text), axis by axis, at every layout pass: a scroll view's content grows with
// its rows, a label's backdrop with its text.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ICloneable.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

struct ContentSizeFitterDef {
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

class ContentSizeFitter : public Component, public ICloneable {
 public:
  explicit ContentSizeFitter(ContentSizeFitterDef def = {}) : def_(def) {}

  const ContentSizeFitterDef& def() const { return def_; }
  ContentSizeFitterDef& def() { return def_; }

  // Resizes the element inside a parent of `parentSize`; the width first, as heights of
  // wrapped text depend on it.
  void Fit(Vec2 parentSize);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(def_); }

 private:
  ContentSizeFitterDef def_;
};

}  // namespace engine
