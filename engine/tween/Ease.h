#pragma once
// Easing curves: maps the linear progress of a tween, 0 at its start and 1 at its end, to the
// eased progress. Every curve gives 0 at 0 and 1 at 1; the Back and Elastic curves leave [0, 1]
// in between (overshoot). Tweens ease with OutQuad unless told otherwise; sequences with Linear.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,        // overshoot 1.70158 (InOutBack: 1.70158 × 1.525)
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

class Easing {
 public:
  // The eased progress at linear progress `t`; `t` is clamped to [0, 1] first.
  static float Evaluate(Ease ease, float t);

  // The name as written in content files ("OutBack"); Parse is case-sensitive.
  static const char* Name(Ease ease);
  static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace engine
