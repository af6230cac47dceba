#include "engine/scene/GeometryUtility.h"

#include <cmath>

#include "engine/scene/Camera.h"

namespace engine {
namespace {

// World units of rounding forgiven, so that a box exactly touching a plane counts.
constexpr float kTouchTolerance = 1e-4f;

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  const Vec3 position = camera.transform().position();
  const float degrees = camera.transform().rotation();
  const Vec2 right2 = Vec2{1, 0}.Rotated(degrees), up2 = Vec2{0, 1}.Rotated(degrees);
  const Vec3 right{right2, 0}, up{up2, 0}, forward{0, 0, 1};
  const float halfHeight = camera.orthographicSize();
  const float halfWidth = halfHeight * camera.aspect();
  return {
      Plane::Through(right, position - right * halfWidth),
      Plane::Through(-right, position + right * halfWidth),
      Plane::Through(up, position - up * halfHeight),
      Plane::Through(-up, position + up * halfHeight),
      Plane::Through(forward, position + forward * camera.nearClipPlane()),
      Plane::Through(-forward, position + forward * camera.farClipPlane()),
  };
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& b) {
  for (const Plane& p : planes) {
    // The corner furthest along the normal: if even it is behind the plane, so is the box.
    const Vec3 n = p.normal;
    const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
    if (p.GetDistanceToPoint(b.center) + reach < -kTouchTolerance) return false;
  }
  return true;
}

}  // namespace engine
