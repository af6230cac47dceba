#include "game/ui/badges/RedPointTree.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GameContext.h"
#include "game/ui/badges/RedPointNames.h"

namespace game {

std::unique_ptr<RedPointTree>& RedPointTree::inst() { return GameContext::Get().Slot<std::unique_ptr<RedPointTree>>(); }

RedPointTree& RedPointTree::Inst() {
  std::unique_ptr<RedPointTree>& tree = inst();
  if (!tree) tree = std::make_unique<RedPointTree>();
  return *tree;
}

void RedPointTree::ResetInst() { inst().reset(); }

RedPointTree::RedPointTree() : root_(RedPointNode::New(std::string(RedPointNames::Root))) {
  for (std::string_view path : RedPointNames::NodeList) InsterNode(path);
}

std::vector<std::string_view> RedPointTree::SplitPath(std::string_view name) {
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (true) {
    const size_t bar = name.find('|', start);
    if (bar == std::string_view::npos) {
      segments.push_back(name.substr(start));
      return segments;
    }
    segments.push_back(name.substr(start, bar - start));
    start = bar + 1;
  }
}

RedPointNode* RedPointTree::Walk(const std::vector<std::string_view>& segments) const {
  RedPointNode* node = root_.get();
  for (std::string_view segment : segments) {
    node = node->FindChild(segment);
    if (!node) return nullptr;
  }
  return node;
}

RedPointNode* RedPointTree::InsterNode(std::string_view name) {
  if (name.empty()) return nullptr;
  // A passage node passes this check. Inserting "Root|A" after "Root|A|1" reuses the node, raising
  // its passCnt from 1 to 2 and its enCnt from 0 to 1.
  if (SearchNode(name, false)) {
    engine::Log::Debug("你已经插入了该节点" + std::string(name));
    return nullptr;
  }
  RedPointNode* node = root_.get();
  ++node->passCnt;
  for (std::string_view segment : SplitPath(name)) {
    RedPointNode* child = node->FindChild(segment);
    if (!child) {
      auto created = RedPointNode::New(std::string(segment));
      child = created.get();
      node->children.emplace(std::string(segment), std::move(created));
    }
    node = child;
    ++node->passCnt;
  }
  ++node->enCnt;
  return node;
}

RedPointNode* RedPointTree::SearchNode(std::string_view name, bool isCreat) {
  if (name.empty()) return nullptr;
  RedPointNode* node = Walk(SplitPath(name));
  if (node && node->enCnt > 0) return node;
  return isCreat ? InsterNode(name) : nullptr;
}

void RedPointTree::DeleteNode(std::string_view name) {
  if (!SearchNode(name, false)) return;
  RedPointNode* node = root_.get();
  --node->passCnt;
  for (std::string_view segment : SplitPath(name)) {
    // Not null here: the search above has proved that the whole path exists.
    RedPointNode* child = node->FindChild(segment);
    if (child->passCnt == 1) {
      // No other inserted path runs through here: the branch goes as a whole.
      node->children.erase(node->children.find(segment));
      return;
    }
    --child->passCnt;
    node = child;
  }
  --node->enCnt;
}

void RedPointTree::SetRedPointCnt(std::string_view name, int delta) {
  RedPointNode* target = SearchNode(name, true);
  if (!target || delta == target->redpoinCnt) return;
  // From 2 to a target of 5 this passes 3. A target of -3 passes -5, which the clamp cuts to -2,
  // so the count ends at 0.
  ChangeRedPointCnt(name, delta - target->redpoinCnt, target);
}

void RedPointTree::ChangeRedPointCnt(std::string_view name, int delta, RedPointNode* targetNode) {
  RedPointNode* target = targetNode ? targetNode : SearchNode(name, true);
  if (!target) return;
  // The clamp comes before the walk so that ancestors lose exactly what the target loses: with a
  // count of 2, a delta of -5 takes 2 from every node.
  if (delta < 0 && target->redpoinCnt + delta < 0) delta = -target->redpoinCnt;
  // Each step looks its node up again from the root: a listener may have deleted part of the
  // path, and the walk then simply ends there.
  const std::vector<std::string_view> segments = SplitPath(name);
  std::vector<std::string_view> prefix;
  for (std::string_view segment : segments) {
    prefix.push_back(segment);
    RedPointNode* node = Walk(prefix);
    if (!node) return;
    node->redpoinCnt += delta;
    const int count = node->redpoinCnt;
    // A copy: listeners may add or remove listeners while they run.
    const std::vector<RedPointCallBack> listeners = node->updateCb;
    for (const RedPointCallBack& cb : listeners) {
      if (cb && *cb) (*cb)(count);
    }
  }
}

void RedPointTree::AddCallBack(std::string_view name, RedPointCallBack cb) {
  RedPointNode* node = SearchNode(name, true);
  if (node) node->updateCb.push_back(std::move(cb));
}

void RedPointTree::RemoveCallBack(std::string_view name, const RedPointCallBack& cb) {
  RedPointNode* node = SearchNode(name, false);
  if (!node) return;
  auto& list = node->updateCb;
  // Shared pointers compare by address, so an equal function in another pointer stays. A listener
  // removed during a notification may still be called from the copy in use.
  list.erase(std::remove(list.begin(), list.end(), cb), list.end());
}

int RedPointTree::GetRedPointCnt(std::string_view name) {
  const RedPointNode* node = SearchNode(name, false);
  return node ? node->redpoinCnt : 0;
}

}  // namespace game
