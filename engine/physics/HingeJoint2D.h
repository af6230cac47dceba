#pragma once
// A hinge (revolute joint) between the Rigidbody2D on this object and a connected body, or the
// world when there is none. The anchor is a point in this object's local space (scaled with
// it); the connected anchor is given explicitly, in the connected body's local space, or as a
// world point when connected to the world. Nothing is worked out from the current poses except
// the reference angle: the angle limits count from the relative angle the two bodies had when
// the joint was first made.

#include <string>

#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"

namespace engine {

class Rigidbody2D;

// Degrees, lower <= upper.
struct JointAngleLimits2D {
  float min = 0;
  float max = 0;
};

struct JointMotor2D {
  float motorSpeed = 0;        // degrees/s
  float maxMotorTorque = 10000; // N·m, >= 0
};

class HingeJoint2D final : public Joint2D {
 public:
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  // Null connects to the world.
  void SetConnectedBody(Rigidbody2D* body);
  // Content form: a path from this object ("../Bone3" is a sibling), resolved when the joint
  // is first made.
  void SetConnectedBodyPath(std::string path);

  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vec2 anchor);

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);

  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D motor);

  // This body's angle relative to the connected one, minus the reference angle; degrees.
  float jointAngle() const;
  float jointSpeed() const;  // degrees/s
  // The relative angle at first creation (connected body's frame to this one's), degrees.
  float referenceAngle() const { return referenceAngle_ * kRad2Deg; }

 private:
  b2Joint* CreateJoint(PhysicsWorld& world, bool report) override;
  void ResolvePath(bool report);
  void Report(bool report, const std::string& problem);

  Ref<Rigidbody2D> connectedBody_;
  bool hasConnectedBody_ = false;  // a body was named (a dead one does not mean the world)
  std::string connectedPath_;
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool hasReference_ = false;
  float referenceAngle_ = 0;  // radians
  bool reported_ = false;
};

}  // namespace engine
