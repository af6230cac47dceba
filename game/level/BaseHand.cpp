#include "game/level/BaseHand.h"

#include <algorithm>
#include <any>

#include "engine/core/Log.h"
#include "engine/physics/PinJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/config/BaseSkinType.h"
#include "game/audio/AudioControl.h"
#include "game/level/MainGameControl.h"
#include "game/level/pools/Pool_Effect.h"
#include "game/level/Meat.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"
#include "game/util/ToolManager.h"

namespace game {

namespace {

// The first descendant named `name`, depth first.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
  // Each child's whole subtree is searched before its next sibling. The root itself is not tested.
  for (int i = 0; i < root.childCount(); ++i) {
    engine::GameObject* child = root.GetChild(i);
    if (child->name() == name) return child;
    if (engine::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void BaseHand::Awake() {
  Tra = &transform();
  ModelList = gameObject().Find("ModelList");
  iSendMeat = std::make_unique<IEnumeratorItem>(this);
  InitPos = transform().position();
  if (engine::GameObject* center = gameObject().Find("Center")) CenterJoint = center->GetComponent<engine::PinJoint2D>();
  if (!CenterJoint) engine::Log::Error("BaseHand: no PinJoint2D on the child \"Center\"; the hand cannot hold meat");
  RefreshSkin();
  EvtDispatcher::AddListener(Events::OnSkinChange, this, &BaseHand::OnSkinChange);
  if (AudioControl* audio = AudioControl::inst) audio->Preload({kLetGoSound});
  awoken_ = true;
}

void BaseHand::OnDestroy() {
  if (awoken_) EvtDispatcher::RemoveListener(Events::OnSkinChange, this, &BaseHand::OnSkinChange);
}

void BaseHand::FixedUpdate() {
  // A resting hand is not moved again every step. A change of TargetPos alone therefore shows only
  // once PosScale changes too.
  if (PosScale == OldScale) return;
  OldScale = PosScale;
  // With InitPos.x = 3, TargetPos.x = -17 and PosScale = 0.5, x becomes 3 + (-20) × 0.5 = -7.
  transform().SetPosition(InitPos + (TargetPos - InitPos) * std::clamp(PosScale, 0.0f, 1.0f));
}

engine::Vec3 BaseHand::CenterPos() const {
  engine::PinJoint2D* joint = CenterJoint.Get();
  return joint ? joint->transform().position() : transform().position();
}

void BaseHand::SendMeat() {
  // Starting anyway would cut the running delivery short, because iSendMeat restarts. The request
  // is a flag, not a count: two requests during one round lead to one more round.
  if (Sending) {
    pendingSend_ = true;
    return;
  }
  iSendMeat->Start(ISendMeat());
}

void BaseHand::TweenPosScale(float to, float seconds) {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // Ends an earlier glide first, so that two tweens never write PosScale against each other.
  tweens.Kill(*this);
  auto tween = engine::Tweens::To<float>([this] { return PosScale; }, [this](const float& v) { PosScale = v; }, to, seconds);
  tween->SetEase(engine::Ease::Linear);
  tweens.Play(*this, std::move(tween));
}

engine::Routine BaseHand::ISendMeat() {
  Sending = true;
  do {
    pendingSend_ = false;
    TweenPosScale(1, kOutTime);
    co_await engine::WaitSeconds{kOutTime};

    // A press lets the piece go only when the level can pay for it (no bacon, no piece in a
    // main level): until then the hand waits at the target, and a press brings the bacon popup.
    auto pressPays = [] { return MainGameControl::Inst && MainGameControl::Inst->IsHoldOn && MainGameControl::Inst->CanLetGo(); };
    if (pressPays()) {
      co_await engine::WaitSeconds{kHeldReleaseDelay};
      if (Meat* meat = CurrrentMeat.Get()) meat->AdjustSpeed(kHeldSpeedCut);
    } else {
      if (Meat* meat = CurrrentMeat.Get()) meat->AdjustSpeed(kWaitSpeedCut);
      waitingForPress_ = true;
      co_await engine::WaitUntil{pressPays};
      waitingForPress_ = false;
    }
    ReleaseHand();

    co_await engine::WaitSeconds{kAfterRelease};
    TweenPosScale(0, kBackTime);
    co_await engine::WaitSeconds{kBackTime};
    ResetHand();
  } while (pendingSend_);
  Sending = false;
}

void BaseHand::SwingArm(engine::GameObject* arm, float degrees) {
  if (!arm) return;
  engine::Transform* t = &arm->transform();
  engine::TweenSystem::Get().Play(*arm, engine::Tweens::RotateTo([t] { return t->localRotation(); },
                                                                [t](const float& r) { t->SetLocalRotation(r); },
                                                                degrees, kArmSwingTime));
}

void BaseHand::ReleaseHand() {
  if (engine::PinJoint2D* joint = CenterJoint.Get()) joint->Disconnect();
  SwingArm(Arm2.Get(), kArm2Release);
  SwingArm(Arm3.Get(), kArm3Release);
  if (MainGameControl* control = MainGameControl::Inst) control->UseBacon();
  if (Meat* meat = CurrrentMeat.Get()) meat->StartChackState();
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kLetGoSound);
  if (engine::GameObject* puff = Pool_Effect::GetResources(kLetGoEffect, kLetGoEffectScale)) puff->transform().SetPosition(CenterPos());
}

void BaseHand::ResetHand() {
  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  for (engine::GameObject* arm : {Arm2.Get(), Arm3.Get()}) {
    if (!arm) continue;
    // A swing still running would overwrite the zero rotation set next.
    tweens.Kill(*arm);
    arm->transform().SetLocalRotation(0);
  }
  engine::GameObject* piece = engine::Resources::Get().Instantiate(kMeatPrefab);
  if (!piece) {
    engine::Log::Error("BaseHand: cannot load \"" + std::string(kMeatPrefab) + "\"; no meat to deliver");
    // Drops the piece already released; otherwise the next round would slow it and start its
    // judging again.
    CurrrentMeat = nullptr;
    return;
  }
  piece->transform().SetPosition(CenterPos());
  piece->transform().SetRotation(0);
  Meat* meat = piece->GetComponent<Meat>();
  CurrrentMeat = meat;
  engine::Rigidbody2D* first = meat ? meat->FristBone() : nullptr;
  engine::PinJoint2D* joint = CenterJoint.Get();
  // Held by the bone's own centre: the bodies only reach the new position at the next step.
  if (first && joint) joint->Connect(*first, engine::Vec2{0, 0});
}

void BaseHand::RefreshSkin() {
  engine::GameObject* list = ModelList.Get();
  // An empty list must leave here: std::clamp below needs an upper bound, childCount() - 1, of at
  // least 0.
  if (!list || list->childCount() == 0) return;
  SkinModel* skins = DataContral::Skin();
  const int id = skins ? skins->GetCurrentSkinID(BaseSkinType::Hand) : 1;
  // Ids count from 1 and children from 0. With three models, id 1 gives index 0, while id 5 is
  // clamped to index 2.
  const int index = std::clamp(id - 1, 0, list->childCount() - 1);
  engine::GameObject* model = list->GetChild(index);
  HandModel = model;
  Arm2 = FindDescendant(*model, "Arm2");
  Arm3 = FindDescendant(*model, "Arm3");
  ToolManager::SetAllChildActiveState(*list, false, {index});
}

void BaseHand::OnSkinChange(const EvtArgs& args) {
  if (args.empty()) return;
  // The pointer form of any_cast yields null for a payload of another type, which is then ignored
  // instead of throwing.
  if (const auto* type = std::any_cast<BaseSkinType>(&args[0]); type && *type == BaseSkinType::Hand) RefreshSkin();
}

}  // namespace game
