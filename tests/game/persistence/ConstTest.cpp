#include <gtest/gtest.h>

#include <string_view>

#include "game/persistence/Const.h"

namespace game {
namespace {

// A lower-case letter followed by `hexDigits` hexadecimal digits: the form the ad service takes.
bool IsServiceId(std::string_view id, std::size_t hexDigits) {
  if (id.size() != hexDigits + 1 || id[0] < 'a' || id[0] > 'z') return false;
  for (char c : id.substr(1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The build settings reach the game in the form the ad service and the browser expect.
TEST(Const, BuildSettingsHaveTheirDocumentedForm) {
  EXPECT_TRUE(IsServiceId(Const::AppId, 13));
  EXPECT_TRUE(IsServiceId(Const::AppKey, 32));
  EXPECT_TRUE(IsServiceId(Const::RewardedVideoID, 13));
  EXPECT_TRUE(Const::InterstitialID.empty() || IsServiceId(Const::InterstitialID, 13));
  EXPECT_TRUE(Const::BannerID.empty() || IsServiceId(Const::BannerID, 13));
  // Empty: the policy shipped with the game is shown instead of a page.
  EXPECT_TRUE(Const::PrivacyUrl.empty() || Const::PrivacyUrl.starts_with("https://"));
  EXPECT_EQ(Const::MeatLayer, 128);
  EXPECT_EQ(Const::EnemyLayer, 2304);
}

}  // namespace
}  // namespace game
