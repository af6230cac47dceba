/*
 * Runs two separate kinds of feedback for one button. Show plays the press squash and sound on
 * demand, each behind its own flag. The shine instead polls: Start sets up a material and
 * registers OnFreeUpdate, which compares the button's interactable state with State and switches
 * the material keyword only when they differ.
 */
#include "game/ui/widgets/ButtonHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/AudioControl.h"
#include "game/core/GameSupport.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"

namespace game {

void ButtonHelper::Awake() {
  Btn = gameObject().GetComponent<engine::Button>();
  Img = gameObject().GetComponent<engine::UIImage>();
  // Without a Button the state counts as not pressable, so the shine starts off.
  State = Btn && Btn->interactable();
}

void ButtonHelper::Start() {
  // Buttons without the shine never register, so they cost nothing per tick, and registered_ stays
  // false for OnDestroy.
  if (!IsHasLight) return;
  GameSupport::AddListener_FreeUpdate(this, &ButtonHelper::OnFreeUpdate);
  registered_ = true;
  if (engine::UIImage* image = Img.Get()) {
    // A fresh copy per button: switching one button's shine must not switch another's.
    UIMaterial* material = image->gameObject().GetComponent<UIMaterial>();
    if (!material) material = image->gameObject().AddComponent<UIMaterial>();
    const ResourcesConfig* config = DataContral::Config();
    material->SetMaterial(config ? config->LightMat : std::string());
    currMaterial = material;
  }
  // OnFreeUpdate reacts only to changes, so the starting state has to be applied here. If the
  // button changed since Awake, the first free update corrects it.
  SetKeyword(kShineKeyword, State);
}

void ButtonHelper::OnDestroy() {
  if (registered_) GameSupport::RemoveListener_FreeUpdate(this, &ButtonHelper::OnFreeUpdate);
  registered_ = false;
}

void ButtonHelper::OnFreeUpdate() {
  engine::Button* button = Btn.Get();
  if (!button) return;
  const bool state = button->interactable();
  if (state == State) return;
  State = state;
  SetKeyword(kShineKeyword, state);
}

void ButtonHelper::SetKeyword(std::string_view keyword, bool state) {
  // Looked up on demand, so a keyword can also be switched on an object that has its own
  // UIMaterial but no IsHasLight.
  if (!currMaterial) currMaterial = gameObject().GetComponent<UIMaterial>();
  UIMaterial* material = currMaterial.Get();
  if (!material) return;
  if (state) {
    material->EnableKeyword(keyword);
  } else {
    material->DisableKeyword(keyword);
  }
}

void ButtonHelper::Show() {
  if (IsChangeSize) {
    engine::TweenSystem& tweens = engine::TweenSystem::Get();
    engine::GameObject& object = gameObject();
    // A squash still running from the last press ends at its rest scale first, so quick taps do
    // not shrink the button step by step.
    tweens.Complete(object);
    engine::Transform* t = &object.transform();
    tweens.Play(object, engine::Tweens::Punch([t] { return t->localScale(); },
                                              [t](const engine::Vec3& s) { t->SetLocalScale(s); },
                                              engine::Vec3{kPunch, kPunch, kPunch}, kPunchSeconds, 1, 0));
  }
  if (IsShowSFX) {
    if (AudioControl* audio = AudioControl::Inst()) {
      // The upper bound passed is 8 because the range leaves its end out; that lets sound 7 come
      // up.
      const int n = engine::Engine::Current().random().Range(1, kClickSounds + 1);
      audio->ShowSFX("按钮点击" + std::to_string(n));
    }
  }
}

// Only the three flags are copied. The component references, State and the registration belong to
// one object and are set up again by the copy's Awake and Start.
std::unique_ptr<engine::Component> ButtonHelper::Clone() const {
  auto copy = std::make_unique<ButtonHelper>();
  copy->IsChangeSize = IsChangeSize;
  copy->IsShowSFX = IsShowSFX;
  copy->IsHasLight = IsHasLight;
  return copy;
}

}  // namespace game
