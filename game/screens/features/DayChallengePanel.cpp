#include "game/screens/features/DayChallengePanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/DayLevelData.h"
#include "game/core/SceneControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/features/HomeScreenParts.h"
#include "game/screens/features/MapIconCard.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

std::string DayChallengePanel::PassRateText(const DayLevelData& data) {
  // With {3.5, 1.2} the bounds are swapped and a draw of 2.417 reads "2.42%". A single value {5}
  // serves as both bounds and reads "5.00%"; an empty list gives "0.00%".
  float low = data.Value.empty() ? 0.0f : data.Value[0];
  float high = data.Value.size() < 2 ? low : data.Value[1];
  if (high < low) std::swap(low, high);
  const float rate = engine::Engine::Current().random().Range(low, high);
  char number[32];
  std::snprintf(number, sizeof number, "%.2f", static_cast<double>(rate));
  return std::string("实时通关率：<color=#fe0707>") + number + "%";
}

void DayChallengePanel::Awake() {
  engine::GameObject& panel = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(panel, "Root/ADButton");
  CloseBtn = CommonExtension::Find<engine::Button>(panel, "Root/Close");
  IconImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Icon");
  EnterBtn = CommonExtension::Find<engine::Button>(panel, "Root/Enter");
  FinishBtn = CommonExtension::Find<engine::Button>(panel, "Root/Finish");
  InfoTmp = CommonExtension::Find<engine::Text>(panel, "Root/Info");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
}

void DayChallengePanel::Init() {
  PopupPanel::Init();
  const engine::Ref<DayChallengePanel> self = this;
  Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  Bind(CloseBtn, [self] {
    if (self) self->CloseBtnCB();
  });
  Bind(EnterBtn, [self] {
    if (self) self->EnterBtnCB();
  });
  Bind(FinishBtn, [self] {
    if (self) self->FinishBtnCB();
  });
  Refresh();
}

void DayChallengePanel::Refresh() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (!world || !world->CurrentDayData) {
    engine::Log::Error("DayChallengePanel: there is no daily challenge today (no game data or no daily levels)");
    if (InfoTmp) InfoTmp->SetText("今日暂无挑战");
  } else {
    const DayLevelData& today = *world->CurrentDayData;
    if (IconImg) MapIconCard::Show(*IconImg, today.MapID, today.ID);
    if (InfoTmp) InfoTmp->SetText(PassRateText(today));
  }
  // Runs in both cases: without a challenge it hides all three buttons.
  RefreshState();
}

void DayChallengePanel::RefreshState() {
  const WorldModel* world = DataContral::CurrentWorld();
  // Without a map for today there is nothing to open or play.
  const int state = world && world->CurrentDayData ? world->DayLevelState() : -2;
  if (ADButtonBtn) CommonExtension::SetActiveBetter(&ADButtonBtn->gameObject(), state == -1);
  if (EnterBtn) CommonExtension::SetActiveBetter(&EnterBtn->gameObject(), state == 0);
  if (FinishBtn) CommonExtension::SetActiveBetter(&FinishBtn->gameObject(), state == 1);
}

void DayChallengePanel::ADButtonBtnCB() {
  // The ADButton component is expected on the same object as the clickable Button.
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("DayChallengePanel: \"Root/ADButton\" carries no ADButton");
    return;
  }
  const engine::Ref<DayChallengePanel> self = this;
  ad->ShowRewardAD(kPlacement, [self](bool watched) {
    // An advertisement that was not watched to its reward leaves the state at -1, so the button
    // stays for another try.
    if (!watched) return;
    // Opened for today even if the dialog went away while the video played.
    if (WorldModel* world = DataContral::CurrentWorld()) world->SetDayLevelState(0);
    // Calls RefreshState and not Refresh, which would draw a new pass rate and change the number
    // on screen.
    if (self) self->RefreshState();
  });
}

void DayChallengePanel::EnterBtnCB() {
  // Nothing after this line touches a member, since the close may end the panel's life; the two
  // calls below are static.
  UIRoot::Inst->Close<DayChallengePanel>(true);
  HomeScreenParts::HideForChallenge();
  SceneControl::LoadSceneFast(SceneType::MainScene, LevelType::Day, nullptr);
}

void DayChallengePanel::CloseBtnCB() { UIRoot::Inst->Close<DayChallengePanel>(true); }

}  // namespace game
