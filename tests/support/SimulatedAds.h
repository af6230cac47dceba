#pragma once
// The simulated ad service set up for a test: configured from a settings text
// ("fill=1,delay=0.1,video=2,auto=watch", see MediationSettings) and, with the facade, an
// initialised SDKManager on its own object, as the boot makes it.

#include <gtest/gtest.h>

#include <string>

#include "engine/ads/MediationService.h"
#include "engine/ads/MediationSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ads/SDKManager.h"

namespace testing_support {

// Configures the engine's ad service; fails the test for settings it cannot read.
inline ::testing::AssertionResult ConfigureAds(engine::Engine& engine, const std::string& settings) {
  std::string error;
  const auto parsed = engine::MediationSettings::Parse(settings, &error);
  if (!parsed) return ::testing::AssertionFailure() << "ad settings \"" << settings << "\": " << error;
  engine.Subsystem<engine::MediationService>().Configure(*parsed);
  return ::testing::AssertionSuccess();
}

// ConfigureAds, then the facade; its advertisements load in the engine's time from here on.
inline ::testing::AssertionResult StartAdsFacade(engine::Engine& engine, const std::string& settings) {
  ::testing::AssertionResult configured = ConfigureAds(engine, settings);
  if (!configured) return configured;
  engine::GameObject::Create("SDKManager")->AddComponent<game::SDKManager>()->Init();
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
