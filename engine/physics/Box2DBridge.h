#pragma once
// Private to engine/physics: the one place outside the .cpp files that includes Box2D.
// Conversions between engine and Box2D values, and the handle stored in Box2D user data (the
// packed ObjectId of the component that owns the body, fixture or joint; 0 = internal).

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::b2bridge {

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "Box2D user data must hold a packed ObjectId");

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline uintptr_t Pack(ObjectId id) { return static_cast<uintptr_t>(id.Packed()); }
inline ObjectId Unpack(uintptr_t packed) {
  const auto bits = static_cast<uint64_t>(packed);
  return {static_cast<uint32_t>(bits & 0xffffffffu), static_cast<uint32_t>(bits >> 32)};
}

// The live component behind a Box2D object's user data, or null.
template <class T>
T* Owner(uintptr_t packed) {
  return packed ? dynamic_cast<T*>(Object::Resolve(Unpack(packed))) : nullptr;
}

inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Wakes the bodies near `body` (those it has contacts with). A static or kinematic body that
// jumps does not wake what rests on it by itself; without this they would hang in the air.
inline void WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Wakes the body of `fixture` and every body it has a contact with through that fixture: done
// when the fixture changes what it collides with, so that sleeping neighbours notice. (Contacts
// that Box2D destroys wake their bodies by themselves.)
inline void WakeAround(b2Fixture* fixture) {
  b2Body* body = fixture->GetBody();
  body->SetAwake(true);  // no effect on static bodies
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->contact->GetFixtureA() == fixture || e->contact->GetFixtureB() == fixture) e->other->SetAwake(true);
}

}  // namespace engine::b2bridge
