#include "game/screens/UnlockNewPanel.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioControl.h"
#include "game/screens/SystemScreens.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// Scales evenly from whatever scale the object has when the tween starts. The tween is played on
// the object itself, so a Kill on that object stops it too. It doesn't stop tweens already running
// there; the caller must do that.
void ScaleTo(engine::GameObject* object, float scale, float time, engine::Ease ease) {
  if (!object) return;
  engine::Transform* t = &object->transform();
  const engine::Ref<engine::GameObject> alive = object;
  auto tween = engine::Tweens::To<engine::Vec3>([alive, t] { return alive ? t->localScale() : engine::Vec3::One(); },
                                                [alive, t](const engine::Vec3& s) {
                                                  if (alive) t->SetLocalScale(s);
                                                },
                                                engine::Vec3{scale, scale, scale}, time);
  tween->SetEase(ease);
  engine::TweenSystem::Get().Play(*object, std::move(tween));
}

}  // namespace

void UnlockNewPanel::Awake() {
  engine::GameObject& o = gameObject();
  RootTra = CommonExtension::FindObject(o, "Root");
  IconImg = CommonExtension::Find<engine::UIImage>(o, "Root/Icon");
  LockIconImg = CommonExtension::Find<engine::UIImage>(o, "Root/LockIcon");
  InfoTra = CommonExtension::FindObject(o, "Root/Info");
  NameTmp = CommonExtension::Find<engine::Text>(o, "Root/Info/Name");
  TitleTra = CommonExtension::FindObject(o, "Root/Title");
}

void UnlockNewPanel::Init(const std::string& name, const std::string& icon, engine::GameObject* pos,
                          std::function<void()> cb) {
  for (engine::GameObject* o : {TitleTra, InfoTra})
    if (o) o->transform().SetLocalScale({0, 0, 0});
  if (IconImg) IconImg->SetSprite(icon);
  if (NameTmp) NameTmp->SetText(name);
  // A reveal still running from an earlier Init would close the panel in the middle of this one.
  // Stopping it also means that its callback is not called.
  StopAllCoroutines();
  StartCoroutine(IShow(engine::Ref<engine::GameObject>(pos), std::move(cb)));
}

// The parameters are taken by value because they are used after the waits, when Init has long
// returned and references to its arguments could dangle. `pos` is a Ref, so a target destroyed
// before the flight reads as null.
engine::Routine UnlockNewPanel::IShow(engine::Ref<engine::GameObject> pos, std::function<void()> cb) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  co_await engine::WaitSeconds{0.2};
  if (LockIconImg) {
    engine::Transform* t = &LockIconImg->transform();
    const engine::Ref<engine::UIImage> lock = LockIconImg;
    auto shake = engine::Tweens::Shake<float>([lock, t] { return lock ? t->localRotation() : 0.0f; },
                                              [lock, t](const float& z) {
                                                if (lock) t->SetLocalRotation(z);
                                              },
                                              kShakeStrength, kShakeSeconds, tweens.manager().random(), kShakeVibrato,
                                              kShakeRandomness);
    shake->SetEase(engine::Ease::Linear);
    tweens.Play(*LockIconImg, std::move(shake));
  }
  // The waits add up to 0.2 + 1.4 + 1.0 + 1.0 = 3.6 s until the close. The shake starts at 0.2 s
  // and lasts 1.5 s, so the lock is hidden at 1.6 s, just before the shake would end at 1.7 s.
  co_await engine::WaitSeconds{1.4};
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX("许多弹窗");
  if (LockIconImg) LockIconImg->gameObject().SetActive(false);
  if (IconImg) {
    engine::Transform* t = &IconImg->transform();
    const engine::Ref<engine::UIImage> icon = IconImg;
    tweens.Play(IconImg->gameObject(), engine::Tweens::Punch<engine::Vec3>([icon, t] { return icon ? t->localScale() : engine::Vec3::One(); },
                                                              [icon, t](const engine::Vec3& s) {
                                                                if (icon) t->SetLocalScale(s);
                                                              },
                                                              engine::Vec3{0.2f, 0.2f, 0.2f}, 0.25f, 1, 1));
  }
  // Grows from the zero scale set in Init; OutBack overshoots 1 a little before it settles.
  ScaleTo(TitleTra, 1, 0.3f, engine::Ease::OutBack);
  ScaleTo(InfoTra, 1, 0.3f, engine::Ease::OutBack);
  co_await engine::WaitSeconds{1.0};
  if (IconImg) {
    engine::GameObject* iconObject = &IconImg->gameObject();
    // Clears what is left of the punch, which writes the same scale as the shrink below.
    tweens.Kill(*iconObject);
    if (engine::GameObject* target = pos.Get()) {
      engine::Transform* t = &iconObject->transform();
      const engine::Ref<engine::GameObject> alive = iconObject;
      // The target's position is read once, at take-off, so a target that moves during the flight
      // is not followed.
      auto fly = engine::Tweens::To<engine::Vec3>([alive, t] { return alive ? t->position() : engine::Vec3{}; },
                                                  [alive, t](const engine::Vec3& p) {
                                                    if (alive) t->SetPosition(p);
                                                  },
                                                  target->transform().position(), 1.0f);
      fly->SetEase(engine::Ease::InBack);
      tweens.Play(*iconObject, std::move(fly));
    }
    // Runs beside the flight for the same 1.0 s; one writes position, the other scale, so they
    // don't disturb each other. Without a target the icon still shrinks in place.
    ScaleTo(iconObject, 0.5f, 1.0f, engine::Ease::Linear);
  }
  co_await engine::WaitSeconds{1.0};
  // After the close only the coroutine's own `cb` is used, no member of the panel.
  CloseBtnCB();
  if (cb) cb();
}

void UnlockNewPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<UnlockNewPanel>(true);
}

}  // namespace game
