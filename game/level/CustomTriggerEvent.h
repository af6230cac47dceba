#pragma once
// A presence trigger: its listed objects are shown while anything is inside its trigger
// collider and hidden again when the last thing has left (a lamp that lights while the meat
// lies on a shelf).
//
// Content ("type": "CustomTriggerEvent"): "DisableOBJList": ["Lamp", "../Glow", ...], paths of
// the objects from this one.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class FieldReader;
}  // namespace engine

namespace game {

class CustomTriggerEvent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> DisableOBJList;
  engine::Ref<engine::Collider2D> m_Collider;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  static void ReadFields(CustomTriggerEvent& trigger, engine::FieldReader& fields);

 private:
  void SetAll(bool active);

  std::vector<std::string> paths_;
  std::vector<engine::Collider2D*> contacts_;  // scratch for the contact count
};

}  // namespace game
