/*
 * Builds detached tree nodes and finds direct children by segment, with no temporary string made
 * for the key.
 */
#include "game/ui/badges/RedPointNode.h"

namespace game {

std::unique_ptr<RedPointNode> RedPointNode::New(std::string name) {
  return std::make_unique<RedPointNode>(std::move(name));
}

RedPointNode* RedPointNode::FindChild(std::string_view segment) const {
  const auto it = children.find(segment);
  return it == children.end() ? nullptr : it->second.get();
}

}  // namespace game
