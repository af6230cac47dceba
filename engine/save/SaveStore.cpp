#include "engine/save/SaveStore.h"

// Sections: [file helpers] [SaveStore: paths] [SaveStore: load] [SaveStore: save, delete]

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// ---------------------------------------------------------------------------------------------
// [file helpers]

std::string ErrnoText(int error) { return std::strerror(error); }

// Log lines stay plain ASCII whatever bytes a damaged file or a bad key holds.
std::string Printable(std::string_view text, std::size_t limit = 240) {
  std::string out;
  for (char c : text) {
    // The limit is checked before each character, so a text of exactly 240 characters stays whole
    // and a longer one ends in "..." at 243.
    if (out.size() >= limit) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7f ? c : '?';
  }
  return out;
}

std::string Quoted(const fs::path& path) { return "\"" + Printable(path.string()) + "\""; }

// "an array", "a number": the kind of a parsed value that is not the expected object.
std::string KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    default: return value.is_number() ? "a number" : std::string("a ") + value.type_name();
  }
}

// Appends to the full name instead of swapping the extension: "a.json" with ".bak" gives
// "a.json.bak".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

struct ReadResult {
  bool missing = false;                    // no such file: nothing to read, nothing to set aside
  std::optional<nlohmann::json> document;  // a parsed object
  std::string bytes;                       // the file as read (set with the document)
  std::string problem;                     // why the file is unusable (set when not missing and no document)
};

// `noFollow`: a symbolic link in the file's place is refused rather than followed.
ReadResult ReadDocument(const fs::path& file, bool noFollow = false) {
  ReadResult result;
  // O_NONBLOCK: a FIFO or device planted under the document's name must not hang the game.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0));
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      result.missing = true;
    } else {
      result.problem = "cannot be opened: " + ErrnoText(error);
    }
    return result;
  }
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.problem = "cannot be examined: " + ErrnoText(errno);
  } else if (!S_ISREG(info.st_mode)) {
    result.problem = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > SaveStore::kMaxDocumentBytes) {
    result.problem = "is larger than " + std::to_string(SaveStore::kMaxDocumentBytes) + " bytes";
  } else {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    // Read to the end rather than trusting the size: the file may change under us.
    for (;;) {
      if (done == bytes.size()) {
        if (bytes.size() > SaveStore::kMaxDocumentBytes) {
          result.problem = "is larger than " + std::to_string(SaveStore::kMaxDocumentBytes) + " bytes";
          break;
        }
        bytes.resize(bytes.size() + 4096);
      }
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.problem = "cannot be read: " + ErrnoText(errno);
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  if (!result.problem.empty()) return result;

  try {
    nlohmann::json document = nlohmann::json::parse(bytes);
    if (!document.is_object()) {
      result.problem = "holds " + KindOf(document) + ", not an object";
      return result;
    }
    result.document = std::move(document);
    result.bytes = std::move(bytes);
  } catch (const nlohmann::json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
    std::string_view what = e.what();
    if (const auto end = what.find("] "); what.starts_with("[json.exception") && end != what.npos)
      what.remove_prefix(end + 2);
    result.problem = "is not valid JSON: " + Printable(what);
  } catch (const std::exception& e) {
    result.problem = std::string("cannot be parsed: ") + Printable(e.what());
  }
  return result;
}

// Creates `file`, which must not exist (a symbolic link planted in its place is not followed),
// and writes all of `bytes`. The descriptor is returned open, or -1 with `error` set.
int CreateExclusive(const fs::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) error = "cannot create " + Quoted(file) + ": " + ErrnoText(errno);
  return fd;
}

bool WriteAll(int fd, const fs::path& file, std::string_view bytes, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot write " + Quoted(file) + ": " + ErrnoText(errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool SyncAndClose(int fd, const fs::path& file, std::string& error) {
  if (::fsync(fd) != 0) {
    error = "cannot flush " + Quoted(file) + " to disk: " + ErrnoText(errno);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + Quoted(file) + ": " + ErrnoText(errno);
    return false;
  }
  return true;
}

// A new file holding `bytes`, on disk when this returns true.
bool WriteNewFile(const fs::path& file, std::string_view bytes, std::string& error) {
  const int fd = CreateExclusive(file, error);
  if (fd < 0) return false;
  if (!WriteAll(fd, file, bytes, error)) {
    ::close(fd);
    return false;
  }
  return SyncAndClose(fd, file, error);
}

// Makes renames inside the folder durable.
bool SyncFolder(const fs::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int openError = errno;
    error = "cannot open folder " + Quoted(folder) + ": " + ErrnoText(openError);
    return false;
  }
  const int result = ::fsync(fd);
  // Read before close, which may change errno. The value only counts when fsync failed.
  const int syncError = errno;
  // EINVAL, ENOTSUP: this file system has no folder fsync; nothing more can be done.
  const bool ok = result == 0 || syncError == EINVAL || syncError == ENOTSUP;
  if (!ok) error = "cannot flush folder " + Quoted(folder) + ": " + ErrnoText(syncError);
  ::close(fd);
  return ok;
}

// Renames without ever replacing an existing file. False with errno = EEXIST when `to` exists.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two codes mean the flag is unsupported. Other failures, EEXIST among them, return
  // with errno untouched, because SetAside decides by it whether to try another name.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: check first. The store is single-threaded, so only
  // another program could slip a file in between.
  struct stat info {};
  // lstat does not follow links, so even a dangling symbolic link counts as an existing target.
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Has a resolution of one second, so two files set aside within the same second get the same
// stamp; SetAside tells them apart with a number.
std::string UtcStampForFileName() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// For cleanup after a failure that is already being reported; a second error here would only hide
// the first.
void RemoveQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SaveStore: paths]

SaveStore::SaveStore(fs::path folder) : folder_(std::move(folder)) {}

fs::path SaveStore::DefaultFolder(std::string_view appFolder) {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
    return fs::path(data) / appFolder;
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  if (home.empty()) {
    Log::Warning("No home folder known; saving under the current folder");
    return fs::current_path() / ("." + std::string(appFolder));
  }
  return fs::path(home) / ".local" / "share" / appFolder;
}

// Neither '.' nor '/' passes, so a key stays one file name inside the folder and cannot collide
// with the suffixes added to it. Lengths from 1 to 64 are accepted.
bool SaveStore::IsValidKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxKeyLength) return false;
  for (char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

fs::path SaveStore::PathOf(std::string_view key) const {
  if (!IsValidKey(key)) return {};
  return folder_ / (std::string(key) + ".json");
}

// ---------------------------------------------------------------------------------------------
// [SaveStore: load]

std::optional<nlohmann::json> SaveStore::Load(std::string_view key, const Check& check) {
  lastLoad_ = SaveLoadReport{.key = std::string(key)};
  if (!IsValidKey(key)) {
    Log::Error("Save load refused: invalid key \"" + Printable(key) + "\" (letters, digits and '_' only)");
    return std::nullopt;
  }
  RecoverScratch(key, check);
  const fs::path main = PathOf(key);
  const fs::path backup = WithSuffix(main, ".bak");

  std::optional<nlohmann::json> found;
  for (const auto& [file, outcome] : {std::pair{main, SaveLoadOutcome::Loaded},
                                      std::pair{backup, SaveLoadOutcome::FromBackup}}) {
    ReadResult read = ReadDocument(file);
    if (read.missing) continue;
    std::string problem = std::move(read.problem);
    SaveCheckResult verdict;
    if (read.document && check) {
      try {
        verdict = check(*read.document);
        if (verdict.rejected) problem = "cannot be used: " + Printable(*verdict.rejected);
      } catch (const std::exception& e) {
        problem = std::string("cannot be used: ") + Printable(e.what());
      }
    }
    if (!problem.empty()) {
      if (auto moved = SetAside(file, problem)) lastLoad_.setAside.push_back(std::move(*moved));
      continue;
    }
    lastLoad_.outcome = outcome;
    if (verdict.repaired) {
      // The record goes on with what could be read; the original stays where it is (the next
      // save replaces it) and a copy is kept for whoever wants to know what was lost.
      lastLoad_.repaired = true;
      if (auto copy = CopyAside(file, read.bytes, "was repaired: " + Printable(*verdict.repaired)))
        lastLoad_.setAside.push_back(std::move(*copy));
    }
    found = std::move(read.document);
    break;
  }

  if (!lastLoad_.setAside.empty()) {
    std::string error;
    if (!SyncFolder(folder_, error)) Log::Warning(error);
  }
  if (lastLoad_.outcome == SaveLoadOutcome::FromBackup) {
    Log::Warning("Save \"" + std::string(key) + "\" restored from its backup " + Quoted(backup));
  } else if (!found && !lastLoad_.setAside.empty()) {
    Log::Error("Save \"" + std::string(key) + "\" has no usable copy left; starting from defaults");
  }
  return found;
}

// A scratch file left by a write that was stopped before its final rename. When it is complete,
// valid and newer than the document, it is the newest progress: it becomes the document (the
// document it replaces becomes the backup). Anything else in its place is removed.
void SaveStore::RecoverScratch(std::string_view key, const Check& check) {
  const fs::path main = PathOf(key);
  const fs::path scratch = WithSuffix(main, ".tmp");
  struct stat scratchInfo {};
  if (::lstat(scratch.c_str(), &scratchInfo) != 0) return;
  const auto discard = [&](std::string_view why) {
    Log::Info("Save: removing " + Quoted(scratch) + " (" + std::string(why) + ")");
    RemoveQuietly(scratch);
  };
  if (!S_ISREG(scratchInfo.st_mode)) return discard("not a regular file");
  ReadResult read = ReadDocument(scratch, /*noFollow=*/true);
  if (!read.document) return discard("an incomplete write");
  if (check) {
    SaveCheckResult verdict;
    try {
      verdict = check(*read.document);
    } catch (const std::exception&) {
      verdict.rejected = "the check failed";
    }
    // Only this store writes scratch files, and only whole, clean records.
    if (verdict.rejected || verdict.repaired) return discard("not a usable document");
  }
  struct stat mainInfo {};
  if (::stat(main.c_str(), &mainInfo) == 0) {
    const auto older = [](const struct stat& a, const struct stat& b) {
      return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec < b.st_mtim.tv_sec
                                                  : a.st_mtim.tv_nsec < b.st_mtim.tv_nsec;
    };
    if (older(scratchInfo, mainInfo)) return discard("older than the document");
    const fs::path backup = WithSuffix(main, ".bak");
    RemoveQuietly(backup);
    if (::link(main.c_str(), backup.c_str()) != 0)
      Log::Warning("Save: cannot keep " + Quoted(main) + " as the backup: " + ErrnoText(errno));
  }
  if (::rename(scratch.c_str(), main.c_str()) != 0) {
    Log::Error("Save: cannot move the interrupted write " + Quoted(scratch) + " into place: " + ErrnoText(errno));
    return;
  }
  std::string error;
  if (!SyncFolder(folder_, error)) Log::Warning(error);
  lastLoad_.recoveredScratch = true;
  Log::Warning("Save \"" + std::string(key) + "\": an interrupted write was complete and is now the document");
}

namespace {

// `file` + ".corrupt-<UTC time>", with "-2", "-3", ... while `taken` says the name is in use.
template <class TryName>
std::optional<fs::path> AsideName(const fs::path& file, TryName tryName, int& error) {
  const fs::path base = WithSuffix(file, ".corrupt-" + UtcStampForFileName());
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const fs::path target = attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
    if (tryName(target)) return target;
    error = errno;
    if (error != EEXIST) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> SaveStore::SetAside(const fs::path& file, std::string_view reason) {
  int error = 0;
  if (auto target = AsideName(file, [&](const fs::path& t) { return RenameNoReplace(file, t); }, error)) {
    Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; moved aside to " + Quoted(*target));
    return target;
  }
  Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; it could not be moved aside (" +
             ErrnoText(error) + ") and is left in place");
  return std::nullopt;
}

std::optional<fs::path> SaveStore::CopyAside(const fs::path& file, std::string_view bytes, std::string_view reason) {
  int error = 0;
  std::string writeError;
  const auto copy = [&](const fs::path& target) {
    if (WriteNewFile(target, bytes, writeError)) return true;
    if (errno != EEXIST) RemoveQuietly(target);
    return false;
  };
  if (auto target = AsideName(file, copy, error)) {
    Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; the original is kept as " + Quoted(*target));
    return target;
  }
  Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; no copy of the original could be kept (" +
             ErrnoText(error) + ")");
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// [SaveStore: save, delete]

std::optional<std::string> SaveStore::Serialise(const nlohmann::json& document) {
  if (!document.is_object()) {
    Log::Error("Save refused: the document is " + KindOf(document) + ", not an object");
    return std::nullopt;
  }
  try {
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    std::string bytes = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    bytes += '\n';
    return bytes;
  } catch (const std::exception& e) {
    Log::Error(std::string("Save refused: cannot serialise the document: ") + e.what());
    return std::nullopt;
  }
}

bool SaveStore::Save(std::string_view key, const nlohmann::json& document) {
  const std::optional<std::string> bytes = Serialise(document);
  return bytes && Commit(key, *bytes);
}

bool SaveStore::Commit(std::string_view key, std::string_view bytes) {
  const auto fail = [&](std::string_view why) {
    Log::Error("Save \"" + Printable(key) + "\" failed: " + std::string(why));
    return false;
  };
  if (!IsValidKey(key)) return fail("invalid key (letters, digits and '_' only)");
  const fs::path main = PathOf(key);
  const ReadResult current = ReadDocument(main);
  if (current.document && current.bytes == bytes) return true;

  std::error_code ec;
  const bool created = fs::create_directories(folder_, ec);
  if (ec) return fail("cannot create the save folder " + Quoted(folder_) + ": " + ec.message());
  std::string error;
  if (created && folder_.has_parent_path() && !SyncFolder(folder_.parent_path(), error)) Log::Warning(error);

  const fs::path scratch = WithSuffix(main, ".tmp");
  const fs::path backup = WithSuffix(main, ".bak");
  const StepGate gate = gate_;
  const auto stoppedAt = [&](SaveStep step) { return !Passes(gate, step); };

  // 1. The new version, complete and on disk, in a file nobody else can have prepared: a stale
  // scratch file (or a link planted in its place) is removed, never written through.
  if (stoppedAt(SaveStep::RemoveStaleScratch)) return false;
  if (::unlink(scratch.c_str()) != 0 && errno != ENOENT)
    return fail("cannot remove the stale " + Quoted(scratch) + ": " + ErrnoText(errno));
  if (stoppedAt(SaveStep::CreateScratch)) return false;
  const int fd = CreateExclusive(scratch, error);
  if (fd < 0) return fail(error);
  const auto abandon = [&](std::string_view why) {
    RemoveQuietly(scratch);
    return fail(why);
  };
  const std::size_t half = bytes.size() / 2;
  if (stoppedAt(SaveStep::WriteFirstHalf)) return ::close(fd), false;
  if (!WriteAll(fd, scratch, bytes.substr(0, half), error)) return ::close(fd), abandon(error);
  if (stoppedAt(SaveStep::WriteSecondHalf)) return ::close(fd), false;
  if (!WriteAll(fd, scratch, bytes.substr(half), error)) return ::close(fd), abandon(error);
  if (stoppedAt(SaveStep::SyncScratch)) return ::close(fd), false;
  if (::fsync(fd) != 0) {
    error = "cannot flush " + Quoted(scratch) + " to disk: " + ErrnoText(errno);
    ::close(fd);
    return abandon(error);
  }
  if (stoppedAt(SaveStep::CloseScratch)) return ::close(fd), false;
  if (::close(fd) != 0) return abandon("cannot close " + Quoted(scratch) + ": " + ErrnoText(errno));

  // 2. The outgoing version becomes the backup by a second name; it never leaves its place. It
  // must be readable for that: a damaged one is set aside instead, so that it neither replaces
  // a good backup nor gets lost.
  if (!current.document && !current.missing && !SetAside(main, current.problem))
    return abandon("the unreadable document " + Quoted(main) + " is in the way and is not replaced");
  if (current.document) {
    if (stoppedAt(SaveStep::DropOldBackup)) return false;
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT)
      return abandon("cannot replace the backup " + Quoted(backup) + ": " + ErrnoText(errno));
    if (stoppedAt(SaveStep::LinkBackup)) return false;
    if (::link(main.c_str(), backup.c_str()) != 0) {
      // File systems without hard links: a copy does as well.
      const int linkError = errno;
      if (linkError == EEXIST || !WriteNewFile(backup, current.bytes, error))
        return abandon("cannot keep the previous version as " + Quoted(backup) + ": " + ErrnoText(linkError));
    }
  }

  // 3. One atomic step from the old version to the new one, then made durable.
  if (stoppedAt(SaveStep::RenameIntoPlace)) return false;
  if (::rename(scratch.c_str(), main.c_str()) != 0)
    return abandon("cannot move " + Quoted(scratch) + " into place: " + ErrnoText(errno));
  ++writesDone_;
  if (stoppedAt(SaveStep::SyncFolder)) return false;
  if (!SyncFolder(folder_, error)) return fail(error);
  return true;
}

// True does not promise that Load succeeds: both files may turn out to be damaged. Errors while
// looking count as absent.
bool SaveStore::Has(std::string_view key) const {
  if (!IsValidKey(key)) return false;
  const fs::path main = PathOf(key);
  std::error_code ec;
  return fs::exists(main, ec) || fs::exists(WithSuffix(main, ".bak"), ec);
}

void SaveStore::Delete(std::string_view key) {
  if (!IsValidKey(key)) {
    Log::Error("Save delete refused: invalid key \"" + Printable(key) + "\"");
    return;
  }
  const fs::path main = PathOf(key);
  bool removedAny = false;
  for (const fs::path& file : {main, WithSuffix(main, ".bak"), WithSuffix(main, ".tmp")}) {
    std::error_code ec;
    // A file that does not exist sets no error, so only real failures are logged, and one failure
    // does not stop the other removals.
    removedAny |= fs::remove(file, ec);
    if (ec) Log::Error("Save delete: cannot remove " + Quoted(file) + ": " + ec.message());
  }
  // With nothing removed there is no change to sync, and deleting an unknown key stays silent.
  if (removedAny) {
    std::string error;
    if (!SyncFolder(folder_, error)) Log::Warning(error);
    Log::Info("Save \"" + std::string(key) + "\" deleted");
  }
}

}  // namespace engine
