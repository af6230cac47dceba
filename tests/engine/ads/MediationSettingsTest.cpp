/*
 * Feeds strings to MediationSettings::Parse and checks what comes back. The first test pairs
 * accepted text with a function that edits a default-constructed object into the expected one, so
 * a case names just the fields its text should change and the others are compared with the
 * defaults. It then passes the parsed value through ToString and Parse once more. The second test
 * pairs rejected text with a piece of the message that Parse leaves in its error argument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/MediationSettings.h"

namespace engine {
namespace {

TEST(MediationSettingsTest, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
  const MediationSettings defaults;
  struct Case {
    const char* text;
    std::function<void(MediationSettings&)> expect;  // turns the defaults into the expected value
  };
  // Blank text is valid and means the defaults. The third row gives video, init and delay but
  // edits fillRate alone, so it also pins their defaults at 5, ok and 1. An empty script value is
  // accepted too and leaves the script at its default.
  const std::vector<Case> cases = {
      {"", [](MediationSettings&) {}},
      {"   ", [](MediationSettings&) {}},
      {"fill=0.8,video=5,init=ok,delay=1", [](MediationSettings& s) { s.fillRate = 0.8; }},
      {"fill=0,init=fail", [](MediationSettings& s) { s.fillRate = 0; s.initSucceeds = false; }},
      {" fill = 1 , delay = 0 ", [](MediationSettings& s) { s.fillRate = 1; s.loadDelaySeconds = 0; }},
      {"retry=2.5,initdelay=0,video=30,inter=1e1",
       [](MediationSettings& s) {
         s.retrySeconds = 2.5;
         s.initDelaySeconds = 0;
         s.videoSeconds = 30;
         // The text says 1e1, so exponent notation has to be read as 10.
         s.interstitialSeconds = 10;
       }},
      {"seed=18446744073709551615", [](MediationSettings& s) { s.seed = 18446744073709551615ull; }},
      {"script=watch+close+fail+player,auto=watch",
       [](MediationSettings& s) {
         s.script = {AdOutcome::Watch, AdOutcome::Close, AdOutcome::Fail, AdOutcome::Player};
         s.autoOutcome = AdOutcome::Watch;
       }},
      {"script=", [](MediationSettings&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const std::optional<MediationSettings> parsed = MediationSettings::Parse(c.text, &error);
    // An ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(parsed.has_value()) << error;
    MediationSettings expected = defaults;
    c.expect(expected);
    // Exact equality even for fractions: parsing "0.8" must give the same value as assigning the
    // literal 0.8.
    EXPECT_EQ(parsed->fillRate, expected.fillRate);
    EXPECT_EQ(parsed->loadDelaySeconds, expected.loadDelaySeconds);
    EXPECT_EQ(parsed->retrySeconds, expected.retrySeconds);
    EXPECT_EQ(parsed->initSucceeds, expected.initSucceeds);
    EXPECT_EQ(parsed->initDelaySeconds, expected.initDelaySeconds);
    EXPECT_EQ(parsed->videoSeconds, expected.videoSeconds);
    EXPECT_EQ(parsed->interstitialSeconds, expected.interstitialSeconds);
    EXPECT_EQ(parsed->seed, expected.seed);
    EXPECT_EQ(parsed->script, expected.script);
    EXPECT_EQ(parsed->autoOutcome, expected.autoOutcome);

    // What ToString writes reads back the same.
    const std::optional<MediationSettings> again = MediationSettings::Parse(parsed->ToString(), &error);
    ASSERT_TRUE(again.has_value()) << error;
    // Comparing the two texts covers whatever ToString writes, without a field list to keep in
    // step here.
    EXPECT_EQ(again->ToString(), parsed->ToString());
  }
}

TEST(MediationSettingsTest, RejectsBadTextWithAReasonThatNamesTheProblem) {
  // The second string is a fragment to look for, not the whole message. Several rows share a key,
  // and the later ones check just the quoted value or the key name.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"fill=1.5", "'fill' must be a number from 0 to 1, got '1.5'"},
      {"fill=-0.1", "'fill' must be a number from 0 to 1"},
      {"fill=abc", "got 'abc'"},
      {"fill=", "got ''"},
      {"fill=0.5x", "got '0.5x'"},
      {"fill=nan", "'fill' must be a number"},
      {"delay=-1", "'delay' must be a number of seconds from 0 to 3600"},
      {"retry=4000", "'retry'"},
      {"video=0", "'video' must be a number of seconds above 0"},
      {"inter=inf", "'inter'"},
      {"init=yes", "'init' must be ok or fail, got 'yes'"},
      {"seed=-3", "'seed' must be a whole number"},
      {"seed=1.5", "'seed'"},
      {"auto=later", "'auto' must be player, watch, close or fail"},
      {"script=watch+skip", "got 'skip'"},
      {"script=watch++close", "got ''"},
      {"colour=red", "unknown key 'colour' (known: fill,"},
      {"fill", "entry 'fill' is not key=value"},
      {"fill=1,,video=5", "empty entry"},
      {"fill=1,", "empty entry"},
      {"fill=1,fill=0", "'fill' is given twice"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(MediationSettings::Parse(text, &error).has_value());
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // A search from the right starting at position 0 can match at the very start and nowhere else,
    // so 0 means the message begins with this prefix.
    EXPECT_EQ(error.rfind("ad settings: ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace engine
