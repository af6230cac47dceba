/*
 * Finds the parts of a progress bar once, then feeds them values. The two-argument refresh hands
 * its ratio to the one-argument one, which sets the exact slider at once and then either tweens
 * the trailing slider or pins it at 1. Parts are null-checked where they are used, so a layout
 * lacking one still shows the rest.
 */
#include "game/ui/widgets/ProgressUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/util/CommonExtension.h"

namespace game {

void ProgressUI::Awake() { Init(); }

void ProgressUI::Init() {
  if (IsInit) return;
  // Set before the lookups, so a missing part is logged once and not searched for again on every
  // refresh.
  IsInit = true;
  engine::GameObject& self = gameObject();
  ProgressValueSld = CommonExtension::Find<engine::Slider>(self, "ProgressValue/ProgressValue");
  SlowProgressValueSld = CommonExtension::Find<engine::Slider>(self, "ProgressValue");
  ProgressFullImg = CommonExtension::Find<engine::UIImage>(self, "ProgressFull");
  ProgressScaleTmp = CommonExtension::Find<engine::Text>(self, "ProgressScale");
  ProgressLvTmp = CommonExtension::Find<engine::Text>(self, "ProgressLv");
  if (engine::UIImage* full = ProgressFullImg.Get()) CommonExtension::SetActiveBetter(&full->gameObject(), IsShowFull);
}

void ProgressUI::RefreshValue(float value) {
  Init();
  value = engine::Clamp01(value);
  if (engine::Slider* exact = ProgressValueSld.Get()) exact->SetValue(value);
  engine::Slider* slow = SlowProgressValueSld.Get();
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  if (!IsShowFull) {
    if (!slow) return;
    // Two tweens must not drive the same slider. The new trail reads its start from the slider
    // itself, so a bar stopped at 0.4 goes on from 0.4.
    tweens.Kill(*slow);
    auto trail = engine::Tweens::To([slow] { return slow->value(); }, [slow](const float& v) { slow->SetValue(v); },
                                    value, kTrailSeconds);
    trail->SetEase(engine::Ease::Linear);
    tweens.Play(*slow, std::move(trail));
    return;
  }
  // The exact comparison works because the clamp turns anything above 1 into 1.
  if (engine::UIImage* full = ProgressFullImg.Get()) CommonExtension::SetActiveBetter(&full->gameObject(), value == 1);
  if (slow) {
    tweens.Kill(*slow);
    slow->SetValue(1);
  }
}

void ProgressUI::RefreshValue(float current, float max) {
  RefreshValue(max > 0 ? current / max : 0.0f);
  if (engine::Text* scale = ProgressScaleTmp.Get())
    scale->SetText(CommonExtension::ToNumString(current, 2) + "/" + CommonExtension::ToNumString(max, 2));
}

void ProgressUI::SetInfo(const std::string& info) {
  Init();
  if (engine::Text* scale = ProgressScaleTmp.Get()) scale->SetText(info);
}

// IsInit stays false in the copy, so its own Init looks up its own children.
std::unique_ptr<engine::Component> ProgressUI::Clone() const {
  auto copy = std::make_unique<ProgressUI>();
  copy->IsShowFull = IsShowFull;
  return copy;
}

}  // namespace game
