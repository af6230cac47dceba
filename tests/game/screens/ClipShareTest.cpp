#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/screens/finish/ClipShare.h"

namespace game {
namespace {

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
