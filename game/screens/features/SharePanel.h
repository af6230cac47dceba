#pragma once
// The daily share ladder: each share of the day that got through reaches one more reward entry
// (the n-th entry after the n-th share); entries and counts start over on a new game day. The
// marks above the entries show the shares made, the count-down below shows the time left until
// local midnight. The entries' rewards are set in the layout (20 bacon each, the "+20" the home
// screen's share entry promises).
//
// Layout "UI/SharePanel" (a dialog): "Root" with "Root/Name", "Root/Close", "Root/Share",
// "Root/RefreshTime", "Root/FreeList" (BaseRewardItem entries, the first "ShareRewardItem") and
// "Root/ProgressList" (marks with "Finish", "UnFinish" and "Value", the first "ProgressItem").

#include <vector>

#include "game/ui/core/PopupPanel.h"

namespace engine {
class Button;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class BaseRewardItem;

class SharePanel : public PopupPanel {
  PANFLIP_PANEL(SharePanel)

 public:
  engine::Button* CloseBtn = nullptr;
  engine::Button* ShareBtn = nullptr;
  engine::Text* RefreshTimeTmp = nullptr;
  engine::Transform* FreeListTra = nullptr;
  engine::Transform* ProgressListTra = nullptr;
  engine::UIImage* RootImg = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::UIImage* ShareRewardItemImg = nullptr;
  engine::Transform* ProgressItemTra = nullptr;
  engine::UIImage* UnFinishImg = nullptr;
  engine::UIImage* FinishImg = nullptr;
  engine::Text* ValueTmp = nullptr;

  void Awake() override;
  void Init() override;
  // The count-down to local midnight.
  void Update() override;
  // Shares the game; a share that got through reaches the next entry.
  void ShareBtnCB();
  void CloseBtnCB() override;

  // Entries reached (i < today's shares) and marks done, from today's share count.
  void RefreshLists();
  const std::vector<BaseRewardItem*>& Items() const { return items_; }

 protected:
  // Puts the currency bar back.
  void OnClose() override;

 private:
  std::vector<BaseRewardItem*> items_;
};

}  // namespace game
