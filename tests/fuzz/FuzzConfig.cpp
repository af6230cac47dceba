// The configuration file: decoded and checked as the boot does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/config/GameConfigurationsDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetConsoleEnabled(false);
  game::GameConfigurationsDecoder::Load(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.bytes");
  return 0;
}
