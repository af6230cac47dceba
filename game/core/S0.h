#pragma once
// The start-up component of the boot scene: loads the configuration and the save records, asks
// for privacy consent on the first start, initialises the services and loads the home scene.

#include <string>

#include "engine/core/Component.h"

namespace game {

class S0 : public engine::Component {
 public:
  // How far the boot has come; the headless harness and tests watch it.
  enum class Stage {
    Starting,
    LoadingData,
    ConsentPending,  // first start: waiting for the player's answer
    Initialising,
    HomeLoading,
    Failed,  // the configuration could not be used; the game is quitting
  };
  static inline Stage stage = Stage::Starting;
  // Why the boot failed (with Stage::Failed): the file and the reason.
  static inline std::string failure;
  // Whether the boot scene brought its boot component (a broken scene file may not).
  static bool Present();

  void Awake() override;
  void Start() override;

  // The player's answer to the privacy question: true continues the boot, false quits.
  static void OnPrivacyAnswer(bool agreed);

 private:
  void OnDataLoaded();
  engine::Routine IInit();
};

}  // namespace game
