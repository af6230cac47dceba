#pragma once
// The unlock reveal: a locked icon shakes, the lock falls away, the icon pops with its name and
// title, then flies off to where the unlocked thing lives (`pos`) while shrinking, and the
// panel closes itself about 5.1 s after it began.
//
// Layout "UI/UnlockNewPanel": "Root" with "Icon", "LockIcon", "Title" and "Info" (with its
// text "Info/Name").

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/core/BasePanel.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace game {

class UnlockNewPanel : public BasePanel {
  PANFLIP_PANEL(UnlockNewPanel)

 public:
  // The lock's shake: degrees, seconds, vibrations, randomness in degrees.
  static constexpr float kShakeStrength = 30;
  static constexpr float kShakeSeconds = 1.5f;
  static constexpr int kShakeVibrato = 40;
  static constexpr float kShakeRandomness = 90;

  engine::GameObject* RootTra = nullptr;
  engine::UIImage* IconImg = nullptr;
  engine::UIImage* LockIconImg = nullptr;
  engine::GameObject* InfoTra = nullptr;
  engine::Text* NameTmp = nullptr;
  engine::GameObject* TitleTra = nullptr;

  void Awake() override;
  // Shows `name` and the sprite `icon`, then runs the reveal; the icon ends its flight on `pos`
  // (stays put when null). `cb` (may be empty) runs after the panel has closed.
  void Init(const std::string& name, const std::string& icon, engine::GameObject* pos, std::function<void()> cb);
  using BasePanel::Init;
  void CloseBtnCB() override;

 private:
  engine::Routine IShow(engine::Ref<engine::GameObject> pos, std::function<void()> cb);
};

}  // namespace game
