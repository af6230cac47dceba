#pragma once
// Sharing the game, from the share ladder's share button and the finish screen's 分享好友: the
// share text goes through SDKManager::Share (on the desktop, the clipboard) and a toast says
// whether it got there. Only a share that got there counts: today's share count rises (the
// share ladder advances), the home screen's share hint and the daily tasks follow, and the
// "share" analytics event reports the new count.

#include <functional>
#include <string>

namespace engine {
class Button;
}

namespace game {

class GameShare {
 public:
  static constexpr const char* kShareText = "这游戏特别上头，快来试试！";
  static constexpr const char* kSharedToast = "分享文字已复制，粘贴给好友吧！";
  static constexpr const char* kFailedToast = "没能复制分享文字，这次分享没有完成";

  // A share button takes no second press for this long (real seconds): two presses in one frame
  // are one share, not two steps up the ladder.
  static constexpr float kButtonRestSeconds = 0.5f;

  // Shares the game's text from `button` (kept unpressable meanwhile; may be null);
  // `done(true)` after a share that counted, `done(false)` otherwise (may be empty).
  static void ShareGame(engine::Button* button, std::function<void(bool)> done);
  // A share that got through: counted as above. Public for the clip share, which shares a file
  // instead of the text.
  static void CountShare();
  // The toast over everything open.
  static void Toast(const std::string& text);
};

}  // namespace game
