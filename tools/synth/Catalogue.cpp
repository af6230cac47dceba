#include "tools/synth/Catalogue.h"

#include "tools/synth/Clips.h"

namespace synth {

const std::vector<ClipRecipe>& Catalogue() {
  static const std::vector<ClipRecipe> clips = [] {
    std::vector<ClipRecipe> c;
    for (int v = 1; v <= 6; ++v) c.push_back({"bodyC" + std::to_string(v), false, [v] { return BodyHit(v); }});
    c.push_back({"no1", false, Nope});
    c.push_back({"sizzle", true, Sizzle});
    c.push_back({"放屁关卡", false, Fart});
    c.push_back({"松手", false, LetGo});
    c.push_back({"翻锅", false, PanFlip});
    for (int v = 1; v <= 7; ++v) c.push_back({"按钮点击" + std::to_string(v), false, [v] { return ButtonClick(v); }});
    c.push_back({"一堆钱币时", false, CoinPile});
    c.push_back({"结束先相机", false, CameraShutter});
    c.push_back({"烟花特效播", false, Fireworks});
    c.push_back({"许多弹窗", false, PopupWhoosh});
    c.push_back({"拉霸转动时音效", true, SlotSpin});
    c.push_back({"拉霸宝箱选项出现1", false, [] { return ChestReveal(1); }});
    c.push_back({"拉霸宝箱选项出现2", false, [] { return ChestReveal(2); }});
    c.push_back({"EatSound", false, Gulp});
    c.push_back({"SadFrog", false, SadFrog});
    c.push_back({"吐东西时升调", false, SpitRise});
    c.push_back({"Bgm", true, KitchenTheme, /*compressed=*/true});
    return c;
  }();
  return clips;
}

// Matches the exact name. The pointer stays valid because the static table never changes once
// built.
const ClipRecipe* FindClip(std::string_view name) {
  for (const ClipRecipe& c : Catalogue()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace synth
