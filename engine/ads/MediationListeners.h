#pragma once
// What the ad mediation service tells its users, and when. Every notification is delivered on
// the main thread, from the service's frame hook or from the call that caused it (a click on the
// card), never from inside Show or Initialize themselves.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Receives the result of Initialize: exactly one of the two, once.
class MediationInitListener {
 public:
  virtual ~MediationInitListener() = default;
  virtual void OnInitSuccess() = 0;
  virtual void OnInitFail(std::string_view message) = 0;
};

// Rewarded videos. Unset members are skipped. Typical order for one advertisement:
// loaded → (clicked)* → reward earned → closed. A player who closes before the end gets closed
// alone; a show that could not play gets display failed, then closed. The reward is reported when the player leaves a fully watched video, right before
// closed, so that nothing behind the card moves while it is still on screen.
struct RewardedCallbacks {
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, const std::string& message)> loadFailed;
  std::function<void(const std::string& placement)> clicked;
  std::function<void(const std::string& placement)> rewardEarned;
  std::function<void(const std::string& placement)> displayFailed;
  std::function<void(const std::string& placement)> closed;
};

// Interstitials: loaded / load failed as above, shown when the card appears, closed when it goes.
struct InterstitialCallbacks {
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, const std::string& message)> loadFailed;
  std::function<void(const std::string& placement)> shown;
  std::function<void(const std::string& placement)> clicked;
  std::function<void(const std::string& placement)> closed;
};

struct BannerCallbacks {
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, const std::string& message)> loadFailed;
  std::function<void(const std::string& placement)> clicked;
};

enum class ScreenOrientation { Portrait, Landscape };

// How a banner is loaded: its size in canvas pixels, the width an adaptive banner may use, and
// the orientation it is laid out for.
struct BannerOptions {
  Vec2 size{0, 100};        // a width of 0 or less = the canvas width
  int adaptiveWidth = 0;    // pixels; 0 = the size's width
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};

enum class BannerPosition { Top, Bottom };

}  // namespace engine
