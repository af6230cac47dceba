/*
 * Runs one advertisement from its first second to its end and paints it. Time enters through
 * Advance, and presses through ControlAt followed by Press; they change just two values, the
 * elapsed seconds and the flag for the open question, and Draw reads both. Nothing here takes the
 * card away: the caller must drop it when it gets Closed or Finished. Rectangles are worked out
 * afresh for each hit test and each drawing, so a resized canvas needs no extra step.
 */
#include "engine/ads/AdCard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ads/AdCreative.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The card's own texts. The card belongs to the ad service, not to the game that shows it, so
// it speaks the device's language: Chinese here.
constexpr const char* kAdLabel = "广告";
constexpr const char* kWatchHint = "观看完整视频即可获得奖励";
constexpr const char* kDoneHint = "视频已看完，关闭即可领取奖励";
constexpr const char* kQuestion = "现在关闭将无法获得奖励";
constexpr const char* kKeepWatching = "继续观看";
constexpr const char* kConfirmClose = "关闭广告";

// Layout unit: a tenth of the width of a 9:16 portrait canvas that fits the real one.
float Unit(Vec2 canvas) { return std::max(1.0f, std::min(canvas.x, canvas.y * 0.5625f) / 10.0f); }

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
float Bottom(Rect r) { return r.y + r.height; }

// One polygon, so that translucent colours do not darken where parts would overlap.
void RoundedRect(Renderer& r, Rect rect, float radius, Color color) {
  // Half the shorter side is the largest radius at which the corner arcs do not overlap; a caller
  // that passes height / 2 gets a pill shape. Sides must not be negative, since clamp needs its
  // lower bound below or equal to the upper one.
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
  if (radius < 0.5f) {
    r.FillRect(rect, color);
    return;
  }
  constexpr int kSteps = 8;  // segments per corner
  // The order matches the sweep of the angle below: top right, top left, bottom left, bottom
  // right. Any other order would make the outline cross itself.
  const Vec2 centres[4] = {{rect.x + rect.width - radius, rect.y + radius},
                           {rect.x + radius, rect.y + radius},
                           {rect.x + radius, rect.y + rect.height - radius},
                           {rect.x + rect.width - radius, rect.y + rect.height - radius}};
  std::vector<Vec2> points;
  // Nine points per corner, both ends of the arc included, 36 in all. The straight edges are the
  // gaps between one corner's last point and the next one's first.
  points.reserve(4 * (kSteps + 1));
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      // Corner 0 (top-right) sweeps from 0° to 90° (up on screen), then counter-clockwise on.
      const float a = (90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(i) / kSteps) * kDeg2Rad;
      // Canvas y grows downwards, hence the minus: corner 1 starts at 90°, which lies one radius
      // above its centre, on the top edge.
      points.push_back({centres[corner].x + radius * std::cos(a), centres[corner].y - radius * std::sin(a)});
    }
  }
  r.FillPolygon(points, color);
}

void Label(Renderer& r, std::string_view text, Rect rect, float size, Color color, bool bold = false) {
  TextDraw draw;
  draw.text = text;
  draw.rect = rect;
  draw.style.size = size;
  draw.style.color = color;
  draw.style.hAlign = HAlign::Center;
  draw.style.vAlign = VAlign::Middle;
  draw.style.wrap = TextWrap::None;
  draw.style.overflow = TextOverflow::Shrink;
  draw.style.bold = bold;
  draw.style.rich = false;
  r.DrawText(draw);
}

}  // namespace

AdCardLayout AdCardLayout::For(Vec2 canvas) {
  // At 1080 by 1920 a unit is 108 pixels; at 1920 by 1080 the height decides and it is 60.75.
  const float u = Unit(canvas);
  const float w = canvas.x, h = canvas.y;
  AdCardLayout l;
  l.close = {w - 1.6f * u, 0.4f * u, 1.2f * u, 1.2f * u};
  l.label = {0.4f * u, 0.65f * u, 1.4f * u, 0.7f * u};
  // At 1080 by 1920, 7.5 units are 810 but 40 percent of the height is 768, so side is 768. On a
  // narrower canvas such as 1080 by 2400 the units decide, with 810.
  const float side = std::min(7.5f * u, h * 0.4f);
  l.picture = {(w - side) / 2, std::max(2.0f * u, h * 0.14f), side, side};
  // From here to the hint each box hangs from the bottom of the one above, so a change of size or
  // gap moves all that follow. The progress bar is tied to the canvas bottom instead.
  l.name = {0.5f * u, Bottom(l.picture) + 0.6f * u, w - u, 1.1f * u};
  l.tagline = {0.5f * u, Bottom(l.name) + 0.1f * u, w - u, 0.8f * u};
  l.callToAction = {(w - 6 * u) / 2, Bottom(l.tagline) + 0.7f * u, 6 * u, 1.3f * u};
  l.hint = {0.5f * u, Bottom(l.callToAction) + 0.5f * u, w - u, 0.8f * u};
  l.progress = {0, h - 0.2f * u, w, 0.2f * u};
  const float qw = std::min(8.4f * u, w - 0.8f * u), qh = 4.2f * u;
  l.question = {(w - qw) / 2, (h - qh) / 2, qw, qh};
  // Two buttons and three gaps of 0.4 units fill the width: 8.4 units leave 3.6 for each button.
  // The 1.6 is the button height plus the same gap below it.
  const float bw = (qw - 1.2f * u) / 2, bh = 1.2f * u, by = Bottom(l.question) - 1.6f * u;
  l.keepWatching = {l.question.x + 0.4f * u, by, bw, bh};
  l.confirmClose = {l.question.x + qw - 0.4f * u - bw, by, bw, bh};
  return l;
}

AdCard::AdCard(AdCardDef def) : def_(std::move(def)) {
  // The negated comparison also catches NaN, which `<= 0` would let through. Draw divides by this
  // length.
  if (!(def_.lengthSeconds > 0)) def_.lengthSeconds = 1;
}

int AdCard::SecondsLeft() const {
  // With 3.8 seconds left the badge shows 4, and with exactly 3 left it shows 3.
  const double left = def_.lengthSeconds - elapsed_;
  // Rounding slack of the clock (a microsecond) does not show as an extra second.
  return left <= 1e-6 ? 0 : static_cast<int>(std::ceil(left - 1e-6));
}

AdCardResult AdCard::Advance(double seconds) {
  if (confirming_ || seconds <= 0) return AdCardResult::None;
  elapsed_ = std::min(def_.lengthSeconds, elapsed_ + seconds);
  // completed() compares without tolerance, so a sum that ends within a microsecond of the length
  // is set to it exactly. The badge reaching 0 and completed() turning true thus happen together.
  if (def_.lengthSeconds - elapsed_ <= 1e-6) elapsed_ = def_.lengthSeconds;
  switch (def_.outcome) {
    case AdOutcome::Watch: return completed() ? AdCardResult::Finished : AdCardResult::None;
    // A 5 second video ends on the first step that reaches 2.5 seconds, without the question. Like
    // Finished above, the answer would come again on later steps if the card were kept.
    case AdOutcome::Close: return elapsed_ >= def_.lengthSeconds / 2 ? AdCardResult::Closed : AdCardResult::None;
    default: return AdCardResult::None;
  }
}

AdCardControl AdCard::ControlAt(Vec2 canvas, Vec2 point) const {
  const AdCardLayout l = AdCardLayout::For(canvas);
  if (confirming_) {
    if (l.keepWatching.Contains(point)) return AdCardControl::KeepWatching;
    if (l.confirmClose.Contains(point)) return AdCardControl::ConfirmClose;
    return AdCardControl::None;  // the question is modal
  }
  // The badge is small: give fingers some room around it.
  const bool closeLive = def_.format == AdFormat::Rewarded || completed();
  // The 1.2 unit badge answers over 1.8 units. During an interstitial's countdown it is skipped
  // and a press there gives None, because the picture starts no higher than 2 units.
  if (closeLive && Grow(l.close, Unit(canvas) * 0.3f).Contains(point)) return AdCardControl::Close;
  if (l.callToAction.Contains(point) || l.picture.Contains(point)) return AdCardControl::CallToAction;
  return AdCardControl::None;
}

AdCardResult AdCard::Press(AdCardControl control) {
  switch (control) {
    case AdCardControl::Close:
      if (confirming_) return AdCardResult::None;
      // Tested before the format, so that a fully watched rewarded video ends without the
      // question.
      if (completed()) return AdCardResult::Finished;
      // Leaving a rewarded video early costs the reward: ask first. Interstitials cannot be
      // closed before their countdown ends.
      if (def_.format == AdFormat::Rewarded) confirming_ = true;
      return AdCardResult::None;
    case AdCardControl::CallToAction:
      return confirming_ ? AdCardResult::None : AdCardResult::Clicked;
    case AdCardControl::KeepWatching:
      confirming_ = false;
      return AdCardResult::None;
    case AdCardControl::ConfirmClose:
      return confirming_ ? AdCardResult::Closed : AdCardResult::None;
    case AdCardControl::None:
      break;
  }
  return AdCardResult::None;
}

// Two calls leave an unfinished rewarded video: the first opens the question, the second confirms
// it. On an unfinished interstitial a call does nothing.
AdCardResult AdCard::PressClose() { return Press(confirming_ ? AdCardControl::ConfirmClose : AdCardControl::Close); }

void AdCard::Draw(Renderer& r, Vec2 canvas) const {
  const AdCreative& c = AdCreative::Get(def_.creative);
  const AdCardLayout l = AdCardLayout::For(canvas);
  const float u = Unit(canvas);
  const Color white = Color::White();

  r.FillRect({0, 0, canvas.x, canvas.y}, c.background);
  // Soft bubbles behind everything, for depth.
  r.FillCircle({canvas.x * 0.1f, canvas.y * 0.18f}, 3.2f * u, white.WithAlpha(0.12f));
  r.FillCircle({canvas.x * 0.95f, canvas.y * 0.55f}, 4.0f * u, white.WithAlpha(0.10f));
  r.FillCircle({canvas.x * 0.2f, canvas.y * 0.92f}, 2.6f * u, white.WithAlpha(0.10f));

  RoundedRect(r, Grow(l.picture, 0.3f * u), 0.6f * u, c.panel);
  AdCreative::DrawPicture(r, def_.creative, l.picture);

  Label(r, c.name, l.name, 0.9f * u, white, true);
  Label(r, c.tagline, l.tagline, 0.5f * u, white.WithAlpha(0.9f));
  RoundedRect(r, l.callToAction, l.callToAction.height / 2, c.accent);
  Label(r, c.callToAction, l.callToAction, 0.55f * u, white, true);
  if (def_.format == AdFormat::Rewarded) Label(r, completed() ? kDoneHint : kWatchHint, l.hint, 0.42f * u, white);

  RoundedRect(r, l.label, 0.2f * u, Color::Black().WithAlpha(0.35f));
  Label(r, kAdLabel, l.label, 0.4f * u, white);
  DrawCloseBadge(r, l);

  r.FillRect(l.progress, Color::Black().WithAlpha(0.25f));
  // The constructor keeps the length above zero. After 1.5 of 5 seconds the bar fills 0.3 of the
  // width.
  const float done = static_cast<float>(elapsed_ / def_.lengthSeconds);
  r.FillRect({l.progress.x, l.progress.y, l.progress.width * std::clamp(done, 0.0f, 1.0f), l.progress.height}, c.accent);

  // Drawn last, so that its dark layer dims the whole card.
  if (confirming_) DrawQuestion(r, canvas, l);
}

void AdCard::DrawCloseBadge(Renderer& r, const AdCardLayout& l) const {
  const Vec2 centre = l.close.Center();
  const float radius = l.close.width / 2;
  r.FillCircle(centre, radius, Color::Black().WithAlpha(0.45f));
  if (completed()) {
    const float arm = radius * 0.45f, width = std::max(2.0f, radius * 0.18f);
    r.DrawLine(centre + Vec2{-arm, -arm}, centre + Vec2{arm, arm}, Color::White(), width);
    r.DrawLine(centre + Vec2{-arm, arm}, centre + Vec2{arm, -arm}, Color::White(), width);
  } else {
    Label(r, std::to_string(SecondsLeft()), l.close, radius * 0.95f, Color::White(), true);
  }
}

void AdCard::DrawQuestion(Renderer& r, Vec2 canvas, const AdCardLayout& l) const {
  const AdCreative& c = AdCreative::Get(def_.creative);
  const float u = Unit(canvas);
  r.FillRect({0, 0, canvas.x, canvas.y}, Color::Black().WithAlpha(0.55f));
  RoundedRect(r, l.question, 0.5f * u, Color::White());
  const Rect text{l.question.x + 0.4f * u, l.question.y + 0.5f * u, l.question.width - 0.8f * u, 1.4f * u};
  Label(r, kQuestion, text, 0.55f * u, Color::FromHex(0x343a40), true);
  RoundedRect(r, l.keepWatching, l.keepWatching.height / 2, c.accent);
  Label(r, kKeepWatching, l.keepWatching, 0.5f * u, Color::White(), true);
  RoundedRect(r, l.confirmClose, l.confirmClose.height / 2, Color::FromHex(0xe9ecef));
  Label(r, kConfirmClose, l.confirmClose, 0.5f * u, Color::FromHex(0x495057));
}

}  // namespace engine
