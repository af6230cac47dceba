#include "game/screens/features/RewardScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "game/screens/features/BaseRewardItem.h"
#include "game/screens/features/DayTaskItem.h"
#include "game/screens/features/DayTaskPanel.h"
#include "game/screens/features/SharePanel.h"
#include "game/screens/features/SignPanel.h"
#include "game/screens/features/YearPanel.h"
#include "game/ui/core/PanelComponents.h"

namespace game {

void RegisterRewardScreens(engine::ComponentRegistry& registry) {
  RegisterPanel<SharePanel>(registry);
  RegisterPanel<YearPanel>(registry);
  RegisterPanel<DayTaskPanel>(registry);
  RegisterPanel<SignPanel>(registry);
  registry.Register<BaseRewardItem>("BaseRewardItem", [](BaseRewardItem& item, engine::FieldReader& f) {
    f.ReadEnum("RewardType", item.RewardType, {{"Coin", BaseRewardType::Coin}, {"Skin", BaseRewardType::Skin}});
    f.ReadEnum("SkinType", item.SkinType,
               {{"Meat", BaseSkinType::Meat}, {"Pot", BaseSkinType::Pot}, {"Hand", BaseSkinType::Hand}});
    float value = item.Value;
    if (f.Read("Value", value)) {
      if (value >= 0) item.Value = value;
      else f.Error("Value", "expected an amount or a skin id of at least 0, found " + std::to_string(value));
    }
    f.Read("IsAD", item.IsAD);
  });
  registry.Register<DayTaskItem>("DayTaskItem");
}

}  // namespace game
