#include <gtest/gtest.h>

#include <string>

#include "sim/LevelPlan.h"

namespace sim {
namespace {

// Whatever a plan holds, its text reads back as the same plan: times to the millisecond stay
// short, others are written in full.
TEST(LevelPlan, TextReadsBackAsTheSamePlan) {
  LevelPlan plan{.mapId = 8,
                 .presses = {{2.5, 0.1}, {3.0, 0.0004}, {4.0 + 1.0 / 3, 1e-9}, {10, 0.25}, {599.125, 0.875}}};
  const std::string text = plan.ToText();
  EXPECT_EQ(text.substr(0, 33), "map 8\npress 2.500 0.100\npress 3.0");
  std::string error;
  const std::optional<LevelPlan> read = LevelPlan::Parse(text, &error);
  ASSERT_TRUE(read) << error << "\n" << text;
  EXPECT_EQ(read->mapId, 8);
  EXPECT_EQ(read->presses, plan.presses);
}

TEST(LevelPlan, PressesBeyondTheLongestPlayAreRefused) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"press 1e9 0.1\n", false},  {"press 1e300 0.1\n", false}, {"press 1 1e300\n", false},
      {"press 599.5 0.6\n", false}, {"press 599.5 0.5\n", true},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(LevelPlan::Parse(c.text, &error).has_value(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(error, "line 1: a press must end within 600 s of the start (a level is played in far less)");
    }
  }
}

}  // namespace
}  // namespace sim
