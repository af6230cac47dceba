/*
 * Checks how the sorting layers get their order, first from Config/SortingLayers.json in the
 * content folder and then from a list set at run time. Each test constructs an Engine before
 * asking SortingLayers::Get() for the names. Drawing order is compared in two steps, name to id
 * with IdOf and id to order with OrderOf, where a smaller order lies further back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SortingLayers.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(SortingLayersTest, ContentNamesTheLayersBackToFront) {
  testing_support::TempDir content;
  std::filesystem::create_directories(content.path() / "Config");
  testing_support::WriteFile(content.path() / "Config" / "SortingLayers.json",
                             R"({ // back to front
                                  "layers": ["Sky", "Background", "Default", "Game", "Effect"] })");
  Engine engine(EngineDef{.contentDir = content.str()});
  SortingLayers& layers = SortingLayers::Get();
  EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Sky", "Background", "Default", "Game", "Effect"}));
  EXPECT_LT(layers.OrderOf(layers.IdOf("Sky")), layers.OrderOf(layers.IdOf("Background")));
  EXPECT_LT(layers.OrderOf(layers.IdOf("Game")), layers.OrderOf(layers.IdOf("Effect")));
  // Known before the file was read, "Foreground" is not listed by it: it sorts with Default.
  EXPECT_EQ(layers.OrderOf(layers.IdOf("Foreground")), layers.OrderOf(SortingLayers::kDefaultId));
  // The // comment inside the JSON text is accepted and not reported as an error.
  EXPECT_TRUE(engine.resources().errors().empty());
}

TEST(SortingLayersTest, ReorderingKeepsIdsAndAlwaysKeepsDefault) {
  Engine engine(EngineDef{.contentDir = PANFLIP_TEST_DATA_DIR});
  SortingLayers& layers = SortingLayers::Get();
  EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Background", "Default", "Game", "Foreground"}));
  EXPECT_EQ(layers.IdOf("Default"), SortingLayers::kDefaultId);
  const int game = layers.IdOf("Game");
  // The two lookups fail differently: an unknown name gives -1, an unknown id gives the name
  // "Default".
  EXPECT_EQ(layers.IdOf("Nowhere"), -1);
  EXPECT_EQ(layers.NameOf(999), "Default");

  // The empty name and the second "Game" are dropped, and "Default", missing from the list, is put
  // in front.
  layers.SetLayers({"Game", "Background", "", "Game", "UI"});
  EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Default", "Game", "Background", "UI"}));
  // "Game" moves from third place to second, yet an id fetched before the change still stands for
  // it.
  EXPECT_EQ(layers.IdOf("Game"), game);
  EXPECT_LT(layers.OrderOf(game), layers.OrderOf(layers.IdOf("Background")));
  EXPECT_EQ(layers.OrderOf(layers.IdOf("Foreground")), layers.OrderOf(SortingLayers::kDefaultId));
}

}  // namespace
}  // namespace engine
