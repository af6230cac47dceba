/*
 * Keeps the skins of one world in per-type lists and works on the saved SkinInfo through the Info
 * pointer. Init has to run first: it stores that pointer, fills SkinListDictionary and then
 * indexes it in SkinDictionary, whose raw pointers stay valid only while the lists are not
 * changed. Ownership and advertisement counts share the key from SkinKey, so AddADNum can raise a
 * count and unlock the skin through SetSkinState. The selection is stored separately and announced
 * with OnSkinChange.
 */
#include "game/model/SkinModel.h"

#include <algorithm>
#include <any>
#include <array>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/config/GameConfigurations.h"
#include "game/core/EvtDispatcher.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/SkinInfo.h"

namespace game {
namespace {

constexpr std::array<BaseSkinType, 3> kTypes{BaseSkinType::Meat, BaseSkinType::Pot, BaseSkinType::Hand};

}  // namespace

std::string SkinModel::SkinKey(BaseSkinType type, int id) {
  const auto name = EnumName(type);
  const std::string prefix = name ? std::string(*name) : std::to_string(static_cast<int>(type));
  return prefix + std::to_string(id);
}

void SkinModel::Init(SkinInfo& skinInfo) {
  // A second run would append the rows again, and a growing list could move items that pointers
  // already refer to.
  if (Info) {
    engine::Log::Error("SkinModel.Init: the skins are already built");
    return;
  }
  Info = &skinInfo;
  // Read before the loop, because SetSkinState fills the same map: asked again after the meat
  // skins, it would no longer look like a first start and the other types would get no flags here.
  const bool firstStart = skinInfo.SkinState.empty();
  const auto& rows = DataContral::ExcleData().m_SkinData;
  for (BaseSkinType type : kTypes) {
    std::vector<SkinItemModel>& list = SkinListDictionary[type];
    std::map<int, SkinItemModel*>& byId = SkinDictionary[type];
    std::set<int> seen;
    for (const SkinData& row : rows) {
      if (row.SkinType != type) continue;
      if (!seen.insert(row.ID).second) {
        engine::Log::Error("SkinModel.Init: skin " + SkinKey(type, row.ID) + " is listed twice; the first row is kept");
        continue;
      }
      list.emplace_back(row, *this);
    }
    // The list is complete: its elements no longer move.
    for (SkinItemModel& item : list) byId[item.ID()] = &item;
    if (!firstStart) continue;
    for (SkinItemModel& item : list) {
      const bool owned = item.UnlockType() == SkinUnlockType::Level && GetADNum(type, item.ID()) >= item.NeedADNum();
      SetSkinState(type, item.ID(), owned);
    }
  }
}

bool SkinModel::GetSkinState(BaseSkinType type, int id) {
  // try_emplace enters a missing key with false and leaves a stored one alone.
  return Info->SkinState.try_emplace(SkinKey(type, id), false).first->second;
}

void SkinModel::SetSkinState(BaseSkinType type, int id, bool state) { Info->SkinState[SkinKey(type, id)] = state; }

int SkinModel::GetADNum(BaseSkinType type, int id) { return Info->SkinADNum.try_emplace(SkinKey(type, id), 0).first->second; }

void SkinModel::AddADNum(BaseSkinType type, int id) {
  int& count = Info->SkinADNum[SkinKey(type, id)];
  count += 1;
  const SkinItemModel* item = GetItemModel(type, id);
  if (!item) {
    engine::Log::Error("SkinModel.AddADNum: no skin " + SkinKey(type, id) + " in the configuration");
    return;
  }
  // With a need of 3, the calls that bring the count to 1 and 2 leave ownership alone and the
  // third one unlocks.
  if (count >= item->NeedADNum()) SetSkinState(type, id, true);
}

int SkinModel::SkinCount(BaseSkinType type) const {
  const auto it = SkinListDictionary.find(type);
  return it == SkinListDictionary.end() ? 0 : static_cast<int>(it->second.size());
}

int SkinModel::GetCurrentSkinID(BaseSkinType type) {
  // The saved id is left as it is and only the answer is limited: a stored 9 among 5 skins reads
  // as 5, and with no skins min gives 0 and max lifts it to 1. The count serves as the highest id,
  // so ids are expected to run from 1 without gaps.
  const int stored = Info->CurrentSkinID.try_emplace(type, 1).first->second;
  // Not std::clamp: a type without skins would give it an empty range.
  return std::max(1, std::min(stored, SkinCount(type)));
}

SkinItemModel* SkinModel::GetCurrentSkinModel(BaseSkinType type) { return GetItemModel(type, GetCurrentSkinID(type)); }

void SkinModel::Select(BaseSkinType type, int id) {
  int& stored = Info->CurrentSkinID.try_emplace(type, 1).first->second;
  // Compares with the saved id, not the clamped one; choosing skin 1 before anything was stored
  // finds the 1 just entered and raises no event.
  if (stored == id) return;
  stored = id;
  EvtDispatcher::Trigger(Events::OnSkinChange, {std::any(type)});
}

SkinItemModel* SkinModel::GetItemModel(BaseSkinType type, int skinID) {
  const auto byType = SkinDictionary.find(type);
  if (byType == SkinDictionary.end()) return nullptr;
  const auto it = byType->second.find(skinID);
  return it == byType->second.end() ? nullptr : it->second;
}

SkinItemModel* SkinModel::TryShowLockSkinPanel() {
  std::vector<SkinItemModel*> offers;
  for (BaseSkinType type : kTypes) {
    for (SkinItemModel& item : SkinListDictionary[type]) {
      if (!item.IsUnlock() && item.UnlockType() != SkinUnlockType::NewYear) offers.push_back(&item);
    }
  }
  if (offers.empty()) return nullptr;
  SkinItemModel* offer = offers[static_cast<size_t>(engine::Engine::Current().random().Range(0, static_cast<int>(offers.size())))];
  if (ShowFreeSkinPanel) {
    ShowFreeSkinPanel(*offer);
  } else {
    engine::Log::Warning("SkinModel.TryShowLockSkinPanel: no free-skin panel to offer " + SkinKey(offer->SkinType(), offer->ID()));
  }
  return offer;
}

int SkinModel::WorldPlayNum() const { return world_.PlayNum(); }

}  // namespace game
