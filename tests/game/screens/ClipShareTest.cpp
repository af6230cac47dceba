#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/screens/finish/ClipShare.h"
#include "tests/support/ScopedEnv.h"

namespace game {
namespace {

using testing_support::ScopedEnv;

TEST(ClipShare, ClipsGoToThePicturesFolderOfTheDesktop) {
  struct Case {
    std::optional<std::string> pictures, home;
    std::string folder;
  };
  for (const Case& c : {Case{"/data/pics", "/home/ana", "/data/pics/Pan Flip"},
                        Case{"", "/home/ana", "/home/ana/Pictures/Pan Flip"},
                        Case{"relative/pics", "/home/ana", "/home/ana/Pictures/Pan Flip"},  // not a usable folder
                        Case{std::nullopt, "/home/ana", "/home/ana/Pictures/Pan Flip"},
                        Case{std::nullopt, std::nullopt, ""}}) {
    ScopedEnv pictures("XDG_PICTURES_DIR", c.pictures);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ClipShare::ClipFolder(), c.folder) << c.pictures.value_or("(unset)") << ", " << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace game
