#pragma once
// A gust prop: when anything touches its trigger it plays the gust sound and switches its area
// (as a rule an AreaEffector2D that blows bodies away) on for 2 s. It cannot fire again while
// the gust blows.
//
// Content ("type": "FangPi"): "Area": the path of the area object from this one ("Wind");
// author the area inactive.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
}

namespace game {

class FangPi : public engine::Component {
 public:
  static constexpr float kGustTime = 2;  // seconds
  static constexpr const char* kSound = "放屁关卡";

  engine::Ref<engine::GameObject> Area;
  float TimeValue = 0;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void ReadFields(FangPi& prop, engine::FieldReader& fields);

 private:
  std::string areaPath_;
};

}  // namespace game
