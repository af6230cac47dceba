/*
 * Keeps a button's price text and pressable state in step with the current world, and charges that
 * world on a click. SetConsoume, AddCustomState, Start and currency events of the matching type
 * all end in Refresh, which alone decides whether the button can be pressed. Buy, hooked to the
 * click in Awake, relies on that decision.
 */
#include "game/ui/widgets/BaseBuyButton.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/util/CommonExtension.h"

namespace game {

void BaseBuyButton::Awake() {
  Btn = gameObject().GetComponent<engine::Button>();
  NumTmp = CommonExtension::Find<engine::Text>(gameObject(), "Num");
  EvtDispatcher::AddListener(Events::OnCurrencyChange, this, &BaseBuyButton::OnCurrencyChange);
  listening_ = true;
  if (engine::Button* button = Btn.Get()) {
    // A lambda cannot be compared for removal later, so the returned id is kept for OnDestroy; 0
    // means nothing was registered.
    clickId_ = button->onClick.AddListener([this] { Buy(); });
  } else {
    engine::Log::Error("BaseBuyButton on '" + gameObject().name() + "': no Button on the same object");
  }
}

// A price authored in the layout must not leave the button pressable before anyone calls
// SetConsoume: that would sell for less than the price (the charge stops at 0).
void BaseBuyButton::Start() { Refresh(); }

void BaseBuyButton::OnDestroy() {
  if (listening_) EvtDispatcher::RemoveListener(Events::OnCurrencyChange, this, &BaseBuyButton::OnCurrencyChange);
  listening_ = false;
  if (engine::Button* button = Btn.Get(); button && clickId_ != 0) button->onClick.RemoveListener(clickId_);
  clickId_ = 0;
}

void BaseBuyButton::SetConsoume(CurrencyType type, float num) {
  currencyType = type;
  Num = num;
  Refresh();
}

// The predicate is asked only during Refresh. When something other than the currency changes its
// answer, Refresh has to be called for the button to follow.
void BaseBuyButton::AddCustomState(std::function<bool()> predicate) {
  CustomState = std::move(predicate);
  Refresh();
}

void BaseBuyButton::Refresh() {
  if (engine::Text* text = NumTmp.Get()) text->SetText(CommonExtension::ToNumString(Num, 2));
  const WorldModel* world = DataContral::CurrentWorld();
  // Without a current world nothing can be bought, and CustomState is not asked.
  bool canBuy = world && world->IsCurrencyEnough(currencyType, Num);
  if (canBuy && CustomState) canBuy = CustomState();
  if (engine::Button* button = Btn.Get()) button->SetInteractable(canBuy);
}

void BaseBuyButton::OnCurrencyChange(const EvtArgs& args) {
  if (args.empty()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so such an event
  // is ignored.
  const auto* type = std::any_cast<CurrencyType>(&args[0]);
  if (type && *type == currencyType) Refresh();
}

void BaseBuyButton::Buy() {
  // The price goes in as a negative change: a Num of 50 passes -50.
  if (WorldModel* world = DataContral::CurrentWorld()) world->SetCurrency(currencyType, -Num);
}

// Copies only the authored currency and price. The copy finds its own Button and text and
// registers its own listeners in Awake; CustomState is left out, so it has to be added to each
// copy.
std::unique_ptr<engine::Component> BaseBuyButton::Clone() const {
  auto copy = std::make_unique<BaseBuyButton>();
  copy->currencyType = currencyType;
  copy->Num = Num;
  return copy;
}

}  // namespace game
