#pragma once
// A button that costs currency: its child text "Num" shows the price, it is pressable only while
// the world holds at least the price (and an optional extra condition holds), and a press takes
// the price from the world. Whatever the press buys is done by other click handlers on the same
// button, which run after this one. The button follows Events::OnCurrencyChange of its currency
// by itself, so it turns pressable the moment the player can afford it.
//
// Content ("type": "BaseBuyButton"): "currencyType" ("Coin" | "Diamond"), "Num" (the price).
// The Button goes on the same object.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/config/CurrencyType.h"
#include "game/core/EvtDispatcher.h"

namespace game {

class BaseBuyButton : public engine::Component, public engine::ICloneable {
 public:
  CurrencyType currencyType = CurrencyType::Coin;
  // The price, in units of currencyType.
  float Num = 0;
  engine::Ref<engine::Text> NumTmp;
  engine::Ref<engine::Button> Btn;
  // An extra condition for buying (e.g. "not owned yet"); asked only when the price is covered.
  std::function<bool()> CustomState;

  void SetConsoume(CurrencyType type, float num);
  void AddCustomState(std::function<bool()> predicate);
  // Shows the price and makes the button pressable exactly when it can be bought.
  void Refresh();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  void OnCurrencyChange(const EvtArgs& args);
  void Buy();

  bool listening_ = false;
  engine::UIEvent<>::ListenerId clickId_ = 0;
};

}  // namespace game
