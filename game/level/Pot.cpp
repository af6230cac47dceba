#include "game/level/Pot.h"

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioControl.h"
#include "game/config/BaseSkinType.h"
#include "game/core/GameSupport.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/model/SkinModel.h"
#include "game/persistence/Const.h"
#include "game/persistence/DataContral.h"

namespace game {

void Pot::Awake() {
  std::vector<engine::AreaEffector2D*> forces;
  gameObject().GetComponentsInChildren(forces, true);
  for (engine::AreaEffector2D* force : forces) AreaForces.emplace_back(force);
  SetPowerState(false);
  if (engine::GameObject* area = gameObject().Find("ChackArea")) ChackArea = area->GetComponent<engine::BoxCollider2D>();
  if (!ChackArea) engine::Log::Error("Pot: no box collider on the child \"ChackArea\"; meat on the pan is never seen");
  ModelTra = gameObject().Find("Model");
  RefreshSkin();
  EvtDispatcher::AddListener(Events::OnSkinChange, this, &Pot::OnSkinChange);
  GameSupport::AddListener_FreeUpdate(this, &Pot::SizzleCheck);
  if (AudioControl* audio = AudioControl::inst) audio->Preload({kSizzle, kFlipSound});
  iHideSizzle = std::make_unique<IEnumeratorItem>(this);
  awoken_ = true;
}

void Pot::OnDestroy() {
  if (!awoken_) return;
  EvtDispatcher::RemoveListener(Events::OnSkinChange, this, &Pot::OnSkinChange);
  GameSupport::RemoveListener_FreeUpdate(this, &Pot::SizzleCheck);
}

std::unique_ptr<engine::Tween> Pot::RotateTween(float degrees, float seconds) {
  engine::Transform* tra = &transform();
  return engine::Tweens::RotateTo([tra] { return tra->rotation(); }, [tra](const float& r) { tra->SetRotation(r); },
                                  degrees, seconds);
}

void Pot::Play(std::unique_ptr<engine::Tween> motion) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  tweens.manager().Kill(motion_);
  motion_ = tweens.Play(gameObject(), std::move(motion));
}

void Pot::PutUp() {
  if (IsUp) return;
  IsUp = true;
  // The tilt and the push pulse in one: the tilt moves from this frame on, the areas go on with
  // the press and off on the first frame after kPushTime has passed since the end of this one
  // (as a routine's wait would count it; the stored plans were tuned on exactly that). A
  // release stops both.
  auto lift = engine::Tweens::NewSequence();
  lift->Append(RotateTween(kUpAngle, kUpTime))
      .InsertCallback(kPushTime, [this] { SetPowerState(false); }, engine::SequenceClock::AfterStartFrame);
  Play(std::move(lift));
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kFlipSound);
  if (engine::GameObject* spatter = Pool_Effect::GetResources(kFlipEffect, kFlipEffectScale)) {
    engine::BoxCollider2D* area = ChackArea.Get();
    const engine::GameObject* surface = area ? &area->gameObject() : &gameObject();
    spatter->transform().SetPosition(surface->transform().position());
  }
  SetPowerState(true);
}

void Pot::PutDown() {
  if (!IsUp) return;
  IsUp = false;
  Play(RotateTween(kDownAngle, kDownTime));
  SetPowerState(false);
}

void Pot::SetPowerState(bool powerState) {
  for (const auto& force : AreaForces)
    if (engine::AreaEffector2D* f = force.Get()) f->SetEnabled(powerState);
}

bool Pot::ChackMeat() {
  engine::BoxCollider2D* area = ChackArea.Get();
  if (!area) return false;
  const engine::Transform& t = area->transform();
  const engine::Vec3 scale = t.lossyScale();
  // The collider's size is in its own space while the overlap test works in world units: a width
  // of 4 at a scale of 0.5 tests 2 units. The box is centred on the child's position.
  const engine::Vec2 size{area->size().x * scale.x, area->size().y * scale.y};
  return engine::PhysicsWorld::Of(engine::Engine::Current())
             .OverlapBox(t.position().xy(), size, t.rotation(), static_cast<uint32_t>(Const::MeatLayer)) != nullptr;
}

void Pot::AdjustPower(float min, float max) {
  engine::GameObject* list = gameObject().Find("PointList");
  if (!list) return;
  const int n = list->childCount();
  for (int i = 0; i < n; ++i) {
    engine::AreaEffector2D* force = list->GetChild(i)->GetComponent<engine::AreaEffector2D>();
    // Child i gets max / n * i + min, a rising row in child order. With 20 points, a min of 100
    // and a max of 2000 give 100, 200 and so on up to 2000, the same row CreatPoint builds.
    if (force) force->SetForceMagnitude(max / static_cast<float>(n) * static_cast<float>(i) + min);
  }
}

void Pot::AdjustAngle(float degrees) {
  engine::GameObject* list = gameObject().Find("PointList");
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i)
    if (auto* force = list->GetChild(i)->GetComponent<engine::AreaEffector2D>()) force->SetForceAngle(degrees);
}

// Rebuilds the push row from nothing. The old points are destroyed at once because the loop that
// removes them waits for childCount to fall.
void Pot::CreatPoint() {
  engine::GameObject* list = gameObject().Find("PointList");
  if (!list) list = engine::GameObject::Create("PointList", &gameObject());
  while (list->childCount() > 0) engine::GameObject::DestroyImmediate(list->GetChild(list->childCount() - 1));
  // The entries so far refer to points that have just been destroyed.
  AreaForces.clear();
  for (int i = 0; i < 20; ++i) {
    engine::GameObject* area = engine::GameObject::Create(std::to_string(i), list);
    // Centres run from -7 to 0.7 * 19 - 7 = 6.3. The spacing equals the width of each box, so the
    // boxes meet without gaps or overlap.
    area->transform().SetLocalPosition({0.7f * static_cast<float>(i) - 7, 0.31f, 0});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.7f, 2.8f});
    box->SetTrigger(true);
    auto* force = area->AddComponent<engine::AreaEffector2D>();
    force->SetForceAngle(85);
    force->SetForceMagnitude(100.0f * static_cast<float>(i) + 100);
    force->SetEnabled(false);
    AreaForces.emplace_back(force);
  }
}

void Pot::RefreshSkin() {
  SkinModel* skins = DataContral::Skin();
  SkinItemModel* skin = skins ? skins->GetCurrentSkinModel(BaseSkinType::Pot) : nullptr;
  // Without loaded records (tools, tests of the bare pan) the authored art stays.
  if (!skin) return;
  const int id = skin->ID();
  if (engine::GameObject* model = ModelTra.Get())
    if (auto* sprite = model->GetComponent<engine::SpriteRenderer>()) sprite->SetSprite("Sprite/pan_0" + std::to_string(id));
  // Set on every refresh, so changing from skin 2 to another also switches the effect off.
  if (engine::GameObject* effect = gameObject().Find("Effect")) effect->SetActive(id == 2);
}

void Pot::OnSkinChange(const EvtArgs& args) {
  if (args.empty()) return;
  if (const auto* type = std::any_cast<BaseSkinType>(&args[0]); type && *type == BaseSkinType::Pot) RefreshSkin();
}

void Pot::SizzleCheck() {
  const bool on = ChackMeat();
  // Only a change gets past this line. Without it, each check with an empty pan would restart the
  // fade, which would then never reach its end.
  if (on == IsShowSizzle) return;
  IsShowSizzle = on;
  AudioControl* audio = AudioControl::inst;
  if (on) {
    // The loop is started only after a fade has hidden it. Meat that returns during the fade finds
    // the sound still playing and just gets the full volume back.
    if (IsSizzleHide) {
      if (audio) audio->ShowLoopSFX(kSizzle);
      IsSizzleHide = false;
    }
    if (audio) audio->SetLoopSFXVolume(kSizzle, 1);
    // A fade left running would go on lowering the volume and hide the sound with meat on the pan.
    iHideSizzle->Stop();
  } else {
    iHideSizzle->Start(IHideSizzle());
  }
}

// Holds the sizzle for half a second, then steps the volume through 0.8, 0.6, 0.4, 0.2 and 0 and
// hides it after about one second in all. AudioControl::inst is read again after each wait because
// it may have changed or gone meanwhile.
engine::Routine Pot::IHideSizzle() {
  if (AudioControl* audio = AudioControl::inst) audio->SetLoopSFXVolume(kSizzle, 1);
  co_await engine::WaitSeconds{0.5};
  for (int k = 1; k <= 5; ++k) {
    co_await engine::WaitSeconds{0.1};
    if (AudioControl* audio = AudioControl::inst) audio->SetLoopSFXVolume(kSizzle, 1 - 0.2f * static_cast<float>(k));
  }
  if (AudioControl* audio = AudioControl::inst) audio->HideLoopSFX(kSizzle);
  // Set only when the fade has run to its end, which tells SizzleCheck that the loop has to be
  // started anew.
  IsSizzleHide = true;
}

}  // namespace game
