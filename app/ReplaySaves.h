#pragma once
// The save folder a recording starts from, carried in the recording and laid out again for its
// replay. A replay never writes into a folder that holds anything: the player's own records
// are out of its reach.

#include <filesystem>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

namespace app {

// The save store's files in `folder` (ReplayFile::IsSaveFileName), by name; none when the
// folder does not exist. False with the reason in `error` when one cannot be read.
bool ReadSaveFiles(const std::filesystem::path& folder, std::vector<ReplaySave>& out, std::string* error);

// Creates `folder` with exactly these files. Refuses (false, the reason in `error`, nothing
// touched) a folder that exists and is not empty.
bool LayOutSaveFiles(const std::filesystem::path& folder, const std::vector<ReplaySave>& saves, std::string* error);

// A save folder of a run's own in the temporary folder (a replay's, a solution run's), removed
// with everything in it when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();
  // False with the reason in `error` when the folder cannot be made.
  bool Create(std::string* error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
