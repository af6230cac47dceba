/*
 * Observes a running game at the input poll and at the end of a frame, and either writes what it
 * saw or compares it with a recording. PollInput and the ad observer fill inputs_ and endings_,
 * which AfterFrame consumes and clears. In playback AfterFrame also injects the following frame's
 * input, so Begin has to run once before the first frame to start that chain. Check moves the
 * three next-indices forward, while QueueFrame just reads from them. The first mismatch fills
 * divergence_, and from then on AfterFrame returns true.
 */
#include "app/ReplaySession.h"

#include <cstdio>

#include "app/PointerTarget.h"
#include "app/ReplayWriter.h"
#include "engine/ads/MediationService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"

namespace app {
namespace {

using engine::InputEvent;
using engine::InputEventType;

// "pointer-down 225 801.5": an input line without its frame and target, for messages.
std::string Event(const ReplayInput& input) {
  // The copy drops its target so that Line leaves it out, then the frame number is cut at the
  // first space. If there were no space, npos + 1 would wrap to 0 and keep the whole line.
  ReplayInput bare = input;
  bare.target.clear();
  const std::string line = ReplayFile::Line(bare);
  return line.substr(line.find(' ') + 1);
}

std::string Landed(const std::string& target) { return target.empty() ? "nothing" : target; }
std::string Scene(const std::string& name) { return name.empty() ? "none" : name; }

// "b0123 watched (shown as watch)": an advertisement's ending, for messages.
std::string Ending(const ReplayAdEnding& a) {
  return a.placement + " " + engine::ToString(a.ending) + " (shown as " + engine::ToString(a.outcome) + ")";
}

// Its verb alone: "pointer-down".
std::string Kind(const ReplayInput& input) {
  const std::string event = Event(input);
  return event.substr(0, event.find(' '));
}

}  // namespace

// Both public constructors delegate here. An fps of zero or less becomes 60, so the modulo and
// division by fps_ further down cannot divide by zero.
ReplaySession::ReplaySession(engine::Engine& engine, int fps)
    : engine_(engine), fps_(fps > 0 ? fps : 60), base_(engine.time().frameCount) {
  // The input is polled before this session reads it.
  engine_.Subsystem<engine::InputSystem>();
  engine_.AddHooks(this);
}

ReplaySession::ReplaySession(engine::Engine& engine, int fps, ReplayWriter& writer) : ReplaySession(engine, fps) {
  writer_ = &writer;
}

ReplaySession::ReplaySession(engine::Engine& engine, const ReplayFile& replay, engine::Platform* window)
    : ReplaySession(engine, replay.header.fps) {
  replay_ = &replay;
  window_ = window;
}

ReplaySession::~ReplaySession() {
  engine_.RemoveHooks(this);
  // The service is touched if the engine still reports the same object that Watch was given. Its
  // observer captures this, so leaving it set would let a later ending write into a destroyed
  // session.
  if (ads_ && engine_.FindSubsystem<engine::MediationService>() == ads_) {
    ads_->SetEndingObserver(nullptr);
    ads_->SetEndingsDictated(false);
  }
}

engine::MediationSettings ReplaySession::AdSettings(const ReplayFile& replay) {
  engine::MediationSettings settings =
      engine::MediationSettings::Parse(replay.header.ads).value_or(engine::MediationSettings{});
  // The script is rebuilt with one outcome per recorded ending, in file order: a recording with
  // two endings gives a script of two entries, whatever the parsed settings held.
  settings.script.clear();
  for (const ReplayAdEnding& a : replay.adEndings) settings.script.push_back(a.outcome);
  settings.autoOutcome = engine::AdOutcome::Player;
  return settings;
}

// Needed in playback too: without it ads_ stays null, no ending is forced or collected, and Check
// reports the first recorded ending as missing.
void ReplaySession::Watch(engine::MediationService& ads) {
  ads_ = &ads;
  ads.SetEndingObserver([this](const engine::MediationService::EndReport& r) {
    endings_.push_back({frame(), r.ending, r.placement, r.outcome});
  });
  if (replay_) ads.SetEndingsDictated(true);
}

uint64_t ReplaySession::frame() const { return engine_.time().frameCount - base_; }

void ReplaySession::Begin() {
  // When no frame has run since construction, frame() is 0 and this queues frame 1.
  if (replay_) QueueFrame(frame() + 1);
}

void ReplaySession::PollInput() {
  if (window_) WatchWindow();
  const uint64_t now = frame();
  for (const InputEvent& e : engine_.Subsystem<engine::InputSystem>().input().frameEvents()) {
    // The same filter runs in recording and playback, so the event counts compared in Check agree.
    if (!ReplayFile::Records(e)) continue;
    ReplayInput input{now, e, {}};
    // The target is looked up at poll time because handling the press may open or close what lies
    // under the pointer. Other event types keep an empty target.
    if (e.type == InputEventType::PointerDown) input.target = PointerTarget(engine_, e.canvasPosition);
    inputs_.push_back(std::move(input));
  }
}

// Just notes the wish to stop; AfterFrame acts on it once the current frame has been compared.
void ReplaySession::WatchWindow() {
  // The player's own input never reaches the game during a replay; it may only end it.
  std::vector<InputEvent> events;
  window_->PollEvents(events);
  for (const InputEvent& e : events) {
    if (e.type == InputEventType::QuitRequested || (e.type == InputEventType::KeyDown && e.key == engine::Key::Escape))
      endedByPlayer_ = true;
  }
}

// Leaves nextInput_ where it is, because Check still needs these entries after the frame has run.
// With inputs on frames 5, 5 and 8, QueueFrame(5) injects two, Check(5) moves the index to 2, and
// QueueFrame(6) stops at the 8 and injects nothing. This relies on the recorded lists being in
// frame order.
void ReplaySession::QueueFrame(uint64_t next) {
  engine::Input& input = engine_.Subsystem<engine::InputSystem>().input();
  const std::vector<ReplayInput>& inputs = replay_->inputs;
  for (size_t i = nextInput_; i < inputs.size() && inputs[i].frame == next; ++i) input.Inject(inputs[i].event);
  // A card still on screen when its recorded ending comes is ended then; failures were queued
  // as the shows' outcomes before the run.
  const std::vector<ReplayAdEnding>& endings = replay_->adEndings;
  for (size_t i = nextEnding_; i < endings.size() && endings[i].frame == next; ++i)
    if (ads_ && endings[i].ending != engine::AdEnding::Failed) ads_->ForceEnding(endings[i].ending);
}

bool ReplaySession::AfterFrame() {
  const uint64_t now = frame();
  // At 60 fps a hash is due on frames 60, 120, 180. Playback also takes one on a frame where the
  // recording holds one, even off that rhythm.
  const bool hashDue = now % static_cast<uint64_t>(fps_) == 0 ||
                       (replay_ && nextHash_ < replay_->hashes.size() && replay_->hashes[nextHash_].frame == now);
  // Without a physics world the hash stays 0 in both modes, so the scene name can still be
  // compared.
  ReplayHash hash{now, 0, engine_.scenes().activeSceneName()};
  if (hashDue)
    if (const engine::PhysicsWorld* world = engine::PhysicsWorld::Find(engine_)) hash.hash = world->StateHash();

  bool stop = false;
  if (writer_) {
    for (const ReplayInput& input : inputs_) writer_->Write(input);
    for (const ReplayAdEnding& ending : endings_) writer_->Write(ending);
    if (hashDue) writer_->Write(hash);
    writer_->Flush();
  } else if (replay_) {
    // The operand order matters: a session that already diverged skips Check and so keeps its
    // first message, and Check comes before the other end conditions so that the last frame is
    // compared too.
    stop = diverged() || !Check(now, hashDue ? &hash : nullptr) || endedByPlayer_ || now >= replay_->LastFrame();
    if (!stop) QueueFrame(now + 1);
  }
  inputs_.clear();
  endings_.clear();
  return stop;
}

bool ReplaySession::Check(uint64_t now, const ReplayHash* observed) {
  // Input: the game received what was fed to it, and each press landed where it did then.
  const std::vector<ReplayInput>& inputs = replay_->inputs;
  std::vector<const ReplayInput*> expected;
  for (; nextInput_ < inputs.size() && inputs[nextInput_].frame == now; ++nextInput_)
    expected.push_back(&inputs[nextInput_]);
  // Equal counts are established first, which keeps the indexing of inputs_ in the loop below
  // within range.
  if (expected.size() != inputs_.size())
    return Diverge(now, "the game received " + std::to_string(inputs_.size()) + " input events, recorded " +
                            std::to_string(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    const ReplayInput& seen = inputs_[i];
    if (seen.event.type != expected[i]->event.type)
      return Diverge(now, "input event " + Kind(seen) + ", recorded " + Kind(*expected[i]));
    if (seen.target != expected[i]->target)
      return Diverge(now, "the " + Event(seen) + " landed on " + Landed(seen.target) + ", recorded " +
                              Landed(expected[i]->target));
  }

  // Advertisements: the same ones ended the same way.
  const std::vector<ReplayAdEnding>& endings = replay_->adEndings;
  // Serves as the count of matched endings and as the index into endings_. If one ending was
  // recorded and two were observed, the loop leaves it at 1 and the check after it reports the
  // second as extra.
  size_t seen = 0;
  for (; nextEnding_ < endings.size() && endings[nextEnding_].frame == now; ++nextEnding_, ++seen) {
    const ReplayAdEnding& recorded = endings[nextEnding_];
    if (seen >= endings_.size()) return Diverge(now, "no advertisement ended, recorded " + Ending(recorded));
    if (endings_[seen].placement != recorded.placement || endings_[seen].ending != recorded.ending ||
        endings_[seen].outcome != recorded.outcome)
      return Diverge(now, "advertisement " + Ending(endings_[seen]) + ", recorded " + Ending(recorded));
  }
  if (seen < endings_.size()) return Diverge(now, "advertisement " + Ending(endings_[seen]) + ", recorded none");

  // The simulation and the scene.
  const std::vector<ReplayHash>& hashes = replay_->hashes;
  while (nextHash_ < hashes.size() && hashes[nextHash_].frame < now) ++nextHash_;
  // observed is null on frames where no hash was due.
  if (observed && nextHash_ < hashes.size() && hashes[nextHash_].frame == now) {
    const ReplayHash& recorded = hashes[nextHash_++];
    ++hashesChecked_;
    if (observed->hash != recorded.hash || observed->scene != recorded.scene) {
      std::string what = "physics hash " + HashText(observed->hash) + ", recorded " + HashText(recorded.hash);
      if (observed->scene != recorded.scene)
        what += "; scene " + Scene(observed->scene) + ", recorded " + Scene(recorded.scene);
      return Diverge(now, what);
    }
  }
  return true;
}

bool ReplaySession::Diverge(uint64_t now, const std::string& what) {
  // Whole seconds at the hash checks; two decimals in between.
  char second[32];
  std::snprintf(second, sizeof second, "%.2f", static_cast<double>(now) / fps_);
  std::string s = second;
  // The dot halts the erasing, so zeros of the whole part survive: at 60 fps, frame 90 gives
  // "1.50" and then "1.5", frame 600 gives "10.00", "10." and then "10".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  divergence_ = "replay diverged at frame " + std::to_string(now) + " (game second " + s + "): " + what;
  return false;
}

// Without a writer, as in playback, this returns false and writes nothing.
bool ReplaySession::Finish() { return writer_ && writer_->End(frame()); }

}  // namespace app
