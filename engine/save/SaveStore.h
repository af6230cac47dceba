#pragma once
// Durable key-value storage of JSON documents: one file per key in a save folder.
//
//   <folder>/<key>.json               the current document
//   <folder>/<key>.json.bak           the version it replaced (the last one that could be read)
//   <folder>/<key>.json.tmp           scratch of a write in progress; never read
//   <folder>/<key>.json.corrupt-...   documents that could not be read, kept for inspection
//
// A write goes to the scratch file, is flushed to disk, then renamed over the document, so a
// crash or power cut at any point leaves either the old or the new version readable (at worst
// only as the backup). A document that cannot be read is never overwritten or deleted: it is
// moved aside, reported in the log with the file and the reason, and the backup is tried;
// when nothing usable is left, Load reports "not found" and the caller starts from defaults.
//
// Keys are letters, digits and '_' only, so a key can never name a file outside the folder.
// Main thread only: the store keeps no lock.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class SaveLoadOutcome {
  Missing,     // nothing usable stored: neither the document nor its backup
  Loaded,      // the current document
  FromBackup,  // the document was missing or unreadable; its backup was used
};

// What the last Load did, for tests and diagnostics.
struct SaveLoadReport {
  std::string key;
  SaveLoadOutcome outcome = SaveLoadOutcome::Missing;
  // Unreadable files this load moved aside (their new paths), in the order they were found.
  std::vector<std::filesystem::path> setAside;
};

class SaveStore {
 public:
  // Says why a parsed document cannot be used (nullopt = usable). Lets the caller treat a
  // well-formed document of the wrong shape like a damaged one.
  using Check = std::function<std::optional<std::string>(const nlohmann::json& document)>;

  static constexpr std::size_t kMaxKeyLength = 64;
  // Larger files are not ours: documents are a few kilobytes.
  static constexpr std::size_t kMaxDocumentBytes = 8u << 20;

  // The folder is created on the first save.
  explicit SaveStore(std::filesystem::path folder);

  // The application's folder by the XDG rules: $XDG_DATA_HOME/<appFolder> when XDG_DATA_HOME is
  // an absolute path, else $HOME/.local/share/<appFolder> (the home folder from the user database
  // when HOME is unset).
  static std::filesystem::path DefaultFolder(std::string_view appFolder);
  static bool IsValidKey(std::string_view key);

  const std::filesystem::path& Folder() const { return folder_; }
  // The document's file; empty for an invalid key.
  std::filesystem::path PathOf(std::string_view key) const;

  // The stored object, from the document or else from its backup; nullopt when neither can be
  // used (the caller then uses its defaults). Files that fail to read, to parse as an object, or
  // the check, are moved aside.
  std::optional<nlohmann::json> Load(std::string_view key, const Check& check = {});
  // Replaces the document with an object. False (with a log line) when the key is invalid, the
  // value is not an object, or the write did not reach the disk; the previous version is then
  // still readable.
  bool Save(std::string_view key, const nlohmann::json& document);
  // A document or a backup exists (neither is read).
  bool Has(std::string_view key) const;
  // Removes the document, its backup and any scratch file. Set-aside copies stay.
  void Delete(std::string_view key);

  const SaveLoadReport& LastLoad() const { return lastLoad_; }

 private:
  std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                std::string_view reason);

  std::filesystem::path folder_;
  SaveLoadReport lastLoad_;
};

}  // namespace engine
