#include "game/util/ToolManager.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// One awaiter type per routine: clang 14 crashes splitting a routine that awaits one of two.
template <class Wait>
engine::Routine Delayed(Wait wait, std::function<void()> action) {
  co_await wait;
  if (action) action();
}

engine::Routine NextFrameAction(std::function<void()> action) {
  co_await engine::NextFrame{};
  if (action) action();
}

}  // namespace

void ToolManager::DoAction(float time, std::function<void()> action) {
  inst()->StartCoroutine(Delayed(engine::WaitSeconds{time}, std::move(action)));
}

void ToolManager::DoAction(std::function<void()> action) {
  inst()->StartCoroutine(NextFrameAction(std::move(action)));
}

void ToolManager::DoActionRealtime(float time, std::function<void()> action) {
  inst()->StartCoroutine(Delayed(engine::WaitRealSeconds{time}, std::move(action)));
}

// Walks the running total until it reaches the draw. With weights {2, 0, 3}, draws 1 and 2 give
// index 0 and draws 3 to 5 give index 2; a weight of 0 spans no draw. An empty or all-zero list
// gives -1.
int ToolManager::GetIndexByWeight(const std::vector<int>& weights) {
  const long long sum = std::accumulate(weights.begin(), weights.end(), 0LL);
  const int r = sum > 0 ? engine::Engine::Current().random().Range(1, static_cast<int>(sum) + 1) : 1;
  long long total = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (total < r && r <= total + weights[i]) return static_cast<int>(i);
    total += weights[i];
  }
  engine::Log::Info(std::to_string(r) + "--" + std::to_string(-1));
  return -1;
}

std::vector<int> ToolManager::GetIndexsByWeight(int num, std::vector<int>& weights) {
  std::vector<int> picks;
  const int count = std::min<int>(num, static_cast<int>(weights.size()));
  for (int i = 0; i < count; ++i) {
    const int index = GetIndexByWeight(weights);
    // More picks than positive weights: stop instead of returning −1 entries.
    if (index < 0) break;
    picks.push_back(index);
    // Zeroing the weight prevents a second pick of the same index. This changes the caller's
    // vector, so pass a copy if the weights are needed again.
    weights[static_cast<size_t>(index)] = 0;
  }
  return picks;
}

std::optional<std::vector<int>> ToolManager::getRandoms(int sum, int min, int max) {
  // Needed because the loop below rejects duplicates: asked for more distinct values than the
  // range holds, it would never end.
  if (max - min < sum) {
    engine::Log::Error("参数不对！");
    return std::nullopt;
  }
  std::vector<int> drawn;
  engine::Random& random = engine::Engine::Current().random();
  while (static_cast<int>(drawn.size()) < sum) {
    const int v = random.Range(min, max);
    if (std::find(drawn.begin(), drawn.end(), v) == drawn.end()) drawn.push_back(v);
  }
  return drawn;
}

int ToolManager::getRandoms(int min, int max) {
  auto values = getRandoms(1, min, max);
  // When max is not above min the list version logs an error and returns nothing, and the result
  // is min.
  return values ? values->front() : min;
}

void ToolManager::SetAllChildActiveState(engine::GameObject& parent, bool isActive, const std::vector<int>& values) {
  for (int i = 0; i < parent.childCount(); ++i) {
    const bool listed = std::find(values.begin(), values.end(), i) != values.end();
    // Listed child indices get the opposite state: true with {1} over three children gives on,
    // off, on.
    parent.GetChild(i)->SetActive(listed ? !isActive : isActive);
  }
}

std::string ToolManager::RemoveNumbers(const std::string& input) {
  std::string out;
  for (char c : input)
    if (c < '0' || c > '9') out += c;
  return out;
}

}  // namespace game
