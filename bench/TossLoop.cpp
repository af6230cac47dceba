#include "bench/TossLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"

namespace bench {
namespace {

// Rounds to the nearest frame; at a rate of 60, 4.35 s would be frame 261.
long FrameOf(double seconds) { return std::lround(seconds * sim::LevelSim::kFps); }

// A fresh level of map `mapId`, card closed; false with `error` set when it cannot be played.
bool StartLevel(sim::LevelSim& s, int mapId, std::string& error) {
  if (!s.StartModels(&error)) return false;
  s.world().SetCurrency(game::CurrencyType::Coin, 999);  // never run dry over many rounds
  // This is static and is read by the load, so it must be set before LoadLevel. It keeps its value
  // afterwards.
  game::DataContral::TestLv = mapId;
  if (!s.LoadLevel(game::LevelType::Main, &error)) return false;
  s.CloseLevelCard();
  return true;
}

// The numbered maps of the built content, in order.
std::vector<int> MapIds() {
  std::vector<int> ids;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ContentDir() + "/Map", ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".json" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
      ids.push_back(std::stoi(stem));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

const std::string& ContentDir() {
  static const std::string dir = PANFLIP_CONTENT_DIR;
  return dir;
}

int BusiestMap() {
  static const int chosen = [] {
    if (const char* forced = std::getenv("PANFLIP_BENCH_MAP"); forced && std::atoi(forced) > 0) return std::atoi(forced);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    int best = 5, bestBodies = -1;
    for (int id : MapIds()) {
      sim::LevelSim s({.contentDir = ContentDir()});
      std::string error;
      if (!StartLevel(s, id, error)) continue;  // a map being authored may not load yet
      s.RunFor(1);                              // the hand has brought its piece
      const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(s.engine());
      const int bodies = physics ? physics->bodyCount() : 0;
      if (bodies >= bestBodies) best = id, bestBodies = bodies;
    }
    return best;
  }();
  return chosen;
}

int MostContactsMap() {
  static const int chosen = [] {
    if (const char* forced = std::getenv("PANFLIP_BENCH_MAP"); forced && std::atoi(forced) > 0) return std::atoi(forced);
    int best = 5;
    double bestContacts = -1;
    for (int id : MapIds()) {
      TossLoop loop({.mapId = id});
      if (!loop.error().empty()) continue;  // a map being authored may not load yet
      long frames = 0, contacts = 0;
      while (!loop.roundOver()) {
        loop.Frame();
        const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(loop.sim().engine());
        contacts += physics ? physics->contactCount() : 0;
        ++frames;
      }
      const double mean = frames ? double(contacts) / double(frames) : 0;
      if (mean >= bestContacts) best = id, bestContacts = mean;
    }
    return best;
  }();
  return chosen;
}

sim::LevelPlan TossPlan(int mapId) {
  std::ifstream in(std::string(PANFLIP_SOLUTIONS_DIR) + "/" + std::to_string(mapId) + ".plan");
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    if (auto plan = sim::LevelPlan::Parse(text.str()); plan && !plan->presses.empty()) return *plan;
  }
  return sim::LevelPlan{.presses = {{2.5, 0.1}, {4.35, 0.08}}};
}

TossLoop::TossLoop(Def def) : def_(std::move(def)) {
  if (def_.plan.presses.empty()) def_.plan = TossPlan(def_.mapId);
  NewRound();
}

TossLoop::~TossLoop() {
  // Press and Release are static, so a press still held would outlast this simulation.
  if (sim_ && releaseAt_ >= 0) sim::LevelSim::Release();
}

void TossLoop::NewRound() {
  if (sim_ && releaseAt_ >= 0) sim::LevelSim::Release();
  sim_.reset();  // one game at a time: the old one goes first
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  sim_ = std::make_unique<sim::LevelSim>(sim::LevelSimOptions{.contentDir = ContentDir()});
  if (def_.onNewLevel) def_.onNewLevel(*sim_);
  if (!StartLevel(*sim_, def_.mapId, error_)) {
    error_ = "map " + std::to_string(def_.mapId) + ": " + error_;
    return;
  }
  if (def_.onLevelReady) def_.onLevelReady(*sim_);
  frame_ = 0;
  nextPress_ = 0;
  releaseAt_ = -1;
  const sim::PlanPress& first = def_.plan.presses.front();
  const sim::PlanPress& last = def_.plan.presses.back();
  tossStart_ = FrameOf(first.at);
  tossEnd_ = FrameOf(last.at + last.hold + 3);
  while (frame_ < tossStart_) {
    Input();
    sim_->Step();
    ++frame_;
  }
  ++rounds_;
}

void TossLoop::Input() {
  // Releasing comes before pressing, so a press due on this same frame can still begin. A press
  // that falls due while another is held waits for its release.
  if (releaseAt_ == frame_) {
    sim::LevelSim::Release();
    releaseAt_ = -1;
  }
  const auto& presses = def_.plan.presses;
  if (releaseAt_ < 0 && nextPress_ < presses.size() && FrameOf(presses[nextPress_].at) <= frame_) {
    sim::LevelSim::Press();
    // A hold that rounds to 0 frames still lasts one, so that a step runs while it is down.
    releaseAt_ = frame_ + std::max(1L, FrameOf(presses[nextPress_].hold));
    ++nextPress_;
  }
}

bool TossLoop::roundOver() const { return frame_ >= tossEnd_ || sim_->Won(); }

void TossLoop::Frame() { TimedFrame(); }

double TossLoop::TimedFrame() {
  if (!error_.empty()) return 0;
  if (roundOver()) {
    wins_ += sim_->Won();
    NewRound();
    if (!error_.empty()) return 0;
  }
  const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(sim_->engine());
  const uint64_t before = physics ? physics->stepCount() : 0;
  Input();
  inTossFrame_ = true;
  const auto start = std::chrono::steady_clock::now();
  sim_->Step();
  const auto end = std::chrono::steady_clock::now();
  inTossFrame_ = false;
  ++frame_;
  ++frames_;
  if (physics) steps_ += static_cast<long>(physics->stepCount() - before);
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace bench
