#pragma once
// The named sorting layers of world renderers, back to front. Every engine starts with
//   "Background", "Default", "Game", "Foreground"
// and, when the content holds "Config/SortingLayers" ({"layers": ["Background", ...]}), uses
// that order instead. Names keep their ids when the order changes, so renderers never need to
// look their layer up again; "Default" always exists and has id 0.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class SortingLayers {
 public:
  static constexpr int kDefaultId = 0;
  static constexpr const char* kContentPath = "Config/SortingLayers";

  explicit SortingLayers(Engine& engine);
  // The current engine's layers, created on first use.
  static SortingLayers& Get();

  // Sets the order, back to front. Names not seen before get new ids; a known layer left out
  // sorts with "Default" (and is reported); "Default" is added first when missing. Duplicates
  // and empty names are reported and skipped.
  void SetLayers(const std::vector<std::string>& backToFront);
  // The names in order, back to front.
  const std::vector<std::string>& Names() const { return listed_; }

  // -1 for an unknown name.
  int IdOf(std::string_view name) const;
  const std::string& NameOf(int id) const;
  // Where the layer sorts: lower draws first. Unknown ids sort with "Default".
  int OrderOf(int id) const {
    return id >= 0 && id < static_cast<int>(order_.size()) ? order_[static_cast<size_t>(id)] : OrderOf(kDefaultId);
  }

 private:
  std::vector<std::string> names_;  // by id
  std::vector<int> order_;          // by id
  std::vector<std::string> listed_;  // back to front
};

}  // namespace engine
