/*
 * Operates toggles, sliders, a dropdown and a cloned widget with taps and drags and checks their
 * state, their visuals and what they report. The widgets are assembled by hand from images and
 * rects, and a definition names the child objects a widget uses. Positions are canvas units from
 * the centre, turned into pointer positions by At. Listeners push into vectors, so a missing,
 * extra or misplaced report shows in the comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine {
namespace {

class WidgetsTest : public testing_support::UIFixture {
 protected:
  Toggle* MakeToggle(const std::string& name, GameObject* parent, Vec2 centre, bool on, std::vector<bool>* changes) {
    GameObject* o = MakeImage(name, parent, centre, {100, 100});
    GameObject* check = MakeImage("Check", o, {0, 0}, {60, 60});
    // The check covers the toggle's middle, where the tests tap; without this it would be the one
    // hit there.
    check->GetComponent<UIImage>()->SetRaycastTarget(false);
    // No transition, so the check's alpha is exactly 0 or 1 right after a tap. The check is
    // referred to by name and exists before the toggle that names it.
    auto* t = o->AddComponent<Toggle>(ToggleDef{.isOn = on, .toggleTransition = ToggleTransition::None, .graphic = "Check"});
    if (changes) t->onValueChanged.AddListener([changes](bool v) { changes->push_back(v); });
    return t;
  }
};

TEST_F(WidgetsTest, TogglesFlipAloneAndStayExclusiveInAGroup) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  std::vector<bool> changes;
  Toggle* music = MakeToggle("Music", canvas, {0, 600}, false, &changes);
  Graphic* check = music->graphic();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->tint().a, 0) << "the checkmark hides while off";
  Tap(At({0, 600}));
  EXPECT_TRUE(music->isOn());
  EXPECT_EQ(check->tint().a, 1);
  Tap(At({0, 600}));
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // Changes the state but leaves the record at two entries.
  music->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.size(), 2u);

  GameObject* tabs = MakeRect("Tabs", canvas, {0, 0}, {600, 100});
  auto* group = tabs->AddComponent<ToggleGroup>();
  std::vector<bool> a, b;
  Toggle* first = MakeToggle("First", tabs, {-200, 0}, true, &a);
  Toggle* second = MakeToggle("Second", tabs, {200, 0}, false, &b);
  // First is on and Second off when they join, so there is no conflict to resolve, and the records
  // below show that joining reports nothing.
  first->SetGroup(group);
  second->SetGroup(group);
  Tap(At({200, 0}));
  EXPECT_TRUE(second->isOn());
  EXPECT_FALSE(first->isOn());
  EXPECT_EQ(a, (std::vector<bool>{false}));
  Tap(At({200, 0}));
  EXPECT_TRUE(second->isOn()) << "the one that is on cannot be switched off";
  EXPECT_EQ(b, (std::vector<bool>{true}));
  // From here the same tap that was refused before turns the toggle off and leaves the group with
  // none active.
  group->SetAllowSwitchOff(true);
  Tap(At({200, 0}));
  EXPECT_FALSE(second->isOn());
  EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(WidgetsTest, SlidersMapPositionsToValuesAndShowThemWithFillAndHandle) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* bar = MakeImage("Bar", canvas, {0, 0}, {1000, 60});
  GameObject* fillArea = MakeRect("FillArea", bar, {0, 0}, {0, 0});
  // Anchors from corner to corner with a zero size make the area as large as the bar, and the fill
  // as large as the area. The slider then shows its value by moving the fill's right anchor: 15 in
  // 10 to 20 puts it at 0.5.
  fillArea->transform().rect().anchorMin = {0, 0};
  fillArea->transform().rect().anchorMax = {1, 1};
  GameObject* fill = MakeImage("Fill", fillArea, {0, 0}, {0, 0});
  fill->transform().rect().anchorMin = {0, 0};
  fill->transform().rect().anchorMax = {1, 1};
  std::vector<float> values;
  auto* slider = bar->AddComponent<Slider>(SliderDef{.minValue = 10, .maxValue = 20, .value = 15, .fillRect = "FillArea/Fill"});
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  EXPECT_FLOAT_EQ(fill->transform().rect().anchorMax.x, 0.5f);

  struct Case {
    float x;  // canvas units from the bar's centre
    float value;
  };
  // The bar is 1000 wide, so the value is 10 + (x + 500) / 100: x -250 gives 12.5 and 480 gives
  // 19.8.
  const Case cases[] = {{-500, 10}, {-250, 12.5f}, {250, 17.5f}, {480, 19.8f}};
  for (const Case& c : cases) {
    Tap(At({c.x, 0}));
    EXPECT_NEAR(slider->value(), c.value, 1e-3) << "at " << c.x;
    EXPECT_NEAR(slider->normalizedValue(), (c.value - 10) / 10, 1e-4);
    EXPECT_NEAR(fill->transform().rect().anchorMax.x, (c.value - 10) / 10, 1e-4);
  }
  // Dragging moves it at once, without a drag threshold, and stops at the ends.
  DragPath(At({-500, 0}), At({-495, 0}), 1, false);
  // Five units in from the left end are 5 / 100 = 0.05 above the minimum.
  EXPECT_NEAR(slider->value(), 10.05f, 1e-3);
  // The pointer is still down from the drag: 900 lies beyond the bar's end at 500, so the value
  // stops at 20. The move gets a frame of its own before the release.
  MoveTo(At({900, 0}));
  Step();
  Up(At({900, 0}));
  Step();
  EXPECT_EQ(slider->value(), 20);
  DragPath(At({-500, 0}), At({-400, 0}), 2);
  EXPECT_NEAR(slider->value(), 11, 1e-3);

  slider->SetWholeNumbers(true);
  // Whole numbers round 13.6 to 14, and the range still cuts 99 to 20 below.
  slider->SetValue(13.6f);
  EXPECT_EQ(slider->value(), 14);
  slider->SetValue(99);
  EXPECT_EQ(slider->value(), 20);
  const size_t before = values.size();
  slider->SetValue(20);
  EXPECT_EQ(values.size(), before) << "no change, no event";

  // A progress bar: not interactable, the value is only set from code.
  slider->SetInteractable(false);
  Tap(At({-500, 0}));
  EXPECT_EQ(slider->value(), 20);
}

TEST_F(WidgetsTest, ADropdownListsItsOptionsAboveEverythingAndTakesTheChoice) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* box = MakeImage("Colors", canvas, {0, 0}, {400, 100});
  GameObject* label = MakeRect("Label", box, {0, 0}, {300, 80});
  label->AddComponent<Text>();
  // The template, laid out the usual way: hanging from the box's lower edge, a viewport filling
  // it, the content and its one item row at the top.
  auto pinTop = [](GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    RectTransformData& r = o->transform().rect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    // A pivot on the top edge makes the position that of the top, so an object hangs down from its
    // anchor.
    r.pivot = {0.5f, 1};
    r.anchoredPosition = position;
    r.sizeDelta = size;
  };
  GameObject* templ = MakeImage("Template", box, {}, {});
  // Anchored at the box's lower edge, y -50, so the list opens downwards from there.
  pinTop(templ, {0.5f, 0}, {0.5f, 0}, {0, 0}, {400, 400});
  GameObject* viewport = MakeRect("Viewport", templ, {}, {});
  pinTop(viewport, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Back to the middle; with stretched anchors and no offset the rect stays the same.
  viewport->transform().rect().pivot = {0.5f, 0.5f};
  GameObject* content = MakeRect("Content", viewport, {}, {});
  pinTop(content, {0, 1}, {1, 1}, {0, 0}, {0, 100});
  GameObject* item = MakeImage("Item", content, {}, {});
  pinTop(item, {0, 1}, {1, 1}, {0, 0}, {0, 100});
  MakeRect("ItemLabel", item, {0, 0}, {300, 80})->AddComponent<Text>();
  item->AddComponent<Toggle>();

  std::vector<int> chosen;
  // The item text is named alone although it lies deep inside the template, while template and
  // caption are direct children of the box.
  auto* dropdown = box->AddComponent<Dropdown>(DropdownDef{.templatePath = "Template",
                                                           .captionText = "Label",
                                                           .itemText = "ItemLabel",
                                                           .options = {{"Color1", {}}, {"Color2", {}}, {"Color3", {}}}});
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  // Something from a higher panel overlaps where the list opens.
  GameObject* top = MakeCanvas("Top", 50);
  int topClicks = 0;
  MakeButton("TopButton", top, {0, -200}, {400, 100}, &topClicks);
  Step();
  EXPECT_FALSE(templ->activeSelf()) << "the template is hidden";
  EXPECT_EQ(label->GetComponent<Text>()->text(), "Color1");

  Tap(At({0, 0}));
  ASSERT_TRUE(dropdown->IsExpanded());
  // The open list is a child of the box under a fixed name, and its rows are named by index and
  // text, which the lookups below rely on.
  GameObject* list = box->Find("Dropdown List");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list, dropdown->list());
  GameObject* rows = list->Find("Viewport/Content");
  ASSERT_NE(rows->Find("Item 2: Color3"), nullptr);
  EXPECT_EQ(rows->Find("Item 1: Color2/ItemLabel")->GetComponent<Text>()->text(), "Color2");
  EXPECT_TRUE(rows->Find("Item 0: Color1")->GetComponent<Toggle>()->isOn());

  // Rows are 100 high from the box's lower edge (y -50): the second is over the other panel's
  // button, and the list has shrunk to its three rows.
  EXPECT_NEAR(ui_->LocalRect(list->transform()).height, 300, 1e-3);
  // The rows cover y -50 to -150, -150 to -250 and -250 to -350, so this picks index 1, and the
  // button at the same place must not get the click.
  Tap(At({0, -200}));
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_EQ(topClicks, 0);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(label->GetComponent<Text>()->text(), "Color2");
  EXPECT_EQ(box->Find("Dropdown List"), nullptr);

  // Opened again, a click beside the list closes it without choosing.
  Tap(At({0, 0}));
  ASSERT_TRUE(dropdown->IsExpanded());
  // Still on the screen, whose half width is 540, but clear of the list, which spans x -200 to
  // 200.
  Tap(At({450, 800}));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen.size(), 1u);
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value(), 2) << "clamped into the options";
}

TEST_F(WidgetsTest, ClonesAreWholeCopiesWhoseReferencesPointIntoTheCopy) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* row = MakeImage("Row", canvas, {0, 0}, {400, 100});
  GameObject* check = MakeImage("Check", row, {0, 0}, {50, 50});
  row->AddComponent<Toggle>(ToggleDef{.graphic = "Check"});
  // Switched off before cloning, to show that the copy takes over this state and has to be
  // switched on by itself.
  row->SetActive(false);

  GameObject* copy = ObjectCloner::Clone(*row, canvas);
  EXPECT_FALSE(copy->activeSelf());
  copy->SetActive(true);
  // 300 up, clear of the original's place from y -50 to 50.
  copy->transform().rect().anchoredPosition = {0, 300};
  ASSERT_NE(copy->Find("Check"), nullptr);
  auto* toggle = copy->GetComponent<Toggle>();
  ASSERT_NE(toggle, nullptr);
  // The reference must lead to the copy's own check. If it kept the original's, a tap on the copy
  // would change the look of another object.
  EXPECT_EQ(toggle->graphic(), copy->Find("Check")->GetComponent<Graphic>());
  EXPECT_NE(toggle->graphic(), check->GetComponent<Graphic>());
  Tap(At({0, 300}));
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace engine
