/*
 * Maps content paths without extension to files under one root, reads them and keeps parsed JSON
 * in a cache. LoadJson goes through Find and LoadBytes, and Instantiate passes the cached document
 * to a PrefabInstantiator, which calls LoadJson again for nested prefabs. JSON load failures and
 * prefab build errors collect in one error list.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PrefabInstantiator.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Order matters: Find takes the first extension that exists, so an .svg wins over a .png of the
// same name, and DisplayName shows the first one for a missing file.
const std::vector<const char*>& ExtensionsOf(ResourceKind kind) {
  static const std::vector<const char*> prefab{".json"};
  static const std::vector<const char*> sprite{".svg", ".png"};
  static const std::vector<const char*> clip{".wav", ".ogg"};
  static const std::vector<const char*> bytes{".bytes"};
  switch (kind) {
    case ResourceKind::Prefab:
    case ResourceKind::Json: return prefab;
    case ResourceKind::Sprite: return sprite;
    case ResourceKind::Clip: return clip;
    case ResourceKind::Bytes: return bytes;
  }
  return bytes;
}

// Resource paths are authored relative paths; anything that could reach outside the content
// folder is refused rather than resolved.
bool IsSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : fs::path(std::string(path))) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

Resources::Resources(std::string contentDir) : root_(std::move(contentDir)) {}

void Resources::SetContentDir(std::string contentDir) {
  root_ = std::move(contentDir);
  // Cached documents belong to the old folder. Pointers handed out by LoadJson dangle after this.
  jsonCache_.clear();
}

Resources& Resources::Get() { return Engine::Current().resources(); }

std::optional<fs::path> Resources::Find(std::string_view path, ResourceKind kind) const {
  if (!IsSafeRelative(path)) return std::nullopt;
  for (const char* ext : ExtensionsOf(kind)) {
    fs::path candidate = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::string Resources::DisplayName(std::string_view path, ResourceKind kind) const {
  if (auto f = Find(path, kind)) return fs::relative(*f, root_).generic_string();
  return std::string(path) + ExtensionsOf(kind).front();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path, ResourceKind kind) const {
  const auto file = Find(path, kind);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

// The returned pointer aims into the cache. Map entries do not move when others are added, so an
// outer prefab stays valid while nested ones load during its build.
const nlohmann::json* Resources::LoadJson(std::string_view path, ResourceKind kind) {
  auto cached = jsonCache_.find(path);
  // An entry without a value is a remembered failure: it gives null without a second report.
  if (cached != jsonCache_.end()) return cached->second ? &*cached->second : nullptr;

  std::optional<nlohmann::json> doc;
  const std::string display = DisplayName(path, kind);
  if (auto bytes = LoadBytes(path, kind)) {
    // Comments are allowed in content.
    try {
      doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/true,
                                  /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
      errors_.Add({display, "", std::string("not valid JSON: ") + e.what()});
    }
  } else if (!IsSafeRelative(path)) {
    errors_.Add({std::string(path), "", "resource path must be relative to the content folder"});
  } else {
    errors_.Add({display, "", "file not found in " + root_.string()});
  }
  // Stored even when empty, so a missing or malformed file is not tried again until SetContentDir
  // clears the cache.
  auto [it, inserted] = jsonCache_.emplace(std::string(path), std::move(doc));
  return it->second ? &*it->second : nullptr;
}

GameObject* Resources::Instantiate(std::string_view path, GameObject* parent) {
  const nlohmann::json* doc = LoadJson(path, ResourceKind::Prefab);
  if (!doc) return nullptr;
  return InstantiateNode(*doc, DisplayName(path, ResourceKind::Prefab), "", parent);
}

GameObject* Resources::InstantiateNode(const nlohmann::json& node, const std::string& file,
                                       const std::string& pointer, GameObject* parent) {
  // The builder only holds references and lives for this one call. The registry comes from the
  // current engine, so one must exist.
  PrefabInstantiator builder(*this, Engine::Current().registry(), errors_);
  return builder.Instantiate(node, file, pointer, parent);
}

}  // namespace engine
