// Saving the game: both records through the data hub as every panel close and the autosave do
// (DataContral::SaveData). Two figures:
//   - what a save adds to its frame: serialising both records and handing the bytes to the save
//     writer's thread, against the 0.5 ms budget;
//   - the whole durable save, to the end of the writer's work (for each record: read the document
//     on disk, write the scratch file and flush it, link the backup, rename, flush the folder),
//     against the floor of any durable save with the same four fsyncs: the same bytes written to
//     two new files with write + fsync, each followed by an fsync of the folder.
// Every iteration changes the records first: a save of unchanged bytes writes nothing.
//
// The save folder is a fresh folder in the system's temporary directory; fsync figures mean
// something only on a real disk: the tmpfs counter says when the folder is in memory.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/TossLoop.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/GameInfo.h"
#include "game/persistence/PlayerInfo.h"

namespace {

namespace fs = std::filesystem;
using game::DataContral;

// A game's data loaded into the hub over a scratch save folder, as the boot leaves it.
class LoadedGame {
 public:
  LoadedGame() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::string pattern = (fs::temp_directory_path() / "panflip-save-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error_ = "cannot make a scratch folder";
      return;
    }
    folder_ = pattern;
    engine_ = std::make_unique<engine::Engine>(engine::EngineDef{
        .clock = std::make_unique<engine::ManualClock>(), .seed = 1, .contentDir = bench::ContentDir()});
    DataContral::SetSaveFolder((folder_ / "saves").string());
    if (!DataContral::LoadData(nullptr, &error_)) return;
    loaded_ = true;
  }
  ~LoadedGame() {
    DataContral::Reset();
    DataContral::SetSaveFolder("");
    engine_.reset();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  LoadedGame(const LoadedGame&) = delete;
  LoadedGame& operator=(const LoadedGame&) = delete;

  bool ok() const { return loaded_; }
  const std::string& error() const { return error_; }
  const fs::path& folder() const { return folder_; }

  // The two documents exactly as the store writes them.
  static std::vector<std::string> Documents() {
    std::vector<std::string> out;
    for (const nlohmann::json& doc : {DataContral::playerData->ToJson(), DataContral::gameData->ToJson()})
      out.push_back(doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    return out;
  }

 private:
  fs::path folder_;
  std::unique_ptr<engine::Engine> engine_;
  std::string error_;
  bool loaded_ = false;
};

// 1 when the folder is on tmpfs, where fsync costs nothing and the figures mean little.
double FilesystemIsTmpfs(const fs::path& folder) {
  struct statfs info {};
  constexpr long kTmpfsMagic = 0x01021994;
  return statfs(folder.c_str(), &info) == 0 && info.f_type == kTmpfsMagic ? 1 : 0;
}

// A change to both records, as a level or a payout makes.
void ChangeRecords() {
  DataContral::playerData->WorldInfos[0].PlayNum += 1;
  DataContral::gameData->OfflineTime += 1;
}

void BM_SaveFrameCost(benchmark::State& state) {
  LoadedGame game;
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  DataContral::SaveData();
  DataContral::FlushSaves();
  for (auto _ : state) {
    ChangeRecords();
    const auto start = std::chrono::steady_clock::now();
    DataContral::SaveData();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // Outside the frame: the writer finishes, so that the next save is not merged into this one.
    DataContral::FlushSaves();
  }
  state.counters["tmpfs"] = FilesystemIsTmpfs(game.folder());
}
BENCHMARK(BM_SaveFrameCost)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveBothRecords(benchmark::State& state) {
  LoadedGame game;
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  DataContral::SaveData();  // the backups exist from here on, as in every later save
  DataContral::FlushSaves();
  for (auto _ : state) {
    state.PauseTiming();
    ChangeRecords();
    state.ResumeTiming();
    DataContral::SaveData();
    DataContral::FlushSaves();
  }
  size_t bytes = 0;
  for (const std::string& d : LoadedGame::Documents()) bytes += d.size();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["tmpfs"] = FilesystemIsTmpfs(game.folder());
}
BENCHMARK(BM_SaveBothRecords)->Unit(benchmark::kMillisecond);

void BM_SavePlainWriteFsync(benchmark::State& state) {
  LoadedGame game;
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  const std::vector<std::string> documents = LoadedGame::Documents();
  const std::string paths[] = {(game.folder() / "plain0.json").string(), (game.folder() / "plain1.json").string()};
  const int folder = open(game.folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (auto _ : state) {
    // New files each time, as the store's scratch files are: rewriting a file in place costs
    // several times more on ext4 (the old blocks go through the journal), which is no floor.
    for (const std::string& path : paths) unlink(path.c_str());
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < documents.size(); ++i) {
      const int fd = open(paths[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) {
        state.SkipWithError("cannot write to the scratch folder");
        return;
      }
      const bool written = write(fd, documents[i].data(), documents[i].size()) == static_cast<ssize_t>(documents[i].size());
      const bool synced = fsync(fd) == 0 && fsync(folder) == 0;
      close(fd);
      if (!written || !synced) {
        state.SkipWithError("write or fsync failed");
        return;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  close(folder);
  size_t bytes = 0;
  for (const std::string& d : documents) bytes += d.size();
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["tmpfs"] = FilesystemIsTmpfs(game.folder());
}
BENCHMARK(BM_SavePlainWriteFsync)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
