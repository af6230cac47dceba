#pragma once
// The shared art table "Config/ResourcesConfig": sprites the code picks by index (currency
// icons, skin-grade frames) and the names of the colour effects of grey icons, button shine and
// damage flashes.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

struct ResourcesConfig {
  std::vector<std::string> CurrencyIcons;   // sprite paths, by CurrencyType value
  std::vector<std::string> SkinGradeIcons;  // sprite paths, by EquipGradeType value
  std::string GrayUIMat;
  std::string LightMat;
  std::string DamageMat;

  // The sprite path at `index`, or "" (with an error logged once per call site) when the table
  // has no such entry.
  std::string CurrencyIcon(int index) const;
  std::string SkinGradeIcon(int index) const;

  // Reads "Config/ResourcesConfig"; nullopt when the file is missing or malformed (reported as a
  // content error).
  static std::optional<ResourcesConfig> Load(engine::Resources& resources);
};

}  // namespace game
