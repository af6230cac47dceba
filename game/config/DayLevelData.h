#pragma once
// One map of the daily-challenge rotation (today's row: day of the year modulo the row count).

#include <vector>

namespace game {

struct DayLevelData {
  int ID = 0;
  int MapID = 0;
  // Pass rate shown, in percent: drawn uniformly in [Value[0], Value[1]]; at least two entries.
  std::vector<float> Value;

  bool operator==(const DayLevelData&) const = default;
};

}  // namespace game
