/*
 * Drives the filling and writing of a saved record: Fill and TryFill both go through FillAt, which
 * sets defaults and hands the fields to the record's FillFields, and differ only in how they
 * report problems.
 */
#include "game/persistence/BaseSaveInfo.h"

#include "engine/core/Log.h"
#include "game/persistence/SaveValue.h"

namespace game {

void BaseSaveInfo::InitDefault() { engine::Log::Error("BaseSaveInfo.InitDefault Not impl!"); }

void BaseSaveInfo::FillAt(const nlohmann::json& data, SaveProblems& problems) {
  // Runs before the checks, so null or non-object data still leaves a record with its defaults
  // set.
  InitDefault();
  if (data.is_null()) return;
  if (!data.is_object()) {
    save_detail::Mismatch(problems, "an object", data);
    return;
  }
  FillFields(data, problems);
}

bool BaseSaveInfo::TryFill(const nlohmann::json& data, std::vector<std::string>& problems) {
  SaveProblems found;
  FillAt(data, found);
  problems = found.Lines();
  return found.Empty();
}

void BaseSaveInfo::Fill(const nlohmann::json& data) {
  SaveProblems found;
  FillAt(data, found);
  if (found.Empty()) return;
  std::string text = std::string(RecordTypeName()) + ": stored values that do not fit kept their defaults:";
  for (const std::string& line : found.Lines()) text += "\n  " + line;
  // The count can be higher than the number of lines kept: 25 problems with 20 lines add "5 more".
  if (found.Count() > found.Lines().size())
    text += "\n  ... and " + std::to_string(found.Count() - found.Lines().size()) + " more";
  engine::Log::Warning(text);
}

nlohmann::json BaseSaveInfo::ToJson() const {
  nlohmann::json object = nlohmann::json::object();
  WriteFields(object);
  return object;
}

}  // namespace game
