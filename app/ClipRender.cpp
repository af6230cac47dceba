#include "app/ClipRender.h"

#include <string.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/StopSignals.h"
#include "engine/core/FrameHooks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/AnimatedWebp.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSupport.h"
#include "game/level/LevelTape.h"
#include "game/level/MainGameControl.h"
#include "game/model/WorldModel.h"
#include "game/persistence/DataContral.h"
#include "game/persistence/SkinInfo.h"
#include "game/persistence/WorldInfo.h"
#include "sim/LevelSim.h"

namespace app {
namespace {

// Sizes and qualities tried in turn until the clip fits its budget; the screen's shape
// (1080 × 2340) at a third, then at a quarter.
struct ClipTry {
  int width, height;
  float quality;
};
constexpr ClipTry kTries[] = {{360, 780, 55}, {270, 585, 40}};

// Closes the level card inside the taped frame's input phase, where the card's button closed it
// in the game: the routines it starts then count their waits from the same frame.
class CardCloser : public engine::FrameHooks {
 public:
  explicit CardCloser(long at) : at_(at) {}
  void PollInput() override {
    if (frame_ == at_)
      if (game::MainGameControl* control = game::MainGameControl::Inst) control->StartGame();
  }
  void SetFrame(long frame) { frame_ = frame; }

 private:
  long at_;
  long frame_ = -1;
};

struct Rendered {
  ExitCode code = ExitCode::Ok;
  std::string error;
  std::vector<uint8_t> bytes;
  int frames = 0;
  int durationMs = 0;
};

// Plays `tape` in a fresh level and encodes it at `size`. Prints progress when `report`.
Rendered Render(const game::LevelTapeData& tape, const std::string& content, engine::Renderer& renderer, const ClipTry& size,
                bool report) {
  Rendered out;
  sim::LevelSim run({.contentDir = content});
  engine::RenderSystem::Get().SetRenderer(&renderer);
  engine::RenderSystem::Get().SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  engine::UISystem::Get().SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  for (const auto& [type, id] : tape.skins) run.worldInfo().SkinInfo.CurrentSkinID[type] = id;
  game::DataContral::TestLv = tape.mapId;
  std::string error;
  if (!run.StartModels(&error)) return {ExitCode::BadInput, error};
  run.world().SetLevelType(game::LevelType::Main);
  // The level's steps round as they did in the game only from the same game time.
  run.engine().time().time = tape.loadTime;
  // And the level's checks run in the tick service's rhythm as they did.
  game::GameSupport::AddIndex = tape.freeAddIndex;
  game::GameSupport::RunIndex = tape.freeRunIndex;
  if (game::GameSupport* ticks = game::GameSupport::Inst) {
    ticks->FreeTimeValue = tape.freeTime;
    ticks->SecondTimeValue = tape.secondTime;
  }
  if (!run.engine().scenes().LoadSceneNow("MainScene")) return {ExitCode::BadInput, "the level scene cannot be loaded"};

  CardCloser closer(tape.startFrame);
  run.engine().AddHooks(&closer);
  struct Unhook {
    engine::Engine& engine;
    CardCloser& hooks;
    ~Unhook() { engine.RemoveHooks(&hooks); }
  } unhook{run.engine(), closer};
  engine::AnimatedWebpWriter clip(size.width, size.height, {.quality = size.quality});
  // The clip runs from the card's close to a second after the win.
  const long frames = tape.wonFrame + 1;
  const long lingerFrames = static_cast<long>(kClipLingerSeconds * sim::LevelSim::kFps);
  const long total = tape.wonFrame - tape.startFrame + 1 + lingerFrames;
  size_t flip = 0;
  bool down = false;
  double clipTime = 0, nextShot = 0;
  int lastPercent = -1;
  for (long f = 0; f < frames + lingerFrames; ++f) {
    if (const int signal = StopSignals::Received())
      return {StoppedBy(signal), std::string("stopped by signal ") + strsignal(signal) + "; no clip written"};
    game::MainGameControl* control = game::MainGameControl::Inst;
    if (!control) return {ExitCode::BadInput, "the level scene has no level controller"};
    closer.SetFrame(f);
    while (flip < tape.fingerFlips.size() && tape.fingerFlips[flip] == f) {
      down = !down;
      if (down) sim::LevelSim::Press();
      else sim::LevelSim::Release();
      ++flip;
    }
    const double step = f < frames ? tape.frameSeconds[static_cast<size_t>(f)] : 1.0 / sim::LevelSim::kFps;
    run.engine().Frame(step);
    if (f == tape.wonFrame) {
      const engine::PhysicsWorld* world = engine::PhysicsWorld::Find(run.engine());
      if (!world || world->StateHash() != tape.wonHash) {
        char hashes[64];
        std::snprintf(hashes, sizeof hashes, "%016llx, taped %016llx", static_cast<unsigned long long>(world ? world->StateHash() : 0),
                      static_cast<unsigned long long>(tape.wonHash));
        return {ExitCode::Diverged, "the replay parted from the tape: physics hash at the taped win (frame " + std::to_string(f) + ") " + hashes};
      }
    }
    if (f < tape.startFrame) continue;
    clipTime += step;
    while (nextShot <= clipTime) {
      engine::Camera* camera = engine::Camera::main();
      if (!camera) return {ExitCode::BadInput, "the level has no main camera"};
      if (!clip.AddFrame(camera->RenderToImage(size.width, size.height), static_cast<int>(nextShot * 1000 + 0.5)))
        return {ExitCode::Failed, clip.error()};
      nextShot += 1.0 / kClipFps;
    }
    if (report) {
      const int percent = static_cast<int>(100 * (f - tape.startFrame + 1) / total);
      if (percent != lastPercent) {
        std::cout << "progress " << (f - tape.startFrame + 1) << " " << total << std::endl;
        lastPercent = percent;
      }
    }
  }
  out.durationMs = static_cast<int>(clipTime * 1000 + 0.5);
  out.frames = clip.frames();
  if (!clip.Finish(out.durationMs, out.bytes, &error)) return {ExitCode::Failed, error};
  engine::RenderSystem::Get().SetRenderer(nullptr);
  return out;
}

}  // namespace

ExitCode RenderClip(const Options& o) {
  // Before the renderer starts: a stop asked for ends the helper at its next frame, with nothing
  // written (the platform layer would otherwise take SIGINT and SIGTERM as a quit nobody reads).
  const StopSignals stopSignals;
  std::ifstream in(o.renderClip, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<game::LevelTapeData> tape = game::LevelTapeData::Parse(text.str(), &error);
  if (!in || !tape) {
    std::cerr << o.renderClip << ": " << (tape ? "cannot be read" : error) << "\n";
    return ExitCode::BadInput;
  }
  if (tape->wonFrame < 0) {
    std::cerr << o.renderClip << ": the level on the tape was not won; there is no toss to show\n";
    return ExitCode::BadInput;
  }
  auto platform = engine::Platform::Create({.mode = engine::RunMode::Offscreen, .width = 64, .height = 64});
  std::unique_ptr<engine::Renderer> renderer = platform ? engine::Renderer::Create(*platform) : nullptr;
  if (!renderer) {
    std::cerr << "no offscreen renderer on this machine\n";
    return ExitCode::Failed;
  }
  Rendered clip;
  for (size_t i = 0; i < std::size(kTries); ++i) {
    clip = Render(*tape, o.contentDir, *renderer, kTries[i], i == 0);
    if (clip.code != ExitCode::Ok || clip.bytes.size() <= kClipMaxBytes) break;
    clip = {ExitCode::Failed, "the clip would be " + std::to_string(clip.bytes.size()) + " bytes, over its budget of " +
                   std::to_string(kClipMaxBytes)};
  }
  if (clip.code != ExitCode::Ok) {
    std::cerr << "clip: " << clip.error << "\n";
    return clip.code;
  }

  const std::filesystem::path target = o.clipOut;
  const std::filesystem::path part = target.string() + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(clip.bytes.data()), static_cast<std::streamsize>(clip.bytes.size()));
    file.flush();
    if (!file) {
      std::cerr << "clip: cannot write " << part.string() << "\n";
      std::filesystem::remove(part);
      return ExitCode::Failed;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, target, ec);
  if (ec) {
    std::cerr << "clip: cannot write " << target.string() << ": " << ec.message() << "\n";
    std::filesystem::remove(part, ec);
    return ExitCode::Failed;
  }
  std::cout << "clip " << target.string() << " " << clip.frames << " " << clip.durationMs << std::endl;
  return ExitCode::Ok;
}

}  // namespace app
