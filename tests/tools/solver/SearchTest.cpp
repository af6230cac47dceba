// The solver's search against its sample: a search with the difficulty table's settings must
// find the table's best win, whichever of its rounds that win turns up in; and the workers
// behind both.

#include <gtest/gtest.h>

#include "tools/solver/Parallel.h"
#include "tools/solver/Sample.h"

namespace {

solver::SampleSettings SmallSample() {
  // Two workers play rounds of eight, so 24 strategies take three rounds.
  return {.strategies = 24, .maxPieces = 3, .seed = 2026, .jobs = 2, .contentDir = PANFLIP_CONTENT_DIR};
}

TEST(SolverSearch, FindsTheSamplesBestWinInAnyRound) {
  for (const int map : {1, 8, 20}) {
    SCOPED_TRACE(testing::Message() << "map " << map);
    const solver::SampleSettings settings = SmallSample();
    const solver::MapDifficulty sample = solver::MeasureMap(map, settings);
    const solver::SolveResult search = solver::SolveMap(map, settings, 600);
    ASSERT_TRUE(sample.best.has_value());
    ASSERT_TRUE(search.best.has_value());
    EXPECT_GE(search.tried, settings.strategies);
    EXPECT_EQ(search.best->pieces, sample.best->pieces);
    EXPECT_DOUBLE_EQ(search.best->seconds, sample.best->seconds);
    EXPECT_EQ(search.best->plan.ToText(), sample.best->plan.ToText());
  }
}

// Level 1 is won with one piece by every strategy, so all its wins are broken down; each phase
// must read as the player model plays it: the let-go comes after the tentacle's glide, the piece
// is seen lying in the pan before the player's 0.3 to 2.5 s look, and a toss takes a while to win.
TEST(SolverSearch, BreaksOnePieceWinsIntoThePhasesOfThePlayer) {
  const solver::MapDifficulty sample = solver::MeasureMap(1, SmallSample());
  const solver::PaceBreakdown& pace = sample.pace;
  ASSERT_GT(sample.wins, 0);
  EXPECT_EQ(pace.wins, sample.wins);
  EXPECT_GT(pace.letGo, 0.8);
  EXPECT_GT(pace.drop, 0.3);
  EXPECT_GE(pace.look, 0.3);
  EXPECT_LE(pace.look, 2.5);
  EXPECT_GT(pace.firstToss, 1.0);
  EXPECT_LT(pace.letGo + pace.drop + pace.look + pace.firstToss, 2 * sample.medianSeconds);
  EXPECT_EQ(pace.retossedStrategies.size(), static_cast<size_t>(pace.retossed));
  EXPECT_LT(pace.retossed, pace.wins);
}

TEST(SolverSearch, WorkersReportEveryItemUnderItsOwnNumber) {
  for (const int jobs : {1, 3}) {
    const std::vector<solver::GameRecord> records = solver::PlayAll(7, jobs, [](int i) {
      return solver::GameRecord{i, true, i % 2 == 0, i * 0.5, i};
    });
    ASSERT_EQ(records.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(records[i].index, i);
      EXPECT_EQ(records[i].won, i % 2 == 0);
      EXPECT_EQ(records[i].pieces, i);
    }
  }
}

}  // namespace
