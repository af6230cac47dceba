#pragma once
// One skin of the configuration with the views the skin screens draw: what it costs, how far the
// player got towards it, whether it is owned or selected, and where its icon lives.

#include <string>

#include "game/config/SkinData.h"

namespace game {

class SkinModel;

class SkinItemModel {
 public:
  // `owner` is the skins model that keeps this skin's saved state.
  SkinItemModel(const SkinData& data, SkinModel& owner) : Data(data), owner_(&owner) {}

  SkinData Data;

  int ID() const { return Data.ID; }
  std::string Name() const { return Data.Name.value_or(""); }
  std::string ImageName() const { return Data.ImageName.value_or(""); }
  BaseSkinType SkinType() const { return Data.SkinType; }
  SkinUnlockType UnlockType() const { return Data.UnlockType; }
  EquipGradeType Grade() const { return Data.Grade; }

  // Advertisements that unlock the skin.
  int NeedADNum() const { return Data.ADTime; }
  // Advertisements watched towards it so far.
  int UseADNum() const;
  int RemainADNum() const { return NeedADNum() - UseADNum(); }
  bool IsUnlock() const;
  bool IsSelect() const;
  // New Year skins are only won on the New Year ladder; Level skins once enough games were
  // finished in the world.
  bool IsCanUnlock() const;
  // Finished games still to play before a Level skin can be unlocked (may be 0 or below).
  int RemainTime() const;
  // The resource path of the skin's icon; the renderer loads the sprite. Pan and tentacle icons
  // are numbered with a leading 0 that is part of the prefix: pan 3 → "..._icon_03", 12 → "_012".
  std::string IconPath() const;

 private:
  SkinModel* owner_;
};

}  // namespace game
