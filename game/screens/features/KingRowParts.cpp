/*
 * Looks up a king row's elements by paths relative to the row, so a template and its copies each
 * get their own pointers; both row components call it from Awake, before their Init binds the
 * buttons.
 */
#include "game/screens/features/KingRowParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/util/CommonExtension.h"

namespace game {

void KingRowParts::FindParts(engine::GameObject& row) {
  ADButtonBtn = CommonExtension::Find<engine::Button>(row, "ADButton");
  ADScaleTmp = CommonExtension::Find<engine::Text>(row, "ADButton/ADScale");
  GoBtn = CommonExtension::Find<engine::Button>(row, "Go");
  IconImg = CommonExtension::Find<engine::UIImage>(row, "Icon");
  LevelInfoTmp = CommonExtension::Find<engine::Text>(row, "LevelInfo");
  NameTmp = CommonExtension::Find<engine::Text>(row, "Name");
  // A plain object lookup is enough here, as only the transform is wanted.
  if (engine::GameObject* lock = row.Find("Lock")) LockTra = &lock->transform();
  ChallengeImg = CommonExtension::Find<engine::UIImage>(row, "Challenge");
  ChallengeInfoTmp = CommonExtension::Find<engine::Text>(row, "Challenge/ChallengeInfo");
}

}  // namespace game
