#include "engine/save/SaveWriter.h"

#include <algorithm>

#include "engine/save/SaveStore.h"

namespace engine {

SaveWriter::SaveWriter(SaveStore& store) : store_(store), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SaveWriter::Submit(std::string_view key, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    const auto pending = std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.key == key; });
    if (pending != queue_.end()) {
      pending->bytes = std::move(bytes);
    } else {
      queue_.push_back(Job{std::string(key), std::move(bytes)});
    }
  }
  wake_.notify_one();
}

void SaveWriter::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::uint64_t SaveWriter::Failures() const { return failures_.load(std::memory_order_relaxed); }

bool SaveWriter::HasUnsaved() const {
  std::lock_guard lock(mutex_);
  return !unsaved_.empty();
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Stopping still writes what is queued.
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    const bool written = store_.Commit(job.key, job.bytes);
    lock.lock();
    busy_ = false;
    const auto known = std::find(unsaved_.begin(), unsaved_.end(), job.key);
    if (written && known != unsaved_.end()) unsaved_.erase(known);
    if (!written) {
      ++failures_;
      if (known == unsaved_.end()) unsaved_.push_back(job.key);
    }
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
