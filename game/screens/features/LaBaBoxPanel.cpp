#include "game/screens/features/LaBaBoxPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectCloner.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioControl.h"
#include "game/level/BaseGameControl.h"
#include "game/screens/features/BoxRewardPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/PunchScale.h"
#include "game/util/CommonExtension.h"
#include "game/util/ToolManager.h"

namespace game {
namespace {
constexpr int kFreeMarker = 2;
constexpr int kADMarker = 3;
constexpr float kPickPunch = 0.2f;
constexpr float kPickPunchSeconds = 0.2f;
}  // namespace

float LaBaBoxPanel::StepWait(int i, int steps) {
  if (i < steps - kSlowSteps) return kStepSeconds;
  return std::clamp(kStepSeconds + kSlowdownPerStep * static_cast<float>(i - (steps - kSlowSteps)), kStepSeconds,
                    kSlowestStep);
}

void LaBaBoxPanel::Awake() {
  engine::GameObject& panel = gameObject();
  RootTra = panel.Find("Root");
  CenterImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Center");
  TopTra = panel.Find("Root/Top");
  StartBtn = CommonExtension::Find<engine::Button>(panel, "Root/Start");
  ListTra = panel.Find("Root/Center/List");
  LaBaItemImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Center/List/LaBaItem");
  BaseLightGroupTra = panel.Find("Root/Center/BaseLightGroup");
  LightImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Center/BaseLightGroup/Light");
  if (!ListTra) engine::Log::Error("LaBaBoxPanel: the layout has no ring \"Root/Center/List\"");
  if (!BaseLightGroupTra) engine::Log::Error("LaBaBoxPanel: the layout has no light \"Root/Center/BaseLightGroup\"");
  if (BaseLightGroupTra) BaseLightGroupTra->SetActive(false);
}

void LaBaBoxPanel::Init() {
  BasePanel::Init();
  BaseGameControl::SetTime(0);
  Bind(StartBtn, &LaBaBoxPanel::StartBtnCB);
  InitUI();
}

void LaBaBoxPanel::InitUI() {
  BoxRewardList.clear();
  const int n = ListTra ? ListTra->childCount() : 0;
  for (int i = 0; i < n; ++i) {
    const BoxReward reward = BoxReward::Draw();
    engine::GameObject& item = *ListTra->GetChild(i);
    if (auto* icon = CommonExtension::Find<engine::UIImage>(item, "Icon")) {
      icon->SetSprite(reward.Icon());
      icon->transform().SetLocalScale(engine::Vec3::One() * reward.IconSize());
    }
    if (auto* value = CommonExtension::Find<engine::Text>(item, "Value")) value->SetText(reward.ValueStr());
    for (int marker : {kFreeMarker, kADMarker})
      if (marker < item.childCount()) item.GetChild(marker)->SetActive(false);
    BoxRewardList.push_back(reward);
  }
  SelectIndexs = ToolManager::getRandoms(kPicks, 0, n).value_or(std::vector<int>{});
}

void LaBaBoxPanel::StartBtnCB() {
  // One spin per opening, however fast the taps come.
  if (spun_) return;
  spun_ = true;
  if (StartBtn) StartBtn->gameObject().SetActive(false);
  if (SelectIndexs.size() < kPicks || !BaseLightGroupTra || !RootTra) {
    // Nothing to spin for: the machine closes rather than leave the level frozen behind it.
    engine::Log::Error("LaBaBoxPanel: the ring has no three rewards to pick; the machine closes");
    CloseBtnCB();
    return;
  }
  if (AudioControl* audio = AudioControl::Inst()) audio->ShowSFX(kSpinSound);
  StartCoroutine(IRun());
}

engine::Routine LaBaBoxPanel::IRun() {
  StartCoroutine(IShowLight(SelectIndexs[0], kLaps, false, true));
  co_await engine::WaitRealSeconds{kLightInterval};
  StartCoroutine(IShowLight(SelectIndexs[1], kLaps, false, false));
  co_await engine::WaitRealSeconds{kLightInterval};
  StartCoroutine(IShowLight(SelectIndexs[2], kLaps, true, false));
}

engine::Routine LaBaBoxPanel::IShowLight(int targetIndex, int num, bool isFinish, bool isFree) {
  engine::GameObject* group = engine::ObjectCloner::Clone(*BaseLightGroupTra, RootTra);
  // Each light shows once it has its place on the ring: the tail grows behind the head.
  for (int k = 0; k < group->childCount(); ++k) group->GetChild(k)->SetActive(false);
  group->SetActive(true);
  const engine::Ref<engine::GameObject> light = group;
  const int n = ListTra->childCount();
  const int lights = group->childCount();
  const int steps = num * n;
  int showNum = 1;
  int index = targetIndex + n;
  for (int i = 0; i < steps; ++i) {
    if (!light) co_return;
    for (int k = 0; k < showNum && k < lights; ++k) {
      engine::GameObject* item = ListTra->GetChild(((index - k) % n + n) % n);
      engine::GameObject* bulb = light->GetChild(k);
      bulb->SetActive(true);
      bulb->transform().SetPosition(item->transform().position());
    }
    showNum = std::min(showNum + 1, lights);
    ++index;
    co_await engine::WaitRealSeconds{StepWait(i, steps)};
  }
  if (light) light->SetActive(false);
  engine::GameObject& target = *ListTra->GetChild(targetIndex);
  PunchScaleRealtime(target, kPickPunch, kPickPunchSeconds);
  const int marker = isFree ? kFreeMarker : kADMarker;
  if (marker < target.childCount()) target.GetChild(marker)->SetActive(true);
  if (!isFinish) co_return;

  co_await engine::WaitRealSeconds{kResultDelay};
  BoxRewardPanel* box = UIRoot::Inst ? UIRoot::Inst->Add<BoxRewardPanel>() : nullptr;
  if (!box) {
    engine::Log::Error("LaBaBoxPanel: the box reward screen could not be opened; the machine closes");
    CloseBtnCB();
    co_return;
  }
  box->Init({BoxRewardList[static_cast<size_t>(SelectIndexs[0])], BoxRewardList[static_cast<size_t>(SelectIndexs[1])],
             BoxRewardList[static_cast<size_t>(SelectIndexs[2])]});
}

void LaBaBoxPanel::CloseBtnCB() { UIRoot::Inst->Close<LaBaBoxPanel>(true); }

void LaBaBoxPanel::OnClose() {
  BaseGameControl::SetTime(1);
}

}  // namespace game
