#include "game/persistence/RecordStore.h"

#include "game/persistence/SaveProblems.h"

namespace game {

bool RecordStore::LoadInto(std::string_view key, BaseSaveInfo& record) {
  // Each candidate (the document, then its backup) is filled into the record; Fill defaults it
  // first, so a rejected candidate leaves nothing behind.
  const auto fits = [&record](const nlohmann::json& document) -> std::optional<std::string> {
    SaveProblems problems;
    record.FillAt(document, problems);
    if (!problems.Empty()) return problems.Summary();
    return record.CheckUsable();
  };
  if (store_.Load(key, fits)) return true;
  record.InitDefault();
  return false;
}

bool RecordStore::SaveJson(std::string_view key, const BaseSaveInfo& record) {
  return store_.Save(key, record.ToJson());
}

}  // namespace game
