#pragma once
// One row of a text table: the line's cells, split at tabs (empty cells kept), read left to right
// through a pull cursor. Each typed pull takes a prototype of the wanted type (usually the record
// field it fills), reads the cell at the cursor, advances the cursor and converts the text:
//   int, byte, long, ulong, float, double   decimal numbers (spaces around them are allowed)
//   bool                                    an integer; any non-zero value is true
//   enumeration                             a member name (case-sensitive) or a member's number
//   int[] uint[] ulong[] float[]            comma-separated numbers; an empty cell is no element
//   AttributeType[], string[]               comma-separated members / texts
//   string                                  the cell as it stands (present, even when empty)
// A cell that cannot be converted, or a pull past the last cell, throws a TableError naming the
// file, the line, the 1-based column, the field (when given) and the reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/config/AttributeType.h"
#include "game/config/EnumMembers.h"

namespace game {

class DataRow {
 public:
  // file and lineNumber only label errors.
  explicit DataRow(std::string_view line, std::string file = {}, int lineNumber = 0);

  // The cell at the cursor, as text; the cursor moves to the next cell.
  const std::string& Pull() { return PullCell({}); }

  int Pull(int prototype, std::string_view field = {});
  uint8_t Pull(uint8_t prototype, std::string_view field = {});
  int64_t Pull(int64_t prototype, std::string_view field = {});
  uint64_t Pull(uint64_t prototype, std::string_view field = {});
  float Pull(float prototype, std::string_view field = {});
  double Pull(double prototype, std::string_view field = {});
  bool Pull(bool prototype, std::string_view field = {});
  std::string Pull(const std::string& prototype, std::string_view field = {});
  std::optional<std::string> Pull(const std::optional<std::string>& prototype,
                                  std::string_view field = {});
  std::vector<int> Pull(const std::vector<int>& prototype, std::string_view field = {});
  std::vector<uint32_t> Pull(const std::vector<uint32_t>& prototype, std::string_view field = {});
  std::vector<uint64_t> Pull(const std::vector<uint64_t>& prototype, std::string_view field = {});
  std::vector<float> Pull(const std::vector<float>& prototype, std::string_view field = {});
  std::vector<AttributeType> Pull(const std::vector<AttributeType>& prototype,
                                  std::string_view field = {});
  std::vector<std::string> Pull(const std::vector<std::string>& prototype,
                                std::string_view field = {});

  template <class E>
  requires std::is_enum_v<E> E Pull(E /*prototype*/, std::string_view field = {}) {
    const std::string& cell = PullCell(field);
    if (const std::optional<E> value = ParseEnum<E>(cell)) return *value;
    Fail(field, UnknownMember(cell, EnumMembers<E>::TypeName, MemberList<E>()));
  }

  const std::vector<std::string>& Cells() const { return cells_; }
  std::size_t size() const { return cells_.size(); }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

  // Throws the TableError for the cell pulled last (no column before the first pull).
  [[noreturn]] void Fail(std::string_view field, std::string reason) const;

  // Index of the next cell to pull, from 0.
  int m_iPullIndex = 0;

 private:
  const std::string& PullCell(std::string_view field);

  template <class E>
  static std::string MemberList() {
    std::string names;
    for (const auto& member : EnumMembers<E>::List) {
      if (!names.empty()) names += ", ";
      names += member.Name;
    }
    return names;
  }
  static std::string UnknownMember(std::string_view cell, std::string_view typeName,
                                   const std::string& members);

  std::vector<std::string> cells_;
  std::string file_;
  int line_ = 0;
};

}  // namespace game
