#include "game/screens/finish/FinishPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioControl.h"
#include "game/level/CameraControl.h"
#include "game/level/LevelTape.h"
#include "game/level/MainGameControl.h"
#include "game/model/DayTaskModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SkinModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/WorldInfo.h"
#include "game/scenes/SceneControl.h"
#include "game/screens/MainPanel.h"
#include "game/screens/RewardPayout.h"
#include "game/screens/features/GameShare.h"
#include "game/screens/finish/ClipShare.h"
#include "game/screens/finish/RibbonConfetti.h"
#include "game/screens/finish/Screenshot.h"
#include "game/screens/level/GamePanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/tips/TipPanel.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"
#include "game/util/LevelNames.h"
#include "game/util/ToolManager.h"

namespace game {

void FinishPanel::PreloadSounds() {
  if (AudioControl* audio = AudioControl::Inst()) audio->Preload({kCameraSound, kFireworkSound});
}

void FinishPanel::Awake() {
  engine::GameObject& self = gameObject();
  RootImg = CommonExtension::Find<engine::UIImage>(self, "Root");
  ScreenshotImg = CommonExtension::Find<engine::UIImage>(self, "Screenshot");
  ShowImg = CommonExtension::Find<engine::UIImage>(self, "Root/Show");
  ShareVideoBtn = CommonExtension::Find<engine::Button>(self, "Root/ShareVideo");
  ShareGameBtn = CommonExtension::Find<engine::Button>(self, "Root/ShareGame");
  NextBtn = CommonExtension::Find<engine::Button>(self, "Root/Next");
  BackBtn = CommonExtension::Find<engine::Button>(self, "Root/Back");
  ADButtonBtn = CommonExtension::Find<engine::Button>(self, "Root/ADButton");
  ShowImageImg = CommonExtension::Find<engine::UIImage>(self, "Root/Show/ShowImage");
  LevelInfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Show/LevelInfo");
  InfoImg = CommonExtension::Find<engine::UIImage>(self, "Root/Show/Info");
  GameTimeTmp = CommonExtension::Find<engine::Text>(self, "Root/Show/Info/GameTime");
  BaconNumTmp = CommonExtension::Find<engine::Text>(self, "Root/Show/Info/BaconNum");
  ShareVideoRewardTmp = CommonExtension::Find<engine::Text>(self, "Root/ShareVideo/Image/ShareVideoReward");
  if (ShareVideoRewardTmp) shareVideoText_ = ShareVideoRewardTmp->text();
  ShareGameRewardTmp = CommonExtension::Find<engine::Text>(self, "Root/ShareGame/Image/ShareGameReward");
  Effect = CommonExtension::Find<RibbonConfetti>(self, "Root/ColoredRibbon");
  if (InfoImg) InfoImg->gameObject().SetActive(false);
  if (ScreenshotImg) ScreenshotImg->gameObject().SetActive(false);
}

void FinishPanel::Init() {
  BasePanel::Init();
  if (ShowImg && DataContral::Player) ShowImg->SetColor(DataContral::Player->CurrentColor());

  Bind(ShareVideoBtn, [this] { ShareVideoBtnCB(); });
  Bind(ShareGameBtn, [this] { ShareGameBtnCB(); });
  Bind(NextBtn, [this] { NextBtnCB(); });
  Bind(BackBtn, [this] { BackBtnCB(); });
  Bind(ADButtonBtn, [this] { ADButtonBtnCB(); });

  const MainGameControl* level = MainGameControl::Inst;
  if (!level) engine::Log::Warning("FinishPanel: opened outside a level; the statistics read 0");
  if (GameTimeTmp) GameTimeTmp->SetText(kGameTimePrefix + CommonExtension::ToTimeStr(level ? level->GameTime : 0));
  if (BaconNumTmp) BaconNumTmp->SetText(kBaconNumPrefix + std::to_string(level ? level->UseBaconNum : 0));

  if (AudioControl* audio = AudioControl::Inst()) audio->ShowSFX(kCameraSound);
  TakeSnapshot();
  StartFlash();

  const engine::Ref<FinishPanel> self = this;
  ToolManager::DoAction(kEffectDelay, [self] {
    // Left already: no fireworks over the next scene.
    if (!self) return;
    if (AudioControl* audio = AudioControl::Inst()) audio->ShowSFX(kFireworkSound);
    if (self->Effect) self->Effect->Play();
  });

  RecordResult();
}

void FinishPanel::TakeSnapshot() {
  if (!ShowImageImg) return;
  engine::Camera* camera = CameraControl::Inst ? CameraControl::Inst->ShowCam.Get() : nullptr;
  // Taken at the pixels the card shows it with (the reference screen's size at most): a smaller
  // screen neither draws a larger picture than it shows nor rasterises art for one.
  const float scale = UIRoot::Inst ? std::clamp(UIRoot::Inst->scaleFactor(), 0.1f, 1.0f) : 1.0f;
  const engine::Vec2 size{std::round(kSnapshotSize.x * scale), std::round(kSnapshotSize.y * scale)};
  const ScreenshotSprite shot = Screenshot::CameraCapture(camera, size);
  ShowImageImg->SetTexture(shot.texture);
  // Without a picture (headless runs, no show camera) the tinted card shows on its own.
  ShowImageImg->gameObject().SetActive(!shot.Empty());
}

void FinishPanel::StartFlash() {
  // Awake hid the statistics and the end of the fade is what reveals them, so without an overlay
  // they have to be shown right here.
  if (!ScreenshotImg) {
    ShowStatistics();
    return;
  }
  ScreenshotImg->gameObject().SetActive(true);
  // The fade reads its starting value from the image, so alpha is set to 1 first; it then falls
  // evenly to 0 over kFlashSeconds.
  ScreenshotImg->SetColor(ScreenshotImg->color().WithAlpha(1));
  const engine::Ref<engine::UIImage> flash = ScreenshotImg;
  const engine::Ref<FinishPanel> self = this;
  auto fade = engine::Tweens::To<float>([flash] { return flash ? flash->color().a : 0.0f; },
                                        [flash](float a) {
                                          if (flash) flash->SetColor(flash->color().WithAlpha(a));
                                        },
                                        0.0f, kFlashSeconds);
  // The overlay and the panel are tested separately, since either may be gone when the fade ends.
  fade->SetEase(engine::Ease::Linear).OnComplete([self, flash] {
    if (flash) flash->gameObject().SetActive(false);
    if (self) self->ShowStatistics();
  });
  engine::TweenSystem::Get().Play(*ScreenshotImg, std::move(fade));
}

void FinishPanel::ShowStatistics() {
  if (InfoImg) InfoImg->gameObject().SetActive(true);
  if (clearedAll_ && UIRoot::Inst)
    if (TipPanel* tip = UIRoot::Inst->Add<TipPanel>()) tip->Show(kAllClearedText, nullptr);
}

void FinishPanel::CountDayTask(DayTaskType type) {
  if (PlayerModel* player = DataContral::Player; player && player->DayTask) player->DayTask->Count(type, 1);
}

void FinishPanel::RecordResult() {
  WorldModel* world = DataContral::CurrentWorld();
  const LevelType mode = world ? world->levelType : LevelType::King;
  if (!world) engine::Log::Error("FinishPanel: no world model; the result cannot be recorded");

  if (mode == LevelType::Main) {
    if (BackBtn) BackBtn->gameObject().SetActive(false);
    if (NextBtn) NextBtn->gameObject().SetActive(true);
    // The number of the level just won: AddLevel below moves on to the next one.
    const std::string level = std::to_string(world->CurrentLevel());
    clearedAll_ = world->CurrentLevel() >= world->LevelCount();
    if (LevelInfoTmp) {
      LevelInfoTmp->SetText(LevelNames::Main(world->CurrentLevel()));
      LevelInfoTmp->gameObject().SetActive(true);
    }
    if (SDKManager::Inst) SDKManager::Inst->SendEvent(kLevelEndEvent, {{"number", level}});
    CountDayTask(DayTaskType::WinMainLevel);
    world->AddLevel();
    world->FinishNum += 1;
    if (world->FinishNum % kSkinOfferEvery == 0) {
      ToolManager::DoAction(kSkinOfferDelay, [] {
        if (SkinModel* skins = DataContral::Skin()) skins->TryShowLockSkinPanel();
      });
    }
    return;
  }

  if (mode == LevelType::Day && world) {
    world->SetDayLevelState(1);
    CountDayTask(DayTaskType::WinDayChallenge);
    // Saved at once, as a main level's win is: leaving the app on this screen keeps the win.
    DataContral::SaveData();
  }
  if (BackBtn) BackBtn->gameObject().SetActive(true);
  if (NextBtn) NextBtn->gameObject().SetActive(false);
  if (LevelInfoTmp) {
    LevelInfoTmp->SetText("");
    // The label's tag says nothing without a number.
    LevelInfoTmp->gameObject().SetActive(false);
  }
}

void FinishPanel::ShareVideoBtnCB() {
  ClipShare* clip = ClipShare::Get();
  if (!clip || clip->Busy()) return;
  const MainGameControl* control = MainGameControl::Inst;
  const LevelTape* tape = control ? control->gameObject().GetComponent<LevelTape>() : nullptr;
  if (!tape || !tape->Complete()) {
    engine::Log::Warning("FinishPanel: the level was not taped from its start to its win; no clip can be made");
    GameShare::Toast(ClipShare::kNoTapeToast);
    return;
  }
  const WorldModel* world = DataContral::CurrentWorld();
  // The number of the level just won: the finish screen has already moved the world on.
  const int level = world && world->levelType == LevelType::Main ? std::max(1, world->CurrentLevel() - 1) : tape->Data.mapId;
  clip->Start(tape->Data, level);
}

void FinishPanel::ShareGameBtnCB() { GameShare::ShareGame(ShareGameBtn, nullptr); }

void FinishPanel::Update() {
  const ClipShare* clip = UIRoot::Inst ? UIRoot::Inst->gameObject().GetComponent<ClipShare>() : nullptr;
  const bool busy = clip && clip->Busy();
  if (ShareVideoBtn) ShareVideoBtn->SetInteractable(!busy);
  if (!ShareVideoRewardTmp) return;
  if (busy) ShareVideoRewardTmp->SetText("录制中 " + std::to_string(static_cast<int>(clip->Progress() * 100)) + "%");
  else if (ShareVideoRewardTmp->text() != shareVideoText_) ShareVideoRewardTmp->SetText(shareVideoText_);
}

// The panel is closed first, and what follows uses only static calls. Keep members out of the
// lines after CloseBtnCB, as the panel may be on its way out.
void FinishPanel::NextBtnCB() {
  CloseBtnCB();
  if (UIRoot::Inst) UIRoot::Inst->Close<GamePanel>(true);
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Main, nullptr);
}

// Unlike NextBtnCB this closes MainPanel as well, so the old home screen is not carried into the
// ready scene.
void FinishPanel::BackBtnCB() {
  CloseBtnCB();
  if (UIRoot::Inst) {
    UIRoot::Inst->Close<GamePanel>(true);
    UIRoot::Inst->Close<MainPanel>(true);
  }
  SceneControl::LoadSceneFast(SceneType::ReadyScene, LevelType::Main, nullptr);
}

void FinishPanel::ADButtonBtnCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("FinishPanel: \"Root/ADButton\" carries no ADButton; no advertisement can be asked for");
    return;
  }
  // The advertisement may end after the panel has closed. The callback therefore avoids `this` and
  // pays through a static method, starting from the button if it still exists, else from the UI
  // root, else from the zero point.
  const engine::Ref<engine::Button> button = ADButtonBtn;
  ad->ShowRewardAD(kPlacement, [button](bool paid) {
    if (!paid) return;
    engine::Vec3 from = UIRoot::Inst ? UIRoot::Inst->transform().position() : engine::Vec3{};
    if (button) from = button->transform().position();
    PayBacon(from);
  });
}

void FinishPanel::PayBacon(engine::Vec3 from) {
  RewardPayout::Pay(CurrencyType::Coin, from, kRewardBacon, RewardPayout::kIcons, "FinishPanel");
}

void FinishPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<FinishPanel>(true);
}

void FinishPanel::OnDestroy() {
  // The snapshot is shown nowhere else; however the panel goes (closed, or torn down with the
  // UI), the texture goes with it.
  Screenshot::Release();
}

}  // namespace game
