#pragma once
// The feature screens reached from the home screen: the wardrobe and the free-skin offer, the
// daily challenge and the king list. One call registers their panels and row components with
// the content registry and connects the skins model's free-skin offer to its panel.
//
//   SkinPanel, FreeSkinPanel, FreeSkinPanel_Copy, DayChallengePanel, KingPanel   (panels)
//   SkinItem, KingItem, KingItem_Copy                                             (rows)

namespace engine {
class ComponentRegistry;
}

namespace game {

class SkinItemModel;

void RegisterFeatureScreens(engine::ComponentRegistry& registry);

// Opens the free-skin offer with `skin` (what SkinModel::ShowFreeSkinPanel runs).
void OpenFreeSkinPanel(SkinItemModel& skin);

}  // namespace game
