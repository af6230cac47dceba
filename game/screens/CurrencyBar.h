#pragma once
// The currency bar of the home screen ("Currency" in UI/MainPanel): the bacon entry with its
// "12/30" count and refill countdown, the diamond entry, and the bar's drawing order. The bar has
// a canvas of its own: screens that pay currency raise it above themselves while they are open,
// and the flying icons of a payout (CurrencyFlyIn) land on its entries.
//
// Layout under the bar:
//   "Currency1"            bacon entry (a button), "Currency1/Num", "Currency1/BaconTime"
//   "Currency2"            diamond entry (an image), "Currency2/Num"

#include "engine/core/Math.h"
#include "game/config/CurrencyType.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class BasePanel;

class CurrencyBar {
 public:
  // The home screen's elements the bar is made of; any of them may be missing from a layout.
  struct Def {
    BasePanel* home = nullptr;                // whose drawing order the bar follows
    engine::Transform* bar = nullptr;         // "Currency"
    engine::Button* baconEntry = nullptr;     // "Currency/Currency1"
    engine::UIImage* diamondEntry = nullptr;  // "Currency/Currency2"
    engine::Text* baconTime = nullptr;        // "Currency/Currency1/BaconTime"
  };

  // The bar's drawing order while a paying screen is open: above popups opened later, below the
  // loading screen (1000).
  static constexpr int kTopOrder = 999;
  static constexpr const char* kTipPoolName = "UITip";

  CurrencyBar() = default;
  explicit CurrencyBar(const Def& def) : def_(def) {}

  // Draws the bar above popups opened later.
  void Raise();
  // Puts the bar back just above the home screen.
  void Lower();
  // The bar takes pointers on its own canvas (a raycaster on the "UI" layer) and is drawn just
  // above the home screen, unless a paying screen has raised it meanwhile.
  void TakePointers();

  // "Currency<type + 1>/Num": the balance, and for bacon "/" and the cap. Skipped when the bar
  // has no such text.
  void RefreshText(CurrencyType type);
  // The refill countdown, shown exactly while bacon is below the cap.
  void RefreshCountdown();

  // Where flying icons of `type` land: the bacon entry, the diamond entry, else null.
  engine::Transform* Target(CurrencyType type) const;
  // A pooled object of `poolName` under the bar, at uniform `scale` and the UI point `pos`; null
  // when the pool has none (or there is no bar).
  engine::GameObject* Spawn(const char* poolName, engine::Vec3 pos, float scale) const;
  // A floating "$ <num>" at the UI point `pos`, above the bar.
  void ShowTip(engine::Vec3 pos, float num) const;

 private:
  Def def_;
};

}  // namespace game
