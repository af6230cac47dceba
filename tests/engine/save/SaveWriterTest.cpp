#include <gtest/gtest.h>

#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/save/SaveStore.h"
#include "engine/save/SaveWriter.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

std::string Bytes(int v) { return *SaveStore::Serialise({{"v", v}}); }

// The writer's first commit waits at its first step until the test lets it go, so that later
// submissions pile up behind it.
TEST(SaveWriterTest, NewerVersionSupersedesAPendingOneAndFlushWaitsForAll) {
  testing_support::TempDir dir;
  SaveStore store(dir.path());
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, released = false;
  store.SetStepGate([&](SaveStep step) {
    if (step != SaveStep::RemoveStaleScratch) return true;
    std::unique_lock lock(mutex);
    if (!started) {
      started = true;
      changed.notify_all();
      changed.wait(lock, [&] { return released; });
    }
    return true;
  });
  {
    SaveWriter writer(store);
    writer.Submit("A", Bytes(1));
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return started; });
    }
    writer.Submit("A", Bytes(2));
    writer.Submit("B", Bytes(1));
    writer.Submit("A", Bytes(3));  // replaces A's 2, which never reaches the disk
    {
      std::lock_guard lock(mutex);
      released = true;
    }
    changed.notify_all();
    writer.Flush();
    EXPECT_EQ(store.WritesDone(), 3u);
    EXPECT_EQ(ReadFile(dir.path() / "A.json"), Bytes(3));
    EXPECT_EQ(ReadFile(dir.path() / "A.json.bak"), Bytes(1));
    EXPECT_EQ(ReadFile(dir.path() / "B.json"), Bytes(1));

    writer.Submit("B", Bytes(7));
  }  // the destructor finishes the queue
  EXPECT_EQ(ReadFile(dir.path() / "B.json"), Bytes(7));
}

TEST(SaveWriterTest, FailedWriteIsCountedUntilALaterOneSucceeds) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.path() / "taken", "x");  // the folder's place is taken by a file
  SaveStore blocked(dir.path() / "taken");
  SaveWriter writer(blocked);
  writer.Submit("A", Bytes(1));
  writer.Flush();
  EXPECT_EQ(writer.Failures(), 1u);
  EXPECT_TRUE(writer.HasUnsaved());

  fs::remove(dir.path() / "taken");
  writer.Submit("A", Bytes(2));
  writer.Flush();
  EXPECT_EQ(writer.Failures(), 1u);
  EXPECT_FALSE(writer.HasUnsaved());
  EXPECT_EQ(ReadFile(dir.path() / "taken" / "A.json"), Bytes(2));
}

}  // namespace
}  // namespace engine
