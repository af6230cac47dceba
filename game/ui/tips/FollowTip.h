#pragma once
// A progress label that stays upright for the camera: a bar "Progress/ProgressValue" filled by
// amount and a text "Num" showing either "done/total" or a percentage.
//
// Facing the camera: the camera looks along the world's depth axis and objects turn only about
// it, so a tip faces the camera whatever its angle; what is left of turning towards the camera
// is keeping it upright (no turn about the depth axis in the world), which it does every frame
// once the camera is known. IsIgnoreX chooses, for a camera that could pan sideways, whether the
// tip looks straight ahead or at the camera's x; both leave the tip upright here.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldReader;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class FollowTip : public engine::Component {
 public:
  // The main camera's object, taken before the first frame.
  engine::Ref<engine::GameObject> Cam;
  engine::UIImage* ProgressValue = nullptr;
  engine::Text* Scale = nullptr;
  bool IsIgnoreX = true;

  // "start/end" (both truncated to whole numbers), filled start / end.
  void UpdateValue(float start, float end);
  // The whole percent followed by "%", filled `progress` (0..1).
  void UpdateValue(float progress);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  static void ReadFields(FollowTip& tip, engine::FieldReader& fields);
};

}  // namespace game
