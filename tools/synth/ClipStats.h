#pragma once
// Measurements of a stored clip, for the build's report and the checks on the generated sounds.

#include "tools/synth/WavFile.h"

namespace synth {

struct ClipStats {
  double seconds = 0.0;
  double peak = 0.0;       // largest |sample|, full scale = 1
  double rms = 0.0;        // over the whole clip and all channels
  double dc = 0.0;         // largest per-channel mean
  double seamStep = 0.0;   // largest per-channel |last sample − first sample|
  double typicalStep = 0.0;  // RMS of sample-to-sample steps inside the clip (largest channel)
  double edge = 0.0;       // largest |sample| among the first and last frames
};

ClipStats Measure(const WavData& wav);

}  // namespace synth
