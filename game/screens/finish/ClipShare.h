#pragma once
// The finish screen's 分享录屏: the level just won, rendered again from its tape (LevelTape) by
// a helper run of the game (panflip --render-clip, app/ClipRender.h) as an animated WebP clip in
// the player's pictures folder ($XDG_PICTURES_DIR, else ~/Pictures) under "Pan Flip/". The
// helper is a child process, so the finish screen keeps animating; Poll, once a frame, follows
// its progress and, when it is done, copies the clip's path to the clipboard and says where the
// clip is in a toast (or why there is none). It lives on the panel stack's persistent object,
// so a clip still being made when the player moves on is finished and announced all the same;
// quitting the game stops it.

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/ChildProcess.h"

namespace game {

struct LevelTapeData;

class ClipShare : public engine::Component {
 public:
  static constexpr const char* kFolderName = "Pan Flip";
  static constexpr const char* kSavedToast = "录屏已保存，路径已复制：";
  static constexpr const char* kSavedNoClipboardToast = "录屏已保存：";
  static constexpr const char* kFailedToast = "录屏没有成功，请稍后再试";
  static constexpr const char* kNoTapeToast = "这一关没有可以录屏的过程";

  // The clip maker of this run, on the panel stack's object (added there on first use); null
  // without a panel stack.
  static ClipShare* Get();

  // The folder clips go to: $XDG_PICTURES_DIR (when it is an absolute path), else
  // $HOME/Pictures, with "Pan Flip" below; empty when neither is known.
  static std::string ClipFolder();

  // Starts making the clip of `tape`; false, with a toast, when it cannot start. A second call
  // while one is being made does nothing.
  bool Start(const LevelTapeData& tape, int level);
  // Once a frame: reads the helper's progress and finishes up when it has ended.
  void Poll();
  void Update() override { Poll(); }
  // The game goes: a clip being made is stopped.
  void OnDestroy() override;

  bool Busy() const { return child_.running(); }
  // 0 … 1 while busy.
  float Progress() const { return total_ > 0 ? static_cast<float>(done_) / static_cast<float>(total_) : 0.0f; }
  // The last clip written; empty until one was.
  const std::string& LastClip() const { return lastClip_; }

 private:
  void Finished(int code);
  void Cleanup();

  engine::ChildProcess child_;
  std::string tapeFile_;
  std::string clipFile_;
  std::string lastClip_;
  long done_ = 0, total_ = 0;
};

}  // namespace game
