// Dates and times (--now, a recording's "now" line).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::DateTime::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
