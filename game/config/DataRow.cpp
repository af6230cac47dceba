/*
 * Turns one tab-separated line into cells and converts them to typed values in column order. Each
 * Pull overload takes its cell through PullCell, which checks the bounds and advances the cursor,
 * then hands the text to ParseNumber, SplitCommas or ParseEnum, or returns it as it stands. The
 * parsing helpers report a reason instead of throwing; the Pull methods pass it to Fail, which
 * adds file, line and column. Fail relies on the cursor having already moved past the cell in
 * question.
 */
#include "game/config/DataRow.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "game/config/TableError.h"

namespace game {
namespace {

// Strips spaces only. Numeric cells pass through here, while text cells keep their spaces.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The names appear in error messages. A further type given to ParseNumber needs its own branch
// here.
template <class T>
constexpr std::string_view TypeName() {
  if constexpr (std::is_same_v<T, int>) return "int";
  if constexpr (std::is_same_v<T, uint8_t>) return "byte";
  if constexpr (std::is_same_v<T, uint32_t>) return "uint";
  if constexpr (std::is_same_v<T, int64_t>) return "long";
  if constexpr (std::is_same_v<T, uint64_t>) return "ulong";
  if constexpr (std::is_same_v<T, float>) return "float";
  if constexpr (std::is_same_v<T, double>) return "double";
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Decimal text to a number of type T. On failure returns the reason.
template <class T>
std::optional<std::string> ParseNumber(std::string_view cell, T& out) {
  const std::string_view text = TrimSpaces(cell);
  // The trimmed text is what gets parsed, but later messages quote the cell untrimmed so that it
  // can be found in the table.
  if (text.empty()) return "empty cell, expected " + std::string(TypeName<T>());
  std::string_view digits = text;
  // A leading '+' is valid in the tables (from_chars takes only '-').
  if (digits.front() == '+') {
    // After the plus is removed, from_chars would accept a minus, so "+-5" would read as -5
    // without this check. A lone "+" is refused here as well.
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '-' || digits.front() == '+') {
      return Quoted(cell) + " is not a valid " + std::string(TypeName<T>());
    }
  }
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    // The general format takes both "1.5" and "2e3".
    result = std::from_chars(first, last, out, std::chars_format::general);
  } else {
    // For unsigned types from_chars does not accept a minus, so "-1" is reported as not valid
    // rather than wrapping round.
    result = std::from_chars(first, last, out, 10);
  }
  // Tested before the general failure to give the more exact reason: "300" in a byte cell is a
  // number, only too large.
  if (result.ec == std::errc::result_out_of_range) {
    return Quoted(cell) + " is out of range for " + std::string(TypeName<T>());
  }
  // Parsing must consume the whole text; "12abc", or "1.5" for an int, stops early and is refused.
  if (result.ec != std::errc() || result.ptr != last) {
    return Quoted(cell) + " is not a valid " + std::string(TypeName<T>());
  }
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars also reads "inf" and "nan" as floating-point values; they are turned away here.
    if (!std::isfinite(out)) return Quoted(cell) + " is not a finite " + std::string(TypeName<T>());
  }
  return std::nullopt;
}

// Splits at commas; an empty cell has no elements.
std::vector<std::string_view> SplitCommas(std::string_view cell) {
  // The pieces are views into the cell's text, so that text must outlive them.
  std::vector<std::string_view> pieces;
  // Only a wholly empty cell gives no pieces: "1,,2" gives three with an empty one in the middle,
  // and "1," gives two. Number lists then fail on the empty piece, while string lists keep it.
  if (cell.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = cell.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.push_back(cell.substr(start));
      return pieces;
    }
    pieces.push_back(cell.substr(start, comma - start));
    start = comma + 1;
  }
}

// One bad element fails the whole list: "1,x,3" throws for element 2, counted from 1, and no
// partial list is returned.
template <class T>
std::vector<T> ConvertNumbers(const DataRow& row, const std::string& cell, std::string_view field) {
  std::vector<T> values;
  const std::vector<std::string_view> pieces = SplitCommas(cell);
  values.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    T value{};
    if (std::optional<std::string> reason = ParseNumber(pieces[i], value)) {
      row.Fail(field, "element " + std::to_string(i + 1) + " of " + Quoted(cell) + ": " + *reason);
    }
    values.push_back(value);
  }
  return values;
}

}  // namespace

// Tabs only separate, so "a", tab, tab, "b" gives three cells with an empty one between, and a
// trailing tab adds an empty last cell. An empty line still gives one empty cell.
DataRow::DataRow(std::string_view line, std::string file, int lineNumber)
    : file_(std::move(file)), line_(lineNumber) {
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells_.emplace_back(line.substr(start));
      break;
    }
    cells_.emplace_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// PullCell has already advanced the 0-based index, so its present value is the 1-based column of
// the cell pulled last.
void DataRow::Fail(std::string_view field, std::string reason) const {
  throw TableError(file_, line_, m_iPullIndex, std::string(field), std::move(reason));
}

const std::string& DataRow::PullCell(std::string_view field) {
  // The cursor is a public field that callers can set, so negative values are checked too.
  if (m_iPullIndex < 0 || static_cast<std::size_t>(m_iPullIndex) >= cells_.size()) {
    // The cursor has not moved here, unlike in Fail, so 1 is added to name the missing column.
    throw TableError(file_, line_, m_iPullIndex + 1, std::string(field),
                     "missing cell: the row has only " + std::to_string(cells_.size()) +
                         (cells_.size() == 1 ? " cell" : " cells"));
  }
  // The cursor advances before conversion, so a cell that fails to convert has still been passed.
  return cells_[static_cast<std::size_t>(m_iPullIndex++)];
}

// An empty member list, as for a type that accepts any number, changes the hint to "expected a
// number".
std::string DataRow::UnknownMember(std::string_view cell, std::string_view typeName,
                                   const std::string& members) {
  std::string reason = Quoted(cell) + " is not a member of " + std::string(typeName);
  reason += members.empty() ? " (expected a number)" : " (expected " + members + " or its number)";
  return reason;
}

// The prototype only selects the overload; its value is never read, so a field not yet filled can
// be passed. The bodies differ in nothing but the type.
#define PANFLIP_SCALAR_PULL(Type)                                       \
  Type DataRow::Pull(Type /*prototype*/, std::string_view field) {      \
    const std::string& cell = PullCell(field);                          \
    Type value{};                                                       \
    if (std::optional<std::string> reason = ParseNumber(cell, value)) { \
      Fail(field, std::move(*reason));                                  \
    }                                                                   \
    return value;                                                       \
  }

PANFLIP_SCALAR_PULL(int)
PANFLIP_SCALAR_PULL(uint8_t)
PANFLIP_SCALAR_PULL(int64_t)
PANFLIP_SCALAR_PULL(uint64_t)
PANFLIP_SCALAR_PULL(float)
PANFLIP_SCALAR_PULL(double)
#undef PANFLIP_SCALAR_PULL

bool DataRow::Pull(bool /*prototype*/, std::string_view field) {
  // Read as an int first, so the words "true" and "false" are refused and a number beyond the
  // range of int fails too.
  const std::string& cell = PullCell(field);
  int value = 0;
  if (std::optional<std::string> reason = ParseNumber(cell, value)) {
    Fail(field, *reason + " (bool cells hold an integer: 0 is false, anything else true)");
  }
  return value != 0;
}

std::string DataRow::Pull(const std::string& /*prototype*/, std::string_view field) {
  return PullCell(field);
}

std::optional<std::string> DataRow::Pull(const std::optional<std::string>& /*prototype*/,
                                         std::string_view field) {
  return PullCell(field);
}

std::vector<int> DataRow::Pull(const std::vector<int>& /*prototype*/, std::string_view field) {
  // PullCell returns a reference into cells_, so the pieces ConvertNumbers cuts from it stay valid
  // while they are converted.
  return ConvertNumbers<int>(*this, PullCell(field), field);
}

std::vector<uint32_t> DataRow::Pull(const std::vector<uint32_t>& /*prototype*/,
                                    std::string_view field) {
  return ConvertNumbers<uint32_t>(*this, PullCell(field), field);
}

std::vector<uint64_t> DataRow::Pull(const std::vector<uint64_t>& /*prototype*/,
                                    std::string_view field) {
  return ConvertNumbers<uint64_t>(*this, PullCell(field), field);
}

std::vector<float> DataRow::Pull(const std::vector<float>& /*prototype*/, std::string_view field) {
  return ConvertNumbers<float>(*this, PullCell(field), field);
}

std::vector<AttributeType> DataRow::Pull(const std::vector<AttributeType>& /*prototype*/,
                                         std::string_view field) {
  const std::string& cell = PullCell(field);
  std::vector<AttributeType> values;
  const std::vector<std::string_view> pieces = SplitCommas(cell);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Elements go through ParseEnum rather than ParseNumber; the empty member list passed below
    // makes the message ask for a number.
    const std::optional<AttributeType> value = ParseEnum<AttributeType>(pieces[i]);
    if (!value) {
      Fail(field, "element " + std::to_string(i + 1) + " of " + Quoted(cell) + ": " +
                      UnknownMember(pieces[i], EnumMembers<AttributeType>::TypeName, {}));
    }
    values.push_back(*value);
  }
  return values;
}

std::vector<std::string> DataRow::Pull(const std::vector<std::string>& /*prototype*/,
                                       std::string_view field) {
  // The pieces are copied into strings of their own, so the result does not depend on the row
  // staying alive.
  const std::vector<std::string_view> pieces = SplitCommas(PullCell(field));
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

}  // namespace game
