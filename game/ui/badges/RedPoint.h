#pragma once
// A notification badge bound to one path of the badge tree: its first child (the dot) shows
// while the path's count is above 0, and with ShowNum the text "Num" under the dot reads the
// count ("99+" from 100 on). A badge with an empty path hides its whole object; one marked
// IsAlwaysShow is decoration and never binds.
//
//   badge->InitRedPoint(CommonExtension::NewNodeName(std::string(RedPointNames::DayTask), {3}));
//
// Content ("type": "RedPoint"): "IsAlwaysShow" (false), "ShowNum" (false), "InputNodeName" ("",
// e.g. "Root|Year").

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ICloneable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/badges/RedPointNode.h"

namespace game {

class RedPoint : public engine::Component, public engine::ICloneable {
 public:
  // Counts from this on read "99+".
  static constexpr int kMaxShownCount = 100;

  bool IsAlwaysShow = false;
  bool ShowNum = false;
  std::string InputNodeName;
  // The path bound now; empty while unbound.
  std::string PointNodeName;
  engine::Ref<engine::Text> Value;
  engine::Ref<engine::GameObject> Icon;
  engine::UIEvent<bool> OnStateChangeEvt;

  // Whether the bound path's count is above 0.
  bool State() const { return state; }

  // Binds to `name` (leaving the path bound before) and shows its count at once.
  void InitRedPoint(const std::string& name);
  void RefreshRedPoint(const std::string& name);
  // `call` runs with the state after every change, and at once when the badge is bound.
  void AddStateChangeEvt(std::function<void(bool)> call);
  // The count listener.
  void OnStateChange(int value);

  void Awake() override;
  void OnDestroy() override;

  std::unique_ptr<engine::Component> Clone() const override;

 private:
  void Unbind();

  bool state = false;
  // The one listener this badge subscribes with; the tree finds it again by this pointer.
  RedPointCallBack callBack_;
};

}  // namespace game
