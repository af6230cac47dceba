#pragma once
// The tree of badge counters behind every notification badge. A badge has a path of names
// separated by "|" ("Root|DayTask|3"); models set the count of a leaf path and the change is
// added to every node from the top of the path down to the leaf, so a parent shows the sum of the
// badges below it. Widgets subscribe to a path and are told its new count after each change.
//
// The tree lives in memory only and is rebuilt from the models' badge refreshes after every
// start. Main thread only; listeners run synchronously inside the change.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/badges/RedPointNode.h"

namespace game {

class RedPointTree {
 public:
  // The game's one tree (in the game context), created and filled with RedPointNames::NodeList
  // on first access.
  static RedPointTree& Inst();
  // Drops the tree; the next Inst() builds a fresh one (tests, and a restart of the boot scene).
  static void ResetInst();

  // A tree whose root is named "Root" with the paths of RedPointNames::NodeList inserted.
  RedPointTree();
  RedPointTree(const RedPointTree&) = delete;
  RedPointTree& operator=(const RedPointTree&) = delete;

  // Inserts a path and returns its node. Null for an empty name, and for a path that is already
  // an entered node (logged).
  RedPointNode* InsterNode(std::string_view name);
  // The entered node at the path; a node that is only a passage does not count. With isCreat a
  // missing path is inserted.
  RedPointNode* SearchNode(std::string_view name, bool isCreat);
  // Takes back one insertion of the path. A node that no other inserted path passes through is
  // removed with everything below it. Counts already added to ancestors stay.
  void DeleteNode(std::string_view name);

  // Sets the path's count to `delta` (the target value, not a difference); nothing happens when
  // it already has that count.
  void SetRedPointCnt(std::string_view name, int delta);
  void SetRedPointCnt(std::string_view name, bool state) { SetRedPointCnt(name, state ? 1 : 0); }
  // Adds `delta` to every node along the path, top first, and tells each node's listeners. A
  // negative delta never takes the target below 0. `targetNode` is the path's node when the
  // caller already has it (null = look it up, inserting the path if needed).
  void ChangeRedPointCnt(std::string_view name, int delta, RedPointNode* targetNode = nullptr);

  // Subscribes to the path's count, inserting the path when it has no entered node.
  void AddCallBack(std::string_view name, RedPointCallBack cb);
  // Removes every copy of the listener from the path's entered node; nothing when either is
  // missing.
  void RemoveCallBack(std::string_view name, const RedPointCallBack& cb);

  // The entered node's count; 0 when the path has none.
  int GetRedPointCnt(std::string_view name);

  // The node above the first segment of every path.
  RedPointNode& root() { return *root_; }

  // "a|b||c" → {"a", "b", "", "c"}: an empty segment is a segment like any other.
  static std::vector<std::string_view> SplitPath(std::string_view name);

 private:
  // The node at the end of the segments, whether entered or a passage; null when one is missing.
  RedPointNode* Walk(const std::vector<std::string_view>& segments) const;

  std::unique_ptr<RedPointNode> root_;
  static std::unique_ptr<RedPointTree>& inst();
};

}  // namespace game
