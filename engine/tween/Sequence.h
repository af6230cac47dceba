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
//   InsertCallback(at,f,SequenceClock::AfterStartFrame)
//                        f runs `at` seconds after the end of the frame the sequence was played
//                        in, the way a routine's wait counts (see SequenceClock)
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

// Where a callback's time on a sequence is counted from.
enum class SequenceClock {
  // From the sequence's start. A sequence moves in the update it starts in (a tween added in a
  // frame's Update moves in that frame), so a callback at s runs in the first update that
  // reaches s seconds of the sequence.
  Timeline,
  // From the end of the frame the sequence was played in, as a routine's wait counts ("starts
  // counting at the end of the current frame and resumes on the first frame after it has
  // passed", within TimeState::kWaitTolerance): a callback that must land on the frame a
  // routine started beside the sequence would resume uses this. Counted in the sequence's own
  // seconds, before its ease; it runs once, going forward, and at the latest when the sequence
  // ends; a sequence that holds one plays once. A nested sequence counts from the frame its
  // parent reached it in.
  AfterStartFrame,
};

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
  Sequence& InsertCallback(float atTime, Callback callback, SequenceClock clock = SequenceClock::Timeline);

  // Number of tweens and callbacks on the timeline.
  size_t Size() const { return entries_.size(); }

 protected:
  void Render(float cycleTime, bool silent) override;
  void OnStart() override;
  void OnRewind() override { position_ = kBeforeStart; }
  bool SupportsIncremental() const override { return false; }

 private:
  struct Entry {
    // Seconds into the sequence, kept in float like the duration so that a callback appended at
    // the end compares equal to the end.
    float at = 0;
    std::unique_ptr<Tween> tween;
    Callback callback;
    // SequenceClock::AfterStartFrame: `at` is counted from the end of the start frame.
    bool afterStartFrame = false;
    bool ran = false;  // such a callback has run
  };

  static constexpr double kBeforeStart = -1;

  bool CanAdd(const char* what) const;
  void Add(float at, std::unique_ptr<Tween> tween);
  void AddCallback(float at, Callback callback, SequenceClock clock);
  // Seconds into the sequence at which the entry lies (known for every entry once started).
  double StartOf(const Entry& e) const { return e.afterStartFrame ? startFrameTime_ + e.at : e.at; }
  // Whether a callback counted from the end of the start frame is due now.
  bool WaitIsOver(const Entry& e, bool atEnd) const;
  void InsertEntry(Entry entry);
  void MoveForward(double to, bool silent);
  void MoveBackward(double to, bool silent);
  // Moves the tweens among the first `end` entries to sequence time `time`.
  void SetTweensForward(double time, size_t end, bool silent);
  void SetTweensBackward(double time, bool silent);

  std::vector<Entry> entries_;  // by start time, then by order of adding
  float lastInsertAt_ = 0;      // where Join puts the next tween
  double position_ = kBeforeStart;  // sequence time shown now
  // Callbacks counted from the end of the start frame: the sequence time that frame's update
  // played (0 when the sequence was added after its frame's update), whether that update is the
  // one being played, and the sequence's own clock (unbent by its ease) in double precision, so
  // that the count matches a routine's to the last bit.
  bool hasAfterStartFrame_ = false;
  double startFrameTime_ = 0;
  bool inStartFrame_ = false;
  double clock_ = 0;
};

}  // namespace engine
