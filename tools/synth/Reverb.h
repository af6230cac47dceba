#pragma once
// A small stereo room: eight damped comb filters into four all-passes per side (the classic
// Schroeder-Moorer layout), the right side's delays spread a little for width. Used for the
// music and, lightly, for the effects that benefit from a space (fireworks, chimes, coins).

#include <array>
#include <vector>

#include "tools/synth/Signal.h"

namespace synth {

struct ReverbDef {
  double roomSize = 0.6;  // 0..1: tail length (comb feedback 0.7..0.98)
  double damping = 0.4;   // 0..1: how fast the highs die in the tail
};

class Reverb {
 public:
  explicit Reverb(const ReverbDef& def = {});

  // One frame in, the wet (reverberated) frame out.
  void Process(float inL, float inR, float& outL, float& outR);

 private:
  class Comb {
   public:
    Comb(size_t length, double feedback, double damp);
    float Process(float x);

   private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float store_ = 0.0f;
    float feedback_, damp_;
  };

  class Allpass {
   public:
    explicit Allpass(size_t length) : buffer_(length, 0.0f) {}
    float Process(float x);

   private:
    std::vector<float> buffer_;
    size_t index_ = 0;
  };

  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> allpassL_, allpassR_;
};

// A one-shot with its room: the dry signal plus `wet` × the room's response, extended by
// `tailSeconds` so the tail is not cut.
Mono WithRoom(const Mono& dry, const ReverbDef& def, double wet, double tailSeconds);

}  // namespace synth
