#pragma once

#include <string>
#include <vector>

namespace svgpreview {

// What a text-level look at one SVG file found. The game's loader (the nanosvg inside SDL2_image
// 2.6) skips what it cannot draw without a word, so a file that leans on an unsupported feature
// shows up as a missing or half-drawn sprite at run time; this check names the cause instead.
struct SvgFacts {
  float width = 0;        // root width attribute, in px
  float height = 0;       // root height attribute, in px
  float viewBoxWidth = 0;
  float viewBoxHeight = 0;
  std::vector<std::string> problems;  // empty when the file is fine
};

// Checks the root element (width, height and a viewBox of the same aspect), the elements and
// colour forms the loader does not support, and that every url(#id) names a gradient defined in
// the file.
SvgFacts CheckSvgText(const std::string& text);

}  // namespace svgpreview
