/*
 * Builds the complete message once, at construction, and keeps its parts beside it for callers
 * that need them singly.
 */
#include "game/config/TableError.h"

#include <utility>

namespace game {
namespace {

std::string Describe(const std::string& file, int line, int column, const std::string& field,
                     const std::string& reason) {
  std::string text = file.empty() ? std::string("<table>") : file;
  if (line > 0) {
    text += ':';
    text += std::to_string(line);
  }
  text += ": ";
  if (column > 0) {
    text += "column ";
    text += std::to_string(column);
    if (!field.empty()) text += " (" + field + ")";
    text += ": ";
  }
  return text + reason;
}

}  // namespace

// The base class is initialised first, so Describe reads the strings before the members move them
// away.
TableError::TableError(std::string file, int line, int column, std::string field,
                       std::string reason)
    : std::runtime_error(Describe(file, line, column, field, reason)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace game
