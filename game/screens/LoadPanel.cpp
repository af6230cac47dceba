#include "game/screens/LoadPanel.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/ToolManager.h"
#include "game/util/CommonExtension.h"

namespace game {

void LoadPanel::Awake() {
  Progress = CommonExtension::Find<engine::Slider>(gameObject(), "Root/Progress");
  ResetBtn = CommonExtension::Find<engine::Button>(gameObject(), "Root/ResetBtn");
  if (ResetBtn) ResetBtn->gameObject().SetActive(false);
}

void LoadPanel::Init() {
  BasePanel::Init();
  SetCurrentSortLayer(kSortLayer);
  Bind(ResetBtn, &LoadPanel::ResetData);
}

void LoadPanel::Show(float time, std::function<void()> cb) {
  if (Progress) {
    engine::TweenSystem& tweens = engine::TweenSystem::Get();
    // Stops an earlier fill first, so that two tweens do not write to the same slider. A call with
    // time 1.5 fills for 1.45 seconds; one with 0.02 gives -0.03, which max raises to 0.
    tweens.Kill(*Progress);
    Progress->SetValue(0);
    const engine::Ref<engine::Slider> bar = Progress;
    auto fill = engine::Tweens::FromTo<float>(
        [bar](float v) {
          if (bar) bar->SetValue(v);
        },
        0.0f, 1.0f, std::max(0.0f, time - kFullBeforeClose));
    fill->SetEase(engine::Ease::Linear);
    tweens.Play(*Progress, std::move(fill));
  }
  ToolManager::DoAction(time, [cb = std::move(cb)] {
    // Closing comes first, so cb starts with the loading screen already told to close.
    if (UIRoot::Inst) UIRoot::Inst->Close<LoadPanel>(true);
    if (cb) cb();
  });
}

void LoadPanel::ResetData() {
  if (ResetBtn) ResetBtn->gameObject().SetActive(false);
}

}  // namespace game
