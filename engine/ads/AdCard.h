#pragma once
// One full-screen advertisement on screen: a rewarded video or an interstitial, shown as a card
// with a product picture, a countdown in real seconds that turns into a close control when the
// video is done, a call-to-action button and a progress bar.
//
// The card is a small state machine driven by real time and by presses of its controls; it
// answers what each step means (the player clicked the product, left early, or watched to the
// end) and the service turns that into notifications. Layout is a function of the canvas size,
// so that hit tests and drawing agree in every run mode.

#include <string>

#include "engine/ads/MediationSettings.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

enum class AdFormat { Rewarded, Interstitial };

enum class AdCardControl {
  None,
  Close,         // the countdown badge; the close "X" once the video is done
  CallToAction,  // the product button
  KeepWatching,  // in the question asked when a rewarded video is closed early
  ConfirmClose,  // idem: leave without the reward
};

// What a step of the card means for the service.
enum class AdCardResult {
  None,
  Clicked,   // the product was clicked
  Closed,    // the card went away before the end: no reward
  Finished,  // the card went away after the end (a rewarded video pays)
};

// Canvas pixels, top-left origin.
struct AdCardLayout {
  Rect close;
  Rect label;
  Rect picture;
  Rect name;
  Rect tagline;
  Rect callToAction;
  Rect hint;
  Rect progress;
  Rect question;
  Rect keepWatching;
  Rect confirmClose;

  static AdCardLayout For(Vec2 canvas);
};

struct AdCardDef {
  std::string placement;
  AdFormat format = AdFormat::Rewarded;
  double lengthSeconds = 5;  // > 0
  int creative = 0;          // AdCreative index
  AdOutcome outcome = AdOutcome::Player;  // Player, Watch or Close
};

class AdCard {
 public:
  explicit AdCard(AdCardDef def);

  const AdCardDef& def() const { return def_; }
  double elapsed() const { return elapsed_; }
  bool completed() const { return elapsed_ >= def_.lengthSeconds; }
  // Whole seconds left, rounded up; 0 once completed.
  int SecondsLeft() const;
  // The "leave without the reward?" question is open; the video waits meanwhile.
  bool confirming() const { return confirming_; }

  // Moves the video on by real seconds. A scripted outcome ends the card here: Watch at the
  // end, Close half-way.
  AdCardResult Advance(double seconds);
  // The live control under `point` for a canvas of `canvas` pixels.
  AdCardControl ControlAt(Vec2 canvas, Vec2 point) const;
  AdCardResult Press(AdCardControl control);
  // The close control as the player would use it, also the back key: the close badge, or the
  // question's "close" while the question is open.
  AdCardResult PressClose();

  void Draw(Renderer& renderer, Vec2 canvas) const;

 private:
  void DrawCloseBadge(Renderer& renderer, const AdCardLayout& layout) const;
  void DrawQuestion(Renderer& renderer, Vec2 canvas, const AdCardLayout& layout) const;

  AdCardDef def_;
  double elapsed_ = 0;
  bool confirming_ = false;
};

}  // namespace engine
