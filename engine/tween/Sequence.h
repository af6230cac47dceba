#pragma once
// A timeline of tweens and callbacks, itself a tween: it can be delayed, looped (restart or
// yoyo), eased (Linear by default), nested in another sequence and finished or stopped as one.
//
//   Append(t)            t starts when everything added so far has ended
//   Join(t)              t starts together with the tween added last (Append/Join/Insert)
//   Insert(at, t)        t starts `at` seconds into the sequence
//   AppendInterval(s)    the sequence grows by s seconds of nothing
//   PrependInterval(s)   everything moves s seconds later
//   AppendCallback(f)    f runs at the current end
//   InsertCallback(at,f) f runs `at` seconds in
//
// A nested tween starts (reads its start values) when the sequence reaches it, so a tween
// appended after another one on the same value continues from where that one ended. When one
// update crosses several points of the timeline, everything before a callback (and, at the same
// time, everything added before it) has happened when the callback runs. A yoyo's backward
// cycle plays everything in reverse and runs the callbacks it crosses again; a restart puts
// everything back to its start without running any.
// Nested tweens keep their own eases, delays, finite loops, callbacks and targets; a nested
// tween whose target died stops alone. Only the sequence as a whole is found by its target key.

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence();
  ~Sequence() override;

  // Adding is only possible before the sequence starts. A nested tween cannot loop endlessly
  // (it is made to play once).
  Sequence& Append(std::unique_ptr<Tween> tween);
  Sequence& Join(std::unique_ptr<Tween> tween);
  Sequence& Insert(float atTime, std::unique_ptr<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);

  // Number of tweens and callbacks on the timeline.
  size_t Size() const { return entries_.size(); }

 protected:
  void Render(float cycleTime, bool silent) override;
  void OnRewind() override { position_ = kBeforeStart; }
  bool SupportsIncremental() const override { return false; }

 private:
  struct Entry {
    // Seconds into the sequence, kept in float like the duration so that a callback appended at
    // the end compares equal to the end.
    float at = 0;
    std::unique_ptr<Tween> tween;
    Callback callback;
  };

  static constexpr double kBeforeStart = -1;

  bool CanAdd(const char* what) const;
  void Add(float at, std::unique_ptr<Tween> tween);
  void AddCallback(float at, Callback callback);
  void InsertEntry(Entry entry);
  void MoveForward(double to, bool silent);
  void MoveBackward(double to, bool silent);
  // Moves the tweens among the first `end` entries to sequence time `time`.
  void SetTweensForward(double time, size_t end, bool silent);
  void SetTweensBackward(double time, bool silent);

  std::vector<Entry> entries_;  // by start time, then by order of adding
  float lastInsertAt_ = 0;      // where Join puts the next tween
  double position_ = kBeforeStart;  // sequence time shown now
};

}  // namespace engine
