/*
 * Pins the texts and rounding that the CommonExtension helpers give for amounts, countdowns and
 * node names. Two tests run tables of inputs and print the input of a failing row. The last makes
 * single calls.
 */
#include <gtest/gtest.h>

#include "game/util/CommonExtension.h"

namespace game {
namespace {

TEST(CommonExtension, ToNumStringFormatsAmountsAsTheGameShowsThem) {
  struct Case {
    float num;
    int index;
    const char* text;
  };
  // The suffix is picked before rounding, so 999.99 at index 0 gives "1000" and not "1K". Scaled
  // amounts keep decimals even at index 0, as in 1.23K.
  const Case cases[] = {
      {1234, 0, "1.23K"}, {1000, 0, "1K"},     {1500000, 0, "1.5m"}, {999, 0, "999"},
      {12.5f, 1, "12.5"}, {12.0f, 2, "12"},    {999.99f, 0, "1000"}, {30, 0, "30"},
      {100, 0, "100"},    {0, 0, "0"},         {2.5e9f, 0, "2.5b"},  {1e12f, 0, "1t"},
      {1e15f, 0, "1aa"},  {0.125f, 2, "0.13"}, {7, 5, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonExtension::ToNumString(c.num, c.index), c.text) << c.num;
  EXPECT_EQ(CommonExtension::UnitSuffixes().size(), 57u);
  EXPECT_EQ(CommonExtension::UnitSuffixes()[30], "az");
  EXPECT_EQ(CommonExtension::UnitSuffixes()[56], "bz");
}

TEST(CommonExtension, ToTimeStrFormatsCountDowns) {
  struct Case {
    int s;
    const char* text;
  };
  for (const Case& c : {Case{75, "01:15"}, Case{0, "00:00"}, Case{3725, "01:02:05"}, Case{90061, "01:01:01:01"},
                        Case{60, "01:00"}, Case{3600, "01:00:00"}, Case{86400, "01:00:00:00"}})
    EXPECT_EQ(CommonExtension::ToTimeStr(c.s), c.text) << c.s;
  // Rounding comes after the minutes are split off: 59.6 holds no full minute, and its seconds
  // round to 60 without a carry.
  EXPECT_EQ(CommonExtension::ToTimeStr(59.6f), "00:60");
  EXPECT_EQ(CommonExtension::ToTimeStr(61.2f), "01:01");
}

TEST(CommonExtension, SmallHelpers) {
  // Halves go to the even neighbour, so 2.5 falls and 3.5 rises.
  EXPECT_EQ(CommonExtension::NumRound(2.5f), 2);
  EXPECT_EQ(CommonExtension::NumRound(3.5f), 4);
  EXPECT_EQ(CommonExtension::NumRound(-1.6f), -2);
  EXPECT_EQ(CommonExtension::NewNodeName("Root|DayTask", std::vector<int>{3}), "Root|DayTask|3");
  EXPECT_EQ(CommonExtension::NewNodeName("Root", std::vector<std::string>{"Skin", "Meat"}), "Root|Skin|Meat");
}

}  // namespace
}  // namespace game
