#include "game/ui/tips/TipPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

template <class T>
std::unique_ptr<engine::Tween> FadeIn(T* graphic) {
  const engine::Ref<T> g = graphic;
  auto fade = engine::Tweens::To<float>([g] { return g ? g->color().a : 1.0f; },
                                        [g](float a) {
                                          if (g) g->SetColor(g->color().WithAlpha(a));
                                        },
                                        1.0f, TipPanel::kSlideSeconds);
  fade->SetRealTime();
  return fade;
}

}  // namespace

void TipPanel::Awake() {
  ShowImg = CommonExtension::Find<engine::UIImage>(gameObject(), "Image/Show");
  TipImg = CommonExtension::Find<engine::UIImage>(gameObject(), "Image/Show/Tip");
  InfoTmp = CommonExtension::Find<engine::Text>(gameObject(), "Image/Show/Tip/Info");
  CloseBtn = CommonExtension::Find<engine::Button>(gameObject(), "Image");
}

void TipPanel::Init() {
  BasePanel::Init();
  Bind(CloseBtn, &TipPanel::CloseBtnCB);
}

void TipPanel::Show(const std::string& str, std::function<void()> cb) {
  if (InfoTmp) InfoTmp->SetText(str);
  StartCoroutine(IShow(std::move(cb)));
}

engine::Routine TipPanel::IShow(std::function<void()> cb) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  if (TipImg) {
    // A second message restarts the slide rather than fighting the first one over the plate.
    tweens.Kill(*TipImg);
    TipImg->SetColor(TipImg->color().WithAlpha(0));
    engine::Transform* plate = &TipImg->transform();
    engine::Vec3 p = plate->localPosition();
    plate->SetLocalPosition({p.x, kStartY, p.z});
    const engine::Ref<engine::UIImage> img = TipImg;
    auto slide = engine::Tweens::To<float>([img, plate] { return img ? plate->localPosition().y : 0.0f; },
                                           [img, plate](float y) {
                                             if (!img) return;
                                             const engine::Vec3 at = plate->localPosition();
                                             plate->SetLocalPosition({at.x, y, at.z});
                                           },
                                           0.0f, kSlideSeconds);
    slide->SetRealTime();
    tweens.Play(*TipImg, std::move(slide));
    tweens.Play(*TipImg, FadeIn(TipImg));
  }
  if (InfoTmp) {
    tweens.Kill(*InfoTmp);
    InfoTmp->SetColor(InfoTmp->color().WithAlpha(0));
    tweens.Play(*InfoTmp, FadeIn(InfoTmp));
  }
  // Real time: a toast over a stopped game (an open popup, an advertisement) still goes.
  co_await engine::WaitRealSeconds{kShowSeconds};
  CloseBtnCB();
  if (cb) cb();
}

void TipPanel::CloseBtnCB() {
  StopAllCoroutines();
  // Passing true destroys the panel, so the next Add builds a new one from the layout.
  if (UIRoot::Inst) UIRoot::Inst->Close<TipPanel>(true);
}

// Offers the backdrop only while it is active and interactable.
engine::Button* TipPanel::BackControl() {
  return CloseBtn && CloseBtn->isActiveAndEnabled() && CloseBtn->IsInteractable() ? CloseBtn : nullptr;
}

}  // namespace game
