#pragma once
// The root of every map ("Map/<id>"): where the map sits, how the level's cameras frame it and,
// optionally, how hard and at what angle the pan pushes on it. The level controller applies these values at set-up;
// the map's geometry and props are its children.
//
// Content ("type": "BaseMap"), every field optional:
//   "InitPos": [x, y, z]               world position of the map root [0, 0, 0]
//   "CamPos": [x, y, z]                main camera position [0, 0, 0]; z -10 puts it in front
//   "CamSize": s                       main camera half-height, world units [0: keep the scene's]
//   "IsChangePower": false, "MinPower": 100, "MaxPower": 0
//                                      the pan's push row becomes (MaxPower / n) × i + MinPower
//   "IsChangeAngle": false, "PushAngle": 85
//                                      the angle, in degrees in the pan's frame, at which every
//                                      area of the pan's push row pushes: a flatter push throws
//                                      lower and farther, for maps whose landing is beside the pan
//   "IsChangeScreenshotPos": false, "ScreenshotPosOffset": [x, y, z]
//                                      shift of the show camera from the map root

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class FieldReader;
}

namespace game {

class BaseMap : public engine::Component {
 public:
  engine::Vec3 InitPos;
  engine::Vec3 CamPos;
  float CamSize = 0;
  bool IsChangePower = false;
  float MinPower = 100;
  float MaxPower = 0;
  bool IsChangeAngle = false;
  float PushAngle = 85;
  bool IsChangeScreenshotPos = false;
  engine::Vec3 ScreenshotPosOffset;

  // The map root's current world position.
  engine::Vec3 Pos() const;

  // Authoring: moves the root onto its first child with every child staying where it is, takes
  // the main camera's position and size as the framing, puts the direct children's sprites on
  // the "Game" sorting layer and records the root's position as InitPos.
  void Save();
  // Authoring: InitPos = the current position while InitPos is still zero.
  void InitTraPos();

  static void ReadFields(BaseMap& map, engine::FieldReader& fields);
};

}  // namespace game
