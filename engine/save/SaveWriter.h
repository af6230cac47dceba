#pragma once
// Writes save documents on a thread of its own, so that a save costs its frame only the
// serialising (the bytes are fixed when Submit is called) and never the disk.
//
// One write at a time, in the order submitted; a record submitted again while its previous
// bytes still wait replaces them (only the newest version of a record is worth writing). The
// store's crash safety is unchanged: each write is one SaveStore::Commit. Flush waits until
// everything submitted is written; the destructor flushes, so quitting never drops a save.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class SaveStore;

class SaveWriter {
 public:
  explicit SaveWriter(SaveStore& store);
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues these bytes (SaveStore::Serialise's) as the next version of the key's document.
  void Submit(std::string_view key, std::string bytes);
  // Blocks until every submitted write has been done (or has failed).
  void Flush();

  // Writes that failed since the writer started. The store has logged each one.
  std::uint64_t Failures() const;
  // Whether the newest write of some record failed: its progress is not on disk. A later
  // successful write of that record clears it.
  bool HasUnsaved() const;

 private:
  struct Job {
    std::string key;
    std::string bytes;
  };
  void Run();

  SaveStore& store_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work arrived, or stop
  std::condition_variable idle_;  // the queue ran empty
  std::deque<Job> queue_;
  bool busy_ = false;  // a job is being written
  bool stop_ = false;
  std::atomic<std::uint64_t> failures_ = 0;  // read every frame without the lock
  std::deque<std::string> unsaved_;  // keys whose newest write failed
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
