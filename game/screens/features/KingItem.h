#pragma once
// One king challenge of the king list (KingPanel): the map's picture, its name and pass rate,
// and either the advertisement button that counts the videos still needed to open it (with
// its "( watched / needed )" count) or, once open for good, the button that plays it.
//
// Layout: KingRowParts ("ADButton" is an ADButton; "Icon" carries the card text
// "Icon/LevelNum").
//
// Content ("type": "KingItem"): no fields.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ICloneable.h"
#include "game/config/KingLevelData.h"
#include "game/ui/core/ButtonBindings.h"
#include "game/screens/features/KingRowParts.h"

namespace game {

class KingItem : public engine::Component, public engine::ICloneable, public KingRowParts {
 public:
  KingLevelData Data;

  // "通关率：" + the rate in its shortest decimal form + "%" (42.5 → "通关率：42.5%").
  static std::string LevelInfoText(float value);
  // The player's event counter of the advertisements watched for `data`; a row without its
  // own key counts under "King" + its id, so that it never shares another row's counter.
  static std::string CounterKey(const KingLevelData& data);

  void Awake() override;
  // Binds the buttons, shows the row's name, pass rate and map, and draws the state.
  void Init(const KingLevelData& data);
  // The advertisement button with its count while fewer than ADNum were watched, else the go
  // button.
  void RefreshState();
  // One advertisement ("king" + id) towards opening the level; it counts even if the list was
  // closed meanwhile.
  void ADButtonBtnCB();
  // Plays the level in the king mode.
  void GoBtnCB();
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<KingItem>(); }

 private:
  ButtonBindings bindings_;
};

}  // namespace game
