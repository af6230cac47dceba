#pragma once
// The New Year ladder: the days left in the event, the bacon consumed so far, and one row per
// step of the New Year reward table. A step is reached once the bacon consumed reaches its
// threshold; each row offers a free reward and one for an advertisement (BaseRewardItem, keys
// "YearNormalReward" / "YearProReward" + the step from 1). Closing the screen refreshes the
// home screen's New Year badge.
//
// Layout "UI/YearPanel": "Root" with "Root/Name", "Root/YearInfo", "Root/YearNum",
// "Root/BaconInfo", "Root/Close" and the ladder "Root/Scroll View/Viewport/Content", whose two
// designed rows "FirstProgressItem" and "ProgressItem" (the template of further rows) each hold
// "Finish", "UnFinish", "Value", "FreeRewardItem" and "ADRewardItem".

#include <string>
#include <vector>

#include "game/ui/core/BasePanel.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class YearModel;
struct YearRewardData;
class BaseRewardItem;

class YearPanel : public BasePanel {
  PANFLIP_PANEL(YearPanel)

 public:
  static constexpr const char* kNormalKey = "YearNormalReward";
  static constexpr const char* kProKey = "YearProReward";

  engine::Button* CloseBtn = nullptr;
  engine::Text* YearNumTmp = nullptr;
  engine::Text* BaconInfoTmp = nullptr;
  engine::Transform* ContentTra = nullptr;
  engine::Transform* FirstProgressItemTra = nullptr;
  engine::Transform* ProgressItemTra = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::Text* YearInfoTmp = nullptr;
  engine::UIImage* ViewportImg = nullptr;
  // The rows in ladder order.
  std::vector<engine::Transform*> ProgressItemList;
  const YearModel* Model = nullptr;

  void Awake() override;
  void Init() override;
  void CloseBtnCB() override;

  // "培根已消耗: <color=#eb2533><size=45>" + the bacon consumed.
  static std::string BaconInfoText(int consumed);

 protected:
  // Puts the currency bar back.
  void OnClose() override;

 private:
  void Draw();
  // Sets a row's entry up with the reward `type` / `value` of the table.
  static void InitEntry(BaseRewardItem& entry, const std::string& key, bool isAd, int type, const std::vector<int>& value);
};

}  // namespace game
