/*
 * Turns progress numbers given by callers into a label and a bar fill, and resets the object's
 * rotation each frame. Awake looks up the bar and the text, Start the main camera; whichever is
 * missing, only its own part is skipped.
 */
#include "game/ui/tips/FollowTip.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace game {
namespace {

// Cuts towards zero instead of rounding, so 2.9 reads "2" and a goal is not shown as reached
// early.
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

void FollowTip::Awake() {
  if (engine::GameObject* bar = gameObject().Find("Progress/ProgressValue")) ProgressValue = bar->GetComponent<engine::UIImage>();
  if (engine::GameObject* num = gameObject().Find("Num")) Scale = num->GetComponent<engine::Text>();
}

void FollowTip::Start() {
  if (engine::Camera* main = engine::Camera::main()) Cam = &main->gameObject();
}

void FollowTip::LateUpdate() {
  if (Cam) transform().SetRotation(0);
}

void FollowTip::UpdateValue(float start, float end) {
  if (Scale) Scale->SetText(WholeNumber(start) + "/" + WholeNumber(end));
  // An empty total shows an empty bar rather than a division by zero.
  if (ProgressValue) ProgressValue->SetFillAmount(end != 0 ? start / end : 0);
}

void FollowTip::UpdateValue(float progress) {
  // A progress of 0.456 reads "45%", while the bar is filled by the exact 0.456.
  if (Scale) Scale->SetText(WholeNumber(progress * 100) + "%");
  if (ProgressValue) ProgressValue->SetFillAmount(progress);
}

void FollowTip::ReadFields(FollowTip& tip, engine::FieldReader& fields) { fields.Read("IsIgnoreX", tip.IsIgnoreX); }

}  // namespace game
