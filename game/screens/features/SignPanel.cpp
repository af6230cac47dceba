#include "game/screens/features/SignPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/model/GameModel.h"
#include "game/model/PlayerModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/ResourcesConfig.h"
#include "game/screens/RewardPayout.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {
namespace {

void SetText(engine::GameObject& cell, std::string_view path, const std::string& text) {
  if (engine::GameObject* object = cell.Find(path))
    if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}

std::string ClaimKey(int day) { return SignPanel::kClaimKey + std::to_string(day); }

}  // namespace

bool SignPanel::IsClaimed(int day) {
  PlayerModel* player = DataContral::Player;
  return (player && player->GetRewardState(ClaimKey(day))) || RewardPayout::IsPaying(ClaimKey(day));
}

int SignPanel::DayOfWeek() {
  const int gameDay = DataContral::Game ? DataContral::Game->GameDay() : 0;
  return gameDay >= 1 ? (gameDay - 1) % kDays + 1 : 0;
}

CurrencyType SignPanel::DayCurrency(int day) { return day % 2 == 1 ? CurrencyType::Coin : CurrencyType::Diamond; }

void SignPanel::Awake() {
  engine::GameObject& panel = gameObject();
  ADButtonBtn = CommonExtension::Find<engine::Button>(panel, "Root/ADButton");
  GetBtn = CommonExtension::Find<engine::Button>(panel, "Root/Get");
  ListTra = CommonExtension::FindTransform(panel, "Root/List");
  RootTra = CommonExtension::FindTransform(panel, "Root");
  NameTmp = CommonExtension::Find<engine::Text>(panel, "Root/Name");
  SignItemTra = CommonExtension::FindTransform(panel, "Root/List/SignItem");
}

void SignPanel::Init() {
  PopupPanel::Init();
  Bind(ADButtonBtn, &SignPanel::ADButtonBtnCB);
  Bind(GetBtn, &SignPanel::GetBtnCB);
  // Opened by name (the developer panel, --open-panel) rather than with a day: the day of the
  // player's week, counted by the game days (day 1 on the first, day 1 again on the eighth).
  Init(DayOfWeek());
}

void SignPanel::Init(int day) {
  Day = day;
  if (!ListTra) return;
  engine::GameObject& list = ListTra->gameObject();
  for (int i = 0; i < list.childCount(); ++i) {
    engine::GameObject& cell = *list.GetChild(i);
    const bool past = i < Day - 1;
    const bool today = i == Day - 1;
    SetText(cell, "Day", "天数 " + std::to_string(i + 1));
    CommonExtension::SetActiveBetter(cell.Find("Current"), today);
    CommonExtension::SetActiveBetter(cell.Find("Next"), !today);
    CommonExtension::SetActiveBetter(cell.Find("Old"), past);
    // A claimed day shows its finish mark; the sheet itself never records more.
    CommonExtension::SetActiveBetter(cell.Find("Finish"), i + 1 <= kDays && IsClaimed(i + 1) && !past);
    if (engine::GameObject* icon = cell.Find("CurrentItem/Icon"))
      if (auto* image = icon->GetComponent<engine::UIImage>()) {
        image->SetGrey(past);
        if (const ResourcesConfig* config = DataContral::Config()) {
          const std::string sprite = config->CurrencyIcon(static_cast<int>(DayCurrency(i + 1)));
          if (!sprite.empty()) image->SetSprite(sprite);
        }
      }

    if (i < static_cast<int>(Rewards_1_6.size())) {
      SetText(cell, "CurrentItem/Num", CommonExtension::ToNumString(Rewards_1_6[static_cast<size_t>(i)], 0));
    } else {
      SetText(cell, "CurrentItem/Num", CommonExtension::ToNumString(RewardNum_7[0], 0));
      SetText(cell, "CurrentItem2/Num", CommonExtension::ToNumString(RewardNum_7[1], 0));
      SetText(cell, "CurrentItem3/Num", CommonExtension::ToNumString(RewardNum_7[2], 0));
    }

    if (today) {
      engine::Transform* t = &cell.transform();
      const float end = Day == kDays ? kDaySevenScale : kTodayScale;
      t->SetLocalScale({kTodayStartScale, kTodayStartScale, 1});
      auto swell = engine::Tweens::To<engine::Vec3>([t] { return t->localScale(); },
                                                    [t](const engine::Vec3& s) { t->SetLocalScale(s); },
                                                    engine::Vec3{end, end, 1}, kSwellSeconds);
      swell->SetLoops(-1, engine::LoopType::Yoyo);
      engine::TweenSystem::Get().Play(cell, std::move(swell));
    }
  }
}

void SignPanel::GetBtnCB() { CloseBtnCB(); }

void SignPanel::CloseBtnCB() {
  PayToday();
  if (UIRoot::Inst) UIRoot::Inst->Close<SignPanel>(true);
}

void SignPanel::PayToday() {
  if (Day < 1 || Day > kDays || IsClaimed(Day)) return;
  engine::Vec3 from = transform().position();
  if (ListTra && Day - 1 < ListTra->gameObject().childCount()) from = ListTra->gameObject().GetChild(Day - 1)->transform().position();

  const std::string key = ClaimKey(Day);
  // Day 7 pays twice; the claim is recorded once both have landed.
  const int payouts = Day == kDays ? 2 : 1;
  auto left = std::make_shared<int>(payouts);
  auto onCredit = [key, left] {
    if (--*left > 0) return;
    if (PlayerModel* player = DataContral::Player) player->SetReward(key, true);
  };
  if (Day < kDays) {
    RewardPayout::PayKeyed(key, DayCurrency(Day), from, Rewards_1_6[static_cast<size_t>(Day - 1)] * Multiple, RewardPayout::kIcons,
                              onCredit, "SignPanel");
    return;
  }
  RewardPayout::PayKeyed(key, CurrencyType::Coin, from, RewardNum_7[0] * Multiple, RewardPayout::kIcons, onCredit, "SignPanel");
  RewardPayout::PayKeyed(key, CurrencyType::Diamond, from, RewardNum_7[2] * Multiple, RewardPayout::kIcons, onCredit, "SignPanel");
}

}  // namespace game
