#pragma once
// The made-up products the simulated ad service advertises: a name, a line of copy, colours and
// a picture drawn from simple shapes, so that a card looks like an advertisement without any
// image file.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct AdCreative {
  std::string_view name;
  std::string_view tagline;
  std::string_view callToAction;
  Color background;
  Color panel;   // behind the picture
  Color accent;  // the call-to-action button, the progress bar

  // How many products there are; Get wraps any index into range.
  static int Count();
  static const AdCreative& Get(int index);
  // Draws product `index`'s picture inside `square` (canvas pixels, top-left origin).
  static void DrawPicture(Renderer& renderer, int index, Rect square);
};

}  // namespace engine
