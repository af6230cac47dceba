#include "game/scenes/ReadyScene.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Log.h"
#include "game/audio/AudioControl.h"
#include "game/screens/MainPanel.h"
#include "game/ui/core/UIRoot.h"

namespace game {
namespace {

constexpr const char* kHomeMusic = "Bgm";

// The kitchen tune plays from the first home screen on. The boot may have started it already;
// a tune that is playing is left alone, so coming back home never restarts it.
void EnsureHomeMusic() {
  AudioControl* audio = AudioControl::inst;
  if (!audio || !audio->Music) return;
  if (audio->Music->isPlaying()) return;
  audio->RefreshMusicScale();
  audio->ShowMusic(kHomeMusic);
}

}  // namespace

void ReadyScene::Start() {
  EnsureHomeMusic();
  if (!UIRoot::Inst) {
    engine::Log::Error("ReadyScene: there is no UI root; the home screen cannot open");
    return;
  }
  UIRoot::Inst->Add<MainPanel>();
}

}  // namespace game
