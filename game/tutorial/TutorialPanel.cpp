#include "game/tutorial/TutorialPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/tutorial/CamEventPermeate.h"
#include "game/tutorial/EventPermeate.h"
#include "game/tutorial/FocusMaterial.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"

namespace game {
namespace {

engine::Vec3 UIPosOf(engine::Transform& t) {
  return UIRoot::Inst ? UIRoot::Inst->GetUIPos(t.position()) : t.position();
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

void TutorialPanel::Awake() {
  using Find = CommonExtension;
  engine::GameObject& self = gameObject();
  ClickRoot = Find::FindObject(self, "ClickRoot");
  FocusMat = Find::Find<FocusMaterial>(self, "ClickRoot/Focus");
  FocusHand = Find::FindObject(self, "ClickRoot/Hand");
  MoveRoot = Find::FindObject(self, "MoveRoot");
  MoveHand = Find::FindObject(self, "MoveRoot/MoveHand");
  ImageRoot = Find::FindObject(self, "ImageRoot");
  ClickInfo = Find::FindObject(self, "InfoRoot/Info");
  InfoRoot = Find::FindObject(self, "InfoRoot");
  Mask = Find::FindObject(self, "Mask");
  SkipBtn = Find::Find<engine::Button>(self, "Skip");
  imageBtn_ = Find::Find<engine::Button>(self, "ImageRoot");
  infoBtn_ = Find::Find<engine::Button>(self, "InfoRoot/BackGround");
  infoText_ = Find::Find<engine::Text>(self, "InfoRoot/Image/Info");
  bannerText_ = Find::Find<engine::Text>(self, "InfoRoot/Info/Text");
  if (MoveHand) {
    std::vector<engine::UIImage*> images;
    MoveHand->GetComponentsInChildren(images, true);
    moveHandImg_ = images.empty() ? nullptr : images.front();
  }

  for (engine::GameObject* hidden : {ClickRoot, MoveRoot, ImageRoot, ClickInfo, Mask}) CommonExtension::SetActiveBetter(hidden, false);
  CloseInfo();
  CommonExtension::SetActiveBetter(SkipBtn ? &SkipBtn->gameObject() : nullptr, false);
}

void TutorialPanel::Start() {
  BasePanel::Start();
  SetCurrentSortLayer(kSortLayer);
}

void TutorialPanel::Init() {
  BasePanel::Init();
  Bind(SkipBtn, &TutorialPanel::FinishNow);
}

void TutorialPanel::OnDestroy() {
  // Gone mid-script (the game quit, a scene change): the step takes its listeners off.
  EndCurrent();
  isPlaying = false;
  OnUpdate = nullptr;
  stopCondition_ = nullptr;
}

engine::Button* TutorialPanel::BackControl() { return skippable_ && isPlaying ? UsableButton("Skip") : nullptr; }

// --- running -------------------------------------------------------------------------------------

void TutorialPanel::StartTutorial(std::vector<std::unique_ptr<BaseTutorial>> steps, std::function<void()> cb) {
  for (auto& step : steps)
    if (step) tutorials.push_back(std::move(step));
  finishCb = std::move(cb);
  if (isPlaying) return;  // the current step runs on; the new ones follow it
  if (index >= tutorials.size()) {
    isPlaying = true;
    OnFinish();
    return;
  }
  StartCurrent();
}

void TutorialPanel::StartCurrent() {
  isPlaying = true;
  currentTutorial = tutorials[index].get();
  currentRunning_ = true;
  currentTutorial->Start();
}

void TutorialPanel::EndCurrent() {
  if (!currentRunning_ || !currentTutorial) return;
  currentRunning_ = false;
  currentTutorial->End();
}

void TutorialPanel::Update() {
  if (isPlaying && stopCondition_ && stopCondition_()) FinishNow();
  if (isPlaying && currentTutorial && currentTutorial->IsFinish()) {
    EndCurrent();
    index += 1;
    if (index < tutorials.size()) StartCurrent();
    else OnFinish();
  }
  if (OnUpdate) OnUpdate();
}

void TutorialPanel::OnFinish() {
  if (!isPlaying || finishing_) return;
  finishing_ = true;
  EndCurrent();
  index = tutorials.size();
  isPlaying = false;
  SetSkippable(false);
  stopCondition_ = nullptr;
  std::function<void()> cb = std::move(finishCb);
  finishCb = nullptr;
  if (cb) cb();
  finishing_ = false;
}

void TutorialPanel::FinishNow() {
  if (isPlaying) OnFinish();
}

void TutorialPanel::SetSkippable(bool skippable) {
  skippable_ = skippable;
  CommonExtension::SetActiveBetter(SkipBtn ? &SkipBtn->gameObject() : nullptr, skippable);
}

// --- spotlight -----------------------------------------------------------------------------------

void TutorialPanel::FocusTo(engine::Vec3 pos, float size) {
  if (FocusMat) {
    FocusMat->SetFloat(FocusMaterial::kSilder, kFocusOpenSize);
    engine::TweenSystem& tweens = engine::TweenSystem::Get();
    tweens.Kill(*FocusMat);
    const engine::Ref<FocusMaterial> mat = FocusMat;
    // Whole units, as the material's size parameter takes them.
    auto close = engine::Tweens::FromTo<float>(
        [mat](const float& s) {
          if (mat) mat->SetFloat(FocusMaterial::kSilder, std::round(s));
        },
        kFocusOpenSize, size, kFocusSeconds);
    tweens.Play(*FocusMat, std::move(close));
  }
  MoveFocus(pos);
}

void TutorialPanel::FocusTo(engine::Transform* target, bool isUI) {
  (void)target;
  (void)isUI;
}

void TutorialPanel::MoveFocus(engine::Vec3 pos) {
  engine::UISystem& ui = engine::UISystem::Get();
  if (FocusMat) FocusMat->SetVector(FocusMaterial::kCenter, ui.ScreenToLocal(FocusMat->transform(), ui.WorldToScreen(pos.xy())));
  if (!FocusHand) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*FocusHand);
  engine::Transform* hand = &FocusHand->transform();
  auto glide = engine::Tweens::To<engine::Vec3>([hand] { return hand->position(); },
                                                [hand](const engine::Vec3& p) { hand->SetPosition(p); }, pos,
                                                kFocusHandSeconds);
  tweens.Play(*FocusHand, std::move(glide));
}

EventPermeate* TutorialPanel::permeate() const { return ClickRoot ? ClickRoot->GetComponent<EventPermeate>() : nullptr; }

void TutorialPanel::SetTarget(bool isui, bool isRotate, engine::GameObject* t, std::function<void()> action) {
  (void)isRotate;
  CommonExtension::SetActiveBetter(ClickRoot, true);
  if (FocusMat) {
    FocusMat->gameObject().SetActive(true);
    // A level object is pressed through the hole; a UI target is tapped through EventPermeate.
    FocusMat->SetHoleOpen(!isui);
  }
  SetHandTapping(true);
  if (isui) {
    if (EventPermeate* p = permeate()) p->SetTarget(t, std::move(action));
    return;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("tutorial: there is no main camera to watch the level's presses");
    return;
  }
  camera->gameObject().AddComponent<CamEventPermeate>()->SetTarget(t, std::move(action));
}

void TutorialPanel::RevokeTarget(bool isui) {
  CommonExtension::SetActiveBetter(Mask, false);
  CommonExtension::SetActiveBetter(ClickRoot, false);
  SetHandTapping(false);
  if (isui) {
    if (EventPermeate* p = permeate()) p->SetTarget(nullptr, nullptr);
    return;
  }
  if (engine::Camera* camera = engine::Camera::main()) CamEventPermeate::RemoveFrom(camera->gameObject());
}

void TutorialPanel::SetHandTapping(bool tapping) {
  engine::GameObject* picture = FocusHand && FocusHand->childCount() > 0 ? FocusHand->GetChild(0) : nullptr;
  if (!picture) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*picture);
  engine::Transform* t = &picture->transform();
  t->SetLocalScale({1, 1, 1});
  if (!tapping) return;
  auto tap = engine::Tweens::FromTo<engine::Vec3>([t](const engine::Vec3& s) { t->SetLocalScale(s); }, engine::Vec3{1, 1, 1},
                                                  engine::Vec3{kTapScale, kTapScale, 1}, kTapSeconds);
  tap->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  tweens.Play(*picture, std::move(tap));
}

// --- texts and pictures --------------------------------------------------------------------------

void TutorialPanel::ShowInfoScrollBanner(const std::string& info, bool changeInfoPos) {
  if (!ClickInfo) return;
  ClickInfo->SetActive(true);
  engine::Transform* banner = &ClickInfo->transform();
  if (changeInfoPos) banner->SetLocalPosition({0, 0, 0});
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*ClickInfo);
  auto slide = engine::Tweens::To<float>([banner] { return banner->localPosition().x; },
                                         [banner](const float& x) {
                                           const engine::Vec3 p = banner->localPosition();
                                           banner->SetLocalPosition({x, p.y, p.z});
                                         },
                                         kBannerSlideX, kBannerSeconds);
  tweens.Play(*ClickInfo, std::move(slide));
  if (bannerText_) bannerText_->SetText(info);
}

void TutorialPanel::HideInfoScrollBanner() { CommonExtension::SetActiveBetter(ClickInfo, false); }

void TutorialPanel::ShowInfo(const std::string& info, std::function<void()> action) {
  if (!InfoRoot) return;
  CommonExtension::SetActiveBetter(InfoRoot->Find("BackGround"), true);
  CommonExtension::SetActiveBetter(InfoRoot->Find("Image"), true);
  if (infoText_) infoText_->SetText(info);
  if (infoBtn_ && action) infoBtn_->onClick.AddListener(std::move(action));
}

void TutorialPanel::CloseInfo() {
  if (!InfoRoot) return;
  CommonExtension::SetActiveBetter(InfoRoot->Find("BackGround"), false);
  CommonExtension::SetActiveBetter(InfoRoot->Find("Image"), false);
  if (infoBtn_) infoBtn_->onClick.RemoveAllListeners();
}

void TutorialPanel::ShowImage(engine::Vec3 pos, int index, std::function<void()> action) {
  if (!ImageRoot) return;
  if (imageBtn_) imageBtn_->onClick.RemoveAllListeners();
  ImageRoot->SetActive(true);
  if (index < 0 || index >= ImageRoot->childCount())
    engine::Log::Error("tutorial: there is no picture card " + std::to_string(index));
  ToolManager::SetAllChildActiveState(*ImageRoot, false, {index});
  const bool atDesign = std::fabs(pos.x) < 1e-5f && std::fabs(pos.y) < 1e-5f && std::fabs(pos.z) < 1e-5f;
  if (!atDesign)
    if (engine::GameObject* card = ImageRoot->GetChild(index)) card->transform().SetPosition(pos);
  if (imageBtn_ && action) imageBtn_->onClick.AddListener(std::move(action));
}

void TutorialPanel::HideImage() { CommonExtension::SetActiveBetter(ImageRoot, false); }

// --- drag hand -----------------------------------------------------------------------------------

void TutorialPanel::StartHandMove(bool isUi, engine::Transform* start, engine::Transform* end) {
  CommonExtension::SetActiveBetter(Mask, true);
  CommonExtension::SetActiveBetter(MoveRoot, true);
  if (isUi || !MoveHand || !start || !end) return;
  StartHandCycle(UIPosOf(*start), UIPosOf(*end));
}

void TutorialPanel::StartHandCycle(engine::Vec3 from, engine::Vec3 to) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.Kill(*MoveHand);
  engine::Transform* hand = &MoveHand->transform();
  const engine::Ref<engine::UIImage> img = moveHandImg_;
  auto cycle = engine::Tweens::NewSequence();
  // Every round starts afresh: the hand back at its start point, opaque white.
  cycle->InsertCallback(0, [hand, img, from] {
    hand->SetPosition(from);
    if (img) img->SetColor(engine::Color::White());
  });
  auto pop = engine::Tweens::FromTo<engine::Vec3>([hand](const engine::Vec3& s) { hand->SetLocalScale(s); },
                                                  engine::Vec3{0, 0, 0}, engine::Vec3{1, 1, 1}, kHandPopSeconds);
  pop->SetEase(engine::Ease::OutBack);
  cycle->Append(std::move(pop));
  auto fade = engine::Tweens::FromTo<float>(
      [img](const float& a) {
        if (img) img->SetColor(img->color().WithAlpha(a));
      },
      1.0f, 0.0f, kHandGlideSeconds);
  fade->SetEase(engine::Ease::InCubic);
  cycle->Append(std::move(fade));
  auto glide = engine::Tweens::FromTo<engine::Vec3>([hand](const engine::Vec3& p) { hand->SetPosition(p); }, from, to,
                                                    kHandGlideSeconds);
  glide->SetEase(engine::Ease::OutCubic);
  cycle->Join(std::move(glide));
  cycle->SetLoops(-1);
  tweens.Play(*MoveHand, std::move(cycle));
}

void TutorialPanel::EndHandMove() {
  if (MoveHand) engine::TweenSystem::Get().Kill(*MoveHand);
  CommonExtension::SetActiveBetter(MoveRoot, false);
  CommonExtension::SetActiveBetter(Mask, false);
}

}  // namespace game
