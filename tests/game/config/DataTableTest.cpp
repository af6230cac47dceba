/*
 * Checks how DataTable splits text into rows and cells, which lines it drops, and that the
 * surviving rows keep their position in the source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/DataTable.h"

namespace game {
namespace {

// Line numbers count from 1 and include skipped lines, so an error can point into the original
// text.
struct ExpectedRow {
  int line;
  std::vector<std::string> cells;
};

TEST(ConfigDataTable, LineRules) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<ExpectedRow> rows;
  };
  const Case cases[] = {
      {"header lines are skipped",
       "//ID\tName\n1\ta\n// note\n2\tb",
       {{2, {"1", "a"}}, {4, {"2", "b"}}}},
      {"'//' is tested before trimming", "  //x\t1", {{1, {"//x", "1"}}}},
      {"leading spaces and a carriage return go", "   7\t8\r\n", {{1, {"7", "8"}}}},
      {"two tabs make an empty cell", "1\t\t3", {{1, {"1", "", "3"}}}},
      {"leading and trailing tabs are trimmed", "\t1\t2\t\r", {{1, {"1", "2"}}}},
      {"empty and blank lines are skipped", "\n1\n\r\n  \n\t\n2\n", {{2, {"1"}}, {6, {"2"}}}},
      {"empty text has no rows", "", {}},
      {"a byte order mark does not hide the header", "\xEF\xBB\xBF//ID\n5", {{2, {"5"}}}},
      {"inner spaces stay", "a b\t c ", {{1, {"a b", " c"}}}},
      {"a single slash is data", "/1", {{1, {"/1"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataTable table(c.text, "T.tsv");
    // Fatal, because the loop indexes the table by the expected rows.
    ASSERT_EQ(table.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(table[i].Line(), c.rows[i].line);
      EXPECT_EQ(table[i].Cells(), c.rows[i].cells);
      EXPECT_EQ(table[i].File(), "T.tsv");
      EXPECT_EQ(table[i].m_iPullIndex, 0);
    }
  }
}

}  // namespace
}  // namespace game
