#include "tools/solver/Sample.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Random.h"
#include "sim/LevelSim.h"
#include "sim/TossStrategy.h"
#include "tools/solver/Parallel.h"

namespace solver {
namespace {

// Strategy i of a sample: its own generator, seeded from the sample's seed and i, so that any
// one strategy can be replayed without drawing the ones before it.
sim::TossStrategy StrategyOf(const SampleSettings& settings, int i) {
  engine::Random random(settings.seed * 1000003ull + static_cast<uint64_t>(i) + 1);
  return sim::RandomStrategy(random, settings.maxPieces);
}

sim::StrategyResult PlayOne(int mapId, const SampleSettings& settings, int i) {
  sim::LevelSim run({.contentDir = settings.contentDir});
  return sim::PlayStrategy(run, StrategyOf(settings, i), {.mapId = mapId});
}

}  // namespace

MapDifficulty MeasureMap(int mapId, const SampleSettings& settings) {
  MapDifficulty d;
  d.mapId = mapId;
  const std::vector<GameRecord> records = PlayAll(settings.strategies, settings.jobs, [&](int i) {
    const sim::StrategyResult r = PlayOne(mapId, settings, i);
    return GameRecord{i, r.result.loaded, r.result.won, r.result.seconds, r.result.piecesUsed};
  });
  std::vector<double> times;
  double pieces = 0;
  const GameRecord* best = nullptr;
  for (const GameRecord& r : records) {
    if (!r.loaded) continue;
    ++d.played;
    if (!r.won) continue;
    ++d.wins;
    times.push_back(r.seconds);
    pieces += r.pieces;
    if (!best || r.pieces < best->pieces || (r.pieces == best->pieces && r.seconds < best->seconds)) best = &r;
  }
  d.loaded = d.played > 0;
  if (!d.loaded) {
    d.error = "the map cannot be played";
    return d;
  }
  d.winShare = static_cast<double>(d.wins) / d.played;
  if (d.wins > 0) {
    d.meanPieces = pieces / d.wins;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    d.medianSeconds = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    // The best strategy once more, here, for its presses.
    const sim::StrategyResult again = PlayOne(mapId, settings, best->index);
    if (again.result.won) {
      d.best = again.recorded;
      d.best->mapId = mapId;
      d.bestSeconds = again.result.seconds;
      d.bestPieces = again.result.piecesUsed;
    }
  }
  return d;
}

SolveResult SolveMap(int mapId, const SampleSettings& settings, double timeLimitSeconds) {
  SolveResult s;
  s.mapId = mapId;
  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
  const int round = std::max(1, settings.jobs) * 4;
  GameRecord best;
  bool found = false;
  for (int offset = 0;; offset += round) {
    const std::vector<GameRecord> records = PlayAll(round, settings.jobs, [&](int k) {
      const sim::StrategyResult r = PlayOne(mapId, settings, offset + k);
      return GameRecord{offset + k, r.result.loaded, r.result.won, r.result.seconds, r.result.piecesUsed};
    });
    s.tried += round;
    for (const GameRecord& r : records) {
      s.loaded = s.loaded || r.loaded;
      if (!r.won) continue;
      if (!found || r.pieces < best.pieces || (r.pieces == best.pieces && r.seconds < best.seconds)) best = r;
      found = true;
    }
    if (!s.loaded) {
      s.error = "the map cannot be played";
      break;
    }
    if (found && best.pieces <= 1) break;
    if (elapsed() >= timeLimitSeconds) {
      s.timedOut = true;
      break;
    }
  }
  s.elapsedSeconds = elapsed();
  if (found) {
    const sim::StrategyResult again = PlayOne(mapId, settings, best.index);
    if (again.result.won) {
      s.best = again.recorded;
      s.best->mapId = mapId;
      s.bestSeconds = again.result.seconds;
      s.bestPieces = again.result.piecesUsed;
    }
  }
  return s;
}

std::string DifficultyTable(const std::vector<MapDifficulty>& maps, const SampleSettings& settings) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "Sample: %d random strategies per map (seed %llu), up to %d pieces each.\n\n"
                "| Map | Win share | Mean pieces to win | Median time to win | Best win |\n"
                "|---:|---:|---:|---:|---|\n",
                settings.strategies, static_cast<unsigned long long>(settings.seed), settings.maxPieces);
  out += line;
  for (const MapDifficulty& d : maps) {
    if (!d.loaded) {
      std::snprintf(line, sizeof line, "| %d | — | — | — | %s |\n", d.mapId, d.error.c_str());
    } else if (d.wins == 0) {
      std::snprintf(line, sizeof line, "| %d | 0 %% | — | — | none in the sample |\n", d.mapId);
    } else {
      std::snprintf(line, sizeof line, "| %d | %.0f %% | %.2f | %.1f s | %d piece%s, %.1f s |\n", d.mapId,
                    100 * d.winShare, d.meanPieces, d.medianSeconds, d.bestPieces, d.bestPieces == 1 ? "" : "s",
                    d.bestSeconds);
    }
    out += line;
  }
  return out;
}

}  // namespace solver
