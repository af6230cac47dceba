#pragma once
// One entry of the level list: the level's map icon and number, locked levels covered by a lock
// with the icon as a black silhouette. Pressing an unlocked entry plays that level (bacon
// permitting).
//
// Until the build has captured the map icons ("LevelIcon/<MapID>"), an open entry shows its
// level number large on its card instead of the picture.
//
// Parts, relative to the entry: "Icon", "LevelInfo", "Lock", "Lock/LockIcon"; the Button is on
// the entry itself. Content type "LevelItem", no fields.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/ICloneable.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/ButtonBindings.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class LevelItem : public engine::Component, public engine::ICloneable {
 public:
  // Font size of the number when it stands in for the missing icon, canvas units.
  static constexpr float kNumberOnlyFontSize = 120;
  // The number on a locked card: cream, over the dark veil.
  static constexpr engine::Color kLockedNumberColor = engine::Color::FromHex(0xfff6e5);

  engine::UIImage* IconImg = nullptr;
  engine::Text* LevelInfoTmp = nullptr;
  engine::GameObject* LockTra = nullptr;
  engine::UIImage* LockIconImg = nullptr;
  engine::Button* Btn = nullptr;
  // 0-based index into the configuration's main levels; level Index + 1.
  int Index = 0;

  // Shows main level `index` + 1 and binds the click.
  void Init(int index);
  // Unlocked (or the debug switch set): pressable, no lock. Locked: not pressable, lock shown.
  void RefreshState();
  // Plays the level: with no bacon the bacon offer opens instead.
  void BtnCB();
  // Whether the entry shows the captured map picture (else the number stands in).
  bool HasIcon() const { return hasIcon_; }

  void OnDestroy() override;
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<LevelItem>(); }

 private:
  void FindParts();

  ButtonBindings bindings_;
  bool hasIcon_ = false;
  // The number's authored place on the card's lower band.
  engine::RectTransformData bandRect_;
  float bandFontSize_ = 0;
  engine::Color bandColor_;
};

}  // namespace game
