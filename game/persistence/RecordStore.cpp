#include "game/persistence/RecordStore.h"

#include "engine/core/Log.h"
#include "engine/save/SaveWriter.h"
#include "game/persistence/SaveProblems.h"

namespace game {

bool RecordStore::LoadInto(std::string_view key, BaseSaveInfo& record) {
  // Each candidate (the document, then its backup) is filled into the record; Fill defaults it
  // first, so a rejected candidate leaves nothing behind.
  const auto fits = [&record, key](const nlohmann::json& document) -> engine::SaveCheckResult {
    SaveProblems problems;
    record.FillAt(document, problems);
    if (auto unusable = record.CheckUsable()) return unusable;
    if (problems.Empty()) return std::nullopt;
    std::string text = std::string(key) + ": stored values that do not fit took their defaults:";
    for (const std::string& line : problems.Lines()) text += "\n  " + line;
    if (problems.Count() > problems.Lines().size())
      text += "\n  ... and " + std::to_string(problems.Count() - problems.Lines().size()) + " more";
    engine::Log::Warning(text);
    return engine::SaveCheckResult::Repaired(problems.Summary());
  };
  if (store_.Load(key, fits)) return true;
  record.InitDefault();
  return false;
}

bool RecordStore::SaveJson(std::string_view key, const BaseSaveInfo& record) {
  std::optional<std::string> bytes = engine::SaveStore::Serialise(record.ToJson());
  if (!bytes) return false;
  if (!writer_) return store_.Commit(key, *bytes);
  if (!engine::SaveStore::IsValidKey(key)) return store_.Commit(key, *bytes);  // refused, and logged
  writer_->Submit(key, std::move(*bytes));
  return true;
}

bool RecordStore::Flush() {
  if (!writer_) return true;
  writer_->Flush();
  return !writer_->HasUnsaved();
}

}  // namespace game
