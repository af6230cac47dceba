#pragma once
// The one reset of the game's process-wide state. What lives in the engine's game context goes
// with the engine; this clears what outlives it: the records, models and tables of DataContral,
// its save folder, the event listeners (models hold them and may live outside an engine), the
// channels the app connects before its engine exists (analytics, sharing) and the standalone
// context. The app calls it at the end of a run, the simulator and the test fixtures before and
// after each one.

namespace game {

void ResetGameState();

}  // namespace game
