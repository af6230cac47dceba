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

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

struct ReadResult {
  bool missing = false;                    // no such file: nothing to read, nothing to set aside
  std::optional<nlohmann::json> document;  // a parsed object
  std::string problem;                     // why the file is unusable (set when not missing and no document)
};

ReadResult ReadDocument(const fs::path& file) {
  ReadResult result;
  // O_NONBLOCK: a FIFO or device planted under the document's name must not hang the game.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

bool WriteDurably(const fs::path& file, std::string_view bytes, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int openError = errno;
    error = "cannot create " + Quoted(file) + ": " + ErrnoText(openError);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int writeError = errno;
      error = "cannot write " + Quoted(file) + ": " + ErrnoText(writeError);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int syncError = errno;
    error = "cannot flush " + Quoted(file) + " to disk: " + ErrnoText(syncError);
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    error = "cannot close " + Quoted(file) + ": " + ErrnoText(closeError);
    return false;
  }
  return true;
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
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: check first. The store is single-threaded, so only
  // another program could slip a file in between.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string UtcStampForFileName() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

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

std::optional<fs::path> SaveStore::SetAside(const fs::path& file, std::string_view reason) {
  const fs::path base = WithSuffix(file, ".corrupt-" + UtcStampForFileName());
  int error = 0;
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const fs::path target = attempt == 1 ? base : WithSuffix(base, "-" + std::to_string(attempt));
    if (RenameNoReplace(file, target)) {
      Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; moved aside to " + Quoted(target));
      return target;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  Log::Error("Save " + Quoted(file) + " " + std::string(reason) + "; it could not be moved aside (" +
             ErrnoText(error) + ") and is left in place");
  return std::nullopt;
}

std::optional<nlohmann::json> SaveStore::Load(std::string_view key, const Check& check) {
  lastLoad_ = SaveLoadReport{.key = std::string(key)};
  if (!IsValidKey(key)) {
    Log::Error("Save load refused: invalid key \"" + Printable(key) + "\" (letters, digits and '_' only)");
    return std::nullopt;
  }
  const fs::path main = PathOf(key);
  const fs::path backup = WithSuffix(main, ".bak");

  std::optional<nlohmann::json> found;
  for (const auto& [file, outcome] : {std::pair{main, SaveLoadOutcome::Loaded},
                                      std::pair{backup, SaveLoadOutcome::FromBackup}}) {
    ReadResult read = ReadDocument(file);
    if (read.missing) continue;
    std::string problem = std::move(read.problem);
    if (read.document && check) {
      try {
        if (auto rejected = check(*read.document)) problem = "cannot be used: " + Printable(*rejected);
      } catch (const std::exception& e) {
        problem = std::string("cannot be used: ") + Printable(e.what());
      }
    }
    if (problem.empty()) {
      lastLoad_.outcome = outcome;
      found = std::move(read.document);
      break;
    }
    if (auto moved = SetAside(file, problem)) lastLoad_.setAside.push_back(std::move(*moved));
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

// ---------------------------------------------------------------------------------------------
// [SaveStore: save, delete]

bool SaveStore::Save(std::string_view key, const nlohmann::json& document) {
  const auto fail = [&](std::string_view why) {
    Log::Error("Save \"" + Printable(key) + "\" failed: " + std::string(why));
    return false;
  };
  if (!IsValidKey(key)) return fail("invalid key (letters, digits and '_' only)");
  if (!document.is_object()) return fail("the document is " + KindOf(document) + ", not an object");

  std::error_code ec;
  const bool created = fs::create_directories(folder_, ec);
  if (ec) return fail("cannot create the save folder " + Quoted(folder_) + ": " + ec.message());
  std::string error;
  if (created && folder_.has_parent_path() && !SyncFolder(folder_.parent_path(), error)) Log::Warning(error);

  std::string bytes;
  try {
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    bytes = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    bytes += '\n';
  } catch (const std::exception& e) {
    return fail(std::string("cannot serialise the document: ") + e.what());
  }

  const fs::path main = PathOf(key);
  const fs::path scratch = WithSuffix(main, ".tmp");
  const fs::path backup = WithSuffix(main, ".bak");
  if (!WriteDurably(scratch, bytes, error)) {
    RemoveQuietly(scratch);
    return fail(error);
  }

  // The outgoing version becomes the backup only if it can be read: a damaged one is set aside
  // instead, so it neither replaces a good backup nor gets lost.
  const ReadResult current = ReadDocument(main);
  if (!current.missing) {
    if (current.document) {
      if (std::rename(main.c_str(), backup.c_str()) != 0) {
        const int renameError = errno;
        const std::string why = "cannot keep the previous version as " + Quoted(backup) + ": " + ErrnoText(renameError);
        RemoveQuietly(scratch);
        return fail(why);
      }
    } else if (!SetAside(main, current.problem)) {
      RemoveQuietly(scratch);
      return fail("the unreadable document " + Quoted(main) + " is in the way and is not replaced");
    }
  }

  if (std::rename(scratch.c_str(), main.c_str()) != 0) {
    const int renameError = errno;
    const std::string why = "cannot move " + Quoted(scratch) + " into place: " + ErrnoText(renameError);
    RemoveQuietly(scratch);
    return fail(why);
  }
  if (!SyncFolder(folder_, error)) return fail(error);
  return true;
}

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
    removedAny |= fs::remove(file, ec);
    if (ec) Log::Error("Save delete: cannot remove " + Quoted(file) + ": " + ec.message());
  }
  if (removedAny) {
    std::string error;
    if (!SyncFolder(folder_, error)) Log::Warning(error);
    Log::Info("Save \"" + std::string(key) + "\" deleted");
  }
}

}  // namespace engine
