#include "tools/solver/Sample.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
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
  // With seed 2026, strategy 0 gets 2026006079 and strategy 1 the next number; seed 2027 starts
  // 1000003 higher, so samples smaller than that share no generator seed.
  engine::Random random(settings.seed * 1000003ull + static_cast<uint64_t>(i) + 1);
  return sim::RandomStrategy(random, settings.maxPieces);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A one-piece win's phases: its first press lets the piece go, its second is the first toss.
void BreakDown(const sim::StrategyResult& r, GameRecord& record) {
  const std::vector<sim::PlanPress>& presses = r.recorded.presses;
  if (!r.result.won || r.result.piecesUsed != 1 || presses.size() < 2) return;
  record.letGoAt = presses[0].at;
  record.firstTossAt = presses[1].at;
  record.seenAt = r.firstSeenSeconds;
  record.tosses = r.tosses;
}

// Strategy `strategy` of the sample, played, as record `index` of its round.
GameRecord RecordOf(int mapId, const SampleSettings& settings, int strategy, int index) {
  const sim::StrategyResult r = PlaySampleStrategy(mapId, settings, strategy);
  const double tossToWin = r.result.won && r.lastTossSeconds >= 0 ? r.result.seconds - r.lastTossSeconds : 0;
  GameRecord record{index, r.result.loaded, r.result.won, r.result.seconds, r.result.piecesUsed, tossToWin};
  BreakDown(r, record);
  return record;
}

PaceBreakdown BreakDown(const std::vector<GameRecord>& records) {
  PaceBreakdown pace;
  std::vector<double> letGo, drop, look, firstToss;
  for (const GameRecord& r : records) {
    if (!r.won || r.firstTossAt < 0) continue;
    ++pace.wins;
    letGo.push_back(r.letGoAt);
    firstToss.push_back(r.seconds - r.firstTossAt);
    if (r.seenAt >= 0) {
      drop.push_back(r.seenAt - r.letGoAt);
      look.push_back(r.firstTossAt - r.seenAt);
    } else {
      ++pace.neverSeen;
    }
    if (r.tosses > 1) {
      ++pace.retossed;
      pace.retossedStrategies.push_back(r.index);
    }
  }
  pace.letGo = Median(std::move(letGo));
  pace.drop = Median(std::move(drop));
  pace.look = Median(std::move(look));
  pace.firstToss = Median(std::move(firstToss));
  return pace;
}

// Fewer pieces, then sooner.
bool Better(const GameRecord& a, const GameRecord& b) {
  return a.pieces < b.pieces || (a.pieces == b.pieces && a.seconds < b.seconds);
}

// Strategy `index` once more, here, for its presses (the workers only report how it went).
std::optional<BestWin> ReplayBest(int mapId, const SampleSettings& settings, int index) {
  const sim::StrategyResult again = PlaySampleStrategy(mapId, settings, index);
  if (!again.result.won) return std::nullopt;
  BestWin best{again.recorded, again.result.seconds, again.result.piecesUsed};
  best.plan.mapId = mapId;
  return best;
}

}  // namespace

sim::StrategyResult PlaySampleStrategy(int mapId, const SampleSettings& settings, int index) {
  sim::LevelSim run({.contentDir = settings.contentDir});
  return sim::PlayStrategy(run, StrategyOf(settings, index), {.mapId = mapId});
}

MapDifficulty MeasureMap(int mapId, const SampleSettings& settings) {
  MapDifficulty d;
  d.mapId = mapId;
  const std::vector<GameRecord> records = PlayAll(settings.strategies, settings.jobs, [&](int i) {
    return RecordOf(mapId, settings, i, i);
  });
  std::vector<double> times, tossTimes;
  double pieces = 0;
  const GameRecord* best = nullptr;
  for (const GameRecord& r : records) {
    if (!r.loaded) continue;
    ++d.played;
    if (!r.won) continue;
    ++d.wins;
    times.push_back(r.seconds);
    tossTimes.push_back(r.tossToWin);
    pieces += r.pieces;
    if (!best || Better(r, *best)) best = &r;
  }
  d.loaded = d.played > 0;
  if (!d.loaded) {
    d.error = "the map cannot be played";
    return d;
  }
  d.winShare = static_cast<double>(d.wins) / d.played;
  if (d.wins > 0) {
    d.meanPieces = pieces / d.wins;
    d.medianSeconds = Median(std::move(times));
    d.medianTossToWin = Median(std::move(tossTimes));
    d.best = ReplayBest(mapId, settings, best->index);
    d.pace = BreakDown(records);
  }
  return d;
}

SolveResult SolveMap(int mapId, const SampleSettings& settings, double timeLimitSeconds) {
  SolveResult s;
  s.mapId = mapId;
  const auto began = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
  const int roundSize = std::max(1, settings.jobs) * 4;
  GameRecord best;
  bool found = false;
  for (int offset = 0;;) {
    // The first rounds end exactly at the sample's size: the search plays the sample's strategies,
    // no more and no fewer, before it looks for a one-piece win beyond them.
    const int round = offset < settings.strategies ? std::min(roundSize, settings.strategies - offset) : roundSize;
    // PlayAll numbers a round's records 0 … round − 1; they become strategy numbers here.
    std::vector<GameRecord> records = PlayAll(round, settings.jobs, [&](int k) {
      return RecordOf(mapId, settings, offset + k, k);
    });
    for (GameRecord& r : records) r.index += offset;
    s.tried += round;
    offset += round;
    for (const GameRecord& r : records) {
      s.loaded = s.loaded || r.loaded;
      if (!r.won) continue;
      if (!found || Better(r, best)) best = r;
      found = true;
    }
    if (!s.loaded) {
      s.error = "the map cannot be played";
      break;
    }
    if (found && best.pieces <= 1 && s.tried >= settings.strategies) break;
    if (elapsed() >= timeLimitSeconds) {
      s.timedOut = true;
      break;
    }
  }
  s.elapsedSeconds = elapsed();
  if (found) s.best = ReplayBest(mapId, settings, best.index);
  return s;
}

std::string DifficultyTable(const std::vector<MapDifficulty>& maps, const SampleSettings& settings) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "Sample: %d random strategies per map (seed %llu), up to %d pieces each.\n\n"
                "| Level | Map | Win share | Mean pieces to win | Median card close → win | Median toss → win | Best win |\n"
                "|---|---:|---:|---:|---:|---:|---|\n",
                settings.strategies, static_cast<unsigned long long>(settings.seed), settings.maxPieces);
  out += line;
  for (const MapDifficulty& d : maps) {
    const char* level = d.level.empty() ? "—" : d.level.c_str();
    if (!d.loaded) {
      std::snprintf(line, sizeof line, "| %s | %d | — | — | — | — | %s |\n", level, d.mapId, d.error.c_str());
    } else if (d.wins == 0) {
      std::snprintf(line, sizeof line, "| %s | %d | 0 %% | — | — | — | none in the sample |\n", level, d.mapId);
    } else {
      // The best win is played once more for its presses; it wins again unless the build is not
      // deterministic, which the table should show rather than hide.
      char best[64] = "did not win again when replayed";
      if (d.best)
        std::snprintf(best, sizeof best, "%d piece%s, %.1f s", d.best->pieces, d.best->pieces == 1 ? "" : "s",
                      d.best->seconds);
      std::snprintf(line, sizeof line, "| %s | %d | %.1f %% | %.2f | %.1f s | %.1f s | %s |\n", level, d.mapId,
                    100 * d.winShare, d.meanPieces, d.medianSeconds, d.medianTossToWin, best);
    }
    out += line;
  }

  // The curve: main levels are the rows whose level is a plain number, in table order.
  const MapDifficulty* previous = nullptr;
  double biggestFall = 0, biggestRise = 0;
  std::string fallAt, riseAt;
  for (const MapDifficulty& d : maps) {
    if (d.level.empty() || !std::isdigit(static_cast<unsigned char>(d.level[0])) || !d.loaded) continue;
    if (previous) {
      const double step = 100 * (d.winShare - previous->winShare);
      if (step < biggestFall) biggestFall = step, fallAt = previous->level + " → " + d.level;
      if (step > biggestRise) biggestRise = step, riseAt = previous->level + " → " + d.level;
    }
    previous = &d;
  }
  if (!fallAt.empty() || !riseAt.empty()) {
    out += "\nMain levels, from one level to the next:";
    if (!fallAt.empty()) {
      std::snprintf(line, sizeof line, " the largest fall is %.0f point%s (level %s)", -biggestFall,
                    std::lround(-biggestFall) == 1 ? "" : "s", fallAt.c_str());
      out += line;
    }
    if (!riseAt.empty() && biggestRise >= 0.5) {
      std::snprintf(line, sizeof line, "%s the largest rise %.0f point%s (level %s)", fallAt.empty() ? "" : ";",
                    biggestRise, std::lround(biggestRise) == 1 ? "" : "s", riseAt.c_str());
      out += line;
    } else {
      out += fallAt.empty() ? " no level is easier than the one before it by a point or more"
                            : "; no level is easier than the one before it by a point or more";
    }
    out += ".\n";
  }

  // The pace: the first row (level 1) and the slowest row from the toss to the win.
  const MapDifficulty* first = nullptr;
  const MapDifficulty* slowest = nullptr;
  for (const MapDifficulty& d : maps) {
    if (!d.loaded || d.wins == 0) continue;
    if (!first) first = &d;
    if (!slowest || d.medianTossToWin > slowest->medianTossToWin) slowest = &d;
  }
  if (first) {
    const auto name = [](const MapDifficulty& d) { return d.level.empty() ? "map " + std::to_string(d.mapId) : "level " + d.level; };
    std::snprintf(line, sizeof line,
                  "\nPace, as medians over the winners: %s is won %.1f s after its toss and %.1f s after its card "
                  "closes; the slowest from toss to win is %s, %.1f s.\n",
                  name(*first).c_str(), first->medianTossToWin, first->medianSeconds, name(*slowest).c_str(),
                  slowest->medianTossToWin);
    out += line;
  }
  return out;
}

}  // namespace solver
