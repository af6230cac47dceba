#include "game/screens/features/FreeSkinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/EnumMembers.h"
#include "game/model/SkinItemModel.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

// Turns the rays once every `seconds`, for as long as they exist.
void Spin(engine::GameObject& rays, float seconds) {
  // The tween may outlast the rays, so both lambdas test this reference before they touch the raw
  // transform pointer.
  const engine::Ref<engine::GameObject> alive = &rays;
  engine::Transform* t = &rays.transform();
  auto turn = engine::Tweens::By<float>([alive, t] { return alive ? t->localRotation() : 0.0f; },
                                        [alive, t](float degrees) {
                                          if (alive) t->SetLocalRotation(degrees);
                                        },
                                        -360.0f, seconds);
  // Each loop starts where the last one ended, so from 0 the angle runs to -360, then -720,
  // without a jump back, and linear easing keeps the speed even across the seam. At 12 seconds a
  // turn that is 30 degrees a second, or -90 after three seconds.
  turn->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
  engine::TweenSystem::Get().Play(rays, std::move(turn));
}

}  // namespace

void FreeSkinPanel::Awake() {
  engine::GameObject& panel = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(panel, "Root/ADButton");
  BackBtn = CommonExtension::Find<engine::Button>(panel, "Root/Back");
  IconImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Icon");
  RootImg = CommonExtension::Find<engine::UIImage>(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  ADScaleTmp = CommonExtension::Find<engine::Text>(panel, "Root/ADScale");
  InfoTmp = CommonExtension::Find<engine::Text>(panel, "Root/Info");
  GradeImg = CommonExtension::Find<engine::UIImage>(panel, "Root/Grade");
  SkinNameTmp = CommonExtension::Find<engine::Text>(panel, "Root/SkinName");
}

void FreeSkinPanel::Init() {
  BasePanel::Init();
  const engine::Ref<FreeSkinPanel> self = this;
  Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  Bind(BackBtn, [self] {
    if (self) self->BackBtnCB();
  });
  if (engine::GameObject* rays = gameObject().Find("Root/Rays")) Spin(*rays, kRaysTurnSeconds);
}

void FreeSkinPanel::SetSkin(SkinItemModel& skin) {
  SkinItem = &skin;
  if (IconImg) IconImg->SetSprite(skin.IconPath());
  if (GradeImg) {
    if (const ResourcesConfig* config = DataContral::Config())
      GradeImg->SetSprite(config->SkinGradeIcon(static_cast<int>(skin.Grade())));
  }
  if (SkinNameTmp) SkinNameTmp->SetText(skin.Name());
}

void FreeSkinPanel::ADButtonBtnCB() {
  if (!SkinItem) {
    engine::Log::Warning("FreeSkinPanel: no skin is offered");
    return;
  }
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("FreeSkinPanel: \"Root/ADButton\" carries no ADButton");
    return;
  }
  // Type and id are copied out here so that the callback needs neither this panel nor SkinItem
  // when the video ends.
  const BaseSkinType type = SkinItem->SkinType();
  const int id = SkinItem->ID();
  // EnumName may find no name for the type; the placement then starts at "skintip".
  const std::string placement = std::string(EnumName(type).value_or("")) + "skintip" + std::to_string(id);
  ad->ShowRewardAD(placement, [type, id](bool watched) {
    if (!watched) return;
    // Paid through the model: the skin is the player's even if the offer was closed meanwhile.
    if (SkinModel* skins = DataContral::Skin()) {
      // Unlocked before it is selected, so that the skin is already owned when it is put on.
      skins->UnlockItem(type, id);
      skins->Select(type, id);
    }
    if (UIRoot::Inst) UIRoot::Inst->Close<FreeSkinPanel>(true);
  });
}

void FreeSkinPanel::CloseBtnCB() { UIRoot::Inst->Close<FreeSkinPanel>(true); }

}  // namespace game
