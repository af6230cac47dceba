#include "app/ReplaySaves.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

bool ReadSaveFiles(const fs::path& folder, std::vector<ReplaySave>& out, std::string* error) {
  out.clear();
  std::error_code ec;
  // A folder that does not exist yet counts as having no saves, not as an error.
  if (!fs::exists(folder, ec)) return true;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!ReplayFile::IsSaveFileName(name) || !it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    if (!in) {
      if (error) *error = "cannot read the save file " + it->path().string();
      return false;
    }
    out.push_back({name, std::string(std::istreambuf_iterator<char>(in), {})});
  }
  if (ec) {
    if (error) *error = "cannot read the save folder " + folder.string() + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified, so sorting gives the same list for the same files.
  std::sort(out.begin(), out.end(), [](const ReplaySave& a, const ReplaySave& b) { return a.name < b.name; });
  return true;
}

bool LayOutSaveFiles(const fs::path& folder, const std::vector<ReplaySave>& saves, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_empty(folder, ec))
    return fail("the save folder " + folder.string() +
                " is not empty; a replay starts from the save files it carries and writes only into a new or "
                "empty folder");
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the save folder " + folder.string() + ": " + ec.message());
  for (const ReplaySave& save : saves) {
    // Checked before the path is built, since `folder / name` with an absolute name would drop the
    // folder.
    if (!ReplayFile::IsSaveFileName(save.name)) return fail("not a save file name: " + save.name);
    std::ofstream out(folder / save.name, std::ios::binary | std::ios::trunc);
    out << save.bytes;
    // Flushing first makes a failed write of buffered bytes show in the stream's state.
    out.flush();
    if (!out) return fail("cannot write " + (folder / save.name).string());
  }
  return true;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

bool ScratchFolder::Create(std::string* error) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "panflip-replay-XXXXXX").string();
  if (ec || !mkdtemp(pattern.data())) {
    if (error) *error = "cannot make a save folder for the run in the temporary folder";
    return false;
  }
  path_ = pattern;
  return true;
}

}  // namespace app
