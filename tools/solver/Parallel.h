#pragma once
// Runs many independent level games on all cores. The game keeps its state in statics, so the
// work is spread over forked worker processes, not threads: worker w plays the items w, w + J,
// w + 2J, … and sends each result back through a pipe.

#include <functional>
#include <vector>

namespace solver {

// What one game reports back; plain data so that it can cross the pipe as bytes.
struct GameRecord {
  int index = 0;
  bool loaded = false;
  bool won = false;
  double seconds = 0;      // from the close of the card to the win, or to the end
  int pieces = 0;
  double tossToWin = 0;    // with a win: from the start of the last toss to the win
  // With a one-piece win, where its time went (seconds since the card closed; see Sample.h).
  double letGoAt = -1;     // the press that let the piece go
  double seenAt = -1;      // the piece was seen lying in the pan; < 0: never, tossed anyway
  double firstTossAt = -1;
  int tosses = 0;
};

// Calls `play(i)` for i in 0 … count − 1 in up to `jobs` processes (1: in this process) and
// returns the records in index order. A worker that dies leaves its items not loaded.
std::vector<GameRecord> PlayAll(int count, int jobs, const std::function<GameRecord(int)>& play);

}  // namespace solver
