/*
 * Takes a text object from the pool, places and labels it, and activates it last; Awake publishes
 * the instance and OnDestroy withdraws it.
 */
#include "game/ui/tips/WorldCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/pools/Pool_OBJ.h"
#include "game/util/CommonExtension.h"

namespace game {

void WorldCanvas::Awake() {
  Inst = this;
  Tip = gameObject().Find("Tip");
}

void WorldCanvas::OnDestroy() {
  StopAllCoroutines();
  // Another canvas may have taken over Inst in its own Awake; the check keeps this one's end from
  // clearing it.
  if (Inst == this) Inst = nullptr;
}

void WorldCanvas::ShowTip(engine::Vec3 pos, float lv) {
  if (lv == 0) return;
  engine::GameObject* tip = Pool_OBJ::GetResources(kWorldTipName, &gameObject());
  if (!tip) return;
  tip->transform().SetPosition({pos.x, kTipHeight, pos.z});
  if (engine::GameObject* text = tip->Find("Tip/Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(CommonExtension::ToNumString(lv, 1));
  tip->SetActive(true);
}

}  // namespace game
