/*
 * Keeps a single table of named floats, built on first use and shared by setter and reader.
 */
#include "engine/core/ShaderGlobals.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, float, std::less<>>& Values() {
  static std::map<std::string, float, std::less<>> values;
  return values;
}
}  // namespace

void ShaderGlobals::SetFloat(std::string_view name, float value) {
  auto it = Values().find(name);
  // The name is copied into an owned key, so the caller's buffer need not outlive the call.
  if (it == Values().end()) Values().emplace(std::string(name), value);
  else it->second = value;
}

float ShaderGlobals::GetFloat(std::string_view name) {
  auto it = Values().find(name);
  return it == Values().end() ? 0.0f : it->second;
}

}  // namespace engine
