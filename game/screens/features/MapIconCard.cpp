#include "game/screens/features/MapIconCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/WorldModel.h"
#include "game/util/CommonExtension.h"
#include "game/util/LevelNames.h"

namespace game {

bool MapIconCard::Show(engine::UIImage& icon, int mapID, int levelNumber) {
  const std::string path = WorldModel::GetMapIconPath(mapID);
  const bool captured = engine::Resources::Get().Exists(path, engine::ResourceKind::Sprite);
  engine::GameObject* number = icon.gameObject().Find("LevelNum");
  if (captured) {
    icon.SetSprite(path);
    icon.SetType(engine::ImageType::Simple);
    icon.def().preserveAspect = true;
    icon.SetColor(engine::Color::White());
  } else if (auto* text = number ? number->GetComponent<engine::Text>() : nullptr) {
    text->SetText(LevelNames::Main(levelNumber));
  }
  CommonExtension::SetActiveBetter(number, !captured);
  return captured;
}

}  // namespace game
