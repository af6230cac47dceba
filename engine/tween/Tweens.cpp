/*
 * Assembles two ready-made tweens from the generic ones: a float turn, and a wait followed by a
 * callback.
 */
#include "engine/tween/Tweens.h"

namespace engine {

std::unique_ptr<ValueTween<float>> Tweens::RotateTo(Getter<float> get, Setter<float> set,
                                                    float targetDegrees, float duration) {
  auto tween = To<float>(std::move(get), std::move(set), targetDegrees, duration);
  // Only the mode is set here; the turn itself is worked out when the tween starts.
  tween->SetEndMode(ValueTween<float>::EndMode::ShortestAngle);
  return tween;
}

std::unique_ptr<Sequence> Tweens::DelayedCall(float seconds, Tween::Callback callback) {
  auto sequence = NewSequence();
  sequence->AppendInterval(seconds).AppendCallback(std::move(callback));
  return sequence;
}

}  // namespace engine
