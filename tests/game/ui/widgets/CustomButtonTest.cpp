/*
 * Checks when the two custom widgets report their usability, and that both read their fields from
 * content. Listeners write each event as a short text into one shared list, and a test empties
 * that list after every action, so each comparison covers the events since the last one, in order.
 * Objects are kept inactive until the listeners are attached, since the first events are raised
 * during activation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/ui/widgets/CustomButton.h"
#include "game/ui/widgets/CustomSelectable.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

using Events = std::vector<std::string>;

class CustomButtonTest : public widget_testing::WidgetFixture {
 protected:
  // Records what `widget` raises as "on:1", "off:0", "value:1".
  template <class W>
  void Record(W& widget) {
    // The number is the value passed along, not whether the event fired: "on:0" means the "on"
    // event was raised with false. Both events are raised together with opposite values, so a
    // listener can bind to whichever sense it needs.
    widget.onInteractableOn.AddListener([this](bool v) { raised.push_back("on:" + std::to_string(v)); });
    widget.onInteractableOff.AddListener([this](bool v) { raised.push_back("off:" + std::to_string(v)); });
  }
  // Swapping with an empty list hands over what was raised and clears it in one go, so nothing is
  // counted twice.
  Events Take() {
    Events out;
    out.swap(raised);
    return out;
  }

  Events raised;
};

TEST_F(CustomButtonTest, TellsItsUsabilityAtCreationAndOnNormalAndDisabledOnly) {
  // Created inactive, so that listeners are in place before it wakes.
  engine::GameObject* object = MakeImage("Upgrade", MakeCanvas(), {0, 0}, {200, 200});
  object->SetActive(false);
  auto* button = object->AddComponent<CustomButton>(engine::SelectableDef{.interactable = false});
  Record(*button);
  // Once as it wakes, once more as it first shows its (disabled) state.
  object->SetActive(true);
  EXPECT_EQ(Take(), (Events{"on:0", "off:1", "on:0", "off:1"}));

  button->SetInteractable(true);
  EXPECT_EQ(Take(), (Events{"on:1", "off:0"}));
  // Hovering and pressing say nothing; coming back to normal says it again.
  MoveTo(At({0, 0}));
  Step();
  EXPECT_EQ(button->currentSelectionState(), engine::SelectionState::Highlighted);
  EXPECT_TRUE(Take().empty());
  // The button reaches 100 units from its centre, so this point is clear of it.
  MoveTo(At({400, 400}));
  Step();
  // Usability has not changed since the last report, yet it is told again. Listeners must
  // therefore bear the same value twice.
  EXPECT_EQ(Take(), (Events{"on:1", "off:0"}));
  button->SetInteractable(false);
  EXPECT_EQ(Take(), (Events{"on:0", "off:1"}));
}

TEST_F(CustomButtonTest, ASelectableStartsWithItsValueThenItsUsability) {
  engine::GameObject* object = MakeImage("Music", MakeCanvas(), {0, 0}, {200, 200});
  object->SetActive(false);
  auto* toggle = object->AddComponent<CustomSelectable>(engine::ToggleDef{.isOn = true});
  toggle->onValueChanged.AddListener([this](bool v) { raised.push_back("value:" + std::to_string(v)); });
  Record(*toggle);
  object->SetActive(true);
  // The value comes once and first, before the two rounds of usability (waking, then showing the
  // first state).
  EXPECT_EQ(Take(), (Events{"value:1", "on:1", "off:0", "on:1", "off:0"}));
  toggle->SetInteractable(false);
  // A change of usability does not raise the value again.
  EXPECT_EQ(Take(), (Events{"on:0", "off:1"}));
}

TEST_F(CustomButtonTest, ReadTheirContentAsTheEngineWidgetsDo) {
  engine::ContentErrors errors;
  const nlohmann::json buttonFields = {{"interactable", false}, {"transition", "None"}};
  engine::FieldReader b(buttonFields, "test.json", "/components/0", errors);
  // The component is created but not attached to an object, so what is checked next comes from its
  // fields alone.
  auto button = engine_->registry().Create("CustomButton", b);
  // The fatal check on the type is what makes the static casts below valid.
  ASSERT_NE(dynamic_cast<CustomButton*>(button.get()), nullptr);
  EXPECT_FALSE(static_cast<CustomButton&>(*button).interactable());
  EXPECT_EQ(static_cast<CustomButton&>(*button).selectableDef().transition, engine::SelectableTransition::None);

  const nlohmann::json toggleFields = {{"isOn", true}, {"interactable", false}};
  engine::FieldReader t(toggleFields, "test.json", "/components/1", errors);
  auto toggle = engine_->registry().Create("CustomSelectable", t);
  ASSERT_NE(dynamic_cast<CustomSelectable*>(toggle.get()), nullptr);
  EXPECT_TRUE(static_cast<CustomSelectable&>(*toggle).isOn());
  EXPECT_FALSE(static_cast<CustomSelectable&>(*toggle).interactable());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace game
