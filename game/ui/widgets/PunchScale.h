#pragma once
// The "pop" of a reward or button appearing: the object's scale is knocked by `strength` on
// every axis and springs back (see engine::PunchTween). In real time, so it also plays while
// the game is frozen (time scale 0). A pop still running on the object ends at its rest scale
// first, so quick repeats do not drift.

namespace engine {
class GameObject;
}

namespace game {

void PunchScaleRealtime(engine::GameObject& object, float strength, float seconds, int vibrato = 10,
                        float elasticity = 1);

}  // namespace game
