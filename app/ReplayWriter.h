#pragma once
// Writes a recording as the session goes (ReplayFile.h has the format): the header when it is
// opened, then the lines of each frame, flushed at the end of every frame so that a run that
// crashes or is killed leaves everything up to its last frame, ready to be replayed.

#include <cstdint>
#include <fstream>
#include <string>

#include "app/ReplayFile.h"

namespace app {

class ReplayWriter {
 public:
  // Creates (or replaces) `file` and writes the header; false with the reason in `error`.
  bool Open(const std::string& file, const ReplayHeader& header, std::string* error);
  bool isOpen() const { return out_.is_open(); }
  const std::string& file() const { return file_; }

  void Write(const ReplayInput& input) { Put(ReplayFile::Line(input)); }
  void Write(const ReplayAdEnding& ending) { Put(ReplayFile::Line(ending)); }
  void Write(const ReplayHash& hash) { Put(ReplayFile::Line(hash)); }
  // Ends a frame's lines: they reach the file now.
  void Flush();
  // The end line, after the run's last frame; closes the file. False when anything written
  // since Open was lost (a full disk).
  bool End(uint64_t lastFrame);

 private:
  void Put(const std::string& line);

  std::ofstream out_;
  std::string file_;
};

}  // namespace app
