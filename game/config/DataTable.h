#pragma once
// A text table: the rows of a tab-separated text, as exported from the design spreadsheets.
// The text is split at line feeds. A line that begins with "//" (before any trimming) is a
// header or a note and is skipped, as is a line that is empty or only white space. Every other
// line is trimmed of leading and trailing white space (a carriage return, and leading or trailing
// tabs too) and becomes one DataRow. A UTF-8 byte order mark at the start of the text is ignored.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/DataRow.h"

namespace game {

class DataTable {
 public:
  // file only labels errors; rows remember their line number in the text, from 1.
  explicit DataTable(std::string_view text, std::string file = {});

  const std::vector<DataRow>& Rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }
  const DataRow& operator[](std::size_t index) const { return rows_[index]; }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<DataRow> rows_;
};

}  // namespace game
