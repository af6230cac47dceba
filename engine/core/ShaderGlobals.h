#pragma once
// Named global values that drawing effects read (the button shine reads "globalUnscaledTime").
// Our effects are drawn with geometry, not shaders; the name stays because it says what it is:
// parameters shared by every material.

#include <string>
#include <string_view>

namespace engine {

class ShaderGlobals {
 public:
  static void SetFloat(std::string_view name, float value);
  // 0 for a name never set.
  static float GetFloat(std::string_view name);
};

}  // namespace engine
