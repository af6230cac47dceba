#pragma once
// The helper run behind the finish screen's 分享录屏: plays a level tape (game/level/LevelTape.h)
// again in a fresh headless level, exactly as it was played, and renders what the main camera
// saw from the card's close to a second after the win as an animated WebP clip:
//   panflip --render-clip level.tape --clip-out "~/Pictures/Pan Flip/clip.webp" [--content DIR]
//
// The game starts it as a child process (ClipShare) so that the finish screen keeps drawing.
// It reports on stdout, one line each: "progress DONE TOTAL" (frames of play) as it goes, then
// "clip PATH FRAMES MILLISECONDS". The clip is 24 frames a second and kept under 5 MB (drawn
// smaller and coarser when the first try would be larger); it is written to PATH.part and
// renamed, so PATH is never a half-written file.
//
// Exit codes (ExitCode.h): Ok, written; BadInput, the tape cannot be read or its level not
// loaded; Diverged, the replay parted from the tape (it did not win on the taped frame); Failed,
// no renderer, or the clip is too large or cannot be written; 128 + N, stopped by signal N
// (SIGINT, SIGTERM, SIGHUP) at the next frame, with nothing written. The game only tells success
// from failure (and stops a helper it no longer needs with SIGKILL).

#include "app/ExitCode.h"
#include "app/Options.h"

namespace app {

inline constexpr int kClipFps = 24;
inline constexpr double kClipLingerSeconds = 1.0;
inline constexpr size_t kClipMaxBytes = 5 * 1000 * 1000;

ExitCode RenderClip(const Options& options);

}  // namespace app
