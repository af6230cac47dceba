#pragma once
// The long-lived utility service: delayed actions on routines, random and weighted picks from
// the engine's seeded random source (so replays pick the same), and a few object helpers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/MonoSingleton.h"

namespace game {

class ToolManager : public MonoSingleton<ToolManager> {
 public:
  static constexpr const char* kSingletonName = "ToolManager";

  // After `time` seconds of game time (stopped while the time scale is 0).
  static void DoAction(float time, std::function<void()> action);
  // On the next frame.
  static void DoAction(std::function<void()> action);
  // After `time` seconds of real time (runs during advertisements too).
  static void DoActionRealtime(float time, std::function<void()> action);

  // An index drawn with probability weight/sum; −1 (and a log line) when the sum is not positive.
  static int GetIndexByWeight(const std::vector<int>& weights);
  // `num` distinct indices; each picked weight is set to 0 in `weights`.
  static std::vector<int> GetIndexsByWeight(int num, std::vector<int>& weights);
  // `sum` distinct integers from [min, max) in the order drawn; nullopt (and "参数不对！") when
  // the range holds fewer than `sum` values.
  static std::optional<std::vector<int>> getRandoms(int sum, int min, int max);
  static int getRandoms(int min, int max);

  // Children whose index is in `values` get !isActive, every other child isActive.
  static void SetAllChildActiveState(engine::GameObject& parent, bool isActive, const std::vector<int>& values);
  // `input` without its decimal digits ("ShareReward3" → "ShareReward").
  static std::string RemoveNumbers(const std::string& input);
};

}  // namespace game
