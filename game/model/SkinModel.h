#pragma once
// The skins of one world: which are owned, how many rewarded advertisements were watched towards
// each, and which one of each type (meat, pan, tentacle) is worn. Owned flags and advertisement
// counts are keyed by the skin key, the type's name followed by the id ("Meat1", "Pot3"); the
// selection is keyed by the type. Reading a missing key enters it with false or 0.
//
// Events: raises OnSkinChange [BaseSkinType] when the selection of a type changes.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/BaseSkinType.h"
#include "game/core/GameContext.h"
#include "game/model/SkinItemModel.h"

namespace game {

struct SkinInfo;
class WorldModel;

class SkinModel {
 public:
  // Opens the free-skin offer with the given skin. Set by the UI layer; while unset, an offer
  // that would open is only logged.
  static inline ContextHook<struct ShowFreeSkinPanelHook, std::function<void(SkinItemModel&)>> ShowFreeSkinPanel;

  // `world` is the world whose finished-games count gates Level skins.
  explicit SkinModel(const WorldModel& world) : world_(world) {}
  SkinModel(const SkinModel&) = delete;
  SkinModel& operator=(const SkinModel&) = delete;

  // Builds the per-type lists from the skin table, in row order. On the first start (no owned
  // flags stored yet) it also sets every skin's owned flag: Level skins that need no
  // advertisement start owned, everything else not. Skins added to the table later start not
  // owned. Once.
  void Init(SkinInfo& skinInfo);

  SkinInfo* Info = nullptr;
  // Every skin of each type, in table order.
  std::map<BaseSkinType, std::vector<SkinItemModel>> SkinListDictionary;
  // Every skin by type and id; points into SkinListDictionary.
  std::map<BaseSkinType, std::map<int, SkinItemModel*>> SkinDictionary;

  // "Meat1", "Pot3".
  static std::string SkinKey(BaseSkinType type, int id);

  bool GetSkinState(BaseSkinType type, int id);
  void SetSkinState(BaseSkinType type, int id, bool state);
  void UnlockItem(BaseSkinType type, int id) { SetSkinState(type, id, true); }
  int GetADNum(BaseSkinType type, int id);
  // One more advertisement watched; the skin becomes owned once the count reaches its need.
  void AddADNum(BaseSkinType type, int id);

  // The worn skin of the type, 1 … number of skins of the type (1 when none is stored yet).
  int GetCurrentSkinID(BaseSkinType type);
  // Null only when the table has no skin of the type.
  SkinItemModel* GetCurrentSkinModel(BaseSkinType type);
  // Wears the skin (ownership is the caller's check) and announces it when it changed.
  void Select(BaseSkinType type, int id);
  // Null for an id the table does not have.
  SkinItemModel* GetItemModel(BaseSkinType type, int skinID);
  int SkinCount(BaseSkinType type) const;

  // The free-skin offer after every third won main level: one skin, picked at random among the
  // ones not owned that are not New Year rewards, is offered through ShowFreeSkinPanel. Returns
  // the skin offered, or null when every such skin is owned.
  SkinItemModel* TryShowLockSkinPanel();

  // The finished games of the owning world.
  int WorldPlayNum() const;

 private:
  const WorldModel& world_;
};

}  // namespace game
