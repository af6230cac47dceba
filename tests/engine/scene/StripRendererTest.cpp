/*
 * Checks a strip, a textured or plain band drawn along a chain of bones, both by its computed
 * lines and by pixels of the rendered frame. The chain is built either by MakeChain or from a JSON
 * node, and the tests then move, reorder or destroy bones. Rebuild() or drawing a frame brings the
 * centre line and edges up to date with the bones, so a test does one of these before reading
 * them.
 */
#include <gtest/gtest.h>

#include "engine/scene/StripRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/engine/scene/SceneRenderFixture.h"

namespace engine {
namespace {

using scene_testing::kBlue;
using scene_testing::kGreen;
using scene_testing::kGrey;
using scene_testing::kRed;
using scene_testing::PixelNear;

class StripRendererTest : public scene_testing::SceneRenderTest {
 protected:
  // A chain root with bones "Bone0".. at `points`, and a strip on the root following them.
  StripRenderer* MakeChain(const std::vector<Vec2>& points, StripRendererDef def) {
    GameObject* root = GameObject::Create("Meat");
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* bone = GameObject::Create("Bone" + std::to_string(i), root);
      bone->transform().SetLocalPosition({points[i].x, points[i].y, 0});
      // The bones are children of the strip's own object, so the plain name is enough as a path.
      // Bone i is also child i of the root, which MoveBone and the GetChild calls in the tests
      // rely on.
      def.bones.push_back("Bone" + std::to_string(i));
    }
    return root->AddComponent<StripRenderer>(std::move(def));
  }
  // Sets a world position, while MakeChain sets local ones. The two agree here because the root is
  // left where it was created.
  void MoveBone(StripRenderer* strip, int index, Vec2 to) {
    strip->gameObject().GetChild(index)->transform().SetPosition({to.x, to.y, 0});
  }
};

TEST_F(StripRendererTest, TheStripRunsThroughEveryBoneAndFollowsThemWhenTheyMove) {
  MakeCamera("Main Camera", {0, 0}, 5);
  StripRenderer* strip = MakeChain({{-2, 0}, {0, 0}, {2, 0}}, {.color = Color::FromHex(0x00ff00), .width = 1});

  ASSERT_TRUE(strip->Rebuild());
  // A straight chain needs one piece between two bones.
  ASSERT_EQ(strip->centerLine().size(), 3u);
  EXPECT_EQ(strip->centerLine()[0], (Vec2{-2, 0}));
  EXPECT_EQ(strip->centerLine()[1], (Vec2{0, 0}));
  EXPECT_EQ(strip->centerLine()[2], (Vec2{2, 0}));
  EXPECT_NEAR(strip->length(), 4, 1e-4f);
  // Left of the direction of travel is up here.
  EXPECT_NEAR(strip->leftEdge()[1].y, 0.5f, 1e-5f);
  EXPECT_NEAR(strip->rightEdge()[1].y, -0.5f, 1e-5f);

  Image frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-1.5f), Py(0), kGreen));
  // A width of 1 puts the upper edge at y = 0.5, row 54. Row 55, for 0.4, is still inside the
  // band, and row 51, for 0.7, is background.
  EXPECT_TRUE(PixelNear(frame, Px(1.5f), Py(0.4f), kGreen));
  EXPECT_TRUE(PixelNear(frame, Px(0), Py(0.7f), kGrey, 2));

  // The middle bone drops and the right one rises: the strip bends with them, smoothly.
  MoveBone(strip, 1, {0, -2});
  MoveBone(strip, 2, {2, 2});
  // Rebuild is not called after the moves: drawing the frame is enough to update the strip,
  // including the centre line read below.
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(0), Py(-2), kGreen));
  EXPECT_TRUE(PixelNear(frame, Px(2), Py(2), kGreen));
  EXPECT_TRUE(PixelNear(frame, Px(-1.5f), Py(1.5f), kGrey, 2));
  const auto line = strip->centerLine();
  // A bent chain gets extra points between the bones, unlike the straight one above, which had
  // just its three.
  EXPECT_GT(line.size(), 3u);
  EXPECT_EQ(line[0], (Vec2{-2, 0}));
  EXPECT_EQ(line.back(), (Vec2{2, 2}));
  for (size_t i = 1; i + 1 < line.size(); ++i) {
    // No kinks: consecutive pieces turn by far less than the 108° between the bone segments.
    const Vec2 a = (line[i] - line[i - 1]).Normalized(), b = (line[i + 1] - line[i]).Normalized();
    // A dot product of unit vectors above 0.5 means a turn of less than 60°. The bone segments
    // themselves, (2, -2) and (2, 4), give about -0.32, which is the 108°.
    EXPECT_GT(a.Dot(b), 0.5f) << "at sample " << i;
  }

  // The bounds move with the bones and cover the band.
  const std::optional<Bounds> box = strip->bounds();
  ASSERT_TRUE(box.has_value());
  // The lowest and highest bones lie at y = -2 and y = 2, and half the width of 1 is added to
  // each. The box may be larger but not smaller.
  EXPECT_LE(box->min().y, -2.5f);
  EXPECT_GE(box->max().y, 2.5f);
}

TEST_F(StripRendererTest, TheTextureStretchesAlongTheChainFromTheFirstBone) {
  MakeCamera("Main Camera", {0, 0}, 5);
  // halves: red on the left of the texture, blue on the right.
  StripRenderer* strip =
      MakeChain({{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}, {.sprite = "Sprite/halves", .width = 0.8f, .endExtension = 0.5f});
  Image frame = Frame();
  // The end bones are at x = -2 and x = 2, so ±2.3 falls in the extensions beyond them, which
  // carry the texture too.
  EXPECT_TRUE(PixelNear(frame, Px(-2.3f), Py(0), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(-1), Py(0), kRed));
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(0), kBlue));
  EXPECT_TRUE(PixelNear(frame, Px(2.3f), Py(0), kBlue));
  // Four units between the end bones plus 0.5 at each end.
  EXPECT_NEAR(strip->length(), 5, 1e-4f);

  // The same bodies listed from the other end put the texture's start there.
  strip->SetBones({strip->gameObject().GetChild(4), strip->gameObject().GetChild(3), strip->gameObject().GetChild(2),
                   strip->gameObject().GetChild(1), strip->gameObject().GetChild(0)});
  frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-1), Py(0), kBlue));
  EXPECT_TRUE(PixelNear(frame, Px(1), Py(0), kRed));
}

TEST_F(StripRendererTest, DestroyedBonesDropOutAndTooFewDrawNothing) {
  MakeCamera("Main Camera", {0, 0}, 5);
  StripRenderer* strip = MakeChain({{-2, 0}, {0, 0}, {2, 0}}, {.color = Color::FromHex(0xff0000)});
  GameObject::DestroyImmediate(strip->gameObject().GetChild(2));
  // The destroyed bone is gone from the list at once, before any rebuild or frame.
  EXPECT_EQ(strip->bones().size(), 2u);
  Image frame = Frame();
  EXPECT_TRUE(PixelNear(frame, Px(-1), Py(0), kRed));
  // The strip now ends near the bone at x = 0, so 1.5 shows the background.
  EXPECT_TRUE(PixelNear(frame, Px(1.5f), Py(0), kGrey, 2));

  // Child 1 is the middle bone, so just one is left. A single point has no direction to run in:
  // there are no bounds, Rebuild returns false and nothing is drawn.
  GameObject::DestroyImmediate(strip->gameObject().GetChild(1));
  EXPECT_FALSE(strip->bounds().has_value());
  EXPECT_FALSE(strip->Rebuild());
  // The image is not needed, but lastFrame() has to describe a frame drawn after the bone was
  // destroyed.
  Frame();
  EXPECT_EQ(system().lastFrame().drawn, 0);
}

TEST_F(StripRendererTest, ContentNamesBonesByPathFromTheStrip) {
  // The strip sits on "Light", a sibling of the bones, so its paths climb to the parent first.
  // "../Nope" matches no object, and "Bad" carries a width and a subdivision count that are to be
  // refused.
  const nlohmann::json node = nlohmann::json::parse(R"({
    "name": "Meat",
    "children": [
      { "name": "Bone0", "position": [-1, 0] }, { "name": "Bone1", "position": [0, 0] }, { "name": "Bone2", "position": [1, 0] },
      { "name": "Light", "components": [ { "type": "StripRenderer", "sprite": "Sprite/halves", "width": 1.2,
          "endExtension": 0.3, "subdivisions": 2, "order": 1, "color": "#ffffff80",
          "bones": ["../Bone0", "../Bone1", "../Bone2", "../Nope"] } ] },
      { "name": "Bad", "components": [ { "type": "StripRenderer", "width": 0, "subdivisions": 99 } ] }
    ]
  })");
  Resources& resources = engine_->resources();
  GameObject* meat = resources.InstantiateNode(node, "meat.json", "", nullptr);
  ASSERT_NE(meat, nullptr);
  const auto* light = meat->Find("Light")->GetComponent<StripRenderer>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->width(), 1.2f);
  EXPECT_EQ(light->def().endExtension, 0.3f);
  EXPECT_EQ(light->def().subdivisions, 2);
  EXPECT_EQ(light->sortingOrder(), 1);
  // The last two hex digits of the colour are alpha: 0x80 is 128, about 0.502 of 255.
  EXPECT_NEAR(light->color().a, 128 / 255.0f, 1e-3f);
  const std::vector<GameObject*> bones = light->bones();
  // The bones keep the order of the JSON list, and the unmatched path leaves no null entry behind.
  EXPECT_EQ(bones, (std::vector<GameObject*>{meat->Find("Bone0"), meat->Find("Bone1"), meat->Find("Bone2")}));

  const auto* bad = meat->Find("Bad")->GetComponent<StripRenderer>();
  // A refused value leaves the field at its default. Comparing with a fresh StripRendererDef keeps
  // the check valid if the defaults change.
  EXPECT_EQ(bad->width(), StripRendererDef{}.width);
  EXPECT_EQ(bad->def().subdivisions, StripRendererDef{}.subdivisions);
  EXPECT_EQ(resources.errors().list().size(), 2u);
}

}  // namespace
}  // namespace engine
