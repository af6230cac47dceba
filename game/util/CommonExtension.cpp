#include "game/util/CommonExtension.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "engine/core/Log.h"

namespace game {

// The index is the number of divisions by 1000: 0 gives no suffix, 1 gives "K", 5 gives "aa" and
// 31 gives "ba".
const std::vector<std::string>& CommonExtension::UnitSuffixes() {
  static const std::vector<std::string> suffixes = [] {
    std::vector<std::string> s{"", "K", "m", "b", "t"};
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) s.push_back(std::string{first, second});
    return s;  // 57 entries: 5 + 26 + 26
  }();
  return suffixes;
}

std::string CommonExtension::ToNumString(float num, int index) {
  size_t units = 0;
  int decimals;
  // Divided in float, as the amounts are floats: 1e12f lands on exactly 1 "t".
  float value = num;
  if (value >= 1000) {
    const size_t last = UnitSuffixes().size() - 1;
    // Finite floats need at most 12 divisions. Infinity stays infinite when divided, so there the
    // bound on units is what ends the loop and keeps the index inside the table.
    while (value >= 1000 && units < last) {
      value /= 1000;
      ++units;
    }
    decimals = 2;
  } else {
    decimals = index == 0 ? 0 : index == 1 ? 1 : 2;
  }
  // Round halves away from zero (0.125 → 0.13), then print exactly that many decimals.
  const double scale = std::pow(10.0, decimals);
  // 1234 arrives as 1.234 with two decimals: 123.4 rounds to 123, giving 1.23.
  const double rounded = std::round(static_cast<double>(value) * scale) / scale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  std::string text = buf;
  // Zeros are stripped only behind a decimal point, so "1.50" becomes "1.5" while "100", printed
  // without decimals, keeps its zeros.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text + UnitSuffixes()[units];
}

namespace {
// Days, hours and minutes come from the whole seconds, while the last field is taken from
// `seconds` to keep its fraction for rounding. For 90061, one day leaves 3661, one hour leaves 61,
// and one minute leaves 1.
std::string TimeText(long long whole, double seconds) {
  const long long d = whole / 86400;
  long long r = whole - 86400 * d;
  const long long h = r / 3600;
  r -= 3600 * h;
  const long long m = r / 60;
  const double sec = seconds - static_cast<double>(d * 86400 + h * 3600 + m * 60);
  char buf[64];
  std::string text;
  if (d >= 1) {
    std::snprintf(buf, sizeof buf, "%02lld:", d);
    text += buf;
  }
  // Once days are shown, hours must be too, even at zero: 86400 reads "01:00:00:00".
  if (d >= 1 || h >= 1) {
    std::snprintf(buf, sizeof buf, "%02lld:", h);
    text += buf;
  }
  // Seconds are rounded for display, halves away from zero: 59.6 shows as 60.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, static_cast<long long>(std::llround(sec)));
  return text + buf;
}
}  // namespace

std::string CommonExtension::ToTimeStr(int s, bool) { return TimeText(s, s); }

std::string CommonExtension::ToTimeStr(float s, bool) {
  return TimeText(static_cast<long long>(s), static_cast<double>(s));
}

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int CommonExtension::NumRound(float value) { return static_cast<int>(std::nearbyint(value)); }

std::string CommonExtension::NewNodeName(std::string name, const std::vector<std::string>& parts) {
  for (const auto& p : parts) name += "|" + p;
  return name;
}

std::string CommonExtension::NewNodeName(std::string name, const std::vector<int>& parts) {
  for (int p : parts) name += "|" + std::to_string(p);
  return name;
}

void CommonExtension::SetActiveBetter(engine::GameObject* object, bool state) {
  if (object && object->activeSelf() != state) object->SetActive(state);
}

void CommonExtension::SetLocalY(engine::Transform& transform, float y) {
  engine::Vec3 p = transform.localPosition();
  p.y = y;
  transform.SetLocalPosition(p);
}

// Children are queued after `handle` has run, so children it adds to the current object are
// visited too. The queue holds plain pointers: objects waiting in it must stay alive.
void CommonExtension::IterateObject(engine::GameObject& object,
                                    const std::function<void(engine::GameObject&)>& handle) {
  std::deque<engine::GameObject*> queue{&object};
  while (!queue.empty()) {
    engine::GameObject* o = queue.front();
    queue.pop_front();
    handle(*o);
    for (int i = 0; i < o->childCount(); ++i) queue.push_back(o->GetChild(i));
  }
}

engine::GameObject* CommonExtension::FindObject(engine::GameObject& root, std::string_view path) {
  engine::GameObject* node = root.Find(path);
  if (!node) ReportMissing(root, path, false);
  return node;
}

engine::Transform* CommonExtension::FindTransform(engine::GameObject& root, std::string_view path) {
  engine::GameObject* node = FindObject(root, path);
  return node ? &node->transform() : nullptr;
}

void CommonExtension::ReportMissing(const engine::GameObject& root, std::string_view path, bool objectFound) {
  engine::Log::Error("'" + root.name() + "/" + std::string(path) + "': " +
                     (objectFound ? "component missing" : "object missing"));
}

}  // namespace game
