/*
 * Streams recording lines to a file; Open has to succeed first, since Put and Flush do nothing and
 * End returns false while no file is open.
 */
#include "app/ReplayWriter.h"

#include <cerrno>
#include <cstring>

namespace app {

bool ReplayWriter::Open(const std::string& file, const ReplayHeader& header, std::string* error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error) *error = "--record: cannot write " + file + ": " + std::strerror(errno);
    return false;
  }
  file_ = file;
  out_ << ReplayFile::HeaderText(header);
  out_.flush();
  if (!out_) {
    if (error) *error = "--record: cannot write " + file;
    out_.close();
    return false;
  }
  return true;
}

void ReplayWriter::Put(const std::string& line) {
  if (out_.is_open()) out_ << line << '\n';
}

void ReplayWriter::Flush() {
  if (out_.is_open()) out_.flush();
}

bool ReplayWriter::End(uint64_t lastFrame) {
  if (!out_.is_open()) return false;
  out_ << ReplayFile::EndLine(lastFrame) << '\n';
  out_.flush();
  // Stream failure bits stay set once raised, so a line lost many frames earlier still turns the
  // result false.
  const bool ok = static_cast<bool>(out_);
  out_.close();
  return ok;
}

}  // namespace app
