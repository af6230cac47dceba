/*
 * Checks how DataRow converts text cells to typed values and how it reports cells it cannot
 * convert. One variant type, Value, lets a single table of cases mix target types: PullAs builds a
 * one-cell row and pulls it as whatever type the given Value holds. The last test works on DataRow
 * directly, to follow the cursor over several cells and past the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "game/config/AttributeType.h"
#include "game/config/BaseSkinType.h"
#include "game/config/DataRow.h"
#include "game/config/EquipGradeType.h"
#include "game/config/TableError.h"

namespace game {
namespace {

using Value =
    std::variant<int, uint8_t, int64_t, uint64_t, float, double, bool, BaseSkinType, EquipGradeType,
                 AttributeType, std::vector<int>, std::vector<uint32_t>, std::vector<uint64_t>,
                 std::vector<float>, std::vector<AttributeType>, std::vector<std::string>>;

// Pulls one cell as the type of `prototype`.
Value PullAs(const std::string& cell, const Value& prototype) {
  // The file name and line number given here, and the field name "F" below, are what the error
  // test expects back in the exception.
  DataRow row(cell, "T.tsv", 3);
  // visit hands over the held alternative with its real type, which selects the conversion. The
  // result is wrapped in a Value again so that it can be compared.
  return std::visit([&](const auto& p) -> Value { return row.Pull(p, "F"); }, prototype);
}

TEST(ConfigDataRow, TypedPullsConvert) {
  struct Case {
    std::string cell;
    Value expected;
  };
  // The C++ type of the second entry selects the conversion, so literal suffixes matter: 12.5f
  // pulls a float, 0.1 a double. A bool cell holds an integer, and nonzero means true. Enum cells
  // take a name or a number. An empty cell gives an empty list, yet the trailing comma in "a,b,"
  // adds an empty third string.
  const Case cases[] = {
      {"42", 42},
      {"-3", -3},
      {"+7", 7},
      {" 5 ", 5},
      {"-2147483648", INT32_MIN},
      {"255", uint8_t{255}},
      {"9000000000", int64_t{9'000'000'000}},
      {"18446744073709551615", UINT64_MAX},
      {"12.5", 12.5f},
      {"1e3", 1000.0f},
      {"-.5", -0.5f},
      {"0.1", 0.1},
      {"2", true},
      {"-1", true},
      {"0", false},
      {"Meat", BaseSkinType::Meat},
      {"1", BaseSkinType::Pot},
      {"Hand", BaseSkinType::Hand},
      {"传说", EquipGradeType::传说},
      {"205", AttributeType{205}},
      {"1,2,3", std::vector<int>{1, 2, 3}},
      {"1, -2", std::vector<int>{1, -2}},
      {"", std::vector<int>{}},
      {"4294967295", std::vector<uint32_t>{4294967295u}},
      {"1,18446744073709551615", std::vector<uint64_t>{1, UINT64_MAX}},
      {"12.5,30", std::vector<float>{12.5f, 30.0f}},
      {"101,202", std::vector<AttributeType>{AttributeType{101}, AttributeType{202}}},
      {"a,b,", std::vector<std::string>{"a", "b", ""}},
      {"", std::vector<std::string>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell '" + c.cell + "' as type #" + std::to_string(c.expected.index()));
    // Variants are equal only if they hold the same alternative and the same value, so a result of
    // the wrong type fails too.
    EXPECT_EQ(PullAs(c.cell, c.expected), c.expected);
  }
}

TEST(ConfigDataRow, BadCellsNameTheCellAndTheReason) {
  struct Case {
    std::string cell;
    Value prototype;
    std::string reason;
  };
  // Malformed text and range overflow have different messages: 2147483648 is one above the largest
  // int and is out of range, while "-1" as ulong is not valid at all. List messages count elements
  // from 1, so the gap in "1,,2" is element 2. Unlike string lists, number lists reject empty
  // elements.
  const Case cases[] = {
      {"1.5", 0, "'1.5' is not a valid int"},
      {"", 0, "empty cell, expected int"},
      {"abc", 0, "'abc' is not a valid int"},
      {"+-1", 0, "'+-1' is not a valid int"},
      {"2147483648", 0, "'2147483648' is out of range for int"},
      {"256", uint8_t{}, "'256' is out of range for byte"},
      {"-1", uint64_t{}, "'-1' is not a valid ulong"},
      {"nan", 0.0f, "'nan' is not a finite float"},
      {"1e39", 0.0f, "'1e39' is out of range for float"},
      {"true", false, "'true' is not a valid int (bool cells hold an integer"},
      {"meat", BaseSkinType{}, "'meat' is not a member of BaseSkinType (expected Meat, Pot, Hand"},
      {"3", BaseSkinType{}, "'3' is not a member of BaseSkinType"},
      {"Rare", EquipGradeType{}, "(expected 稀有, 史诗, 传说 or its number)"},
      {"x", AttributeType{}, "'x' is not a member of AttributeType (expected a number)"},
      {"1,,2", std::vector<int>{}, "element 2 of '1,,2': empty cell, expected int"},
      {"1,2,", std::vector<int>{}, "element 3 of '1,2,': empty cell"},
      {"12.5;30", std::vector<float>{}, "element 1 of '12.5;30': '12.5;30' is not a valid float"},
      {"-1", std::vector<uint32_t>{}, "'-1' is not a valid uint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cell '" + c.cell + "'");
    try {
      PullAs(c.cell, c.prototype);
      // Reached only when the pull did not throw.
      ADD_FAILURE() << "no error";
    } catch (const TableError& e) {
      EXPECT_EQ(e.File(), "T.tsv");
      EXPECT_EQ(e.Line(), 3);
      // Columns are reported from 1, although the cursor starts at 0.
      EXPECT_EQ(e.Column(), 1);
      EXPECT_EQ(e.Field(), "F");
      // The expected text is only a fragment of the reason, which is why some cases stop in
      // mid-sentence.
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
      EXPECT_EQ(std::string(e.what()), "T.tsv:3: column 1 (F): " + e.Reason());
    }
  }
}

TEST(ConfigDataRow, PullsAdvanceTheCursorAndStopAtTheLastCell) {
  DataRow row("7\t\tMeat", "Skin.tsv", 12);
  EXPECT_EQ(row.Pull(0, "ID"), 7);
  // Two adjacent tabs still make a cell: the optional holds an empty string instead of nullopt,
  // and the cursor moves on.
  EXPECT_EQ(row.Pull(std::optional<std::string>{}, "Name"), std::optional<std::string>(""));
  EXPECT_EQ(row.Pull(BaseSkinType::Hand, "SkinType"), BaseSkinType::Meat);
  EXPECT_EQ(row.m_iPullIndex, 3);
  try {
    // The cursor stands at 3 after three pulls, so this one asks for column 4, which the row does
    // not have.
    row.Pull(0, "UnlockType");
    ADD_FAILURE() << "no error";
  } catch (const TableError& e) {
    EXPECT_STREQ(e.what(),
                 "Skin.tsv:12: column 4 (UnlockType): missing cell: the row has only 3 cells");
  }
  // A failed pull leaves the cursor where it was.
  EXPECT_EQ(row.m_iPullIndex, 3);
}

}  // namespace
}  // namespace game
