#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ui/badges/RedPointNames.h"
#include "game/ui/badges/RedPointTree.h"

namespace game {
namespace {

class RedPointTreeTest : public ::testing::Test {
 protected:
  ~RedPointTreeTest() override { RedPointTree::ResetInst(); }

  // Records every count a path's listener is told, tagged with the path.
  RedPointCallBack Recorder(const std::string& tag) {
    return MakeRedPointCallBack([this, tag](int count) { calls.push_back(tag + "=" + std::to_string(count)); });
  }

  // A fresh tree for every test: the one tree is process-wide.
  static RedPointTree& FreshTree() {
    RedPointTree::ResetInst();
    return RedPointTree::Inst();
  }

  RedPointTree& tree = FreshTree();
  std::vector<std::string> calls;
};

TEST_F(RedPointTreeTest, StartsWithTheNamedPathsUnderOneRootSegment) {
  for (std::string_view path : RedPointNames::NodeList) {
    ASSERT_NE(tree.SearchNode(path, false), nullptr) << path;
    EXPECT_EQ(tree.GetRedPointCnt(path), 0);
  }
  ASSERT_EQ(tree.root().children.size(), 1u);
  const RedPointNode* top = tree.root().FindChild("Root");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->passCnt, 4);
  EXPECT_EQ(top->enCnt, 1);
  EXPECT_EQ(top->children.size(), 3u);
  EXPECT_EQ(&RedPointTree::Inst(), &tree);
}

TEST_F(RedPointTreeTest, ParentsShowTheSumOfTheirChildren) {
  const std::string task0 = "Root|DayTask|0", task1 = "Root|DayTask|1";
  tree.AddCallBack("Root", Recorder("Root"));
  tree.AddCallBack("Root|DayTask", Recorder("DayTask"));
  tree.AddCallBack(task0, Recorder("0"));

  tree.SetRedPointCnt(task0, 1);
  tree.SetRedPointCnt(task1, true);
  EXPECT_EQ(tree.GetRedPointCnt("Root|DayTask"), 2);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 2);
  // Top first, each node's listeners after its own count changed.
  EXPECT_EQ(calls, (std::vector<std::string>{"Root=1", "DayTask=1", "0=1", "Root=2", "DayTask=2"}));

  calls.clear();
  tree.SetRedPointCnt(task0, false);
  EXPECT_EQ(tree.GetRedPointCnt(task0), 0);
  EXPECT_EQ(tree.GetRedPointCnt("Root|DayTask"), 1);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Root=1", "DayTask=1", "0=0"}));

  calls.clear();
  tree.SetRedPointCnt(task1, 1);  // already 1
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(tree.GetRedPointCnt(RedPointNames::Year), 0);  // a sibling branch is untouched
}

TEST_F(RedPointTreeTest, ChangesNeverTakeTheTargetBelowZero) {
  tree.SetRedPointCnt(RedPointNames::Year, 2);
  tree.ChangeRedPointCnt(RedPointNames::Year, -5);
  EXPECT_EQ(tree.GetRedPointCnt(RedPointNames::Year), 0);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 0);  // only the 2 actually taken off

  // A parent changed directly no longer matches its children: the sums are of changes, not
  // recomputed.
  tree.ChangeRedPointCnt("Root", 3);
  tree.SetRedPointCnt(RedPointNames::Skin, 1);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 4);
  tree.SetRedPointCnt(RedPointNames::Skin, 0);
  tree.ChangeRedPointCnt("Root", -10);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 0);
}

TEST_F(RedPointTreeTest, InsertingEnteredAndPassagePaths) {
  engine::LogCapture log;
  EXPECT_EQ(tree.InsterNode(RedPointNames::Skin), nullptr);
  EXPECT_TRUE(log.Contains("你已经插入了该节点Root|Skin"));
  EXPECT_EQ(tree.InsterNode(""), nullptr);
  EXPECT_EQ(tree.SearchNode("", true), nullptr);

  // "Root|A" exists only as a passage of the longer path until it is inserted itself.
  ASSERT_NE(tree.InsterNode("Root|A|B"), nullptr);
  EXPECT_EQ(tree.SearchNode("Root|A", false), nullptr);
  EXPECT_EQ(tree.GetRedPointCnt("Root|A"), 0);
  RedPointNode* a = tree.InsterNode("Root|A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->enCnt, 1);
  EXPECT_EQ(a->passCnt, 2);
  EXPECT_EQ(tree.SearchNode("Root|A", false), a);

  // Empty segments are segments: "Root||x" hangs below a child named "".
  ASSERT_NE(tree.SearchNode("Root||x", true), nullptr);
  EXPECT_NE(tree.root().FindChild("Root")->FindChild(""), nullptr);
  EXPECT_EQ(RedPointTree::SplitPath("a||b|"), (std::vector<std::string_view>{"a", "", "b", ""}));
}

TEST_F(RedPointTreeTest, DeletingRemovesBranchesNoOtherPathUses) {
  tree.InsterNode("Root|A");
  tree.InsterNode("Root|A|B");
  tree.SetRedPointCnt("Root|A|B", 1);

  tree.DeleteNode("Root|A|B");
  RedPointNode* a = tree.SearchNode("Root|A", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FindChild("B"), nullptr);
  EXPECT_EQ(a->passCnt, 1);
  // The count the deleted leaf added to its ancestors is not taken back.
  EXPECT_EQ(tree.GetRedPointCnt("Root|A"), 1);
  EXPECT_EQ(tree.GetRedPointCnt("Root"), 1);

  tree.DeleteNode("Root|A");
  EXPECT_EQ(tree.root().FindChild("Root")->FindChild("A"), nullptr);
  EXPECT_EQ(tree.root().FindChild("Root")->passCnt, 4);
  EXPECT_EQ(tree.root().passCnt, 4);

  tree.DeleteNode("Root|Nothing");  // not inserted: nothing changes
  EXPECT_EQ(tree.root().passCnt, 4);
}

TEST_F(RedPointTreeTest, ListenersCanBeRemovedAndMayUnsubscribeWhileCalled) {
  RedPointCallBack skin = Recorder("skin");
  tree.AddCallBack(RedPointNames::Skin, skin);
  tree.AddCallBack(RedPointNames::Skin, nullptr);  // skipped when called
  tree.AddCallBack(RedPointNames::Skin, MakeRedPointCallBack({}));
  RedPointCallBack once;
  once = MakeRedPointCallBack([&](int count) {
    calls.push_back("once=" + std::to_string(count));
    tree.RemoveCallBack(RedPointNames::Skin, once);
  });
  tree.AddCallBack(RedPointNames::Skin, once);

  tree.SetRedPointCnt(RedPointNames::Skin, 1);
  tree.SetRedPointCnt(RedPointNames::Skin, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"skin=1", "once=1", "skin=2"}));

  calls.clear();
  tree.RemoveCallBack(RedPointNames::Skin, skin);
  tree.RemoveCallBack("", skin);
  tree.RemoveCallBack("Root|Missing", skin);
  tree.SetRedPointCnt(RedPointNames::Skin, 0);
  EXPECT_TRUE(calls.empty());

  // Subscribing to a path that was never inserted inserts it.
  tree.AddCallBack("Root|Late", Recorder("late"));
  EXPECT_NE(tree.SearchNode("Root|Late", false), nullptr);
  tree.SetRedPointCnt("Root|Late", 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"late=5"}));
}

TEST_F(RedPointTreeTest, AListenerDeletingItsPathEndsTheWalkSafely) {
  tree.InsterNode("Root|A|B");
  tree.AddCallBack("Root|A", MakeRedPointCallBack([&](int) { tree.DeleteNode("Root|A|B"); }));
  tree.SetRedPointCnt("Root|A|B", 1);
  EXPECT_EQ(tree.GetRedPointCnt("Root|A"), 1);
  EXPECT_EQ(tree.SearchNode("Root|A|B", false), nullptr);
}

}  // namespace
}  // namespace game
