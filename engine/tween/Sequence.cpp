#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kEndSlack = 1e-5;  // seconds

}  // namespace

Sequence::Sequence() : Tween(0, Ease::Linear) {}

Sequence::~Sequence() = default;

bool Sequence::CanAdd(const char* what) const {
  if (!IsStarted()) return true;
  ReportMisuse(std::string(what) + " on a sequence that has started; ignored");
  return false;
}

void Sequence::InsertEntry(Entry entry) {
  // upper_bound lands behind entries with an equal time, which keeps them in order of adding.
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                                   [](float t, const Entry& e) { return t < e.at; });
  entries_.insert(at, std::move(entry));
}

void Sequence::Add(float at, std::unique_ptr<Tween> tween) {
  if (!tween) {
    ReportMisuse("adding a null tween to a sequence; ignored");
    return;
  }
  // An endless tween has an infinite total duration, which would make the sequence's own duration
  // infinite.
  if (tween->loops_ < 0) {
    ReportMisuse("a tween nested in a sequence cannot loop endlessly; it plays once");
    tween->loops_ = 1;
  }
  tween->parent_ = this;
  // The length is read here, so the tween's delay and loops must be set before it is added.
  // Appending 0.5 s and joining 0.8 s to an empty sequence puts both at 0 and the next Append at
  // 0.8.
  const double end = at + tween->TotalDuration();
  SetDuration(std::max(Duration(), static_cast<float>(end)));
  lastInsertAt_ = at;
  InsertEntry({at, std::move(tween), nullptr});
}

void Sequence::AddCallback(float at, Callback callback, SequenceClock clock) {
  if (!callback) {
    ReportMisuse("adding an empty callback to a sequence; ignored");
    return;
  }
  const bool afterStartFrame = clock == SequenceClock::AfterStartFrame;
  // Where such a callback lies is known once the sequence starts (OnStart).
  if (!afterStartFrame) SetDuration(std::max(Duration(), static_cast<float>(at)));
  hasAfterStartFrame_ |= afterStartFrame;
  InsertEntry({at, nullptr, std::move(callback), afterStartFrame});
}

void Sequence::OnStart() {
  if (!hasAfterStartFrame_) return;
  if (loops_ != 1) {
    ReportMisuse("a sequence with a callback counted from the end of its start frame cannot loop; it plays once");
    loops_ = 1;
  }
  // Added before its frame's tween update (or reached by its parent), the sequence starts in
  // the frame it was played in, whose update has already moved it this far and does not count.
  // Added after it, the sequence starts in a later frame, which counts whole.
  inStartFrame_ = parent_ != nullptr || !addedAfterFrameUpdate_;
  startFrameTime_ = inStartFrame_ ? std::max(0.0, elapsed_ - static_cast<double>(Delay())) : 0;
  for (const Entry& e : entries_) {
    if (!e.afterStartFrame) continue;
    // The sequence lasts at least until the callback's time, rounded up to the float duration.
    const double at = StartOf(e);
    float end = static_cast<float>(at);
    if (end < at) end = std::nextafter(end, std::numeric_limits<float>::infinity());
    SetDuration(std::max(Duration(), end));
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [this](const Entry& a, const Entry& b) { return StartOf(a) < StartOf(b); });
}

bool Sequence::WaitIsOver(const Entry& e, bool atEnd) const {
  if (e.ran) return false;
  if (atEnd) return true;
  // The same sum as a routine's wait: what is left once the frames after the start one passed.
  return !inStartFrame_ && e.at - (clock_ - startFrameTime_) <= TimeState::kWaitTolerance;
}

Sequence& Sequence::Append(std::unique_ptr<Tween> tween) {
  if (CanAdd("Append")) Add(Duration(), std::move(tween));
  return *this;
}

Sequence& Sequence::Join(std::unique_ptr<Tween> tween) {
  if (CanAdd("Join")) Add(lastInsertAt_, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float atTime, std::unique_ptr<Tween> tween) {
  // The negated comparison also catches NaN, which would break the sorted order.
  if (!(atTime >= 0)) {
    ReportMisuse("Insert at a negative or invalid time; inserting at 0");
    atTime = 0;
  }
  if (CanAdd("Insert")) Add(atTime, std::move(tween));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!(seconds >= 0)) {
    ReportMisuse("negative or invalid interval; ignored");
    return *this;
  }
  if (CanAdd("AppendInterval")) SetDuration(Duration() + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (!(seconds >= 0)) {
    ReportMisuse("negative or invalid interval; ignored");
    return *this;
  }
  if (!CanAdd("PrependInterval")) return *this;
  // Shifting all entries by the same amount keeps them sorted.
  for (Entry& e : entries_) e.at += seconds;
  lastInsertAt_ += seconds;
  SetDuration(Duration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (CanAdd("AppendCallback")) AddCallback(Duration(), std::move(callback), SequenceClock::Timeline);
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback, SequenceClock clock) {
  if (!(atTime >= 0)) {
    ReportMisuse("InsertCallback at a negative or invalid time; inserting at 0");
    atTime = 0;
  }
  if (CanAdd("InsertCallback")) AddCallback(atTime, std::move(callback), clock);
  return *this;
}

void Sequence::Render(float cycleTime, bool silent) {
  const double d = Duration();
  clock_ = std::clamp(elapsed_ - static_cast<double>(Delay()), 0.0, d);
  double local = cycleTime;
  if (d <= 0) {
    local = 0;
  } else if (customEase_ || ease_ != Ease::Linear) {
    // The sequence's own ease bends its clock; an overshooting ease stops at the ends.
    local = std::clamp<double>(static_cast<double>(ApplyEase(cycleTime / d)) * d, 0.0, d);
  }
  if (position_ == kBeforeStart || local >= position_)
    MoveForward(local, silent);
  else
    MoveBackward(local, silent);
  inStartFrame_ = false;
}

void Sequence::MoveForward(double to, bool silent) {
  const double from = position_;
  const bool atEnd = to >= Duration();
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.callback) continue;
    double at = e.at;
    if (e.afterStartFrame) {
      if (!WaitIsOver(e, atEnd)) continue;
      e.ran = true;
      at = std::min(StartOf(e), to);
    } else if (e.at <= from || e.at > to) {
      continue;
    }
    // Everything added before the callback at its time, and nothing after.
    SetTweensForward(at, i, silent);
    if (IsHalted()) return;
    position_ = at;
    if (!silent) {
      e.callback();
      if (IsHalted()) return;
    }
  }
  SetTweensForward(to, entries_.size(), silent);
  position_ = to;
}

void Sequence::MoveBackward(double to, bool silent) {
  const double from = position_;
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    // A callback counted from the start frame runs once, going forward.
    if (!e.callback || e.afterStartFrame || e.at >= from || e.at < to) continue;
    SetTweensBackward(e.at, silent);
    if (IsHalted()) return;
    position_ = e.at;
    if (!silent) {
      e.callback();
      if (IsHalted()) return;
    }
  }
  SetTweensBackward(to, silent);
  position_ = to;
}

void Sequence::SetTweensForward(double time, size_t end, bool silent) {
  for (size_t i = 0; i < end; ++i) {
    Entry& e = entries_[i];
    if (e.at > time) break;
    if (!e.tween) continue;
    Tween& t = *e.tween;
    // Start times and durations are floats summed in different orders; within a few
    // microseconds of its end (and always at the sequence's end) a tween is at its end.
    const double total = t.TotalDuration();
    double local = time - e.at;
    if (local >= total - kEndSlack || time >= Duration()) local = total;
    // Skips tweens already in place, so their update callbacks do not repeat. The started_ test
    // matters because a new tween has elapsed_ 0 and would otherwise never start at local time 0.
    if (t.started_ && t.elapsed_ == local) continue;
    t.GotoElapsed(local, silent);
    if (IsHalted()) return;
  }
}

void Sequence::SetTweensBackward(double time, bool silent) {
  // Reverse order lets a later tween on the same value return to its start before an earlier one
  // writes its own state.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    if (!e.tween || !e.tween->started_) continue;
    Tween& t = *e.tween;
    // Tweens that start after this time are clamped to 0 and show their start values.
    const double local = std::clamp(time - e.at, 0.0, t.TotalDuration());
    if (t.elapsed_ == local) continue;
    t.GotoElapsed(local, silent);
    if (IsHalted()) return;
  }
}

}  // namespace engine
