/*
 * Sums the input to mono and turns it into two different wet channels: parallel combs build the
 * decaying tail, then all-passes in series thicken it. The delay lines keep their contents between
 * calls, so one Reverb object serves one continuous signal, fed frame by frame in time order.
 * WithRoom builds a fresh one per call, so no tail carries over between clips.
 */
#include "tools/synth/Reverb.h"

namespace synth {

namespace {

// Mutually prime delays (frames at 44.1 kHz) so the echoes do not pile up into a pitch.
constexpr std::array<size_t, 8> kCombFrames = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllpassFrames = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
// Keeps the sum of eight resonant combs well inside the float range.
constexpr float kInputGain = 0.015f;

}  // namespace

Reverb::Comb::Comb(size_t length, double feedback, double damp)
    : buffer_(length, 0.0f), feedback_(static_cast<float>(feedback)), damp_(static_cast<float>(damp)) {}

float Reverb::Comb::Process(float x) {
  const float out = buffer_[index_];
  // A one-pole low-pass inside the loop: each trip round dulls the echo further, so highs die
  // before lows. Its gain at DC is one, which leaves feedback_ alone to set how long the lows
  // last.
  store_ = out * (1.0f - damp_) + store_ * damp_;
  buffer_[index_] = x + store_ * feedback_;
  if (++index_ == buffer_.size()) index_ = 0;
  return out;
}

float Reverb::Allpass::Process(float x) {
  const float delayed = buffer_[index_];
  buffer_[index_] = x + delayed * 0.5f;
  if (++index_ == buffer_.size()) index_ = 0;
  // A unit impulse leaves as -1 at once, then as 1, 0.5, 0.25 at successive multiples of the
  // buffer length.
  return delayed - x;
}

Reverb::Reverb(const ReverbDef& def) {
  // Stays below 1 for roomSize up to 1, so the combs decay; the default 0.6 gives 0.868.
  const double feedback = 0.7 + 0.28 * def.roomSize;
  const double damp = 0.4 * def.damping;
  for (size_t frames : kCombFrames) {
    combsL_.emplace_back(frames, feedback, damp);
    combsR_.emplace_back(frames + kStereoSpread, feedback, damp);
  }
  for (size_t frames : kAllpassFrames) {
    allpassL_.emplace_back(frames);
    allpassR_.emplace_back(frames + kStereoSpread);
  }
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
  const float in = (inL + inR) * kInputGain;
  float l = 0.0f;
  float r = 0.0f;
  for (auto& c : combsL_) l += c.Process(in);
  for (auto& c : combsR_) r += c.Process(in);
  for (auto& a : allpassL_) l = a.Process(l);
  for (auto& a : allpassR_) r = a.Process(r);
  outL = l;
  outR = r;
}

Mono WithRoom(const Mono& dry, const ReverbDef& def, double wet, double tailSeconds) {
  // Past the end of `dry` the loop feeds zeros, so these extra frames hold only the ringing room.
  Mono out(dry.size() + FramesFor(tailSeconds), 0.0f);
  Reverb room(def);
  const float w = static_cast<float>(wet);
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = i < dry.size() ? dry[i] : 0.0f;
    float l = 0.0f;
    float r = 0.0f;
    room.Process(x, x, l, r);
    out[i] = x + w * 0.5f * (l + r);
  }
  return out;
}

}  // namespace synth
