#pragma once
// Registers the physics components under their content names, with the fields content may set
// (every field is optional; defaults in brackets):
//   "Rigidbody2D":       bodyType "Dynamic"|"Kinematic"|"Static" [Dynamic], mass [1],
//                        gravityScale [1], linearDamping [0], angularDamping [0.05],
//                        fixedRotation [false], sleepingAllowed [true]
//   every collider:      isTrigger [false], offset [0, 0], friction [0.4], bounciness [0]
//   "BoxCollider2D":     size [1, 1]
//   "CircleCollider2D":  radius [0.5]
//   "CapsuleCollider2D": size [0.5, 1], direction "Vertical"|"Horizontal" [Vertical]
//   "PolygonCollider2D": points [[x, y], ...]
//   "EdgeCollider2D":    points [[-0.5, 0], [0.5, 0]]
//   "HingeJoint2D":      connectedBody (a path from the object, "../Bone3"; absent = the world),
//                        anchor [0, 0], connectedAnchor [0, 0], useLimits [false],
//                        lowerAngle [0], upperAngle [0], useMotor [false], motorSpeed [0],
//                        maxMotorTorque [10000], enableCollision [false]
//   "PinJoint2D":        enableCollision [false] (connected by game code)
//   "AreaEffector2D":    forceAngle [0], forceMagnitude [0], useGlobalAngle [false],
//                        colliderMask [-1 = every layer]

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
