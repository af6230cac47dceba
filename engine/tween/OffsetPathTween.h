#pragma once
// The common part of punches and shakes: the value moves through a chain of offsets from its
// start value, one segment after another, each segment eased on its own with the tween's ease,
// and ends back on the start value. The start value is read when the tween starts.
// Kinds: float (an angle), Vec2, Vec3.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class OffsetPathTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  // The segments: where each ends (seconds into the cycle, the last = Duration()) and the
  // offset from the start value reached there (the last = zero).
  const std::vector<float>& SegmentEnds() const { return ends_; }
  const std::vector<T>& SegmentOffsets() const { return offsets_; }
  const T& StartValue() const { return start_; }

  // Number of segments for a duration (s) and a vibrato (vibrations per second):
  // max(2, floor(vibrato × duration)).
  static int SegmentCount(float duration, int vibrato);
  // Segment ends for segments that grow towards the end: segment i lasts
  // 2d(i + 1) / (N(N + 1)).
  static std::vector<float> GrowingSegmentEnds(int count, float duration);
  static std::vector<float> EqualSegmentEnds(int count, float duration);

 protected:
  OffsetPathTween(Getter get, Setter set, float duration, Ease defaultEase);

  void SetPath(std::vector<float> ends, std::vector<T> offsets);
  void OnStart() override;
  void Render(float cycleTime, bool silent) override;

 private:
  Getter get_;
  Setter set_;
  T start_{};
  std::vector<float> ends_;
  std::vector<T> offsets_;
};

extern template class OffsetPathTween<float>;
extern template class OffsetPathTween<Vec2>;
extern template class OffsetPathTween<Vec3>;

}  // namespace engine
