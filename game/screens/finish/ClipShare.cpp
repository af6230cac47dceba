#include "game/screens/finish/ClipShare.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/ads/SDKManager.h"
#include "game/level/LevelTape.h"
#include "game/screens/features/GameShare.h"
#include "game/ui/core/UIRoot.h"

namespace game {
namespace fs = std::filesystem;

ClipShare* ClipShare::Get() {
  if (!UIRoot::Inst) return nullptr;
  engine::GameObject& host = UIRoot::Inst->gameObject();
  if (auto* clip = host.GetComponent<ClipShare>()) return clip;
  return host.AddComponent<ClipShare>();
}

void ClipShare::OnDestroy() {
  if (!child_.running()) return;
  engine::Log::Info("clip: the game is closing; the clip being made was stopped");
  child_.Stop();
  std::error_code ec;
  fs::remove(clipFile_ + ".part", ec);  // what the helper had written of it, if anything
  Cleanup();
}

std::string ClipShare::ClipFolder() {
  fs::path pictures;
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    pictures = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    pictures = fs::path(home) / "Pictures";
  } else {
    return {};
  }
  return (pictures / kFolderName).string();
}

bool ClipShare::Start(const LevelTapeData& tape, int level) {
  if (Busy()) return true;
  Cleanup();
  const std::string folder = ClipFolder();
  std::error_code ec;
  if (folder.empty() || (fs::create_directories(folder, ec), ec)) {
    engine::Log::Error("clip: no pictures folder to save the clip in" + (ec ? ": " + folder + ": " + ec.message() : ""));
    GameShare::Toast(kFailedToast);
    return false;
  }
  const engine::DateTime now = engine::Engine::Current().clock().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = "panflip-level" + std::to_string(level) + "-" + stamp;
  fs::path clip = fs::path(folder) / (base + ".webp");
  for (int n = 2; fs::exists(clip, ec); ++n) clip = fs::path(folder) / (base + "-" + std::to_string(n) + ".webp");

  const fs::path tapePath = fs::temp_directory_path(ec) / ("panflip-level-" + std::to_string(getpid()) + "-" + stamp + ".tape");
  {
    std::ofstream out(tapePath, std::ios::trunc);
    out << tape.ToText();
    if (!out) {
      engine::Log::Error("clip: cannot write the level's tape to " + tapePath.string());
      GameShare::Toast(kFailedToast);
      return false;
    }
  }
  tapeFile_ = tapePath.string();
  clipFile_ = clip.string();
  done_ = 0;
  total_ = 0;
  const std::string self = engine::ChildProcess::SelfExecutable();
  if (!child_.Start({self, "--render-clip", tapeFile_, "--clip-out", clipFile_, "--content",
                     engine::Resources::Get().contentDir().string()})) {
    engine::Log::Error("clip: " + child_.error());
    GameShare::Toast(kFailedToast);
    Cleanup();
    return false;
  }
  engine::Log::Info("clip: rendering the level into " + clipFile_);
  return true;
}

void ClipShare::Poll() {
  if (tapeFile_.empty()) return;
  for (const std::string& line : child_.ReadLines()) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "progress") words >> done_ >> total_;
  }
  if (const std::optional<int> code = child_.Poll()) Finished(*code);
}

void ClipShare::Finished(int code) {
  std::error_code ec;
  if (code != 0 || !fs::exists(clipFile_, ec)) {
    engine::Log::Error("clip: the clip of the level could not be made (helper exit code " + std::to_string(code) + ")");
    GameShare::Toast(kFailedToast);
  } else {
    lastClip_ = clipFile_;
    engine::Log::Info("clip: saved " + clipFile_);
    const bool copied = SDKManager::CopyText(clipFile_);
    GameShare::Toast((copied ? kSavedToast : kSavedNoClipboardToast) + clipFile_);
  }
  Cleanup();
}

void ClipShare::Cleanup() {
  std::error_code ec;
  if (!tapeFile_.empty()) fs::remove(tapeFile_, ec);
  tapeFile_.clear();
}

}  // namespace game
