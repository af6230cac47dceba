/*
 * Checks how RedPoint badges follow the counts held in the process-wide RedPointTree. Each test
 * builds badges on paths, changes counts through the tree alone, and then reads back the dot, the
 * count text or the badge object. Binding is checked from the tree's side as well, by looking at
 * the updateCb list of a node. The tree has to be reset between tests, or counts and listeners
 * would carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/badges/RedPoint.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/util/CommonExtension.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// Badges as the layouts build them: the badge object, its dot as the first child and the count
// text "Num" under the dot. Each test starts with a fresh tree.
class RedPointTest : public testing_support::EngineFixture {
 protected:
  RedPointTest() { RedPointTree::ResetInst(); }
  // This body runs before the base fixture's destructor, so the tree is replaced while the engine
  // is still up.
  ~RedPointTest() override { RedPointTree::ResetInst(); }

  // The object stays inactive until the fields are filled in, because the badge acts on its path
  // and flags when it is activated. Activating it first would let it start with an empty path and
  // hide itself.
  RedPoint* MakeBadge(const std::string& path, bool showNum = false, bool alwaysShow = false) {
    engine::GameObject* object = engine::GameObject::Create("RedPoint");
    object->SetActive(false);
    engine::GameObject* dot = engine::GameObject::Create("Icon", object);
    engine::GameObject::Create("Num", dot)->AddComponent<engine::Text>();
    auto* badge = object->AddComponent<RedPoint>();
    badge->InputNodeName = path;
    badge->ShowNum = showNum;
    badge->IsAlwaysShow = alwaysShow;
    object->SetActive(true);
    return badge;
  }
  static bool DotShown(const RedPoint& b) { return b.gameObject().GetChild(0)->activeSelf(); }
  static engine::GameObject* NumOf(const RedPoint& b) { return b.gameObject().GetChild(0)->Find("Num"); }
  // Gives a path one level below "Root|DayTask", so counts set on it also add up in that parent.
  static std::string Task(int index) { return CommonExtension::NewNodeName("Root|DayTask", std::vector<int>{index}); }

  RedPointTree& tree() { return RedPointTree::Inst(); }
};

TEST_F(RedPointTest, ABadgeShowsWhileItsPathCountsAndAParentShowsItsChildren) {
  RedPoint* feature = MakeBadge("Root|DayTask", true);
  RedPoint* first = MakeBadge(Task(0));
  EXPECT_FALSE(feature->State());
  EXPECT_FALSE(DotShown(*feature));
  EXPECT_FALSE(NumOf(*first)->activeSelf()) << "the number only with ShowNum";

  std::vector<bool> changes;
  feature->AddStateChangeEvt([&](bool s) { changes.push_back(s); });
  EXPECT_EQ(changes, std::vector<bool>{false}) << "told the current state at once";

  // The parent goes 0, 1, 2, 1, 0 over the four calls below. Its listener hears true even when the
  // count only moves between 1 and 2, which explains the three trues in a row.
  tree().SetRedPointCnt(Task(0), 1);
  tree().SetRedPointCnt(Task(1), 1);
  EXPECT_TRUE(first->State());
  EXPECT_TRUE(DotShown(*first));
  EXPECT_TRUE(DotShown(*feature));
  EXPECT_EQ(NumOf(*feature)->GetComponent<engine::Text>()->text(), "2");
  tree().SetRedPointCnt(Task(0), false);
  EXPECT_FALSE(DotShown(*first));
  EXPECT_EQ(NumOf(*feature)->GetComponent<engine::Text>()->text(), "1");
  tree().SetRedPointCnt(Task(1), 0);
  EXPECT_FALSE(DotShown(*feature));
  EXPECT_EQ(changes, (std::vector<bool>{false, true, true, true, false})) << "after every change";
}

TEST_F(RedPointTest, CountsFromAHundredReadNinetyNinePlus) {
  RedPoint* badge = MakeBadge("Root|Year", true);
  // 99 and 100 sit on either side of the limit.
  const std::pair<int, const char*> cases[] = {{1, "1"}, {99, "99"}, {100, "99+"}, {250, "99+"}};
  for (const auto& [count, shown] : cases) {
    tree().SetRedPointCnt("Root|Year", count);
    EXPECT_EQ(badge->Value->text(), shown) << count;
  }
}

TEST_F(RedPointTest, ABadgeBindingLateReadsTheCountAndMovesWithItsPath) {
  tree().SetRedPointCnt("Root|Skin", 3);
  RedPoint* badge = MakeBadge("Root|Skin");
  EXPECT_TRUE(DotShown(*badge));

  badge->RefreshRedPoint("Root|Year");
  EXPECT_EQ(badge->PointNodeName, "Root|Year");
  EXPECT_FALSE(DotShown(*badge));
  // Two real changes, 3 to 0 and 0 to 5: a listener left on the old path would light the dot
  // again.
  tree().SetRedPointCnt("Root|Skin", 0);
  tree().SetRedPointCnt("Root|Skin", 5);
  EXPECT_FALSE(DotShown(*badge)) << "no longer bound to the old path";
  // With false the lookup does not insert a missing path.
  EXPECT_TRUE(tree().SearchNode("Root|Skin", false)->updateCb.empty());

  // A path nobody inserted yet is inserted by binding to it.
  badge->InitRedPoint("Root|Shop");
  ASSERT_NE(tree().SearchNode("Root|Shop", false), nullptr);
  tree().SetRedPointCnt("Root|Shop", 1);
  EXPECT_TRUE(DotShown(*badge));

  // Gone, it leaves the tree and nobody calls into it.
  engine::GameObject::DestroyImmediate(&badge->gameObject());
  // The badge pointer dangles from here on, so only the tree is asked.
  EXPECT_TRUE(tree().SearchNode("Root|Shop", false)->updateCb.empty());
  tree().SetRedPointCnt("Root|Shop", 2);
}

TEST_F(RedPointTest, AnUnboundBadgeHidesAndADecorationNeverBinds) {
  RedPoint* unbound = MakeBadge("");
  EXPECT_FALSE(unbound->gameObject().activeSelf());

  RedPoint* decoration = MakeBadge("Root|Year", false, true);
  // Up and back to 0, which would switch off the dot of a bound badge.
  tree().SetRedPointCnt("Root|Year", 1);
  tree().SetRedPointCnt("Root|Year", 0);
  EXPECT_TRUE(decoration->gameObject().activeSelf());
  EXPECT_TRUE(DotShown(*decoration));
  EXPECT_TRUE(decoration->PointNodeName.empty());
  EXPECT_TRUE(tree().SearchNode("Root|Year", false)->updateCb.empty());
}

}  // namespace
}  // namespace game
