// The pass rates the challenge screens show come from the level table (docs/levels.md, written
// by the solver): the king list shows each map's measured win share, the daily challenge draws
// its figure within half a point of it. A map retuned without its rows following fails here.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "game/config/GameConfigurations.h"
#include "game/config/DayLevelData.h"
#include "game/config/KingLevelData.h"
#include "sim/LevelSim.h"

namespace {

// Map id → win share in percent, from the table's rows ("| 3 | 17 | 88.7 % | ...").
std::map<int, double> MeasuredShares() {
  std::ifstream in(std::filesystem::path(PANFLIP_TEST_DATA_DIR) / ".." / ".." / "docs" / "levels.md");
  const std::regex row(R"(^\| [^|]+ \| (\d+) \| ([0-9.]+) % \|)");
  std::map<int, double> shares;
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, row)) shares[std::stoi(m[1])] = std::stod(m[2]);
  return shares;
}

TEST(ShownPassRates, AreTheSolversMeasuredWinShares) {
  std::string error;
  const auto tables = sim::BuiltTables(PANFLIP_CONTENT_DIR, &error);
  ASSERT_TRUE(tables) << error;
  const std::map<int, double> shares = MeasuredShares();
  ASSERT_FALSE(shares.empty()) << "docs/levels.md has no table rows";
  for (const auto& row : tables->m_DayLevelData) {
    SCOPED_TRACE(testing::Message() << "daily row " << row.ID << ", map " << row.MapID);
    ASSERT_TRUE(shares.count(row.MapID));
    ASSERT_GE(row.Value.size(), 2u);
    const double share = shares.at(row.MapID);
    EXPECT_NEAR(row.Value[0], std::max(0.0, share - 0.5), 0.051);
    EXPECT_NEAR(row.Value[1], std::min(100.0, share + 0.5), 0.051);
  }
  for (const auto& row : tables->m_KingLevelData) {
    SCOPED_TRACE(testing::Message() << "king row " << row.ID << ", map " << row.MapID);
    ASSERT_TRUE(shares.count(row.MapID));
    EXPECT_NEAR(row.Value, shares.at(row.MapID), 0.051);
  }
}

}  // namespace
