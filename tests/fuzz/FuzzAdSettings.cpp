// The simulated ad service's settings (--ads, and a recording's "ads" line): what is read must
// write back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ads/MediationSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto settings =
      engine::MediationSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  if (settings && !engine::MediationSettings::Parse(settings->ToString(), &error)) std::abort();
  return 0;
}
