#pragma once
// Visibility tests against a camera's view volume. The planes are recomputed from the camera as
// it is at the moment of the call, so code that judges objects against "the view of the last
// frame" keeps its own copy of the planes from the end of that frame.

#include <array>
#include <span>

#include "engine/scene/Bounds.h"
#include "engine/scene/Plane.h"

namespace engine {

class Camera;

class GeometryUtility {
 public:
  // The six inward-facing planes of an orthographic camera's view volume, in the order left,
  // right, bottom, top, near, far. The view's width follows the camera's output aspect (its
  // target texture, else the screen).
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);

  // True when the box lies inside every plane or crosses one: it intersects or is inside the
  // volume. A box that only touches a plane counts.
  static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
