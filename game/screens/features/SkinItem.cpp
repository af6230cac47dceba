/*
 * Shows one skin of the wardrobe and turns taps on its row into changes of the skins model. Init
 * ties the row to a SkinItemModel and draws the fixed parts; RefreshState redraws the changing
 * parts from the model, so it has to be called after a change. A watched video is added to the
 * skin's count, and once the model reports the skin as owned it is put on. Wearing goes through
 * the open SkinPanel when there is one, because that also redraws the row of the skin taken off.
 */
#include "game/screens/features/SkinItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/EnumMembers.h"
#include "game/model/SkinItemModel.h"
#include "game/model/SkinModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/screens/features/SkinPanel.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"

namespace game {

int SkinItem::ID() const { return Model ? Model->ID() : 0; }

void SkinItem::Awake() {
  engine::GameObject& row = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(row, "ADButton");
  ADScaleTmp = CommonExtension::Find<engine::Text>(row, "ADButton/Info");
  GradeIconImg = CommonExtension::Find<engine::UIImage>(row, "GradeIcon");
  IconImg = CommonExtension::Find<engine::UIImage>(row, "Icon");
  LockImg = CommonExtension::Find<engine::UIImage>(row, "Lock");
  LockIconImg = CommonExtension::Find<engine::UIImage>(row, "Lock/LockIcon");
  LockInfoTmp = CommonExtension::Find<engine::Text>(row, "Lock/LockInfo");
  NameTmp = CommonExtension::Find<engine::Text>(row, "Name");
  if (engine::GameObject* select = row.Find("Select")) SelectTra = &select->transform();
  UseObj = row.Find("Use");
  Btn = row.GetComponent<engine::Button>();
  if (!Btn) engine::Log::Error("SkinItem on '" + row.name() + "': the row has no Button");
}

void SkinItem::Init(SkinItemModel& model) {
  Model = &model;
  if (GradeIconImg) {
    if (const ResourcesConfig* config = DataContral::Config())
      GradeIconImg->SetSprite(config->SkinGradeIcon(static_cast<int>(model.Grade())));
  }
  if (NameTmp) NameTmp->SetText(model.Name());
  const std::string icon = model.IconPath();
  if (IconImg) IconImg->SetSprite(icon);
  // The lock overlay draws the same skin, so its image needs the icon too.
  if (LockIconImg) LockIconImg->SetSprite(icon);

  // Lets Init run again on a row without one tap reaching two handlers.
  bindings_.UnbindAll();
  const engine::Ref<SkinItem> self = this;
  bindings_.Bind(ADButtonBtn, [self] {
    if (self) self->ADButtonBtnCB();
  });
  bindings_.Bind(Btn, [self] {
    if (self) self->BtnCB();
  });
  RefreshState();
}

void SkinItem::RefreshState() {
  if (!Model) return;
  const bool unlocked = Model->IsUnlock();
  const bool selected = Model->IsSelect();
  // The overlay goes once the skin can be unlocked, even though it is not owned yet. The
  // advertisement button below depends on ownership alone.
  if (LockImg) CommonExtension::SetActiveBetter(&LockImg->gameObject(), !unlocked && !Model->IsCanUnlock());
  if (LockInfoTmp) {
    // A new-year skin names the event; the others show a countdown, so a RemainTime of 5 reads
    // "5局后解锁".
    LockInfoTmp->SetText(Model->UnlockType() == SkinUnlockType::NewYear ? std::string("新年活动解锁")
                                                                         : std::to_string(Model->RemainTime()) + "局后解锁");
  }
  if (ADButtonBtn) CommonExtension::SetActiveBetter(&ADButtonBtn->gameObject(), !unlocked);
  if (!unlocked && ADScaleTmp)
    ADScaleTmp->SetText(std::to_string(Model->UseADNum()) + " / " + std::to_string(Model->NeedADNum()));
  if (SelectTra) CommonExtension::SetActiveBetter(&SelectTra->gameObject(), selected);
  // An owned skin shows either the worn marker or the Use hint; one that is not owned has no Use
  // hint.
  CommonExtension::SetActiveBetter(UseObj, unlocked && !selected);
}

void SkinItem::ADButtonBtnCB() {
  if (!Model) return;
  ADButton* ad = ADButtonBtn ? ADButtonBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("SkinItem on '" + gameObject().name() + "': \"ADButton\" carries no ADButton");
    return;
  }
  // Copied for the callback, which can run after the row is destroyed.
  const BaseSkinType type = Model->SkinType();
  const int id = Model->ID();
  const std::string placement = std::string(EnumName(type).value_or("")) + "skin" + std::to_string(id);
  const engine::Ref<SkinItem> self = this;
  ad->ShowRewardAD(placement, [self, type, id](bool watched) {
    if (!watched) return;
    // The skins model, not the row: a video watched to the end counts even when the wardrobe
    // went away while it played.
    SkinModel* skins = DataContral::Skin();
    if (!skins) return;
    skins->AddADNum(type, id);
    if (self) self->RefreshState();
    // The video just counted may not be the last one needed; the skin then stays locked and
    // nothing is put on.
    if (!skins->GetSkinState(type, id)) return;
    if (SkinPanel* wardrobe = UIRoot::Inst ? UIRoot::Inst->Get<SkinPanel>() : nullptr)
      wardrobe->SelectSkin(type, id);
    else
      skins->Select(type, id);
  });
}

void SkinItem::BtnCB() {
  if (!Model || !Model->IsUnlock() || Model->IsSelect()) return;
  if (SkinPanel* wardrobe = UIRoot::Inst ? UIRoot::Inst->Get<SkinPanel>() : nullptr)
    wardrobe->SelectSkin(Model->SkinType(), Model->ID());
}

void SkinItem::OnDestroy() { bindings_.UnbindAll(); }

}  // namespace game
