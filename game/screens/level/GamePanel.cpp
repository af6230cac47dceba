#include "game/screens/level/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/screens/MainPanel.h"
#include "game/screens/level/InLevelScreens.h"
#include "game/ui/core/UIRoot.h"
#include "game/ui/widgets/ADButton.h"
#include "game/util/CommonExtension.h"
#include "game/util/LevelNames.h"

namespace game {

void GamePanel::Awake() {
  engine::GameObject& self = gameObject();
  SkipBtn = CommonExtension::Find<engine::Button>(self, "Root/Skip");
  if (engine::GameObject* root = self.Find("Root")) RootTra = &root->transform();
  LevelInfoTmp = CommonExtension::Find<engine::Text>(self, "Root/LevelInfo");
  // Offered only once the player is stuck; the level controller shows it.
  if (SkipBtn) SkipBtn->gameObject().SetActive(false);
}

void GamePanel::Init() {
  BasePanel::Init();
  Bind(SkipBtn, [this] { SkipBtnCB(); });
  // The bacon count stays in sight (and above the level's popups) during play.
  if (MainPanel* home = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr) home->ShowCurrency();
  if (LevelInfoTmp)
    if (const WorldModel* world = DataContral::CurrentWorld()) LevelInfoTmp->SetText(LevelText(*world));
}

std::string GamePanel::LevelText(const WorldModel& world) {
  switch (world.levelType) {
    case LevelType::King:
      return LevelNames::King(world.CurrentKingData ? world.CurrentKingData->Name.value_or("") : std::string());
    case LevelType::Day:
      return LevelNames::kDay;
    case LevelType::Main:
      break;
  }
  return LevelNames::Main(world.CurrentLevel());
}

void GamePanel::CloseBtnCB() {
  if (UIRoot::Inst) UIRoot::Inst->Close<GamePanel>(true);
}

void GamePanel::SkipBtnCB() {
  ADButton* ad = SkipBtn ? SkipBtn->gameObject().GetComponent<ADButton>() : nullptr;
  if (!ad) {
    engine::Log::Error("GamePanel: \"Root/Skip\" carries no ADButton; the skip cannot be offered");
    return;
  }
  // Captures nothing from the panel, so the answer may come after the bar has closed. An unpaid
  // answer changes nothing.
  ad->ShowRewardAD(kSkipPlacement, [](bool paid) {
    if (paid) InLevelScreens::SkipLevel();
  });
}

}  // namespace game
