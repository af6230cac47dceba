#pragma once
// The difficulty of a map as players meet it: a fixed, seeded sample of random strategies
// (sim::RandomStrategy, up to a few pieces each) played on all cores. Reports the share that
// wins, the mean pieces used by the winners, the median times to the win (from the close of the
// level card, and from the toss that won), and the best win (fewest pieces, then soonest) as a
// replayable plan.

#include <optional>
#include <string>
#include <vector>

#include "sim/PlayPlan.h"
#include "sim/TossStrategy.h"

namespace solver {

struct SampleSettings {
  int strategies = 512;  // the difficulty table's sample
  int maxPieces = 3;
  uint64_t seed = 2026;
  int jobs = 1;
  std::string contentDir;
};

// The best win of a sample or a search, played once more for its presses.
struct BestWin {
  sim::LevelPlan plan;  // names its map
  double seconds = 0;   // from the close of the card to the win
  int pieces = 0;
};

// Where a sample's one-piece wins spend their time from the card, as medians over them: what a
// level's pace is made of when its card close → win is too slow.
struct PaceBreakdown {
  int wins = 0;          // one-piece wins, the ones broken down
  double letGo = 0;      // card close → the press that lets the piece go (the tentacle's glide and the wait)
  double drop = 0;       // let-go → seen lying in the pan (over the wins where it was seen)
  double look = 0;       // seen lying → the first toss
  double firstToss = 0;  // the first toss → the win, any later toss included
  int neverSeen = 0;     // tossed without having been seen lying in the pan
  int retossed = 0;      // won only after a second or third toss
  std::vector<int> retossedStrategies;  // their numbers in the sample, for a closer look
};

struct MapDifficulty {
  int mapId = 0;
  std::string level;  // where the tables play it: "3" (main level 3), "King 2", or empty
  bool loaded = false;
  std::string error;
  int played = 0;
  int wins = 0;
  double winShare = 0;      // 0 … 1
  double meanPieces = 0;    // over the winners; 0 without one
  double medianSeconds = 0; // over the winners, from the close of the card; 0 without one
  double medianTossToWin = 0;  // over the winners, from the start of the last toss; 0 without one
  std::optional<BestWin> best;
  PaceBreakdown pace;
};

MapDifficulty MeasureMap(int mapId, const SampleSettings& settings);

// Strategy `index` of the sample of `settings`, played once on `mapId`.
sim::StrategyResult PlaySampleStrategy(int mapId, const SampleSettings& settings, int index);

// A search for a winning input: rounds of random strategies numbered as the sample's are, on
// all cores, at least `settings.strategies` of them and then on until a one-piece win turns up,
// or until `timeLimitSeconds` of wall time are spent. Keeps the best win: fewest pieces, then
// the soonest. With the settings of the difficulty table, it finds the table's best win.
struct SolveResult {
  int mapId = 0;
  bool loaded = false;
  std::string error;
  int tried = 0;
  double elapsedSeconds = 0;
  bool timedOut = false;  // stopped by the limit (with or without a win)
  std::optional<BestWin> best;
};

SolveResult SolveMap(int mapId, const SampleSettings& settings, double timeLimitSeconds);

// A Markdown table of the maps, one row each, for the repository's level report, and under it
// how the main levels' win shares step from one level to the next.
std::string DifficultyTable(const std::vector<MapDifficulty>& maps, const SampleSettings& settings);

}  // namespace solver
