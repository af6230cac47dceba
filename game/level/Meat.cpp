#include "game/level/Meat.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/StripRenderer.h"
#include "game/ads/SDKManager.h"
#include "game/audio/AudioControl.h"
#include "game/config/BaseSkinType.h"
#include "game/core/GameSupport.h"
#include "game/level/CameraControl.h"
#include "game/level/ChildCollisionEvent.h"
#include "game/level/MainGameControl.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"

namespace game {

namespace {
constexpr int kCenterBone = 4;
constexpr float kBoneMass = 4;
constexpr float kBoneSize = 1.9f;
}  // namespace

void Meat::Awake() {
  // The impact sounds (OnChildCollisionEnter picks one of six) and the lost piece's.
  if (AudioControl* audio = AudioControl::inst)
    audio->Preload({"bodyC1", "bodyC2", "bodyC3", "bodyC4", "bodyC5", "bodyC6", kLostSound});
  std::vector<engine::Rigidbody2D*> bodies;
  gameObject().GetComponentsInChildren(bodies, true);
  for (engine::Rigidbody2D* body : bodies) BoneList.emplace_back(body);
  if (BoneList.size() <= static_cast<size_t>(kCenterBone))
    engine::Log::Warning("Meat \"" + name() + "\": " + std::to_string(BoneList.size()) +
                         " bones, at least five expected; the last one is judged");

  std::vector<ChildCollisionEvent*> forwarders;
  gameObject().GetComponentsInChildren(forwarders, true);
  const engine::Ref<Meat> self(this);
  for (ChildCollisionEvent* forwarder : forwarders) {
    forwarder->OnCollisionEnter2DEvent.push_back([self](const engine::Collision2D& collision, engine::Rigidbody2D* bone) {
      if (Meat* meat = self.Get()) meat->OnChildCollisionEnter(collision, bone);
    });
  }
  RefreshSkin();
  EvtDispatcher::AddListener(Events::OnSkinChange, this, &Meat::OnSkinChange);
  awoken_ = true;
}

void Meat::OnDestroy() {
  if (!awoken_) return;
  StopChecking();
  EvtDispatcher::RemoveListener(Events::OnSkinChange, this, &Meat::OnSkinChange);
}

// Runs the impact cooldown down. The clamp makes it end at exactly 0, which OnChildCollisionEnter
// relies on when it compares with 0.
void Meat::Update() { TimeValue = std::max(0.0f, TimeValue - engine::Time::deltaTime()); }

engine::Rigidbody2D* Meat::FristBone() const { return BoneList.empty() ? nullptr : BoneList.front().Get(); }

engine::Rigidbody2D* Meat::CenterBone() const {
  // The empty list has to be handled first: size() - 1 is unsigned and would wrap to a huge
  // number, leaving index 4 into nothing. With three bones the line below takes min(2, 4) = 2, the
  // last one.
  if (BoneList.empty()) return nullptr;
  return BoneList[std::min(BoneList.size() - 1, static_cast<size_t>(kCenterBone))].Get();
}

void Meat::AdjustSpeed(float multiple) {
  for (const auto& bone : BoneList)
    if (engine::Rigidbody2D* body = bone.Get()) body->SetVelocity(body->velocity() * multiple);
}

void Meat::StartChackState() {
  // The flag keeps ChackState from being registered twice.
  if (checking_ || IsDestroy) return;
  checking_ = true;
  GameSupport::AddListener_FreeUpdate(this, &Meat::ChackState);
}

void Meat::StopChecking() {
  // OnDestroy comes here again after ChackState has already stopped the checks; the flag makes
  // that second call do nothing.
  if (!checking_) return;
  checking_ = false;
  GameSupport::RemoveListener_FreeUpdate(this, &Meat::ChackState);
}

void Meat::RefreshSkin() {
  SkinModel* skins = DataContral::Skin();
  SkinItemModel* skin = skins ? skins->GetCurrentSkinModel(BaseSkinType::Meat) : nullptr;
  // Without loaded records the authored art stays.
  if (!skin) return;
  const std::string image = "Sprite/" + skin->ImageName();
  if (auto* strip = gameObject().GetComponent<engine::StripRenderer>()) strip->SetSprite(image);
  engine::GameObject* light = gameObject().Find("Light");
  if (!light) return;
  const std::string lightImage = image + "_Light";
  const bool hasLight = engine::Resources::Get().Exists(lightImage, engine::ResourceKind::Sprite);
  // Set either way on every refresh, because the skin worn before may have left the child in the
  // other state.
  light->SetActive(hasLight);
  if (hasLight)
    if (auto* strip = light->GetComponent<engine::StripRenderer>()) strip->SetSprite(lightImage);
}

void Meat::OnSkinChange(const EvtArgs& args) {
  if (args.empty()) return;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an event
  // with another kind of argument is ignored, as is a change of another skin type.
  if (const auto* type = std::any_cast<BaseSkinType>(&args[0]); type && *type == BaseSkinType::Meat) RefreshSkin();
}

void Meat::OnChildCollisionEnter(const engine::Collision2D& collision, engine::Rigidbody2D* /*bone*/) {
  if (TimeValue != 0) return;
  engine::GameObject* other = collision.gameObject.Get();
  // Bones touch their neighbours and other pieces all the time; hits within the meat layer stay
  // silent and do not start the cooldown.
  if (other && other->layer() == kMeatLayer) return;
  if (collision.contactCount <= 0) return;
  const engine::ContactPoint2D& contact = collision.GetContact(0);
  const float impulse = std::abs(contact.normal.Length() * contact.normalImpulse);
  if (impulse <= kSilentImpulse) return;
  const int n = engine::Engine::Current().random().Range(1, 7);
  // An impulse of 60 gives 60 / 120 = 0.5 and so a volume of 0.5 * 0.9 + 0.1 = 0.55. From 120 up
  // the ratio is capped at 1 and the volume is 1.
  const float volume = std::min(impulse / kLoudImpulse, 1.0f) * 0.9f + 0.1f;
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX("bodyC" + std::to_string(n), 0, 1, volume);
  if (SDKManager* sdk = SDKManager::Inst) sdk->TriggerTaptic(TapticType::Min);
  // Hits that were too soft have returned before this point, so they cannot mute a hard one that
  // follows closely.
  TimeValue = kImpactCooldown;
}

void Meat::ShowLostCue(engine::Vec2 where) {
  // The piece is out of view: the cue goes on the edge of the view it left by.
  const engine::Vec3 at = CameraControl::Inst ? CameraControl::Inst->NearestInMainView(engine::Vec3{where, 0}, kLostCueMargin)
                                              : engine::Vec3{where, 0};
  if (engine::GameObject* puff = Pool_Effect::GetResources(kLostEffect, kLostEffectScale)) puff->transform().SetPosition(at);
  Pool_OBJ::ShowTip(kLostText, at, kLostTipScale);
}

void Meat::ChackState() {
  if (IsDestroy) return;
  engine::Rigidbody2D* center = CenterBone();
  if (!center) return;
  const engine::Vec2 position = center->position();
  // Without a camera rig nothing can be judged out of view.
  const bool visible = !CameraControl::Inst ||
                       CameraControl::Inst->Check_WoldPointIsVisableInMainCamera_ByBonds(
                           engine::Vec3{position, 0}, {CameraControl::kVisibilityBox, CameraControl::kVisibilityBox,
                                                       CameraControl::kVisibilityBox});
  if (!visible) DeathTime += kCheckStep;
  if (DeathTime >= kDeathLimit) {
    if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kLostSound);
    ShowLostCue(position);
    StopChecking();
    IsDestroy = true;
    if (MainGameControl* control = MainGameControl::Inst) control->LoseMeat();
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  if (IsFinish()) {
    SleepTime += kCheckStep;
    if (SleepTime >= kSleepLimit) {
      StopChecking();
      if (MainGameControl* control = MainGameControl::Inst) control->Finish();
    }
  }
  OldPos = center->position();
}

bool Meat::IsFinish() {
  // Asked before anything about this piece's own motion: the pan looks for the meat layer, so
  // another piece lying on it holds back the win too.
  if (MainGameControl* control = MainGameControl::Inst; control && control->IsMeatOnPot()) return false;
  engine::Rigidbody2D* center = CenterBone();
  if (!center) return false;
  if (center->IsSleeping()) return true;
  const bool still = center->velocity().Length() < kRestSpeed && center->angularVelocity() < kRestAngularSpeed;
  // A bone that trembles in place can stay above the speed limits while hardly shifting, so a
  // small enough move since the last check also counts as rest.
  return still || (center->position() - OldPos).Length() < kRestDistance;
}

// Links each bone to the one before it, so the order of the children becomes the order of the
// chain and the first bone gets no hinge. Components are looked up before they are added, which
// lets this run again on a strip that is already built.
void Meat::Creat() {
  engine::GameObject& root = gameObject();
  engine::Rigidbody2D* previous = nullptr;
  const int count = root.childCount();
  for (int i = 0; i < count; ++i) {
    engine::GameObject* bone = root.GetChild(i);
    // Skipped without touching `previous`, so the bones on either side of the highlight are still
    // joined to each other.
    if (bone->name() == "Light") continue;
    bone->SetLayer(kMeatLayer);
    auto* body = bone->GetComponent<engine::Rigidbody2D>();
    if (!body) body = bone->AddComponent<engine::Rigidbody2D>();
    body->SetMass(kBoneMass);
    auto* capsule = bone->GetComponent<engine::CapsuleCollider2D>();
    if (!capsule) capsule = bone->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({kBoneSize, kBoneSize});
    if (!bone->GetComponent<ChildCollisionEvent>()) bone->AddComponent<ChildCollisionEvent>();
    if (previous) {
      auto* hinge = bone->GetComponent<engine::HingeJoint2D>();
      if (!hinge) hinge = bone->AddComponent<engine::HingeJoint2D>();
      hinge->SetConnectedBody(previous);
      // The hinge sits halfway between the two bones.
      const engine::Vec2 here = bone->transform().position().xy();
      const engine::Vec2 there = previous->transform().position().xy();
      const engine::Vec2 middle = (here + there) * 0.5f;
      // One world point is written in the space of each bone. With unrotated, unscaled bones at x
      // = 2 (this one) and x = 0 (the previous one), the middle is 1, giving anchors of -1 and +1.
      hinge->SetAnchor(bone->transform().InverseTransformPoint(middle));
      hinge->SetConnectedAnchor(previous->transform().InverseTransformPoint(middle));
      hinge->SetUseLimits(true);
    }
    previous = body;
  }
  // Limits: the inner joints bend far, the last one hardly.
  std::vector<engine::HingeJoint2D*> hinges;
  root.GetComponentsInChildren(hinges, true);
  for (size_t i = 0; i < hinges.size(); ++i) {
    // Needs the full number of hinges, hence the second pass. Five bones have four hinges: the
    // first three get 80 and the fourth gets 10.
    const float limit = i + 1 == hinges.size() ? 10.0f : 80.0f;
    hinges[i]->SetLimits({-limit, limit});
  }
}

}  // namespace game
