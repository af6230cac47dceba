#include "game/level/LevelTape.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameSupport.h"
#include "game/level/MainGameControl.h"
#include "game/model/SkinModel.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace game {
namespace {

constexpr const char* kMagic = "panflip-level-tape 1";

// The map the level being played loaded, by its mode.
int ChosenMap() {
  const WorldModel* world = DataContral::CurrentWorld();
  if (!world) return 0;
  switch (world->levelType) {
    case LevelType::Main: return MainGameControl::MainMapID();
    case LevelType::Day: return world->CurrentDayData ? world->CurrentDayData->MapID : 0;
    case LevelType::King: return world->CurrentKingData ? world->CurrentKingData->MapID : 0;
  }
  return 0;
}

}  // namespace

std::string LevelTapeData::ToText() const {
  std::ostringstream out;
  char time[48];
  std::snprintf(time, sizeof time, "%a", loadTime);
  char freeTimeText[48], secondTimeText[48];
  std::snprintf(freeTimeText, sizeof freeTimeText, "%a", static_cast<double>(freeTime));
  std::snprintf(secondTimeText, sizeof secondTimeText, "%a", static_cast<double>(secondTime));
  out << kMagic << "\nmap " << mapId << "\ntime " << time << "\nclocks " << freeAddIndex << " " << freeRunIndex << " "
      << freeTimeText << " " << secondTimeText << "\n";
  for (const auto& [type, id] : skins) out << "skin " << static_cast<int>(type) << " " << id << "\n";
  char hash[20];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(wonHash));
  out << "start " << startFrame << "\nwon " << wonFrame << "\nhash " << hash << "\nflips";
  for (long f : fingerFlips) out << " " << f;
  out << "\nsteps";
  char number[32];
  for (float s : frameSeconds) {
    // Shortest text that reads back as the same float, so the replay steps exactly alike.
    const auto end = std::to_chars(number, number + sizeof number, s).ptr;
    out << " " << std::string_view(number, static_cast<size_t>(end - number));
  }
  out << "\n";
  return out.str();
}

std::optional<LevelTapeData> LevelTapeData::Parse(const std::string& text, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) -> std::optional<LevelTapeData> {
    if (error) *error = "line " + std::to_string(n) + ": " + why;
    return std::nullopt;
  };
  if (!std::getline(in, line) || line != kMagic) {
    n = 1;
    return fail("not a level tape (expected \"" + std::string(kMagic) + "\")");
  }
  n = 1;
  LevelTapeData tape;
  while (std::getline(in, line)) {
    ++n;
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    if (key == "map") {
      if (!(words >> tape.mapId) || tape.mapId <= 0) return fail("map needs a map number");
    } else if (key == "time") {
      std::string word;
      words >> word;
      char* end = nullptr;
      tape.loadTime = std::strtod(word.c_str(), &end);
      if (word.empty() || *end != '\0' || tape.loadTime < 0) return fail("time needs the game time of the load");
    } else if (key == "clocks") {
      std::string free, second;
      if (!(words >> tape.freeAddIndex >> tape.freeRunIndex >> free >> second) || tape.freeAddIndex < 0 || tape.freeRunIndex < 0)
        return fail("clocks needs two bucket numbers and two clock values");
      char* end1 = nullptr;
      char* end2 = nullptr;
      tape.freeTime = static_cast<float>(std::strtod(free.c_str(), &end1));
      tape.secondTime = static_cast<float>(std::strtod(second.c_str(), &end2));
      if (*end1 != '\0' || *end2 != '\0') return fail("clocks needs two clock values");
    } else if (key == "skin") {
      int type = 0, id = 0;
      if (!(words >> type >> id) || type < 0 || type > 2 || id <= 0) return fail("skin needs a type 0-2 and an id");
      tape.skins[static_cast<BaseSkinType>(type)] = id;
    } else if (key == "start") {
      if (!(words >> tape.startFrame)) return fail("start needs a frame");
    } else if (key == "won") {
      if (!(words >> tape.wonFrame)) return fail("won needs a frame");
    } else if (key == "hash") {
      std::string word;
      words >> word;
      const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), tape.wonHash, 16);
      if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return fail("hash needs 16 hex digits");
    } else if (key == "flips") {
      for (long f; words >> f;) {
        if (f < 0 || (!tape.fingerFlips.empty() && f <= tape.fingerFlips.back())) return fail("flips must be growing frames");
        tape.fingerFlips.push_back(f);
      }
      if (!words.eof()) return fail("flips must be frames");
    } else if (key == "steps") {
      std::string word;
      while (words >> word) {
        float s = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), s);
        if (ec != std::errc() || end != word.data() + word.size() || s < 0 || s > 1) return fail("a step must be 0 to 1 seconds");
        tape.frameSeconds.push_back(s);
      }
    } else {
      return fail("unknown item \"" + key + "\"");
    }
  }
  if (tape.mapId <= 0) return fail("the tape names no map");
  if (tape.frameSeconds.size() > LevelTape::kMaxFrames) return fail("the tape is too long");
  const long frames = static_cast<long>(tape.frameSeconds.size());
  if (tape.startFrame < 0 || tape.startFrame >= frames) return fail("the card's close is not on the tape");
  if (tape.wonFrame >= frames || (tape.wonFrame >= 0 && tape.wonFrame < tape.startFrame)) return fail("the win is not on the tape");
  if (!tape.fingerFlips.empty() && tape.fingerFlips.back() >= frames) return fail("a finger change is past the tape's end");
  return tape;
}

double LevelTapeData::PlaySeconds() const {
  if (startFrame < 0 || wonFrame < startFrame) return 0;
  double seconds = 0;
  for (long f = startFrame; f <= wonFrame && f < static_cast<long>(frameSeconds.size()); ++f) seconds += frameSeconds[static_cast<size_t>(f)];
  return seconds;
}

void LevelTape::Awake() {
  Data.loadTime = engine::Engine::Current().time().time;
  Data.freeAddIndex = GameSupport::AddIndex;
  Data.freeRunIndex = GameSupport::RunIndex;
  if (const GameSupport* ticks = GameSupport::Inst) {
    Data.freeTime = ticks->FreeTimeValue;
    Data.secondTime = ticks->SecondTimeValue;
  }
}

void LevelTape::Start() {
  Data.mapId = ChosenMap();
  if (SkinModel* skins = DataContral::Skin())
    for (BaseSkinType type : {BaseSkinType::Meat, BaseSkinType::Pot, BaseSkinType::Hand}) Data.skins[type] = skins->GetCurrentSkinID(type);
}

void LevelTape::LateUpdate() {
  if (complete_ || overflow_) return;
  const MainGameControl* control = MainGameControl::Inst;
  if (!control) return;
  if (Data.frameSeconds.size() >= kMaxFrames) {
    overflow_ = true;
    Data.frameSeconds.clear();
    Data.fingerFlips.clear();
    return;
  }
  const long frame = static_cast<long>(Data.frameSeconds.size());
  Data.frameSeconds.push_back(engine::Time::deltaTime());
  if (Data.startFrame < 0 && control->IsStartGame) Data.startFrame = frame;
  if (control->IsHoldOn != holding_) {
    holding_ = control->IsHoldOn;
    Data.fingerFlips.push_back(frame);
  }
  if (control->IsFinished()) {
    Data.wonFrame = frame;
    if (const engine::PhysicsWorld* world = engine::PhysicsWorld::Find(engine::Engine::Current())) Data.wonHash = world->StateHash();
    complete_ = Data.startFrame >= 0 && Data.mapId > 0;
  }
}

}  // namespace game
