#include "game/screens/level/InfoPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/GameConfigurations.h"
#include "game/level/MainGameControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"
#include "game/util/LevelNames.h"

namespace game {
namespace {

engine::Transform* TransformAt(engine::GameObject& root, std::string_view path) {
  engine::GameObject* object = root.Find(path);
  return object ? &object->transform() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void InfoPanel::Awake() {
  engine::GameObject& self = gameObject();
  RootTra = TransformAt(self, "Root");
  TitleTmp = CommonExtension::Find<engine::Text>(self, "Root/Title");
  ShowTra = TransformAt(self, "Root/Show");
  CloseBtn = CommonExtension::Find<engine::Button>(self, "Root/Close");
  Line1Img = CommonExtension::Find<engine::UIImage>(self, "Root/Show/Line1");
  Line2Img = CommonExtension::Find<engine::UIImage>(self, "Root/Show/Line2");
  InfoTmp = CommonExtension::Find<engine::Text>(self, "Root/Show/Info");
}

void InfoPanel::Init() {
  BasePanel::Init();
  Bind(CloseBtn, [this] { CloseBtnCB(); });
  if (const WorldModel* world = DataContral::CurrentWorld()) FillTexts(*world);
  if (CloseBtn) {
    CloseBtn->gameObject().SetActive(false);
    StartCoroutine(IShowClose());
  }
}

void InfoPanel::FillTexts(const WorldModel& world) {
  if (world.levelType == LevelType::King) {
    if (!world.CurrentKingData) return;
    SetText(TitleTmp, LevelNames::King(world.CurrentKingData->Name.value_or("")));
    SetText(InfoTmp, world.CurrentKingData->Info.value_or(""));
    return;
  }
  if (world.levelType != LevelType::Main) return;
  const int level = world.CurrentLevel();
  SetText(TitleTmp, LevelNames::Main(level));
  if (!DataContral::HasExcleData()) return;
  const auto& levels = DataContral::ExcleData().m_LevelData;
  const int index = level - 1;
  if (index >= 0 && index < static_cast<int>(levels.size()) && levels[static_cast<size_t>(index)].Info)
    SetText(InfoTmp, *levels[static_cast<size_t>(index)].Info);
}

// Runs as a coroutine: everything after the wait happens later, so the button is looked at again
// instead of relying on the check in Init.
engine::Routine InfoPanel::IShowClose() {
  co_await engine::WaitSeconds{kCloseHiddenSeconds};
  if (!CloseBtn) co_return;
  engine::GameObject& button = CloseBtn->gameObject();
  button.SetActive(true);
  engine::Transform* t = &button.transform();
  // The tween outlives this routine and t is a bare pointer, so each step checks the Ref first and
  // writes no scale once the button is gone.
  const engine::Ref<engine::GameObject> target = &button;
  auto pop = engine::Tweens::FromTo<engine::Vec3>(
      [target, t](const engine::Vec3& s) {
        if (target) t->SetLocalScale(s);
      },
      engine::Vec3{kClosePopFrom, kClosePopFrom, 1}, engine::Vec3::One(), kClosePopSeconds);
  // OutBack overshoots, so the scale rises from 0.6 to slightly above 1 before it settles at 1.
  pop->SetEase(engine::Ease::OutBack);
  engine::TweenSystem::Get().Play(button, std::move(pop));
}

// Closing comes first, so the card is on its way out when play begins. Nothing after that call
// touches a member, so the method does not depend on the panel still existing.
void InfoPanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<InfoPanel>(true);
  if (MainGameControl::Inst) MainGameControl::Inst->StartGame();
}

}  // namespace game
