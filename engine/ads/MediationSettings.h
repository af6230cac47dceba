#pragma once
// How the local simulated ad mediation service behaves: how often and how fast advertisements
// load, whether initialisation succeeds, how long videos last, and what happens to the next
// advertisements shown (for tests and scripted runs). Written on the command line as a list of
// key=value entries separated by commas:
//
//   fill=0.8,delay=1,retry=5,init=ok,initdelay=0.5,video=5,inter=3,seed=7,script=watch+close,auto=player
//
// Every key is optional; an empty text gives the defaults below.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What happens to a full-screen advertisement once it is on screen.
enum class AdOutcome {
  Player,  // the player decides, through the card's controls (or Click / PressClose)
  Watch,   // watched to the end, then closed: a rewarded video pays
  Close,   // closed half-way through: no reward
  Fail,    // cannot be played: nothing is shown and it is reported closed without reward
};

const char* ToString(AdOutcome outcome);

struct MediationSettings {
  // Chance, 0..1, that one load attempt finds an advertisement.
  double fillRate = 1.0;
  // Real seconds one load attempt takes, 0..3600.
  double loadDelaySeconds = 1.0;
  // Real seconds after a failed load before the next attempt, 0..3600.
  double retrySeconds = 5.0;
  bool initSucceeds = true;
  // Real seconds until the initialisation result is reported, 0..3600.
  double initDelaySeconds = 0.5;
  // Length of a rewarded video in real seconds, (0, 600]: watching this long earns the reward.
  double videoSeconds = 5.0;
  // Real seconds before an interstitial can be closed, (0, 600].
  double interstitialSeconds = 3.0;
  // Seed of the fill decisions and of the products advertised; 0 = one number drawn from the
  // engine's random source when the service starts.
  uint64_t seed = 0;
  // Outcomes of the next full-screen advertisements, in the order they are shown; every later
  // one gets `autoOutcome`.
  std::vector<AdOutcome> script;
  AdOutcome autoOutcome = AdOutcome::Player;

  // Null (and the reason in `error`) for text that is not a valid list: unknown or repeated
  // keys, values out of range, entries without '='.
  static std::optional<MediationSettings> Parse(std::string_view text, std::string* error = nullptr);
  // The settings in the form Parse reads.
  std::string ToString() const;
};

}  // namespace engine
