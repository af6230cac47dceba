#pragma once
// One reward entry of a reward ladder (the share ladder, the New Year ladder): an icon with its
// amount (or a skin's icon), and one of three looks: locked (not reached yet), reached (its
// collect button) and collected (its finish mark). A free entry is collected through its get
// button, an advertisement entry only through its advertisement button. Whether the reward was
// taken lives in the player record's reward states under the entry's key.
//
// Money rule: an entry pays exactly once. A bacon reward flies into the home screen's bar and
// its taken flag is written in the same step as the credit (RewardPayout::PayKeyed), so a
// save holds both or neither; while the icons fly the entry already shows as collected and
// takes no second press. A skin reward unlocks, selects and flags at once.
//
// Layout: "Icon", "Value" (the amount), "Lock", "UnLock" (holding "UnLock/ADButton", an
// ADButton, and "UnLock/Get"), "Finish".
//
// Content ("type": "BaseRewardItem"): "RewardType" ("Coin" | "Skin"), "SkinType" ("Meat" |
// "Pot" | "Hand"), "Value" (bacon, or the skin id), "IsAD" (collected through an advertisement
// only). The screen that owns the entry may set them instead (Init_Coin, Init_Skin).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ICloneable.h"
#include "game/config/BaseRewardType.h"
#include "game/config/BaseSkinType.h"
#include "game/ui/core/ButtonBindings.h"

namespace engine {
class Button;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace game {

class BaseRewardItem : public engine::Component, public engine::ICloneable {
 public:
  engine::UIImage* IconImg = nullptr;
  engine::Text* ValueTmp = nullptr;
  engine::UIImage* LockImg = nullptr;
  engine::Transform* UnLockTra = nullptr;
  engine::Button* ADButtonBtn = nullptr;
  engine::Button* GetBtn = nullptr;
  engine::UIImage* FinishImg = nullptr;

  BaseRewardType RewardType = BaseRewardType::Coin;
  BaseSkinType SkinType = BaseSkinType::Meat;
  // Bacon for a Coin reward; the skin id (1, 2, ...) for a Skin reward.
  float Value = 0;
  bool IsAD = false;
  std::string Key;
  // The entry's position among its siblings, taken at Init.
  int Index = 0;
  // Whether the entry is reached.
  bool State = false;
  // Runs after a collection through the get button (not through an advertisement).
  std::function<void()> RewardCB;

  void Awake() override;
  void OnDestroy() override;

  // Binds the buttons, shows the button the entry is collected with, and draws the reward.
  void Init(const std::string& key);
  void Init_Coin(const std::string& key, bool isAd, float value);
  void Init_Skin(const std::string& key, bool isAd, BaseSkinType skinType, float value);
  void AddRewardCB(std::function<void()> cb) { RewardCB = std::move(cb); }
  // Stores whether the entry is reached and draws locked / reached / collected.
  void RefrshState(bool state);

  void ADButtonBtnCB();
  void GetBtnCB();

  // The taken flag of `key` (a missing key is entered as false) and setting it.
  virtual bool GetRewardState(const std::string& key);
  virtual void SetReward(const std::string& key);

  // Taken, or on its way into the bar.
  bool IsCollected();
  // Reached and not taken: a press would pay.
  bool CanCollect();

  // The advertisement placement of `key`: the key without its digits ("ShareReward3" →
  // "ShareReward"; the advertisement button lower-cases it).
  static std::string Placement(const std::string& key);

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  struct Reward {
    std::string key;
    BaseRewardType type = BaseRewardType::Coin;
    BaseSkinType skinType = BaseSkinType::Meat;
    int value = 0;
  };
  Reward Describe() const;
  // Pays `reward` once from the UI point `from`; false when it was taken already. Independent
  // of the entry, so an advertisement that ends after its screen was closed still pays.
  static bool Pay(const Reward& reward, engine::Vec3 from);
  void GetReward();

  ButtonBindings bindings_;
  bool adPending_ = false;
};

}  // namespace game
