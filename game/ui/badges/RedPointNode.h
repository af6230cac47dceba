#pragma once
// One node of the badge tree: a segment of a "|"-separated badge path with its counters and the
// widgets listening to its count.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A listener of a node's badge count, called with the new count after every change. Listeners
// are held by shared pointer so that the same one can be found again for removal; a null pointer
// or an empty function in the list is skipped.
using RedPointCallBack = std::shared_ptr<const std::function<void(int)>>;

inline RedPointCallBack MakeRedPointCallBack(std::function<void(int)> fn) {
  return std::make_shared<const std::function<void(int)>>(std::move(fn));
}

class RedPointNode {
 public:
  // A node with its counters at 0, no children and no listeners.
  static std::unique_ptr<RedPointNode> New(std::string name);

  explicit RedPointNode(std::string nodeName) : name(std::move(nodeName)) {}
  RedPointNode(const RedPointNode&) = delete;
  RedPointNode& operator=(const RedPointNode&) = delete;

  // Null when there is no child of that name.
  RedPointNode* FindChild(std::string_view segment) const;

  std::string name;
  // Inserted paths that pass through or end at this node.
  int passCnt = 0;
  // Insertions of exactly this path; 0 = the node is only a passage to longer paths.
  int enCnt = 0;
  // The badge count: for an inner node, the sum of the changes applied to paths below it.
  int redpoinCnt = 0;
  std::map<std::string, std::unique_ptr<RedPointNode>, std::less<>> children;
  std::vector<RedPointCallBack> updateCb;
};

}  // namespace game
