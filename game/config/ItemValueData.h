#pragma once
// Per-level values and upgrade costs of the items 101-103 and 201-203 (carried in the file; no
// feature reads them yet).

namespace game {

struct ItemValueData {
  int LV = 0;
  float Value_101 = 0.0f;
  float Consume_101 = 0.0f;
  float Value_102 = 0.0f;
  float Consume_102 = 0.0f;
  float Value_103 = 0.0f;
  float Consume_103 = 0.0f;
  float Value_201 = 0.0f;
  float Consume_201 = 0.0f;
  float Value_202 = 0.0f;
  float Consume_202 = 0.0f;
  float Value_203 = 0.0f;
  float Consume_203 = 0.0f;

  bool operator==(const ItemValueData&) const = default;
};

}  // namespace game
