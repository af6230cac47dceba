/*
 * Plays pointer input into a small UI and checks which object receives it. Down, Up and MoveTo
 * supply the input and Step runs the frame that handles it, so expectations come after a Step or a
 * Tap. At takes the same coordinates the elements are placed with, which makes a tap At({0, 300})
 * land on the element placed there. Click counters and a shared event log show who was reached,
 * while selection states and tints show how a button reacted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

// Writes every event it receives into a shared log, prefixed with its object's name.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // The recorder keeps a pointer and the test owns the log, so the test can clear it between steps
  // and look at the events of one step alone.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 private:
  void Add(const char* what) { log_->push_back(gameObject().name() + " " + what); }
  std::vector<std::string>* log_;
};

class EventSystemTest : public testing_support::UIFixture {};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClick) {
  // Two panels over the same spot, plus a lower one elsewhere; sorting decides, not creation.
  GameObject* high = MakeCanvas("High", 10);
  GameObject* low = MakeCanvas("Low", 3);
  int highClicks = 0, lowClicks = 0, laterClicks = 0;
  MakeButton("HighButton", high, {0, 0}, {200, 100}, &highClicks);
  MakeButton("LowButton", low, {0, 0}, {200, 100}, &lowClicks);
  // Inside one canvas the later sibling is drawn over the earlier one.
  MakeButton("Later", low, {0, 300}, {200, 100}, &laterClicks);
  // The cover has no click handler, yet it still stops the press: the topmost graphic decides the
  // target, and the button beneath is its sibling, not its parent, so nothing bubbles to it.
  MakeImage("Cover", low, {0, 300}, {200, 100});

  Tap(At({0, 0}));
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);

  // Nested canvases that override sorting form layers of their own.
  GameObject* popup = MakeRect("Popup", low, {0, 0}, {400, 400});
  // The popup is a child of Low, whose order is 3. Without overrideSorting its own order of 20
  // could not lift it above High at 10.
  popup->AddComponent<Canvas>(CanvasDef{.sortingOrder = 20, .overrideSorting = true});
  // A nested canvas needs a raycaster of its own to be hit, as a canvas without one lets pointers
  // through.
  popup->AddComponent<GraphicRaycaster>();
  int popupClicks = 0;
  MakeButton("PopupButton", popup, {0, 0}, {100, 100}, &popupClicks);
  Tap(At({0, 0}));
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(highClicks, 1);

  Tap(At({0, 300}));
  EXPECT_EQ(laterClicks, 0) << "the image drawn over the button takes the press";

  std::vector<RaycastResult> hits;
  // RaycastAll lists what lies under the point from the top down, here by orders 20, 10 and 3. The
  // popup's own rectangle covers the point too but has no graphic, so it is not among the three
  // hits.
  events_->RaycastAll(At({0, 0}), hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "PopupButton");
  EXPECT_EQ(hits[1].gameObject->name(), "HighButton");
  EXPECT_EQ(hits[2].gameObject->name(), "LowButton");
  EXPECT_EQ(hits[0].sortingOrder, 20);
}

TEST_F(EventSystemTest, GroupsMasksAndMissingRaycastersLetPointersThrough) {
  GameObject* bottom = MakeCanvas("Bottom", 0);
  int clicks = 0;
  MakeButton("Target", bottom, {0, 0}, {300, 300}, &clicks);

  GameObject* overlay = MakeCanvas("Overlay", 5);
  // The veil covers the whole 1080 × 2340 area and its canvas sorts at 5, above the target's 0.
  MakeImage("Veil", overlay, {0, 0}, {1080, 2340});
  auto* group = overlay->AddComponent<CanvasGroup>();
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0) << "a full-screen image blocks";

  group->SetBlocksRaycasts(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1) << "a group that blocks nothing lets the press through";

  // Blocking is switched back on first, so the disabled raycaster alone can explain the next click
  // getting through.
  group->SetBlocksRaycasts(true);
  overlay->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 2) << "a canvas without a raycaster is never hit";

  // A mask clips hits like it clips drawing: the part of the image outside it is not there.
  GameObject* window = MakeRect("Window", bottom, {0, -600}, {200, 200});
  window->AddComponent<RectMask2D>();
  int clipped = 0;
  // The button spans x from −400 to 400, but its window shows −100 to 100. The tap at 300 is
  // inside the button and outside the mask; the one at 50 is inside both. The overlay's raycaster
  // is still off, so the veil does not interfere.
  MakeButton("Wide", window, {0, 0}, {800, 100}, &clipped);
  Tap(At({300, -600}));
  EXPECT_EQ(clipped, 0);
  Tap(At({50, -600}));
  EXPECT_EQ(clipped, 1);
}

TEST_F(EventSystemTest, AClickIsADownAndAnUpOnTheSameHandler) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  int a = 0, b = 0;
  MakeButton("A", canvas, {-300, 0}, {200, 200}, &a);
  MakeButton("B", canvas, {300, 0}, {200, 200}, &b);
  // This button shares its counter with B, so b staying at 0 below covers both of them.
  Button* disabled = MakeButton("Off", canvas, {0, 500}, {200, 200}, &b);
  disabled->SetInteractable(false);

  Down(At({-300, 0}));
  Up(At({-300, 0}));
  Step();
  EXPECT_EQ(a, 1) << "press and release in one frame still click";

  Down(At({-300, 0}));
  Step();
  // The press belongs to A while the release lands on B. The two handlers differ, so neither
  // counts a click.
  MoveTo(At({300, 0}));
  Step();
  Up(At({300, 0}));
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0) << "released over another button: no click anywhere";

  Tap(At({0, 500}));
  EXPECT_EQ(b, 0) << "a non-interactable button takes the press but never clicks";
  EXPECT_EQ(disabled->currentSelectionState(), SelectionState::Disabled);

  // A group above can make it non-interactable too, and lets it work again.
  disabled->SetInteractable(true);
  // The group sits on the canvas, above the button. The button's own flag is true again by now, so
  // the group alone holds back the click.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(At({0, 500}));
  EXPECT_EQ(b, 0);
  group->SetInteractable(true);
  Tap(At({0, 500}));
  EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndEnterExitFollowThePointer) {
  std::vector<std::string> log;
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* card = MakeImage("Card", canvas, {0, 0}, {400, 400});
  card->AddComponent<Recorder>(&log);
  // Events that hit the icon go up to the card, the nearest ancestor with a handler, and are
  // logged under the card's name.
  GameObject* icon = MakeImage("Icon", card, {0, 0}, {100, 100});  // no handler of its own
  (void)icon;

  MoveTo(At({0, 0}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Card enter"}));
  log.clear();
  // The pointer is already inside the card, so the tap adds no second enter.
  Tap(At({0, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"Card down", "Card up", "Card click"}));
  log.clear();
  MoveTo(At({0, 150}));  // off the icon, still on the card: nothing changes for the card
  Step();
  EXPECT_TRUE(log.empty());
  MoveTo(At({0, 900}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Card exit"}));

  // Something appearing under a resting pointer is entered without a move.
  log.clear();
  // The pointer still rests at {0, 900} from the last move. Moving the card there makes the next
  // Step find it under the pointer.
  card->transform().rect().anchoredPosition = {0, 900};
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Card enter"}));
}

TEST_F(EventSystemTest, PointerOverUiAndTheSelectedObject) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Button* button = MakeButton("Start", canvas, {0, 0}, {300, 120});
  MakeImage("Decor", canvas, {0, -500}, {300, 120})->GetComponent<UIImage>()->SetRaycastTarget(false);

  EXPECT_FALSE(events_->IsPointerOverGameObject());
  MoveTo(At({0, -500}));
  Step();
  EXPECT_FALSE(events_->IsPointerOverGameObject()) << "not a raycast target";
  MoveTo(At({0, 0}));
  Step();
  EXPECT_TRUE(events_->IsPointerOverGameObject()) << "the hovering mouse counts";
  EXPECT_TRUE(events_->IsPointerOverGameObject(0));
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  // The mouse is taken off the button first, so that the checks below can be answered by the touch
  // alone.
  MoveTo(At({0, 900}));
  Step();

  // A touch counts from the frame it lands, which is when the game asks.
  Down(At({0, 0}), 1);
  Step();
  EXPECT_TRUE(events_->IsPointerOverGameObject(1));
  EXPECT_TRUE(Input::Current().GetPrimaryPressDown());
  EXPECT_EQ(events_->currentSelectedGameObject(), &button->gameObject());
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  Up(At({0, 0}), 1);
  Step();
  EXPECT_FALSE(events_->IsPointerOverGameObject(1)) << "a lifted touch is gone";
  // A lifted touch leaves no hover behind, so the button falls back to Selected and not to
  // Highlighted.
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);

  // Pressing empty space clears the selection.
  Tap(At({400, 900}), 1);
  // The point {400, 900} is clear of the button, which reaches 150 sideways and 60 up and down.
  EXPECT_EQ(events_->currentSelectedGameObject(), nullptr);
  EXPECT_FALSE(events_->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ColourTintFollowsTheButtonState) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Button* button = MakeButton("Play", canvas, {0, 0}, {300, 120});
  Graphic* graphic = button->targetGraphic();
  ASSERT_NE(graphic, nullptr);
  Step();
  EXPECT_EQ(graphic->tint(), Color::White());

  Down(At({0, 0}), 1);
  Step(10);  // 0.2 s: the 0.1 s fade is over
  // The expected colours are read from the button's own definition, so a change of the default
  // palette does not break the test.
  const Color pressed = button->selectableDef().colors.pressed;
  EXPECT_NEAR(graphic->tint().r, pressed.r, 1e-4);
  Up(At({0, 0}), 1);
  Step(10);
  button->SetInteractable(false);
  Step(10);
  EXPECT_NEAR(graphic->tint().a, button->selectableDef().colors.disabled.a, 1e-4);
  // The state colour is kept in tint, apart from color, so a fade never overwrites the colour set
  // on the graphic.
  EXPECT_EQ(graphic->color(), Color::White()) << "transitions leave the colour itself alone";
}

}  // namespace
}  // namespace engine
