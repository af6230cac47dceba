// Scripts of input (--script FILE).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  app::Script::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", &error);
  return 0;
}
