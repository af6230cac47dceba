// Level plans (stored solutions, --replay FILE.plan): what is read must write back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/LevelPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<sim::LevelPlan> plan =
      sim::LevelPlan::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!plan) return 0;
  const std::optional<sim::LevelPlan> again = sim::LevelPlan::Parse(plan->ToText());
  if (!again || again->presses != plan->presses || again->mapId != plan->mapId) std::abort();
  return 0;
}
