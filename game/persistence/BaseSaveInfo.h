#pragma once
// Base of every persisted record. A record is a plain object of public fields, stored as a JSON
// object with one member per field, named exactly like the field.
//
// Lifecycle: a constructed record holds zeros and empty containers; InitDefault() gives every
// field its default; Fill(stored) first defaults the record, then merges the stored form into it,
// so that fields added after a save was written keep their defaults. Merging, field by field:
//   - numbers and bools are always taken from the stored form; one missing there arrives as 0 or
//     false, not as its default;
//   - texts, maps and lists of plain values are replaced whole by the stored ones; missing (or
//     null) ones keep the default;
//   - arrays (fields declared with Array) are replaced by a stored array with elements; an empty
//     or missing one leaves the default array in place;
//   - nested records are filled from their stored object;
//   - lists of records are merged element by element: element i is filled from stored element i,
//     stored elements beyond the list are appended (filled into new records), and elements beyond
//     the stored list stay; an empty stored list empties the field.
// Stored members with no field of that name are ignored.
//
// Records derive from SaveRecord<Record> (SaveRecord.h), which drives defaults, Fill and ToJson
// from the record's one list of fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveProblems.h"

namespace game {

class BaseSaveInfo {
 public:
  virtual ~BaseSaveInfo() = default;

  // Sets every field to its default. Every record provides its own; this one only reports the
  // record that does not.
  virtual void InitDefault();

  // Defaults this record, then merges `data` (the stored object; null = nothing stored) into it.
  // Values of the wrong type keep their defaults and are reported in the log.
  void Fill(const nlohmann::json& data);
  // As Fill, and lists what did not fit instead of logging it. True when everything fitted.
  bool TryFill(const nlohmann::json& data, std::vector<std::string>& problems);
  // Fill that adds its problems under the current path of `problems` (nested records).
  void FillAt(const nlohmann::json& data, SaveProblems& problems);

  // The stored form: every field by name.
  nlohmann::json ToJson() const;

  // Why a record that read cleanly still cannot be used by the game (nullopt = usable).
  virtual std::optional<std::string> CheckUsable() const { return std::nullopt; }

  virtual std::string_view RecordTypeName() const { return "BaseSaveInfo"; }

 protected:
  BaseSaveInfo() = default;
  BaseSaveInfo(const BaseSaveInfo&) = default;
  BaseSaveInfo(BaseSaveInfo&&) = default;
  BaseSaveInfo& operator=(const BaseSaveInfo&) = default;
  BaseSaveInfo& operator=(BaseSaveInfo&&) = default;

  // Field traversal, provided by SaveRecord. A record without fields stores an empty object.
  virtual void FillFields(const nlohmann::json& /*object*/, SaveProblems& /*problems*/) {}
  virtual void WriteFields(nlohmann::json& /*object*/) const {}
};

}  // namespace game
