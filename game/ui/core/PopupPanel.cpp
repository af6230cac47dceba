#include "game/ui/core/PopupPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace game {

void PopupPanel::Init() {
  BasePanel::Init();
  engine::TweenSystem& tweens = engine::TweenSystem::Get();

  engine::GameObject* background = gameObject().Find("BackGround");
  engine::Button* backgroundBtn = background ? background->GetComponent<engine::Button>() : nullptr;
  if (backgroundBtn) {
    const engine::Ref<PopupPanel> self = this;
    backgroundBtn->onClick.AddListener([self] {
      if (self) self->CloseBtnCB();
    });
  }
  if (auto* image = background ? background->GetComponent<engine::UIImage>() : nullptr) {
    const float alpha = image->color().a;
    image->SetColor(image->color().WithAlpha(0));
    const engine::Ref<engine::UIImage> img = image;
    auto fade = engine::Tweens::To<float>([img] { return img ? img->color().a : 0.0f; },
                                          [img](float a) {
                                            if (img) img->SetColor(img->color().WithAlpha(a));
                                          },
                                          alpha, kBackgroundFadeSeconds);
    fade->SetEase(engine::Ease::Linear);
    // Real time, as the pop below: a popup over a stopped game (a level stands still under it)
    // still opens.
    fade->SetRealTime();
    tweens.Play(*image, std::move(fade));
  }
  if (!backgroundBtn)
    engine::Log::Warning("PopupPanel: \"" + gameObject().name() + "\" has no \"BackGround\" button; tapping outside does nothing");

  if (!IsChangeSize) return;
  engine::GameObject* root = gameObject().Find("Root");
  if (!root) {
    engine::Log::Warning("PopupPanel: \"" + gameObject().name() + "\" has no \"Root\" to pop");
    return;
  }
  engine::Transform* t = &root->transform();
  const engine::Ref<engine::GameObject> content = root;
  auto punch = engine::Tweens::Punch<engine::Vec3>(
      [content, t] { return content ? t->localScale() : engine::Vec3::One(); },
      [content, t](const engine::Vec3& s) {
        if (content) t->SetLocalScale(s);
      },
      engine::Vec3{kPunchScale, kPunchScale, kPunchScale}, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  punch->SetRealTime();
  tweens.Play(*root, std::move(punch));
}

engine::Button* PopupPanel::BackControl() {
  // An explicit close or back button wins, and the backdrop counts only while it is active and
  // interactable.
  if (engine::Button* button = BasePanel::BackControl()) return button;
  return UsableButton("BackGround");
}

}  // namespace game
