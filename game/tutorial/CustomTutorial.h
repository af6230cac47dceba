#pragma once
// The banner with a text (none when ShowInfo is empty), until the game raises the event evt.

#include <string>

#include "game/core/EvtDispatcher.h"
#include "game/tutorial/BaseTutorial.h"

namespace game {

class CustomTutorial : public BaseTutorial {
 public:
  CustomTutorial(TutorialPanel* panel, Events e, Callback start, Callback end, std::string Info);
  ~CustomTutorial() override;

  void Start() override;
  void End() override;

  Events evt;
  Callback StartCB;
  Callback EndCB;
  std::string ShowInfo;

 private:
  void OnEvent(const EvtArgs& args);
  void StopListening();

  bool listening_ = false;
};

}  // namespace game
