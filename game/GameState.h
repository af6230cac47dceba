#pragma once
// The one reset of the game's state. Everything lives in the game's context, which goes with
// its engine; this empties, in the current context (the engine's, or the standalone one when no
// engine exists), what a game starts without: the records, models and tables of DataContral
// (saved first), its save folder and the event listeners; and it clears the standalone context,
// which no engine takes with it. The app calls it at the end of a run, the simulator and the
// test fixtures before and after each one.

namespace game {

void ResetGameState();

}  // namespace game
