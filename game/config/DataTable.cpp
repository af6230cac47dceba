/*
 * Splits a table's text into lines and builds a DataRow from each one that is neither blank nor a
 * comment.
 */
#include "game/config/DataTable.h"

namespace game {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

DataTable::DataTable(std::string_view text, std::string file) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would hide a "//" at the start of the first line.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // Skipped lines count too, so row errors give the line number in the file.
    ++lineNumber;
    start = end + 1;

    // Tested before trimming, so an indented "//" does not make a comment.
    if (line.starts_with("//")) continue;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    rows_.emplace_back(trimmed, file, lineNumber);
  }
}

}  // namespace game
