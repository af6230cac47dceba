#include "game/level/FangPi.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldReader.h"
#include "game/audio/AudioControl.h"
#include "game/level/LevelPaths.h"

namespace game {

void FangPi::Awake() {
  if (!Area && !areaPath_.empty()) Area = LevelPaths::Resolve(gameObject(), areaPath_);
  if (!Area) engine::Log::Warning("FangPi \"" + name() + "\": no area object; the gust does nothing");
  if (AudioControl* audio = AudioControl::inst) audio->Preload({kSound});
}

void FangPi::OnTriggerEnter2D(engine::Collider2D&) {
  // A touch during the gust is dropped, neither queued nor used to extend it.
  if (TimeValue > 0) return;
  if (AudioControl* audio = AudioControl::inst) audio->ShowSFX(kSound);
  TimeValue = kGustTime;
  if (engine::GameObject* area = Area.Get()) area->SetActive(true);
}

void FangPi::Update() {
  // Without this return an idle prop would switch its area off again in every frame.
  if (TimeValue <= 0) return;
  TimeValue -= engine::Time::deltaTime();
  // Reaching exactly 0 ends the gust too, or the area would stay on.
  if (TimeValue <= 0)
    if (engine::GameObject* area = Area.Get()) area->SetActive(false);
}

void FangPi::ReadFields(FangPi& prop, engine::FieldReader& f) { f.Read("Area", prop.areaPath_); }

}  // namespace game
