#pragma once
// Base of the 2D colliders: the shape of an object for the physics. A collider moves with the
// Rigidbody2D on its object or on the nearest parent that has one; without any, it is static
// geometry. The shape is scaled by the object's scale (relative to the body), uses the object's
// layer for filtering and carries a material. A trigger collider does not push: it reports
// OnTriggerEnter2D / OnTriggerExit2D and feeds area effectors.
//
// The collider is in the simulation while it is enabled and its object is active; changing a
// shape field rebuilds it at once (its contacts end and begin again at the next step).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// One convex piece of a collider in its body's frame: what becomes one Box2D fixture.
struct ShapePiece2D {
  enum class Kind { Circle, Polygon, Segment };

  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;  // Polygon: convex, counter-clockwise, 3 to 8; Segment: 2
  Vec2 center;               // Circle
  float radius = 0;          // Circle, > 0
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Shift of the shape in the object's local space, before scale.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D material);

  // The body this collider moves with (on its object or the nearest parent), or null.
  Rigidbody2D* attachedRigidbody() const;
  // In the simulation now: active, enabled and with a shape that has some size.
  bool isSimulated() const { return !fixtures_.empty(); }

  // Other colliders touching this one now (for a trigger: overlapping it), each counted once.
  int GetContactCount() const;
  // Appends them to `out`; returns how many were appended.
  int GetContacts(std::vector<Collider2D*>& out) const;
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(uint32_t layerMask = kAllLayers) const;
  // Whether the world point lies inside the shape.
  bool OverlapPoint(Vec2 point) const;

  // The pieces of the shape, mapped by `toBody` from the object's local space (offset
  // included) into the body's frame.
  virtual void BuildShapes(const Affine2& toBody, std::vector<ShapePiece2D>& out) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Shape fields changed: rebuild the fixtures if the collider is in the simulation.
  void ShapeChanged();
  // Appends the convex polygon `local` (counter-clockwise in the object's local space) mapped by
  // `toBody`, keeping it counter-clockwise when the map mirrors.
  static void AddPolygon(const Affine2& toBody, const std::vector<Vec2>& local, std::vector<ShapePiece2D>& out);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  friend class ContactRecorder;
  friend class AreaEffector2D;

  // Builds the fixtures on the attached body (or a static body of its own).
  void CreateFixtures();
  void DestroyFixtures();
  void Rebuild();
  // Box2D destroyed this fixture with its body.
  void ForgetFixture(b2Fixture* fixture);
  // The world is going away: drop every Box2D pointer without touching Box2D.
  void Detach();
  // Between steps: follow moves, re-parenting, scale and layer changes.
  void Sync();
  // The full check of Sync: which body, which frame on it, the layer, where a static collider
  // stands.
  void SyncShape();
  void SyncLayer();

  // Frame from the object's local space to the frame of `body` (or, without a body, to a
  // static body at the object's own position and rotation). Built from local values only, so
  // that it stays bit-identical while nothing changes.
  Affine2 FrameTo(const Rigidbody2D* body) const;
  bool wanted() const;

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterial2D material_;

  PhysicsWorld* world_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  b2Body* staticBody_ = nullptr;      // own static body when there is no Rigidbody2D
  bool built_ = false;                // CreateFixtures ran since the last DestroyFixtures
  Ref<Rigidbody2D> builtBody_;        // the Rigidbody2D it was built for (null: static)
  b2Body* builtB2_ = nullptr;         // the Box2D body the fixtures are on
  Affine2 builtFrame_;
  int builtLayer_ = 0;
  Vec2 staticPosition_;               // pose of staticBody_ as last pushed
  float staticRotation_ = 0;
  bool warnedEmpty_ = false;
  // What SyncShape last found, kept while the transform's ChainStamp up to the body's frame
  // stays syncedStamp_ (0: check again): moves below the body change the shape on it, the
  // body's own moves do not. While the stamp holds, the body was neither removed nor moved away,
  // so the pointer is good.
  uint64_t syncedStamp_ = 0;
  Rigidbody2D* syncedBody_ = nullptr;
  const Transform* syncedBodyFrame_ = nullptr;
};

}  // namespace engine
