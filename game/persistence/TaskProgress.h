#pragma once
// Progress of one main task. Stored inside TaskInfo as a plain value: a list of these is replaced
// whole on load, and a member missing from the stored form reads as 0, false or empty.

#include <string>
#include <string_view>

namespace game {

struct TaskProgress {
  int id = 0;
  std::string progress;
  std::string targetValue;
  bool isFinish = false;
  bool gotReward = false;
  bool gotADReward = false;

  template <class V>
  void Fields(V& v) {
    v.Field("id", id);
    v.Field("progress", progress);
    v.Field("targetValue", targetValue);
    v.Field("isFinish", isFinish);
    v.Field("gotReward", gotReward);
    v.Field("gotADReward", gotADReward);
  }
};

}  // namespace game
