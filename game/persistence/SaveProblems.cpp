/*
 * Builds the path to the value being read and collects problems under it.
 */
#include "game/persistence/SaveProblems.h"

namespace game {

SaveProblems::Scope SaveProblems::Enter(std::string_view segment) {
  // The length before the separator is what Scope restores, removing the whole segment.
  const std::size_t length = path_.size();
  path_ += '/';
  // Map keys come from the file: keep the path printable.
  for (char c : segment) {
    const auto byte = static_cast<unsigned char>(c);
    path_ += byte >= 0x20 && byte < 0x7f ? c : '?';
  }
  return Scope(*this, length);
}

void SaveProblems::Add(std::string_view problem) {
  ++count_;
  // Counting continues past the line limit: 25 problems keep 20 lines, and Summary says "(and 24
  // more)".
  if (lines_.size() < kMaxLines) lines_.push_back((path_.empty() ? "/" : path_) + ": " + std::string(problem));
}

std::string SaveProblems::Summary() const {
  if (lines_.empty()) return {};
  std::string text = lines_.front();
  if (count_ > 1) text += " (and " + std::to_string(count_ - 1) + " more)";
  return text;
}

}  // namespace game
