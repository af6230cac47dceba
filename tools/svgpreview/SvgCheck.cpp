/*
 * Searches an SVG's raw text with regular expressions and plain finds, building no XML tree.
 * CheckSvgText isolates the root tag, reads its size and viewBox through NumberAttribute and a
 * regex, then scans the whole text for unsupported features and dangling url(#id) references.
 * Findings pile up in one list, so a single run reports several faults; a missing root tag alone
 * ends the check early.
 */
#include "SvgCheck.h"

#include <cmath>
#include <regex>
#include <set>

namespace svgpreview {
namespace {

// Reads a numeric attribute of one tag's text; NaN when absent or not a plain number (units such
// as "px" are accepted, percentages are not: the loader cannot size a sprite from them).
float NumberAttribute(const std::string& tag, const std::string& name) {
  // The leading whitespace keeps "width" from matching inside "stroke-width".
  const std::regex re("\\s" + name + "\\s*=\\s*\"\\s*([-+0-9.eE]+)(px)?\\s*\"");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) return std::nanf("");
  return std::stof(m[1].str());
}

}  // namespace

SvgFacts CheckSvgText(const std::string& text) {
  SvgFacts facts;
  auto problem = [&](std::string what) { facts.problems.push_back(std::move(what)); };

  const std::size_t open = text.find("<svg");
  // A failed first search passes npos on, so the one test below covers both a missing tag and an
  // unclosed one.
  const std::size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close == std::string::npos) {
    problem("no <svg> root element");
    return facts;
  }
  const std::string root = text.substr(open, close - open);
  facts.width = NumberAttribute(root, "width");
  facts.height = NumberAttribute(root, "height");
  // Negated comparisons also catch NaN: width="100%" reads as NaN, NaN > 0 is false, and the
  // problem is reported.
  if (!(facts.width > 0) || !(facts.height > 0))
    problem("root needs positive width and height attributes in px");

  std::smatch m;
  static const std::regex viewBoxRe(
      "viewBox\\s*=\\s*\"\\s*([-0-9.]+)[\\s,]+([-0-9.]+)[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)\\s*\"");
  if (std::regex_search(root, m, viewBoxRe)) {
    facts.viewBoxWidth = std::stof(m[3].str());
    facts.viewBoxHeight = std::stof(m[4].str());
    if (facts.width > 0 && facts.height > 0 && facts.viewBoxWidth > 0 && facts.viewBoxHeight > 0) {
      // The tolerance is relative, 0.5% of the viewBox aspect. A 203x100 root over a 100x50
      // viewBox gives 2.03 against 2.0, and 0.03 exceeds 0.01, so it is reported.
      const float a = facts.width / facts.height;
      const float b = facts.viewBoxWidth / facts.viewBoxHeight;
      // The loader scales both axes by one factor taken from width and height; a viewBox of
      // another shape would be squashed.
      if (std::fabs(a - b) > 0.005f * b) problem("width/height aspect differs from the viewBox");
    }
  } else {
    problem("root has no viewBox");
  }

  static const char* const kUnsupported[] = {"text",   "tspan",  "use",    "clipPath",
                                             "mask",   "filter", "pattern", "image",
                                             "style",  "symbol", "marker",  "foreignObject",
                                             "switch", "textPath"};
  for (const char* element : kUnsupported) {
    // The character after the name must end it, so "<text" does not match "<textPath".
    const std::regex re(std::string("<") + element + "[\\s/>]");
    if (std::regex_search(text, re)) problem(std::string("unsupported element <") + element + ">");
  }
  static const char* const kUnsupportedTokens[] = {"currentColor", "href=", "rgba(", "hsl(",
                                                   "hsla(", "var("};
  for (const char* token : kUnsupportedTokens)
    if (text.find(token) != std::string::npos) problem(std::string("unsupported ") + token);

  // All gradient ids are gathered before any reference is tested, because a url(#id) may stand
  // earlier in the file than its gradient.
  std::set<std::string> gradients;
  static const std::regex gradientRe("<(linear|radial)Gradient[^>]*\\sid\\s*=\\s*\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), gradientRe);
       it != std::sregex_iterator(); ++it)
    gradients.insert((*it)[2].str());
  static const std::regex urlRe("url\\(\\s*#([^)\\s]+)\\s*\\)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), urlRe);
       it != std::sregex_iterator(); ++it)
    if (!gradients.count((*it)[1].str()))
      problem("url(#" + (*it)[1].str() + ") names no gradient in the file");
  return facts;
}

}  // namespace svgpreview
