#include "app/PanelOnBoot.h"

#include <iostream>

#include "app/GameView.h"
#include "app/RunEnd.h"
#include "game/ui/core/PanelComponents.h"
#include "game/ui/core/UIRoot.h"

namespace app {

bool PanelOnBoot::Prepare(const std::string& name) {
  name_ = name;
  if (name.empty()) return true;
  kind_ = game::FindPanelKind(name);
  if (!kind_ || !game::UIRoot::Inst) {
    std::cerr << "--open-panel: no panel named \"" << name << "\"\n";
    return false;
  }
  return true;
}

void PanelOnBoot::AfterFrame(engine::Engine& engine) {
  if (!kind_ || !BootDone(engine)) return;
  failed_ = !game::UIRoot::Inst || !game::UIRoot::Inst->AddPanel(*kind_);
  kind_.reset();
}

void PanelOnBoot::Finish(RunEnd& end) const {
  if (!failed_ && !kind_) return;
  end.Fail(ExitCode::BadInput, "--open-panel: " + name_ +
                                   (kind_ ? " was not opened: the run ended before the boot was through (more --frames)"
                                          : " could not be opened (see the log)"));
}

}  // namespace app
