#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentVersion.h"
#include "app/Options.h"
#include "app/ReplayFile.h"
#include "app/ReplaySaves.h"
#include "app/ReplaySession.h"
#include "app/ReplayWriter.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Key;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Every field of an event that a recording keeps, as text.
std::string Describe(const InputEvent& e) {
  // %a prints floats in hexadecimal without rounding, so two descriptions match only if the
  // coordinates are exactly equal.
  char buffer[256];
  std::snprintf(
      buffer, sizeof buffer,
      "type=%d id=%d touch=%d pressed=%d cancelled=%d at=%a,%a canvas=%a,%a scroll=%a,%a key=%d code=%d repeat=%d",
      static_cast<int>(e.type), e.pointerId, e.isTouch, e.pressed, e.cancelled, e.position.x, e.position.y,
      e.canvasPosition.x, e.canvasPosition.y, e.scroll.x, e.scroll.y, static_cast<int>(e.key), e.code, e.repeat);
  return buffer;
}

// `canvas` is in canvas units and the position is derived from it: canvas 100, 200 at density 2
// gives position 50, 100.
InputEvent Pointer(InputEventType type, engine::Vec2 canvas, float density = 1) {
  InputEvent e;
  e.type = type;
  e.canvasPosition = canvas;
  e.position = canvas * (1.0f / density);
  return e;
}

// `code` matters for Key::Character and Key::Unknown, where the key alone does not say which one
// was pressed.
InputEvent KeyEvent(InputEventType type, Key key, int32_t code = 0) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.code = code;
  return e;
}

TEST(ReplayFile, WhatTheWriterWritesReadsBackTheSame) {
  ReplayHeader header;
  header.game = "0.1.0";
  header.content = 0x9f3c0a1b2c3d4e5full;
  header.seed = 18446744073709551615ull;
  header.fps = 50;
  header.now = engine::DateTime::FromCivil(2026, 3, 14, 10, 0, 0);
  header.utcOffsetSeconds = -18000;
  header.width = 900;
  header.height = 1950;
  header.density = 2;
  header.ads = "fill=0.8,delay=1,retry=5,init=ok,initdelay=0.5,video=5,inter=3,seed=0,auto=watch";
  header.testLevel = 900;
  header.openPanel = "TipPanel";
  header.dev = true;
  // Save files keep every byte: line ends, backslashes, control bytes, trailing spaces, UTF-8.
  header.saves = {{"GameInfo.json.bak", std::string("{\"a\":\"\\\\ \\u0001\"}\r\n\t\x01\x7f end  ")},
                  {"PlayerInfo.json", "{\n  \"Name\": \"培根\"\n}"},
                  {"Empty.json", ""}};

  std::vector<ReplayInput> inputs;
  auto add = [&](uint64_t frame, InputEvent e, std::string target = {}) {
    inputs.push_back({frame, e, std::move(target)});
  };
  add(1, Pointer(InputEventType::PointerMove, {0.1f, 1e-7f}, 2));
  add(2, Pointer(InputEventType::PointerDown, {224.99998f, 670.8334f}, 2), "PrivacyPanel/Root/Yes");
  InputEvent drag = Pointer(InputEventType::PointerMove, {230.25f, 680}, 2);
  drag.pressed = true;
  add(2, drag);
  add(3, Pointer(InputEventType::PointerDown, {5, 5}, 2));  // over the world: no target
  InputEvent cancelled = Pointer(InputEventType::PointerUp, {231, 681}, 2);
  cancelled.cancelled = true;
  add(3, cancelled);
  InputEvent touch = Pointer(InputEventType::PointerDown, {10, 20}, 2);
  touch.isTouch = true;
  touch.pointerId = 2;
  add(4, touch, "SkinPanel/Root/Item (2)/Icon");  // names may hold spaces
  touch.type = InputEventType::PointerMove;
  touch.pressed = true;
  add(4, touch);
  touch.type = InputEventType::PointerUp;
  touch.pressed = false;
  add(5, touch);
  InputEvent wheel = Pointer(InputEventType::Scroll, {100, 200}, 2);
  wheel.scroll = {0, -1.5f};
  add(6, wheel);
  add(7, KeyEvent(InputEventType::KeyDown, Key::Space));
  InputEvent repeat = KeyEvent(InputEventType::KeyDown, Key::Space);
  repeat.repeat = true;
  add(7, repeat);
  add(8, KeyEvent(InputEventType::KeyUp, Key::Escape));
  add(8, KeyEvent(InputEventType::KeyDown, Key::Character, 'a'));
  add(8, KeyEvent(InputEventType::KeyUp, Key::Unknown, 1073742051));
  add(9, InputEvent{.type = InputEventType::FocusLost});
  add(9, InputEvent{.type = InputEventType::FocusGained});
  add(10, InputEvent{.type = InputEventType::QuitRequested});
  const std::vector<ReplayAdEnding> endings = {
      {6, engine::AdEnding::Watched, "b0123456789abc", engine::AdOutcome::Watch},
      {8, engine::AdEnding::Closed, "b0123456789abc", engine::AdOutcome::Player},
      {9, engine::AdEnding::Failed, "i0123456789abc", engine::AdOutcome::Fail}};
  const std::vector<ReplayHash> hashes = {{5, 0x3be1c0ffee000000ull, "MainScene"}, {10, 0, ""}};

  TempDir dir;
  const std::string file = (dir.path() / "session.replay").string();
  ReplayWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(file, header, &error)) << error;
  // Frame by frame, as a session writes them.
  for (uint64_t frame = 1; frame <= 10; ++frame) {
    for (const ReplayInput& input : inputs)
      if (input.frame == frame) writer.Write(input);
    for (const ReplayAdEnding& ending : endings)
      if (ending.frame == frame) writer.Write(ending);
    for (const ReplayHash& hash : hashes)
      if (hash.frame == frame) writer.Write(hash);
    writer.Flush();
  }
  // A run that never finished: everything up to its last frame is there.
  {
    const auto unfinished = ReplayFile::Load(file, &error);
    ASSERT_TRUE(unfinished) << error;
    EXPECT_FALSE(unfinished->end);
    EXPECT_EQ(unfinished->LastFrame(), 10u);
  }
  ASSERT_TRUE(writer.End(12));

  const auto read = ReplayFile::Load(file, &error);
  ASSERT_TRUE(read) << error << "\n" << ReadFile(file);
  const ReplayHeader& h = read->header;
  EXPECT_EQ(h.game, header.game);
  EXPECT_EQ(h.content, header.content);
  EXPECT_EQ(h.seed, header.seed);
  EXPECT_EQ(h.fps, 50);
  EXPECT_EQ(h.now, header.now);
  EXPECT_EQ(h.utcOffsetSeconds, -18000);
  EXPECT_EQ(h.width, 900);
  EXPECT_EQ(h.height, 1950);
  EXPECT_EQ(h.density, 2.0f);
  EXPECT_EQ(h.ads, header.ads);
  EXPECT_EQ(h.testLevel, 900);
  EXPECT_EQ(h.openPanel, "TipPanel");
  EXPECT_TRUE(h.dev);
  ASSERT_EQ(h.saves.size(), header.saves.size());
  for (size_t i = 0; i < h.saves.size(); ++i) {
    EXPECT_EQ(h.saves[i].name, header.saves[i].name);
    EXPECT_EQ(h.saves[i].bytes, header.saves[i].bytes) << h.saves[i].name;
  }
  ASSERT_EQ(read->inputs.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE(ReplayFile::Line(inputs[i]));
    EXPECT_EQ(read->inputs[i].frame, inputs[i].frame);
    EXPECT_EQ(Describe(read->inputs[i].event), Describe(inputs[i].event));
    EXPECT_EQ(read->inputs[i].target, inputs[i].target);
  }
  ASSERT_EQ(read->adEndings.size(), endings.size());
  for (size_t i = 0; i < endings.size(); ++i) {
    EXPECT_EQ(read->adEndings[i].frame, endings[i].frame);
    EXPECT_EQ(read->adEndings[i].ending, endings[i].ending);
    EXPECT_EQ(read->adEndings[i].placement, endings[i].placement);
    EXPECT_EQ(read->adEndings[i].outcome, endings[i].outcome);
  }
  ASSERT_EQ(read->hashes.size(), 2u);
  EXPECT_EQ(read->hashes[0].hash, 0x3be1c0ffee000000ull);
  EXPECT_EQ(read->hashes[0].scene, "MainScene");
  EXPECT_EQ(read->hashes[1].scene, "");
  EXPECT_EQ(read->end, 12u);
  // One item per line, readable as it stands.
  const std::string text = ReadFile(file);
  EXPECT_NE(text.find("\n2 pointer-down 224.99998 670.8334 PrivacyPanel/Root/Yes\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n5 hash 3be1c0ffee000000 MainScene\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n6 ad watched b0123456789abc watch\n"), std::string::npos) << text;
}

TEST(ReplayFile, AMalformedFileIsRefusedNamingTheLine) {
  const std::string header =
      "panflip-replay 1\ngame 0.1.0\ncontent 00000000000000aa\nseed 7\nfps 60\nnow 2026-03-14 10:00:00\nsize 450 975\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "r.txt:1: the file is empty"},
      {"panflip 1\n", "r.txt:1: not a Pan Flip recording (the first line must be \"panflip-replay 1\")"},
      {"panflip-replay 2\n", "r.txt:1: recording format 2 is not known here (this game reads format 1)"},
      {"panflip-replay 1\ngame 0.1.0\n12 quit\n", "r.txt:3: the header has no \"content\" line before the first frame"},
      {"panflip-replay 1\ngame 0.1.0\n", "r.txt:3: the header has no \"content\" line"},
      {header + "fps 30\n", "r.txt:8: \"fps\" is given twice"},
      {header + "ads fill=2\n", "r.txt:8: ad settings: 'fill' must be a number from 0 to 1, got '2'"},
      {header + "colour red\n", "r.txt:8: unknown header line \"colour\""},
      {header + "save ../.profile x\n",
       "r.txt:8: \"save\" needs a save file name (letters, digits, '_', then .json or .json.bak) and its text"},
      {header + "save PlayerInfo.json {\\q}\n",
       "r.txt:8: the text of PlayerInfo.json has a broken escape (\\\\ \\n \\r \\t \\xHH)"},
      {header + "5 quit\nseed 8\n", "r.txt:9: \"seed\" belongs to the header, before the first frame"},
      {header + "0 quit\n", "r.txt:8: frames count from 1"},
      {header + "20 quit\n19 quit\n", "r.txt:9: frame 19 comes after frame 20"},
      {header + "20 end\n21 quit\n", "r.txt:9: nothing may follow the end line"},
      {header + "3 pointer-down 12 high\n", "r.txt:8: \"pointer-down\" needs canvas X Y"},
      {header + "3 pointer-up 12 13 softly\n", "r.txt:8: \"pointer-up\" takes X Y and at most \"cancelled\""},
      {header + "3 touch-down 0 12 13\n", "r.txt:8: \"touch-down\" needs the touch's id (from 1), then X Y"},
      {header + "3 key-up Shift\n",
       "r.txt:8: \"key-up\" needs a key: Space, Escape, F11, F12, Enter, Backspace, Tab, Left, Right, Up, Down, char:CODE "
       "or unknown:CODE"},
      {header + "3 jump\n", "r.txt:8: unknown event \"jump\""},
      {header + "3 ad watched rv\n",
       "r.txt:8: \"ad\" needs how it ended (watched, closed, failed), the placement and the outcome it was shown with "
       "(player, watch, close, fail)"},
      {header + "60 hash 12 MainScene\n", "r.txt:8: \"hash\" needs the physics hash (16 hex digits) and the scene"},
      // Beyond what a recording can hold.
      {header + "999999999999 end\n",
       "r.txt:8: frame 999999999999 is past what a recording holds (a day at 60 fps: 5184000 frames)"},
      {"panflip-replay 1\nsize 16384 16384\n",
       "r.txt:2: \"size\" 16384x16384 is larger than a recording can hold (at most 4096 pixels a side, 10485760 in "
       "all)"},
      {"panflip-replay 1\nsize 4096 4096\n",
       "r.txt:2: \"size\" 4096x4096 is larger than a recording can hold (at most 4096 pixels a side, 10485760 in "
       "all)"},
      {header + [] {
         std::string items;
         for (int i = 0; i < 1001; ++i) items += "5 key-down Space\n";
         return items;
       }(),
       "r.txt:1008: more than 1000 items in frame 5"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(c.text, "r.txt", &error)) << c.text.substr(0, 200);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 200);
  }
  // The largest recording that is still a recording reads.
  EXPECT_TRUE(ReplayFile::Parse(header + "5184000 end\n", "r.txt", nullptr));
}

TEST(ReplayFile, ARecordingOfAnotherGameOrContentSaysSoBeforeItPlays) {
  std::string error;
  // A full header with no frames and no end line is already a valid recording.
  const auto replay = ReplayFile::Parse(
      "panflip-replay 1\ngame 0.1.0\ncontent 9f3c0a1b2c3d4e5f\nseed 7\nfps 60\nnow 2026-03-14 10:00:00\nsize 450 975\n",
      "s.replay", &error);
  ASSERT_TRUE(replay) << error;
  // Same game and same content: there is nothing to report.
  EXPECT_FALSE(replay->Mismatch("s.replay", "0.1.0", 0x9f3c0a1b2c3d4e5full));
  const std::string start = "s.replay was recorded by game 0.1.0 with content 9f3c0a1b2c3d4e5f; ";
  const std::string end =
      ", it would not play the same (--replay-anyway plays it regardless and reports where it parts)";
  // The content is printed with 16 digits, so 0x1234 appears with twelve zeros in front.
  EXPECT_EQ(replay->Mismatch("s.replay", "0.1.0", 0x1234),
            start + "this is game 0.1.0 with content 0000000000001234. Recorded with other content" + end);
  EXPECT_EQ(replay->Mismatch("s.replay", "0.2.0", 0x9f3c0a1b2c3d4e5full),
            start + "this is game 0.2.0 with content 9f3c0a1b2c3d4e5f. Recorded with another game version" + end);
  // When both differ, one message names both instead of stopping at the first.
  EXPECT_EQ(replay->Mismatch("s.replay", "0.2.0", 0x1234),
            start +
                "this is game 0.2.0 with content 0000000000001234. Recorded with another game version and other "
                "content" +
                end);
}

// Builds two folders with the same files in opposite order, then changes one thing at a time and
// expects another version after each.
TEST(ContentVersion, FollowsEveryFilesPathAndBytesButNotTheOrderTheyWereMadeIn) {
  TempDir a, b;
  std::filesystem::create_directories(a.path() / "Map");
  std::filesystem::create_directories(b.path() / "Map");
  // Map/1.json and Map1.json differ by just the separator, so the two paths have to stay distinct
  // and in a fixed order.
  WriteFile(a.path() / "Map" / "1.json", "{}");
  WriteFile(a.path() / "Map1.json", "{}");
  WriteFile(b.path() / "Map1.json", "{}");
  WriteFile(b.path() / "Map" / "1.json", "{}");
  std::string error;
  const auto version = ContentVersion(a.path(), &error);
  ASSERT_TRUE(version) << error;
  EXPECT_EQ(ContentVersion(b.path(), &error), version);

  // One more space changes the bytes while the JSON means the same; the version follows the bytes.
  WriteFile(b.path() / "Map" / "1.json", "{ }");
  const auto edited = ContentVersion(b.path(), &error);
  EXPECT_NE(edited, version);
  // The same bytes under another name.
  std::filesystem::rename(b.path() / "Map" / "1.json", b.path() / "Map" / "2.json");
  // Compared with `edited`, not `version`, since the rename alone separates these two states.
  EXPECT_NE(ContentVersion(b.path(), &error), edited);
  // A path and its bytes never run into each other.
  TempDir c, d;
  // Joined without a boundary, "a" plus "b" and "ab" plus nothing would give the same bytes.
  WriteFile(c.path() / "a", "b");
  WriteFile(d.path() / "ab", "");
  EXPECT_NE(ContentVersion(c.path(), &error), ContentVersion(d.path(), &error));

  // A folder that does not exist is an error that names the path, not the version of an empty
  // folder.
  EXPECT_FALSE(ContentVersion(a.path() / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

// Reads a save folder with documents and clutter in it, lays the documents out in a new folder,
// and checks that a folder already in use is refused.
TEST(ReplaySaves, ARecordingTakesTheSaveFilesAndAReplayLaysThemOutOnlyWhereNothingIs) {
  TempDir dir;
  const std::filesystem::path save = dir.path() / "save";
  std::filesystem::create_directories(save);
  WriteFile(save / "PlayerInfo.json", "{\"IsAgreePrivacy\": true}");
  WriteFile(save / "GameInfo.json.bak", "{}");
  // Not the store's documents: scratch files, documents set aside, anything else.
  WriteFile(save / "PlayerInfo.json.tmp", "half");
  WriteFile(save / "PlayerInfo.json.corrupt-20260314-100000", "bad");
  WriteFile(save / "notes.txt", "mine");
  std::vector<ReplaySave> saves;
  std::string error;
  ASSERT_TRUE(ReadSaveFiles(save, saves, &error)) << error;
  // Two of the five files are taken, and they come sorted by name: GameInfo before PlayerInfo,
  // although written the other way round.
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0].name, "GameInfo.json.bak");
  EXPECT_EQ(saves[1].name, "PlayerInfo.json");
  EXPECT_EQ(saves[1].bytes, "{\"IsAgreePrivacy\": true}");
  // Starts as a filled copy to show that the list is cleared. A missing save folder counts as
  // success with no files, as for a player who has never saved.
  std::vector<ReplaySave> none = saves;
  ASSERT_TRUE(ReadSaveFiles(dir.path() / "never-saved", none, &error));
  EXPECT_TRUE(none.empty());

  // Neither "replay" nor "save" exists yet, so laying the files out has to create both levels.
  const std::filesystem::path fresh = dir.path() / "replay" / "save";
  ASSERT_TRUE(LayOutSaveFiles(fresh, saves, &error)) << error;
  EXPECT_EQ(ReadFile(fresh / "PlayerInfo.json"), "{\"IsAgreePrivacy\": true}");
  EXPECT_EQ(ReadFile(fresh / "GameInfo.json.bak"), "{}");

  // A folder with anything in it (a player's own saves) is left as it is.
  const std::vector<ReplaySave> other = {{"PlayerInfo.json", "{}"}};
  EXPECT_FALSE(LayOutSaveFiles(save, other, &error));
  EXPECT_NE(error.find("is not empty"), std::string::npos) << error;
  // The refusal must come before anything is written: the file of the same name still has its old
  // text.
  EXPECT_EQ(ReadFile(save / "PlayerInfo.json"), "{\"IsAgreePrivacy\": true}");
  EXPECT_FALSE(std::filesystem::exists(save / "GameInfo.json"));
}

std::optional<Options> Parse(std::vector<std::string> args, int& exitCode) {
  args.insert(args.begin(), "panflip");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ExitCode code = ExitCode::Ok;
  std::optional<Options> options = ParseOptions(static_cast<int>(argv.size()), argv.data(), code);
  exitCode = Code(code);
  return options;
}

TEST(ReplayOptions, ARecordingRunsAtAFixedRateAndAReplayTakesItsStartFromTheRecording) {
  TempDir dir;
  const std::string file = (dir.path() / "s.replay").string();
  WriteFile(file, "");
  int exitCode = -1;
  const auto windowed = Parse({"--record", file}, exitCode);
  ASSERT_TRUE(windowed);
  EXPECT_EQ(windowed->fps, 60);
  EXPECT_EQ(Parse({"--record", file, "--fps", "30"}, exitCode)->fps, 30);
  EXPECT_EQ(Parse({"--replay", file, "--headless", "--frames", "10", "--save-dir", "x"}, exitCode)->replay, file);

  const std::pair<std::string, std::string> taken[] = {{"--script", file},
                                                       {"--seed", "3"},
                                                       {"--fps", "30"},
                                                       {"--now", "2026-03-14 10:00:00"},
                                                       {"--ads", "fill=1"},
                                                       {"--test-level", "900"},
                                                       {"--open-panel", "TipPanel"},
                                                       {"--record", file}};
  for (const auto& [option, value] : taken) {
    SCOPED_TRACE(option);
    EXPECT_FALSE(Parse({"--replay", file, option, value}, exitCode));
    EXPECT_EQ(exitCode, 2);
  }
  // A flag takes no value.
  EXPECT_FALSE(Parse({"--replay", file, "--dev"}, exitCode));
  EXPECT_EQ(exitCode, 2);
  EXPECT_FALSE(Parse({"--replay-anyway"}, exitCode));
  EXPECT_NE(exitCode, 0);
}

// One engine without a game: frames at 10 per second on a manual clock.
struct Rig {
  // The driver keeps to the engine, so the engine must stay declared before it: members are built
  // in the order of their declaration.
  Rig() : engine({.clock = std::make_unique<engine::ManualClock>(), .seed = 1}), driver(engine, 10) {}
  engine::Input& input() { return engine.Subsystem<engine::InputSystem>().input(); }
  // What the input system applied in the last frame.
  std::string FrameEvents() {
    // One string per frame, so a whole run becomes a list that can be compared frame by frame.
    std::string out;
    for (const InputEvent& e : input().frameEvents()) out += Describe(e) + ";";
    return out;
  }
  engine::Engine engine;
  engine::HeadlessDriver driver;
};

// Records 25 frames from one engine, replays them on a second one while the player clicks in the
// window, then ends two more replays early from the window.
TEST(ReplaySession, FeedsTheRecordedInputOnItsFramesAndNothingOfThePlayersOwn) {
  TempDir dir;
  const std::string file = (dir.path() / "s.replay").string();
  std::vector<std::string> recorded;
  {
    Rig rig;
    ReplayWriter writer;
    std::string error;
    // The header's rate has to match the Rig's 10 frames per second, which is also the rate given
    // to the session.
    ASSERT_TRUE(writer.Open(file, {.game = "0.1.0", .fps = 10}, &error)) << error;
    ReplaySession session(rig.engine, 10, writer);
    session.Begin();
    for (int frame = 1; frame <= 25; ++frame) {
      // Injected before the step, so the event belongs to this frame.
      if (frame == 3) rig.input().Inject(Pointer(InputEventType::PointerDown, {100, 200}));
      if (frame == 4) rig.input().Inject(Pointer(InputEventType::PointerUp, {100, 200}));
      if (frame == 12) rig.input().Inject(KeyEvent(InputEventType::KeyDown, Key::Space));
      if (frame == 13) rig.input().Inject(KeyEvent(InputEventType::KeyUp, Key::Space));
      rig.driver.Step();
      recorded.push_back(rig.FrameEvents());
      // While recording, AfterFrame does not ask to stop; the test ends the run itself with
      // Finish.
      EXPECT_FALSE(session.AfterFrame());
    }
    ASSERT_TRUE(session.Finish());
  }
  std::string error;
  const auto replay = ReplayFile::Load(file, &error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->hashes.size(), 2u);  // frames 10 and 20

  // Replayed: the same events on the same frames, whatever the player does in the window, and
  // the replay stops at the recording's end.
  {
    Rig rig;
    auto window = engine::Platform::Create({.mode = engine::RunMode::Headless});
    ASSERT_TRUE(window);
    ReplaySession session(rig.engine, *replay, window.get());
    session.Begin();
    std::vector<std::string> replayed;
    bool stopped = false;
    // The bound of 40 keeps a replay that never stops from hanging the test.
    while (!stopped && replayed.size() < 40) {
      // Six frames are done, so this click arrives in the seventh, which has no recorded input; if
      // it got through, the lists below would differ.
      if (replayed.size() == 6) window->InjectEvent(Pointer(InputEventType::PointerDown, {5, 5}));
      rig.driver.Step();
      replayed.push_back(rig.FrameEvents());
      stopped = session.AfterFrame();
    }
    // Equal lists also mean equal length, so the replay stopped after exactly 25 frames.
    EXPECT_EQ(replayed, recorded);
    EXPECT_FALSE(session.diverged()) << session.divergence();
    EXPECT_FALSE(session.endedByPlayer());
    EXPECT_EQ(session.hashesChecked(), 2);
  }

  // Escape in the window, or closing it, ends the replay after that frame.
  for (InputEvent ending :
       {KeyEvent(InputEventType::KeyDown, Key::Escape), InputEvent{.type = InputEventType::QuitRequested}}) {
    Rig rig;
    auto window = engine::Platform::Create({.mode = engine::RunMode::Headless});
    ReplaySession session(rig.engine, *replay, window.get());
    session.Begin();
    int frames = 0;
    for (bool stopped = false; !stopped && frames < 40;) {
      // The event is put in just before frame 8, and the session has to stop after that same
      // frame, well short of the recorded 25.
      if (++frames == 8) window->InjectEvent(ending);
      rig.driver.Step();
      stopped = session.AfterFrame();
    }
    EXPECT_EQ(frames, 8);
    EXPECT_TRUE(session.endedByPlayer());
    EXPECT_FALSE(rig.engine.quitRequested()) << "the game itself never heard of it";
  }
}

// Plays hand-written recordings that a bare engine cannot match, and checks both the frame where
// the replay stops and the whole message.
TEST(ReplaySession, StopsAtTheFirstFrameThatDiffersFromTheRecording) {
  const std::string header =
      "panflip-replay 1\ngame 0.1.0\ncontent 0000000000000000\nseed 1\nfps 10\n"
      "now 2026-03-14 10:00:00\nsize 450 975\n";
  struct Case {
    const char* items;
    uint64_t frame;
    const char* divergence;
  };
  // At 10 frames per second, frame 3 is game second 0.3. The Rig has no panels, no scene and no
  // ads, so a recorded target, scene or ad ending cannot be met. A mismatch in the scene alone
  // still prints both hashes first.
  const Case cases[] = {
      {"3 pointer-down 100 200 MainPanel/Root/Middle/Start\n4 pointer-up 100 200\n10 hash 0000000000000000 -\n20 end\n",
       3,
       "replay diverged at frame 3 (game second 0.3): the pointer-down 100 200 landed on nothing, recorded "
       "MainPanel/Root/Middle/Start"},
      {"10 hash 00000000000000ff -\n20 end\n", 10,
       "replay diverged at frame 10 (game second 1): physics hash 0000000000000000, recorded 00000000000000ff"},
      {"10 hash 0000000000000000 MainScene\n20 end\n", 10,
       "replay diverged at frame 10 (game second 1): physics hash 0000000000000000, recorded 0000000000000000; scene "
       "none, "
       "recorded MainScene"},
      {"7 ad watched rv watch\n20 end\n", 7,
       "replay diverged at frame 7 (game second 0.7): no advertisement ended, recorded rv watched (shown as watch)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    std::string error;
    const auto replay = ReplayFile::Parse(header + c.items, "s.replay", &error);
    ASSERT_TRUE(replay) << error;
    Rig rig;
    // A session also replays without a window; then there is no player who could end it.
    ReplaySession session(rig.engine, *replay, nullptr);
    session.Begin();
    uint64_t frames = 0;
    // `frames` goes up after the stopping frame as well, so it ends as the number of frames run: 3
    // in the first case, although its recording goes on to 20.
    for (bool stopped = false; !stopped && frames < 40; ++frames) {
      rig.driver.Step();
      stopped = session.AfterFrame();
    }
    EXPECT_EQ(frames, c.frame);
    EXPECT_EQ(session.divergence(), c.divergence);
  }
}

}  // namespace
}  // namespace app
