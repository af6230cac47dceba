/*
 * Formats content errors and collects them, logging each before it is moved into the list.
 */
#include "engine/resources/ContentError.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentError::ToString() const {
  std::string s = "content error in " + file;
  if (!where.empty()) s += " at " + where;
  return s + ": " + message;
}

void ContentErrors::Add(ContentError error) {
  Log::Error(error.ToString());
  errors_.push_back(std::move(error));
}

}  // namespace engine
