/*
 * Keeps a layer's identity apart from its position: names_ only grows, so an id stays valid, while
 * order_ is rebuilt by each SetLayers call. The constructor applies the built-in order first and
 * then the content's, if there is one.
 */
#include "engine/scene/SortingLayers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

const char* const kDefaultName = "Default";

}  // namespace

SortingLayers::SortingLayers(Engine& engine) {
  // Seeded before SetLayers so that "Default" gets id 0. The call below then gives Background,
  // Game and Foreground ids 1, 2 and 3, and order_ becomes {1, 0, 2, 3}.
  names_ = {kDefaultName};
  order_ = {0};
  SetLayers({"Background", kDefaultName, "Game", "Foreground"});

  Resources& resources = engine.resources();
  if (!resources.Exists(kContentPath, ResourceKind::Json)) return;
  const nlohmann::json* doc = resources.LoadJson(kContentPath, ResourceKind::Json);
  if (!doc) return;
  FieldReader fields(*doc, resources.DisplayName(kContentPath, ResourceKind::Json), "", resources.errors());
  std::vector<std::string> layers;
  // A missing or unreadable list leaves the built-in order in force.
  if (fields.Require("layers", layers)) SetLayers(layers);
  fields.ReportUnread({"comment"});
}

SortingLayers& SortingLayers::Get() { return Engine::Current().Subsystem<SortingLayers>(); }

void SortingLayers::SetLayers(const std::vector<std::string>& backToFront) {
  std::vector<std::string> wanted;
  for (const std::string& name : backToFront) {
    if (name.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end()) {
      Log::Error("SortingLayers: skipping " + (name.empty() ? std::string("an empty name") : "the repeated \"" + name + "\""));
      continue;
    }
    wanted.push_back(name);
  }
  if (std::find(wanted.begin(), wanted.end(), kDefaultName) == wanted.end()) wanted.insert(wanted.begin(), kDefaultName);

  // -1 marks a layer not placed yet; order grows along with names_ so that both stay indexed by
  // id.
  std::vector<int> order(names_.size(), -1);
  for (size_t i = 0; i < wanted.size(); ++i) {
    int id = IdOf(wanted[i]);
    if (id < 0) {
      id = static_cast<int>(names_.size());
      names_.push_back(wanted[i]);
      order.push_back(-1);
    }
    order[static_cast<size_t>(id)] = static_cast<int>(i);
  }
  // Always placed by now, since "Default" was added to wanted if missing. Unlisted layers share
  // its position, so order in layer decides between them.
  const int defaultOrder = order[kDefaultId];
  for (size_t id = 0; id < order.size(); ++id) {
    if (order[id] >= 0) continue;
    Log::Warning("SortingLayers: layer \"" + names_[id] + "\" is no longer listed; it sorts with \"Default\"");
    order[id] = defaultOrder;
  }
  order_ = std::move(order);
  listed_ = std::move(wanted);
}

int SortingLayers::IdOf(std::string_view name) const {
  for (size_t id = 0; id < names_.size(); ++id)
    if (names_[id] == name) return static_cast<int>(id);
  return -1;
}

const std::string& SortingLayers::NameOf(int id) const {
  return id >= 0 && id < static_cast<int>(names_.size()) ? names_[static_cast<size_t>(id)] : names_[kDefaultId];
}

}  // namespace engine
