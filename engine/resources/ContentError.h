#pragma once
// A problem found in an authored content file: which file, where in it (a JSON pointer such as
// "/children/2/components/0/speed"), and what was expected. Content errors are logged and the
// loader carries on with defaults; they never stop the game.

#include <string>
#include <vector>

namespace engine {

struct ContentError {
  std::string file;
  std::string where;  // JSON pointer; empty for the whole file
  std::string message;

  std::string ToString() const;
};

// Collects the errors of one load and logs each as it is added.
class ContentErrors {
 public:
  void Add(ContentError error);
  const std::vector<ContentError>& list() const { return errors_; }
  bool empty() const { return errors_.empty(); }

 private:
  std::vector<ContentError> errors_;
};

}  // namespace engine
