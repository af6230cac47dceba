#pragma once
// The finish screen: opened once by the level controller when the meat has come to rest and
// the level is won. It shows a snapshot of the finished map taken with the level's show camera
// behind a camera flash, the level's number, the time taken and the bacon used, fires the
// confetti, records the win (a main level advances and saves, the daily challenge is marked
// done), offers 30 bacon for a rewarded advertisement, and leads on to the next main level or,
// after a challenge, back to the home screen. It never closes by itself.
//
// Layout "UI/FinishPanel":
//   "Root"                             the content, over a dimmed backdrop
//     "Show"                           the snapshot card, tinted in the player's background colour
//       "ShowImage"                    the snapshot (a run-time texture, see Screenshot)
//       "LevelInfo"                    "#12" on its tag for main levels; empty and hidden after
//                                      a challenge
//       "Info"                         statistics, shown once the flash is over
//         "GameTime", "BaconNum"
//     "Next", "Back"                   the way on: next main level / home (one of them shows)
//     "ADButton"                       30 bacon for an advertisement (carries an ADButton)
//     "ShareVideo", "ShareGame"        分享录屏 (a clip of the level, ClipShare) and 分享好友 (the
//                                      share text, GameShare); "Image/ShareVideoReward" shows the
//                                      clip's progress while it is made
//     "ColoredRibbon"                  the confetti (RibbonConfetti)
//   "Screenshot"                       the full-screen white of the camera flash
//
// The snapshot texture is owned by Screenshot and released when this panel goes.

#include <string>

#include "engine/core/Math.h"
#include "game/model/DayTaskItemModel.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class RibbonConfetti;

class FinishPanel : public BasePanel {
  PANFLIP_PANEL(FinishPanel)

 public:
  static constexpr const char* kPlacement = "finishbacon";
  static constexpr float kRewardBacon = 30;
  // The snapshot's size on the reference screen (UI units; pixels at 1080 × 2340); the card
  // shows it at this aspect.
  static constexpr engine::Vec2 kSnapshotSize{562, 1000};
  static constexpr float kFlashSeconds = 0.3f;
  // Seconds after opening before the fireworks.
  static constexpr float kEffectDelay = 0.5f;
  // Every this many won main levels (since the game started) a free skin may be offered, this
  // many seconds after the screen opened.
  static constexpr int kSkinOfferEvery = 3;
  static constexpr float kSkinOfferDelay = 1;
  static constexpr const char* kCameraSound = "结束先相机";
  static constexpr const char* kFireworkSound = "烟花特效播";
  // Loads the sounds the screen plays, so that a win costs no decoding: the level does it as it
  // opens its bar.
  static void PreloadSounds();
  // The colour tags are left open: the number that follows is green to the end of the text.
  static constexpr const char* kGameTimePrefix = "用时：<color=#00ec43>";
  static constexpr const char* kBaconNumPrefix = "培根使用量：<color=#00ec43>";
  static constexpr const char* kLevelEndEvent = "levelend";
  // The toast after the flash when the last main level was won; play then starts over at
  // level 1, as the level order wraps.
  static constexpr const char* kAllClearedText = "恭喜！全部关卡都通关啦！\n接下来从第1关再玩一遍";

  // Whether the win just recorded was the last main level's.
  bool ClearedAllLevels() const { return clearedAll_; }

  // ---- Elements (found at creation) --------------------------------------------------------
  engine::UIImage* RootImg = nullptr;
  engine::UIImage* ScreenshotImg = nullptr;
  engine::UIImage* ShowImg = nullptr;
  engine::Button* ShareVideoBtn = nullptr;
  engine::Button* ShareGameBtn = nullptr;
  engine::Button* NextBtn = nullptr;
  engine::Button* BackBtn = nullptr;
  engine::Button* ADButtonBtn = nullptr;
  engine::UIImage* ShowImageImg = nullptr;
  engine::Text* LevelInfoTmp = nullptr;
  engine::UIImage* InfoImg = nullptr;
  engine::Text* GameTimeTmp = nullptr;
  engine::Text* BaconNumTmp = nullptr;
  engine::Text* ShareVideoRewardTmp = nullptr;
  engine::Text* ShareGameRewardTmp = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;
  void OnDestroy() override;

  // Makes a clip of the level just won (from its tape) in the pictures folder.
  void ShareVideoBtnCB();
  // Shares the game's text; a share that got through counts towards today's share ladder.
  void ShareGameBtnCB();
  // Shows the progress of the clip being made on its button.
  void Update() override;
  // Main levels: on to the next level (already made current), with the home screen kept open.
  void NextBtnCB();
  // Challenges: back to a fresh home screen.
  void BackBtnCB();
  // 30 bacon for one advertisement watched to the end; declined or cut short, nothing.
  void ADButtonBtnCB();

  RibbonConfetti* effect() const { return Effect; }

 private:
  // Shows the snapshot of the level's show camera, or hides the picture when there is none.
  void TakeSnapshot();
  // The white flash fades; the statistics appear when it is over.
  void StartFlash();
  void ShowStatistics();
  // Records the win by the mode of the level just played and shows the way on.
  void RecordResult();
  // One more towards today's tasks of `type`.
  static void CountDayTask(DayTaskType type);
  // Pays the advertisement's bacon from the UI point `from`.
  static void PayBacon(engine::Vec3 from);

  RibbonConfetti* Effect = nullptr;
  bool clearedAll_ = false;
  // The clip button's own label, shown again when no clip is being made.
  std::string shareVideoText_;
};

}  // namespace game
