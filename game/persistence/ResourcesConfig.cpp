/*
 * Reads the shared art table and looks up its sprite paths by index, answering a bad index with an
 * empty path and a logged error.
 */
#include "game/persistence/ResourcesConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

// The sign is tested before the cast, which would turn −1 into a huge unsigned number. With 3
// entries, indexes 0 to 2 are valid.
std::string At(const std::vector<std::string>& list, int index, const char* table) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
  engine::Log::Error(std::string("Config/ResourcesConfig: ") + table + " has no entry " + std::to_string(index));
  return {};
}

}  // namespace

std::string ResourcesConfig::CurrencyIcon(int index) const { return At(CurrencyIcons, index, "CurrencyIcons"); }
std::string ResourcesConfig::SkinGradeIcon(int index) const { return At(SkinGradeIcons, index, "SkinGradeIcons"); }

std::optional<ResourcesConfig> ResourcesConfig::Load(engine::Resources& resources) {
  constexpr const char* kPath = "Config/ResourcesConfig";
  const nlohmann::json* doc = resources.LoadJson(kPath, engine::ResourceKind::Json);
  // Only an undelivered document gives nullopt. Past this point a config is returned whatever the
  // field reads find.
  if (!doc) return std::nullopt;
  engine::FieldReader fields(*doc, resources.DisplayName(kPath, engine::ResourceKind::Json), "", resources.errors());
  ResourcesConfig config;
  fields.Read("CurrencyIcons", config.CurrencyIcons);
  fields.Read("SkinGradeIcons", config.SkinGradeIcons);
  fields.Read("GrayUIMat", config.GrayUIMat);
  fields.Read("LightMat", config.LightMat);
  fields.Read("DamageMat", config.DamageMat);
  fields.ReportUnread({"comment"});
  return config;
}

}  // namespace game
