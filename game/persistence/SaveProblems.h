#pragma once
// What was wrong with a stored record, as "path: problem" lines, the path in JSON-pointer form
// ("/WorldInfos/0/Currency/3: expected an integer, found 2.5").

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveProblems {
 public:
  // Keeps the path one segment deeper while it lives.
  class Scope {
   public:
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { owner_.path_.resize(length_); }

   private:
    friend class SaveProblems;
    Scope(SaveProblems& owner, std::size_t length) : owner_(owner), length_(length) {}
    SaveProblems& owner_;
    std::size_t length_;
  };

  // Only the first lines are kept, so garbage with a million bad entries costs no memory.
  static constexpr std::size_t kMaxLines = 20;

  [[nodiscard]] Scope Enter(std::string_view segment);
  [[nodiscard]] Scope Enter(std::size_t index) { return Enter(std::to_string(index)); }

  void Add(std::string_view problem);

  bool Empty() const { return count_ == 0; }
  std::size_t Count() const { return count_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The first problem, and how many more there are.
  std::string Summary() const;

 private:
  std::string path_;
  std::vector<std::string> lines_;
  std::size_t count_ = 0;
};

}  // namespace game
