#pragma once
// A cell of a text table that cannot be converted. what() reads
// "file:line: column N (Field): reason", the form editors and build logs link to.

#include <stdexcept>
#include <string>

namespace game {

class TableError : public std::runtime_error {
 public:
  // line and column count from 1; 0 leaves them out of the message, as does an empty field.
  TableError(std::string file, int line, int column, std::string field, std::string reason);

  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  int Column() const { return column_; }
  const std::string& Field() const { return field_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  int line_;
  int column_;
  std::string field_;
  std::string reason_;
};

}  // namespace game
