#pragma once
// A recorded session, as the text file `--record` writes and `--replay` reads: a header that
// says how the run was started, then one line per thing that happened, each starting with the
// frame it happened in (frames count from 1, the first frame of the run).
//
//   panflip-replay 1                        the format (this reader reads 1)
//   game 0.1.0                              the game version that recorded it
//   content 9f3c0a1b2c3d4e5f                the content folder's version (ContentVersion.h)
//   seed 7                                  the random seed
//   fps 60                                  frames per second of game time
//   now 2026-03-14 10:00:00                 the local clock at the start
//   utc-offset 0                            local minus UTC, seconds
//   size 450 975                            the canvas, pixels
//   density 1                               canvas pixels per window pixel
//   ads fill=1,delay=1,...                  the ad service's settings
//   test-level 900                          when the run had --test-level
//   open-panel TipPanel                     when the run had --open-panel
//   dev                                     when the run had --dev
//   save PlayerInfo.json {\n  "IsAgr...    each file of the save folder at the start, escaped
//   120 pointer-down 225 801.5 MainPanel/Root/Middle/Start
//   121 pointer-up 225 801.5
//   300 key-down Space
//   845 ad watched b0123456789ab watch      an advertisement ended (see below)
//   60 hash 3be1c0ffee000000 MainScene      every fps frames: the physics fingerprint, the scene
//                                           ("-": none)
//   1342 end                                the last frame; missing when the run never finished
//
// Input lines, one per engine input event in the order the game received them:
//   pointer-down X Y [TARGET]   the mouse went down at canvas X Y on TARGET, the UI element
//                               that took the press ("Panel/Path", "AdCard/Close"); no target:
//                               nothing of the UI was there (the world)
//   pointer-move X Y, pointer-drag X Y (moved while down), pointer-up X Y [cancelled]
//   touch-down ID X Y [TARGET], touch-move ID X Y, touch-up ID X Y [cancelled]
//   scroll X Y DX DY            the wheel, at X Y
//   key-down KEY [repeat], key-up KEY
//                               KEY: Space Escape F11 Enter Backspace Tab Left Right Up Down,
//                               char:CODE (a printable key), unknown:CODE
//   focus-lost, focus-gained, quit (the window was closed)
// Advertisement lines: `ad HOW PLACEMENT OUTCOME`, how it ended (watched, closed, failed), the
// placement it was shown for and the outcome it was shown with (player: the player's call;
// watch, close, fail: a scripted one, see MediationSettings.h).
// Numbers of positions are written so that they read back as the same float.
// Save files are escaped onto one line: \\ \n \r \t and \xHH for other control bytes.
//
// What a recording can hold (larger ones are refused as not valid): a canvas of at most 4096
// pixels a side and 10.5 million pixels, a day of frames at its frame rate, 1,000 items in one
// frame, 16 save files and 256 MB in all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/core/DateTime.h"
#include "engine/platform/InputEvent.h"

namespace app {

// One file of the save folder as it was when the recording started.
struct ReplaySave {
  std::string name;  // a file name in the folder: letters, digits, '_', ending .json or .json.bak
  std::string bytes;
};

// How the recorded run was started: everything a replay must start the same way.
struct ReplayHeader {
  std::string game;      // the game version
  uint64_t content = 0;  // ContentVersion of the content folder
  uint64_t seed = 0;
  int fps = 60;
  engine::DateTime now;  // the local clock at the start, whole seconds
  int64_t utcOffsetSeconds = 0;
  int width = 450, height = 975;  // the canvas, pixels
  float density = 1;              // canvas pixels per window pixel, > 0
  std::string ads;                // MediationSettings text
  int testLevel = -1;             // -1: none
  std::string openPanel;          // empty: none
  bool dev = false;               // the run had the developer tools (--dev)
  std::vector<ReplaySave> saves;
};

struct ReplayInput {
  uint64_t frame = 0;
  engine::InputEvent event;
  std::string target;  // pointer and touch downs only: what the press landed on; empty: nothing
};

struct ReplayAdEnding {
  uint64_t frame = 0;
  engine::AdEnding ending = engine::AdEnding::Watched;
  std::string placement;
  engine::AdOutcome outcome = engine::AdOutcome::Player;
};

struct ReplayHash {
  uint64_t frame = 0;
  uint64_t hash = 0;  // PhysicsWorld::StateHash; 0 without a physics world
  std::string scene;
};

class ReplayFile {
 public:
  static constexpr int kFormatVersion = 1;
  // The largest canvas a recording holds: a side, and width × height. A canvas is drawn every
  // frame: a side beyond a large monitor's, or as many pixels as a 4K screen's twice over, is
  // not a session anybody played.
  static constexpr int kMaxCanvasSide = 4096;
  static constexpr int64_t kMaxCanvasPixels = int64_t{4096} * 2560;
  // Why a canvas of this size cannot be recorded; nullopt when it can.
  static std::optional<std::string> CanvasTooLarge(int width, int height);

  ReplayHeader header;
  // Each list in frame order.
  std::vector<ReplayInput> inputs;
  std::vector<ReplayAdEnding> adEndings;
  std::vector<ReplayHash> hashes;
  std::optional<uint64_t> end;  // the end line's frame; nullopt when the run never finished

  // The end line's frame, else the last frame anything was recorded at.
  uint64_t LastFrame() const;

  // Null and "FILE:LINE: reason" in `error` for text that is not a recording.
  static std::optional<ReplayFile> Parse(std::string_view text, const std::string& file, std::string* error);
  static std::optional<ReplayFile> Load(const std::string& file, std::string* error);

  // Why this recording cannot be expected to play the same with this game version and content
  // version; nullopt when nothing stands in the way.
  std::optional<std::string> Mismatch(const std::string& file, std::string_view game, uint64_t content) const;

  // The events a recording keeps: pointers, the wheel, keys, focus and quit (window resizes
  // are not: a recorded window keeps its size).
  static bool Records(const engine::InputEvent& event);
  // The save folder's files a recording carries: the save store's documents and backups
  // ("PlayerInfo.json", "GameInfo.json.bak"), plain names only.
  static bool IsSaveFileName(std::string_view name);
  // A named key as recordings write it ("Space", "F12"); nullopt for any other name.
  static std::optional<engine::Key> KeyNamed(std::string_view name);

  // The text of the header (lines ending in '\n') and of single lines (without '\n'), as Parse
  // reads them.
  static std::string HeaderText(const ReplayHeader& header);
  static std::string Line(const ReplayInput& input);
  static std::string Line(const ReplayAdEnding& ending);
  static std::string Line(const ReplayHash& hash);
  static std::string EndLine(uint64_t frame);
};

// "3be1c0ffee000000": 16 lower-case hex digits.
std::string HashText(uint64_t hash);

}  // namespace app
