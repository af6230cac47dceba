#include "game/screens/CurrencyFlyIn.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/audio/AudioControl.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/screens/CurrencyBar.h"

namespace game {
namespace {

// Where `to` is now, in the local space of the flying icon's parent (the bar), at the icon's depth.
engine::Vec3 LandingPoint(const engine::Transform& icon, const engine::Transform& to) {
  const engine::Vec2 world = to.position().xy();
  const engine::Vec2 local = icon.parent() ? icon.parent()->InverseTransformPoint(world) : world;
  return {local.x, local.y, icon.localPosition().z};
}

// The last leg of every flight, all in kFlySeconds: the icon moves to `end`, turns back to 0° and
// shrinks to kIconEndScale (quartic ease-in). `onArrived` runs when the move ends, `onShrunk` when
// the shrink does; either may be empty.
void FlyHome(engine::GameObject& icon, engine::Vec3 end, engine::Tween::Callback onArrived,
             engine::Tween::Callback onShrunk) {
  engine::Transform* t = &icon.transform();
  constexpr float kSeconds = CurrencyFlyIn::kFlySeconds;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  auto move = engine::Tweens::To<engine::Vec3>([t] { return t->localPosition(); },
                                               [t](const engine::Vec3& p) { t->SetLocalPosition(p); }, end, kSeconds);
  if (onArrived) move->OnComplete(std::move(onArrived));
  tweens.Play(icon, std::move(move));
  tweens.Play(icon, engine::Tweens::RotateTo([t] { return t->localRotation(); },
                                             [t](const float& r) { t->SetLocalRotation(r); }, 0, kSeconds));
  constexpr float kEnd = CurrencyFlyIn::kIconEndScale;
  auto shrink = engine::Tweens::To<engine::Vec3>([t] { return t->localScale(); },
                                                 [t](const engine::Vec3& s) { t->SetLocalScale(s); },
                                                 engine::Vec3{kEnd, kEnd, kEnd}, kSeconds);
  shrink->SetEase(engine::Ease::InQuart);
  if (onShrunk) shrink->OnComplete(std::move(onShrunk));
  tweens.Play(icon, std::move(shrink));
}

}  // namespace

void CurrencyFlyIn::PlaySound() {
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kPayoutSound);
}

void CurrencyFlyIn::Fly(PayoutLedger::Id payout, CurrencyType type, engine::Vec3 pos, std::function<void()> finishCB,
                        int objNum) {
  if (!owner_.gameObject().activeInHierarchy()) {
    // No routine can run on a hidden screen; the player is paid at once instead.
    payouts_.Credit(payout);
    if (finishCB) finishCB();
    return;
  }
  owner_.StartCoroutine(IFly(type, pos, payout, std::move(finishCB), objNum));
}

engine::Routine CurrencyFlyIn::IFly(CurrencyType type, engine::Vec3 pos, PayoutLedger::Id payout,
                                    std::function<void()> finishCB, int objNum) {
  co_await engine::WaitSeconds{kIconInterval};
  for (int i = 0; i < objNum; ++i) {
    CreateCoinAnim(type, pos, bar_.Target(type));
    co_await engine::WaitSeconds{kIconInterval};
  }
  co_await engine::WaitSeconds{objNum * kIconInterval + kCreditExtraSeconds};
  // Credited already when the screen was closed or hidden meanwhile.
  if (!payouts_.Credit(payout)) co_return;
  if (finishCB) finishCB();
}

engine::GameObject* CurrencyFlyIn::SpawnIcon(CurrencyType type, engine::Vec3 pos, float scale) {
  engine::GameObject* icon = bar_.Spawn(kIconPoolName, pos, scale);
  if (!icon) return nullptr;
  if (auto* image = icon->GetComponent<engine::UIImage>()) {
    if (const ResourcesConfig* config = DataContral::Config()) {
      const std::string sprite = config->CurrencyIcon(static_cast<int>(type));
      if (!sprite.empty()) image->SetSprite(sprite);
    }
  }
  return icon;
}

void CurrencyFlyIn::CreateCoinAnim(CurrencyType type, engine::Vec3 pos, engine::Transform* target) {
  engine::GameObject* icon = SpawnIcon(type, pos, kIconStartScale);
  if (!icon) return;
  // The tweens' own random source: how the icons scatter never shifts the game's picks.
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  engine::Random& random = tweens.manager().random();
  engine::Transform* t = &icon->transform();
  t->SetLocalRotation(random.Range(-kIconMaxTurn, kIconMaxTurn));

  // A uniform point of the unit disc, scaled to the burst.
  const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
  const float radius = std::sqrt(random.Range(0.0f, 1.0f)) * kBurstRadius;
  const engine::Vec3 start = t->localPosition();
  const engine::Vec3 burstEnd{start.x + std::cos(angle) * radius, start.y + std::sin(angle) * radius, start.z};

  const engine::Ref<engine::GameObject> iconRef = icon;
  const engine::Ref<engine::GameObject> targetRef = target ? &target->gameObject() : nullptr;
  const engine::Ref<engine::Component> owner = &owner_;

  auto burst = engine::Tweens::To<engine::Vec3>([t] { return t->localPosition(); },
                                                [t](const engine::Vec3& p) { t->SetLocalPosition(p); }, burstEnd,
                                                kFlySeconds);
  burst->OnComplete([iconRef, targetRef, owner, t] {
    engine::GameObject* flying = iconRef.Get();
    if (!flying) return;
    const engine::GameObject* to = targetRef.Get();
    const engine::Vec3 end = to ? LandingPoint(*t, to->transform()) : t->localPosition();
    FlyHome(*flying, end,
            [iconRef, targetRef, owner, t] {
              engine::GameObject* landed = iconRef.Get();
              if (!landed) return;
              engine::TweenSystem::Get().Kill(*landed);
              t->SetLocalPosition({0, 3000, 0});
              Pool_OBJ::RemoveResources(landed);
              if (owner && targetRef) PunchTarget(&targetRef->transform(), 1);
            },
            nullptr);
  });
  tweens.Play(*icon, std::move(burst));
}

void CurrencyFlyIn::PunchTarget(engine::Transform* target, float elasticity) {
  if (!target) return;
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  engine::GameObject& object = target->gameObject();
  tweens.Complete(object);
  auto punch = engine::Tweens::Punch<engine::Vec3>([target] { return target->localScale(); },
                                                   [target](const engine::Vec3& s) { target->SetLocalScale(s); },
                                                   {kLandPunch, kLandPunch, kLandPunch}, kLandPunchSeconds, 1,
                                                   elasticity);
  punch->OnComplete([target] { target->SetLocalScale(engine::Vec3::One()); });
  tweens.Play(object, std::move(punch));
}

void CurrencyFlyIn::FlyOne(PayoutLedger::Id payout, engine::Vec3 pos, CurrencyType type) {
  engine::Transform* target = bar_.Target(type);
  engine::GameObject* icon = SpawnIcon(type, pos, 1);
  if (!icon || !target) {
    if (icon) Pool_OBJ::RemoveResources(icon);
    payouts_.Credit(payout);
    return;
  }
  const engine::Ref<engine::GameObject> iconRef = icon;
  const engine::Ref<engine::GameObject> targetRef = &target->gameObject();
  const engine::Ref<engine::Component> owner = &owner_;
  PayoutLedger* payouts = &payouts_;
  FlyHome(*icon, LandingPoint(icon->transform(), *target), nullptr, [iconRef, targetRef, owner, payouts, payout] {
    // The ledger lives as long as its owner, the home screen.
    if (owner) {
      if (targetRef) PunchTarget(&targetRef->transform(), 0);
      payouts->Credit(payout);
    }
    if (engine::GameObject* landed = iconRef.Get()) {
      engine::TweenSystem::Get().Kill(*landed);
      Pool_OBJ::RemoveResources(landed);
    }
  });
}

}  // namespace game
