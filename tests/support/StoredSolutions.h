#pragma once
// The stored winning input of every map, tests/data/solutions/<map>.plan (written by
// tools/solver), for the tests that play them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::filesystem::path SolutionsFolder() { return std::filesystem::path(PANFLIP_TEST_DATA_DIR) / "solutions"; }

inline std::string SolutionOf(int map) { return (SolutionsFolder() / (std::to_string(map) + ".plan")).string(); }

// The map ids of the stored solutions, in order.
inline std::vector<int> SolvedMaps() {
  std::vector<int> maps;
  for (const auto& entry : std::filesystem::directory_iterator(SolutionsFolder()))
    if (entry.path().extension() == ".plan") maps.push_back(std::stoi(entry.path().stem().string()));
  std::sort(maps.begin(), maps.end());
  return maps;
}

}  // namespace testing_support
