#pragma once
// Stateless helpers for how amounts and count-downs look, and for object lookups.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class CommonExtension {
 public:
  // Amounts with unit suffixes: 1234 → "1.23K", 1500000 → "1.5m", 12.5 (index 1) → "12.5".
  // `index` is the number of decimals below 1000 (0, 1, or 2 for anything else).
  static std::string ToNumString(float num, int index);
  static std::string ToNumString(int value, int index) { return ToNumString(static_cast<float>(value), index); }
  // Count-downs: 75 → "01:15", 3725 → "01:02:05", 90061 → "01:01:01:01".
  static std::string ToTimeStr(int s, bool remainMS = false);
  static std::string ToTimeStr(float s, bool remainMS = false);
  // Nearest integer, halves to the even neighbour.
  static int NumRound(float value);
  // name + "|" + part for each part: badge paths ("Root|DayTask|3").
  static std::string NewNodeName(std::string name, const std::vector<std::string>& parts);
  static std::string NewNodeName(std::string name, const std::vector<int>& parts);

  // The component T on the descendant at `path` (segments separated by "/"); null, with a log
  // line naming the path, when the object or the component is missing.
  template <class T>
  static T* Find(engine::GameObject& root, std::string_view path) {
    engine::GameObject* node = root.Find(path);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) ReportMissing(root, path, node != nullptr);
    return component;
  }
  // The descendant at `path`; null, with the same log line, when it is missing.
  static engine::GameObject* FindObject(engine::GameObject& root, std::string_view path);
  // Its transform; null, with the same log line, when it is missing.
  static engine::Transform* FindTransform(engine::GameObject& root, std::string_view path);
  // Sets the active state only when it differs; nothing for a null object.
  static void SetActiveBetter(engine::GameObject* object, bool state);
  static void SetLocalY(engine::Transform& transform, float y);
  // The object, then its descendants breadth-first.
  static void IterateObject(engine::GameObject& object, const std::function<void(engine::GameObject&)>& handle);

  static const std::vector<std::string>& UnitSuffixes();

 private:
  static void ReportMissing(const engine::GameObject& root, std::string_view path, bool objectFound);
};

}  // namespace game
