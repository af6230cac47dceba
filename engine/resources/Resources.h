#pragma once
// Content by resource path, relative to the content folder and without extension
// ("UI/MainPanel", "Map/3", "Sprite/pan_01"). The extension is found by kind. JSON files may
// contain comments. Parsed documents and misses are cached: content does not change while the
// game runs.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/ContentError.h"

namespace engine {

class GameObject;

enum class ResourceKind {
  Prefab,  // .json: layouts, maps, scenes, pools
  Sprite,  // .svg, .png
  Clip,    // .wav, .ogg
  Bytes,   // .bytes
  Json,    // .json: settings and other data
};

class Resources {
 public:
  explicit Resources(std::string contentDir);

  const std::filesystem::path& contentDir() const { return root_; }
  void SetContentDir(std::string contentDir);

  // The file for a resource path, or nullopt when there is none. Paths that would leave the
  // content folder (absolute, "..") are refused.
  std::optional<std::filesystem::path> Find(std::string_view path, ResourceKind kind) const;
  bool Exists(std::string_view path, ResourceKind kind) const { return Find(path, kind).has_value(); }

  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path, ResourceKind kind = ResourceKind::Bytes) const;
  // The parsed document, or null when it is missing or malformed (reported once).
  const nlohmann::json* LoadJson(std::string_view path, ResourceKind kind = ResourceKind::Prefab);
  // The file name a resource path resolves to, for messages ("UI/MainPanel.json").
  std::string DisplayName(std::string_view path, ResourceKind kind) const;

  // Instantiates the prefab at `path` under `parent` (null: scene root). Null when the prefab
  // cannot be read; errors inside it are reported and the rest is still built.
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  // The same for a node already in memory (a scene's objects, a pool's template).
  GameObject* InstantiateNode(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                              GameObject* parent);

  // Errors of every load since start (the state dump and tests read them).
  const ContentErrors& errors() const { return errors_; }
  ContentErrors& errors() { return errors_; }

  static Resources& Get();

 private:
  std::filesystem::path root_;
  std::map<std::string, std::optional<nlohmann::json>, std::less<>> jsonCache_;
  ContentErrors errors_;
};

}  // namespace engine
