#pragma once
// One upgradable item row: name, level, value and the price of the next level, an upgrade
// button that repeats while held (LongPressButton on the row itself), and an advertisement
// button that pays for one level-up while the player cannot afford it. After an advertisement
// level-up that button rests for 30 s of game time. The row redraws on every currency change.
//
// Paying goes through BaseItemModel::Upgrade: a level is paid once, never with money the
// player does not have, and is saved at once.
//
// Children of the row: "ADButton" (an ADButton), "Name", "Lv", "Info", "Value", "Max", "Icon",
// "Consume". Content ("type": "BaseItemCom" or "MainItemCom"): "Item", the ID of the item the
// row shows (the screen that holds the row binds it with Init).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/EvtDispatcher.h"
#include "game/ui/core/ButtonBindings.h"

namespace engine {
class Button;
class FieldReader;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class BaseItemModel;
class LongPressButton;

class BaseItemCom : public engine::Component {
 public:
  // Seconds of game time the advertisement button rests after paying for a level.
  static constexpr float kADCooldown = 30;

  // The item this row is placed for (authored).
  int Item = 0;

  LongPressButton* Btn = nullptr;
  engine::Button* ADButtonBtn = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Text* LvTmp = nullptr;
  engine::Text* InfoTmp = nullptr;
  engine::Text* ValueTmp = nullptr;
  engine::Text* MaxTmp = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::Text* ConsumeTmp = nullptr;
  // False while the advertisement button rests.
  bool ShowAD = true;
  // True while the advertisement button has been scheduled.
  bool IsWaitAD = false;
  engine::RoutineHandle iShowAD;
  BaseItemModel* ItemModel = nullptr;

  static void ReadFields(BaseItemCom& row, engine::FieldReader& fields);

  void Awake() override;
  void OnDestroy() override;
  virtual void Init(BaseItemModel& itemModel);
  // After every level-up.
  virtual void AddLVCB() {}
  // The value line.
  virtual std::string ValueStr() const { return ""; }
  // Redraws the row; with `obj`, only when its first element is this row's item ID (int).
  virtual void RefreshUI(const EvtArgs* obj = nullptr);

  void ADButtonCB();
  // One level up, paid when `ifConsume`; nothing when refused.
  void AddLV(bool ifConsume);
  void OnCurrencyChange(const EvtArgs& args);
  // A press on the upgrade button while it cannot be used.
  void OnUnableClickEvt() {}

  // "*" becomes the current value and "#" the next one in green, both in their shortest form.
  std::string ReplaceString(const std::string& s) const;
  // The same with both values as percentages with one decimal ("5.0").
  std::string ReplaceString2(const std::string& s) const;

  // The advertisement placement of an item: "size", "gametime", "exp" for 101 to 103, else "".
  static std::string Placement(int itemID);

 private:
  engine::Routine IShowAD();
  engine::Routine IADCooldown();
  void HideAD();

  ButtonBindings bindings_;
  bool listening_ = false;
};

}  // namespace game
