#pragma once
// Durable key-value storage of JSON documents: one file per key in a save folder.
//
//   <folder>/<key>.json               the current document
//   <folder>/<key>.json.bak           the version it replaced (the last one that could be read)
//   <folder>/<key>.json.tmp           scratch of a write in progress
//   <folder>/<key>.json.corrupt-...   documents that could not be read, kept for inspection
//
// A write (Commit) goes to a freshly created scratch file, which is written and flushed to disk;
// the current document becomes the backup by a hard link (it never leaves its place), then the
// scratch file is renamed over the document in one atomic step and the folder is flushed. So a
// process killed at any moment leaves the previous or the new document in place, never neither.
// A complete scratch file newer than the document (killed just before the rename) is taken as
// the document at the next load.
//
// A document that cannot be read is never overwritten or deleted: it is moved aside, reported in
// the log with the file and the reason, and the backup is tried; when nothing usable is left,
// Load reports "not found" and the caller starts from defaults. A document that reads but had to
// be repaired by the caller (a field of the wrong type) is used, and a copy of the original is
// kept aside.
//
// A save whose bytes equal the document on disk writes nothing (the document is read first: on
// a writer thread that costs no frame).
//
// Keys are letters, digits and '_' only, so a key can never name a file outside the folder.
// Load runs on the main thread; Commit may run on a writer thread (SaveWriter), one at a time.

#include <atomic>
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
  // The loaded document had to be repaired by the check (its copy is in setAside).
  bool repaired = false;
  // An interrupted write's complete scratch file became the document.
  bool recoveredScratch = false;
  // Unreadable files this load moved (or, when repaired, copied) aside, in the order found.
  std::vector<std::filesystem::path> setAside;
};

// A check's verdict on a parsed document.
struct SaveCheckResult {
  SaveCheckResult() = default;
  SaveCheckResult(std::nullopt_t) {}
  // A reason means the document cannot be used at all.
  SaveCheckResult(std::optional<std::string> rejectedBecause) : rejected(std::move(rejectedBecause)) {}
  static SaveCheckResult Repaired(std::string what) {
    SaveCheckResult result;
    result.repaired = std::move(what);
    return result;
  }

  std::optional<std::string> rejected;  // unusable: set aside, the backup is tried
  std::optional<std::string> repaired;  // usable, but parts were dropped: a copy is kept aside
};

// The steps of a Commit, in order. A step gate (tests) can stop the write before any of them,
// as if the process died there.
enum class SaveStep {
  RemoveStaleScratch,
  CreateScratch,
  WriteFirstHalf,
  WriteSecondHalf,
  SyncScratch,
  CloseScratch,
  DropOldBackup,
  LinkBackup,
  RenameIntoPlace,
  SyncFolder,
};
inline constexpr int kSaveStepCount = static_cast<int>(SaveStep::SyncFolder) + 1;

class SaveStore {
 public:
  // Says whether a parsed document can be used. Lets the caller treat a well-formed document of
  // the wrong shape like a damaged one, or report that it repaired it.
  using Check = std::function<SaveCheckResult(const nlohmann::json& document)>;
  // Called before every step of a Commit; false stops the commit right there (the files are
  // left exactly as they are) and Commit returns false.
  using StepGate = std::function<bool(SaveStep)>;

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

  // The bytes Commit writes for a document: nullopt (with a log line) when it is not an object.
  static std::optional<std::string> Serialise(const nlohmann::json& document);
  // Replaces the document with these bytes (Serialise's). False (with a log line) when the key
  // is invalid or the write did not reach the disk; the previous version is then still readable.
  // True without writing when the document on disk already holds these bytes.
  bool Commit(std::string_view key, std::string_view bytes);
  // Serialise, then Commit.
  bool Save(std::string_view key, const nlohmann::json& document);

  // A document or a backup exists (neither is read).
  bool Has(std::string_view key) const;
  // Removes the document, its backup and any scratch file. Set-aside copies stay.
  void Delete(std::string_view key);

  const SaveLoadReport& LastLoad() const { return lastLoad_; }
  // How many commits replaced the document (identical ones do not).
  std::size_t WritesDone() const { return writesDone_; }

  void SetStepGate(StepGate gate) { gate_ = std::move(gate); }

 private:
  std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string_view reason);
  std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                                 std::string_view reason);
  void RecoverScratch(std::string_view key, const Check& check);
  bool Passes(const StepGate& gate, SaveStep step) const { return !gate || gate(step); }

  std::filesystem::path folder_;
  SaveLoadReport lastLoad_;
  StepGate gate_;
  std::atomic<std::size_t> writesDone_ = 0;
};

}  // namespace engine
