#pragma once
// The clips the game plays, by the names it asks for ("Music/" + name), with their recipes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Signal.h"

namespace synth {

struct ClipRecipe {
  std::string name;
  // Played on a looping source: the last sample runs straight into the first.
  bool loop = false;
  std::function<Signal()> render;
  // Shipped as Ogg Vorbis (<name>.ogg) instead of 16-bit WAV: long music, which the game
  // streams rather than decoding it whole at start-up.
  bool compressed = false;

  // The file it is shipped as, "<name>.wav" or "<name>.ogg".
  std::string fileName() const { return name + (compressed ? ".ogg" : ".wav"); }
};

// Every clip, in a fixed order.
const std::vector<ClipRecipe>& Catalogue();
// The clip named `name`, or null.
const ClipRecipe* FindClip(std::string_view name);

}  // namespace synth
