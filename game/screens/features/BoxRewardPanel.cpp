#include "game/screens/features/BoxRewardPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioControl.h"
#include "game/persistence/DataContral.h"
#include "game/screens/features/LaBaBoxPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/ui/widgets/PunchScale.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {
constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.25f;

// One of the two chest sounds, even odds.
void PlayRevealSound() {
  const int r = engine::Engine::Current().random().Range(0, 100);
  if (AudioControl* audio = AudioControl::Inst()) audio->ShowSFX(r < 50 ? "拉霸宝箱选项出现1" : "拉霸宝箱选项出现2");
}
}  // namespace

void BoxRewardPanel::Awake() {
  engine::GameObject& panel = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(panel, "Root/ADButton");
  NoBtn = CommonExtension::Find<engine::Button>(panel, "Root/No");
  ListTra = panel.Find("Root/Center/List");
  RootTra = panel.Find("Root");
  CenterTra = panel.Find("Root/Center");
  if (ListTra)
    for (int i = 0; i < ListTra->childCount(); ++i) ListTra->GetChild(i)->SetActive(false);
  if (ADButtonBtn) ADButtonBtn->gameObject().SetActive(false);
  if (NoBtn) NoBtn->gameObject().SetActive(false);
}

void BoxRewardPanel::Init() {
  BasePanel::Init();
  Bind(ADButtonBtn, &BoxRewardPanel::ADButtonBtnCB);
  Bind(NoBtn, &BoxRewardPanel::NoBtnCB);
}

void BoxRewardPanel::Start() {
  BasePanel::Start();
  if (!Rewards.empty()) return;
  std::vector<BoxReward> picks;
  for (int i = 0; i < kAllPicks; ++i) picks.push_back(BoxReward::Draw());
  Init(std::move(picks));
}

void BoxRewardPanel::Init(std::vector<BoxReward> rewards) {
  Rewards = std::move(rewards);
  StartCoroutine(IShow());
}

engine::Routine BoxRewardPanel::IShow() {
  for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
    Show(i);
    co_await engine::WaitRealSeconds{kShowInterval};
  }
  if (ADButtonBtn) {
    ADButtonBtn->gameObject().SetActive(true);
    PunchScaleRealtime(ADButtonBtn->gameObject(), kPunch, kPunchSeconds);
  }
  if (NoBtn) NoBtn->gameObject().SetActive(true);
  PlayRevealSound();
}

void BoxRewardPanel::Show(int index) {
  PlayRevealSound();
  engine::GameObject* slot = ListTra && index < ListTra->childCount() ? ListTra->GetChild(index) : nullptr;
  if (!slot) return;
  const BoxReward& reward = Rewards[static_cast<size_t>(index)];
  slot->SetActive(true);
  if (auto* name = CommonExtension::Find<engine::Text>(*slot, "Name")) name->SetText(reward.Name());
  if (auto* value = CommonExtension::Find<engine::Text>(*slot, "Value")) value->SetText(reward.ValueStr());
  if (auto* icon = CommonExtension::Find<engine::UIImage>(*slot, "Icon")) icon->SetSprite(reward.Icon());
  PunchScaleRealtime(*slot, kPunch, kPunchSeconds);
}

void BoxRewardPanel::ADButtonBtnCB() {
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("BoxRewardPanel: \"Root/ADButton\" carries no ADButton");
    return;
  }
  const engine::Ref<BoxRewardPanel> self = this;
  ad->ShowRewardAD(kPlacement, [self](bool watched) {
    BoxRewardPanel* panel = self.Get();
    if (!watched || !panel || panel->paid_) return;
    panel->Multiple = kAllPicks;
    panel->CloseBtnCB();
  });
}

void BoxRewardPanel::CloseBtnCB() {
  if (paid_) return;
  UIRoot::Inst->Close<BoxRewardPanel>(true);
  UIRoot::Inst->Close<LaBaBoxPanel>(true);
  GetReward();
}

void BoxRewardPanel::GetReward() {
  paid_ = true;
  for (int i = 0; i < Multiple && i < static_cast<int>(Rewards.size()); ++i) Rewards[static_cast<size_t>(i)].GetReward(1);
  // The panels saved as they closed, before the payment: save again so the disk agrees.
  DataContral::SaveData();
}

engine::Button* BoxRewardPanel::BackControl() { return UsableButton("Root/No"); }

}  // namespace game
