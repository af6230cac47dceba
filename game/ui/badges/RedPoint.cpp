/*
 * Shows or hides a badge dot according to the count of one named node in RedPointTree.
 * InitRedPoint registers a callback under the node's name and applies the current count at once;
 * later counts arrive through the same OnStateChange, which sets the dot, the number and the
 * listeners. PointNodeName and callBack_ together identify the registration, so the old one is
 * removed before the name changes.
 */
#include "game/ui/badges/RedPoint.h"

#include "engine/core/Log.h"
#include "game/ui/badges/RedPointTree.h"
#include "game/util/CommonExtension.h"

namespace game {

void RedPoint::Awake() {
  // An always-shown badge looks up no icon and joins no node, so its object stays as the layout
  // has it.
  if (IsAlwaysShow) return;
  Icon = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
  if (!Icon) engine::Log::Error("RedPoint on '" + gameObject().name() + "': no child to show as the dot");
  engine::GameObject* num = Icon ? Icon->Find("Num") : nullptr;
  Value = num ? num->GetComponent<engine::Text>() : nullptr;
  if (num) CommonExtension::SetActiveBetter(num, ShowNum);
  if (InputNodeName.empty()) {
    // Hides the whole object, not just the dot. InitRedPoint switches only Icon, so code that
    // binds a node later must also activate the object.
    gameObject().SetActive(false);
    return;
  }
  InitRedPoint(InputNodeName);
}

void RedPoint::OnDestroy() {
  Unbind();
  OnStateChangeEvt.RemoveAllListeners();
}

// Keeps the name and the callback, so the badge can be bound again with the same callback object.
void RedPoint::Unbind() {
  if (!PointNodeName.empty() && callBack_) RedPointTree::Inst().RemoveCallBack(PointNodeName, callBack_);
}

void RedPoint::InitRedPoint(const std::string& name) {
  if (!callBack_) {
    // A weak reference: a listener left in the tree by a badge that is gone does nothing.
    const engine::Ref<RedPoint> self(this);
    callBack_ = MakeRedPointCallBack([self](int value) {
      if (RedPoint* badge = self.Get()) badge->OnStateChange(value);
    });
  }
  // Has to precede the assignment below: it removes the callback under the old name.
  Unbind();
  PointNodeName = name;
  RedPointTree& tree = RedPointTree::Inst();
  tree.AddCallBack(name, callBack_);
  const RedPointNode* node = tree.SearchNode(name, false);
  // Brings the dot up to date without waiting for a change; a node not found counts as 0 and hides
  // it.
  OnStateChange(node ? node->redpoinCnt : 0);
}

void RedPoint::RefreshRedPoint(const std::string& name) {
  Unbind();
  InitRedPoint(name);
}

void RedPoint::AddStateChangeEvt(std::function<void(bool)> call) {
  if (!call) return;
  OnStateChangeEvt.AddListener(call);
  // A bound badge tells a late listener the present state at once; an unbound one leaves that to
  // the first InitRedPoint.
  if (!PointNodeName.empty()) call(state);
}

// Listeners are called for every count, not only when the dot flips: going from 3 to 4 sends true
// again. Zero and negative counts hide the dot.
void RedPoint::OnStateChange(int value) {
  state = value > 0;
  CommonExtension::SetActiveBetter(Icon.Get(), state);
  if (ShowNum) {
    if (engine::Text* text = Value.Get()) text->SetText(value >= kMaxShownCount ? "99+" : std::to_string(value));
  }
  OnStateChangeEvt.Invoke(state);
}

// Copies the settings only. The node binding, the callback and the listeners stay with the
// original, and the copy makes its own binding in Awake.
std::unique_ptr<engine::Component> RedPoint::Clone() const {
  auto copy = std::make_unique<RedPoint>();
  copy->IsAlwaysShow = IsAlwaysShow;
  copy->ShowNum = ShowNum;
  copy->InputNodeName = InputNodeName;
  return copy;
}

}  // namespace game
