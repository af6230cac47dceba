/*
 * Builds a cost button, moves the player's balance around it and reads back three things: the
 * price text, whether the engine button can be pressed, and what a press leaves in the balance.
 * The button comes out of the component registry with JSON fields, so an authored price takes the
 * same road as loaded content, and reading errors gather in one list. A price is then either
 * authored or set by call. Balance changes are expected to reach the button by themselves, while a
 * change in an extra condition needs a refresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/ui/widgets/BaseBuyButton.h"
#include "tests/game/ui/widgets/WidgetTestSupport.h"

namespace game {
namespace {

class BaseBuyButtonTest : public widget_testing::WidgetFixture {
 protected:
  BaseBuyButtonTest() { Start(); }

  // A cost button with its price text, built as a layout has it; `fields` are its authored ones.
  BaseBuyButton* MakeBuyButton(const nlohmann::json& fields = nlohmann::json::object()) {
    engine::GameObject* object = MakeImage("Buy", MakeCanvas(), {0, 0}, {300, 120});
    button = object->AddComponent<engine::Button>();
    price = MakeText("Num", object);
    engine::FieldReader reader(fields, "test.json", "/components/1", errors);
    auto* buy = static_cast<BaseBuyButton*>(object->AddComponent(engine_->registry().Create("BaseBuyButton", reader)));
    Step();
    return buy;
  }
  // SetCurrency takes a change, not a balance, so the wanted count is turned into a difference:
  // going from 10 to 12 passes 2.
  void SetBacon(int count) { world().SetCurrency(CurrencyType::Coin, count - bacon()); }

  engine::ContentErrors errors;
  // These point at the button made last; a second MakeBuyButton call in one test replaces them.
  engine::Button* button = nullptr;
  engine::Text* price = nullptr;
};

TEST_F(BaseBuyButtonTest, PressableOnlyWhenAffordableAndAPressPaysBeforeTheGoodsAreHandedOut) {
  SetBacon(10);
  BaseBuyButton* buy = MakeBuyButton();
  buy->SetConsoume(CurrencyType::Coin, 12);
  EXPECT_EQ(price->text(), "12");
  EXPECT_FALSE(button->interactable());
  std::vector<int> baconSeenByTheShop;
  // Notes the balance at the moment the click is heard, which shows whether the charge came before
  // or after it.
  button->onClick.AddListener([&] { baconSeenByTheShop.push_back(bacon()); });

  // Too poor: the press does nothing.
  Tap(At({0, 0}));
  EXPECT_EQ(bacon(), 10);
  EXPECT_TRUE(baconSeenByTheShop.empty());

  // The refill alone makes it pressable; another currency changing does not matter.
  world().SetCurrency(CurrencyType::Diamond, 5);
  EXPECT_FALSE(button->interactable());
  SetBacon(12);
  EXPECT_TRUE(button->interactable());

  Tap(At({0, 0}));
  EXPECT_EQ(bacon(), 0);
  EXPECT_EQ(baconSeenByTheShop, std::vector<int>{0});
  // The purchase itself took the balance from 12 to 0, below the price, so the button locks again
  // without a refresh.
  EXPECT_FALSE(button->interactable());

  // Gone, it neither listens nor charges.
  engine::GameObject::DestroyImmediate(buy);
  SetBacon(20);
  // Just the cost component was destroyed and the engine button lives on. Pressing it directly
  // with 20 in hand, enough for the price of 12, must leave the balance alone.
  button->Press();
  EXPECT_EQ(bacon(), 20);
}

TEST_F(BaseBuyButtonTest, AnExtraConditionIsAskedOnlyOnceThePriceIsCovered) {
  SetBacon(3);
  BaseBuyButton* buy = MakeBuyButton();
  int asked = 0;
  bool owned = true;
  buy->SetConsoume(CurrencyType::Coin, 5);
  buy->AddCustomState([&] {
    ++asked;
    return !owned;
  });
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(button->interactable());
  SetBacon(5);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(button->interactable());
  owned = false;
  // Nothing announces that `owned` has changed, so the condition has to be asked again by hand.
  buy->Refresh();
  EXPECT_TRUE(button->interactable());
}

TEST_F(BaseBuyButtonTest, AnAuthoredPriceIsShownAndCheckedBeforeAnyCall) {
  MakeBuyButton({{"currencyType", "Diamond"}, {"Num", 1500}});
  EXPECT_EQ(price->text(), "1.5K");
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(errors.empty());

  // A negative price would pay the player for pressing.
  MakeBuyButton({{"Num", -3}});
  ASSERT_EQ(errors.list().size(), 1u);
  EXPECT_NE(errors.list()[0].ToString().find("expected a price of at least 0"), std::string::npos);
  // The refused price falls back to 0. `price` is now the second button's text, not the one that
  // showed 1.5K.
  EXPECT_EQ(price->text(), "0");
}

}  // namespace
}  // namespace game
