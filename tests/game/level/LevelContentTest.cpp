// The authored level content: the scene, the prefabs and the maps load without a content error
// and carry what the level code looks up.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PinJoint2D.h"
#include "game/level/BaseMap.h"
#include "game/model/SkinModel.h"
#include "tests/game/level/LevelFixture.h"

namespace game::level_testing {
namespace {

class LevelContent : public LevelFixture {};

// Walks the chain in BoneList order, which is also the physical order. The first bone hangs from
// nothing in the piece, so eight bones give seven hinges.
TEST_F(LevelContent, TheMeatIsAChainOfEightBonesWithLimitedHinges) {
  run().LoadLevel();
  Meat* piece = run().meat();
  ASSERT_EQ(piece->BoneList.size(), 8u);
  std::vector<engine::HingeJoint2D*> hinges;
  piece->gameObject().GetComponentsInChildren(hinges, true);
  ASSERT_EQ(hinges.size(), 7u);
  for (size_t i = 0; i < piece->BoneList.size(); ++i) {
    SCOPED_TRACE(i);
    engine::Rigidbody2D& bone = *piece->BoneList[i];
    EXPECT_FLOAT_EQ(bone.mass(), 4);
    EXPECT_EQ(bone.gameObject().layer(), Meat::kMeatLayer);
    auto* capsule = bone.gameObject().GetComponent<engine::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->size(), (engine::Vec2{1.9f, 1.9f}));
    if (i == 0) continue;
    engine::HingeJoint2D* hinge = bone.gameObject().GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    // Each hinge joins a bone to the one just before it in the list, so the list may not be
    // reordered without rewiring the prefab.
    EXPECT_EQ(hinge->connectedBody(), piece->BoneList[i - 1].Get());
    EXPECT_TRUE(hinge->useLimits());
    // Only the last hinge is stiff: with eight bones, i = 7 gives 10 degrees either way, while i =
    // 1 to 6 give 80.
    const float limit = i + 1 == piece->BoneList.size() ? 10 : 80;
    EXPECT_FLOAT_EQ(hinge->limits().min, -limit);
    EXPECT_FLOAT_EQ(hinge->limits().max, limit);
  }
}

// Every map id that has a file, in order.
std::vector<int> MapIds() {
  std::vector<int> ids;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PANFLIP_CONTENT_DIR) / "Map")) {
    const std::string stem = entry.path().stem().string();
    // Only stems made wholly of digits reach stoi, which would throw on a name that starts with a
    // letter.
    if (entry.path().extension() == ".json" && !stem.empty() &&
        stem.find_first_not_of("0123456789") == std::string::npos)
      ids.push_back(std::stoi(stem));
  }
  // The directory iterator promises no order, so sorting keeps the sequence of maps the same on
  // every machine.
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_F(LevelContent, TheSceneAndEveryMapLoadWithoutContentErrorsAndFrameThePlay) {
  const std::vector<int> ids = MapIds();
  ASSERT_GE(ids.size(), 5u);
  for (int map : ids) {
    SCOPED_TRACE(map);
    // The old run is destroyed before the next is built. Assigning the new one directly would
    // leave two alive for a moment, although the level is reached through statics such as
    // CameraControl::Inst.
    run_.reset();
    run_ = std::make_unique<LevelRun>();
    // The override picks the map during loading, so it has to be set before LoadLevel.
    DataContral::TestLv = map;
    run().LoadLevel();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(run().engine().resources().errors().empty())
        << run().engine().resources().errors().list().front().ToString();
    BaseMap* m = run().control().Map.Get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "Map_" + std::to_string(map));
    EXPECT_GT(m->CamSize, 0);
    // The delivery point and the pan are in the picture; the top of the tentacle is not.
    CameraControl& cams = *CameraControl::Inst;
    run().Step();
    EXPECT_TRUE(cams.Check_WoldPointIsVisableInMainCamera_ByBonds({-17, 21 - 10, 0}, {}));
    EXPECT_TRUE(cams.Check_WoldPointIsVisableInMainCamera_ByBonds(run().pot().transform().position(), {}));
    // The orthographic size is half the height of the view, so the centre plus the size is its top
    // edge.
    EXPECT_LE(m->CamPos.y + m->CamSize, 51) << "the tentacle's upper end would show";
    // Half the width is the size times the portrait aspect. A camera at x = -10 with size 30 has
    // its left edge at -10 - 13.85 = -23.85, inside the limit of -28.
    const float left = m->CamPos.x - m->CamSize * 1080.0f / 2340.0f;
    EXPECT_GE(left, -28) << "the tentacle's rest position would show";
  }
}

TEST_F(LevelContent, TheHandHasAModelPerHandSkinAndHoldsThePieceAtItsCentre) {
  run().LoadLevel();
  BaseHand& hand = run().hand();
  // Selecting a skin activates one child of this list, so a skin added without a model, or a model
  // without a skin, breaks the match.
  EXPECT_EQ(hand.ModelList->childCount(), DataContral::Skin()->SkinCount(BaseSkinType::Hand));
  ASSERT_TRUE(hand.CenterJoint);
  run().Step(3);
  EXPECT_EQ(hand.CenterJoint->connectedBody(), run().meat()->FristBone());
  const engine::Vec2 gap = run().meat()->FristBone()->position() - hand.CenterPos().xy();
  EXPECT_LT(gap.Length(), 0.1f);
}

}  // namespace
}  // namespace game::level_testing
