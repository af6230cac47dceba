// Recordings (--replay FILE).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  app::ReplayFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay", &error);
  return 0;
}
