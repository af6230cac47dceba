/*
 * Plays a rise, a sideways drift and an optional fade on the child "Tip" whenever the object is
 * enabled. Awake gathers the child's graphics, OnEnable resets them and starts one tween sequence,
 * and OnDisable kills it. The height is read while the sequence is being built, so a height passed
 * to Init during a run counts from the next activation.
 */
#include "game/ui/tips/Tip.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace game {
namespace {

template <class T>
void Collect(engine::GameObject& root, std::vector<engine::Ref<T>>& out) {
  // The search fills raw pointers, which are then stored as Refs so that later loops can test each
  // element before touching it.
  std::vector<T*> found;
  root.GetComponentsInChildren(found, true);
  out.assign(found.begin(), found.end());
}

template <class T>
void SetAlphaOf(T& graphic, float alpha) {
  graphic.SetColor(graphic.color().WithAlpha(alpha));
}

template <class T>
std::unique_ptr<engine::Tween> FadeOut(const engine::Ref<T>& element) {
  // Both lambdas hold their own Ref, so a graphic that goes away in mid-fade is skipped instead of
  // written to.
  auto fade = engine::Tweens::To<float>([element] { return element ? element->color().a : 0.0f; },
                                        [element](float a) {
                                          if (element) SetAlphaOf(*element, a);
                                        },
                                        0.0f, Tip::kFadeSeconds);
  fade->SetEase(engine::Ease::OutQuad);
  return fade;
}

}  // namespace

void Tip::Awake() {
  TipTra = gameObject().Find("Tip");
  if (!TipTra) {
    engine::Log::Warning("Tip: \"" + gameObject().name() + "\" has no child \"Tip\"");
    return;
  }
  Collect(*TipTra, AllImages);
  Collect(*TipTra, AllTexts);
  Collect(*TipTra, AllSprite);
}

// Null when "Tip" is missing, has no children, or its first child carries no text; only the first
// child is looked at.
engine::Text* Tip::FirstText() const {
  if (!TipTra || TipTra->childCount() == 0) return nullptr;
  return TipTra->GetChild(0)->GetComponent<engine::Text>();
}

void Tip::Init(const std::string& s) {
  if (engine::Text* text = FirstText()) {
    text->SetText(s);
  } else {
    engine::Log::Warning("Tip: the first child of \"" + gameObject().name() + "/Tip\" is not a text");
  }
}

// A missing text is passed over silently here, because the call to the other Init logs the
// warning.
void Tip::Init(const std::string& s, float h, engine::Color color) {
  if (engine::Text* text = FirstText()) text->SetColor(color);
  Init(s);
  LocalH = h;
}

void Tip::SetAlpha(float alpha) {
  for (auto& image : AllImages)
    if (image) SetAlphaOf(*image, alpha);
  for (auto& text : AllTexts)
    if (text) SetAlphaOf(*text, alpha);
  for (auto& sprite : AllSprite)
    if (sprite) SetAlphaOf(*sprite, alpha);
}

void Tip::OnEnable() { Play(); }

void Tip::OnDisable() {
  // A parked tip does not go on moving; the next hand-out starts afresh anyway.
  if (auto* tweens = engine::Engine::Current().FindSubsystem<engine::TweenSystem>()) tweens->manager().Kill(sequence);
}

void Tip::Play() {
  // Awake has already warned about the missing child, so there is nothing left to do.
  if (!TipTra) return;
  engine::Transform& t = TipTra->transform();
  // A reused tip still has the raised position and zero alpha of its last run; without this reset
  // it would start there, invisible.
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale({0, 0, 0});
  SetAlpha(1);

  engine::TweenSystem& tweens = engine::TweenSystem::Get();
  // The old sequence must end before a new one starts, or both would write the same position and
  // alpha.
  tweens.manager().Kill(sequence);
  auto seq = engine::Tweens::NewSequence();
  t.SetLocalScale(engine::Vec3::One());

  engine::Random& random = engine::Engine::Current().random();
  // With LocalH at 160 the rise ends between 128 and 192 units, so tips shown together spread out.
  const float height = LocalH * random.Range(kMinRise, kMaxRise);
  const float drift = random.Range(-kDrift, kDrift);
  const engine::Ref<engine::GameObject> moving = TipTra;
  auto rise = engine::Tweens::To<float>([moving] { return moving ? moving->transform().localPosition().y : 0.0f; },
                                        [moving](float y) {
                                          if (!moving) return;
                                          // Rise and drift run at the same time on one position,
                                          // so each reads the current value and replaces only its
                                          // own axis.
                                          engine::Vec3 p = moving->transform().localPosition();
                                          p.y = y;
                                          moving->transform().SetLocalPosition(p);
                                        },
                                        height, kRiseSeconds);
  if (ease) {
    rise->SetEase(ease);
  } else {
    rise->SetEase(engine::Ease::OutQuad);
  }
  auto side = engine::Tweens::To<float>([moving] { return moving ? moving->transform().localPosition().x : 0.0f; },
                                        [moving](float x) {
                                          if (!moving) return;
                                          engine::Vec3 p = moving->transform().localPosition();
                                          p.x = x;
                                          moving->transform().SetLocalPosition(p);
                                        },
                                        drift, kRiseSeconds);
  side->SetEase(engine::Ease::Linear);
  seq->Insert(0, std::move(rise));
  seq->Insert(0, std::move(side));
  // The fades start at 0.6 s and last 0.2 s, ending together with the rise at 0.8 s. Without
  // IsHide the tip stays visible at its end position until something else disables it.
  if (IsHide) {
    for (auto& image : AllImages)
      if (image) seq->Insert(kFadeAt, FadeOut(image));
    for (auto& text : AllTexts)
      if (text) seq->Insert(kFadeAt, FadeOut(text));
    for (auto& sprite : AllSprite)
      if (sprite) seq->Insert(kFadeAt, FadeOut(sprite));
  }
  sequence = tweens.Play(*this, std::move(seq));
}

void Tip::ReadFields(Tip& tip, engine::FieldReader& fields) {
  fields.Read("LocalH", tip.LocalH);
  fields.Read("IsHide", tip.IsHide);
  // Without an "ease" entry the function stays as it was, and Play falls back to OutQuad when it
  // is empty.
  if (!fields.Has("ease")) return;
  if (fields.json().at("ease").is_string()) {
    std::string name;
    fields.Read("ease", name);
    if (const std::optional<engine::Ease> e = engine::Easing::Parse(name)) {
      const engine::Ease chosen = *e;
      tip.ease = [chosen](float t) { return engine::Easing::Evaluate(chosen, t); };
    } else {
      // An unknown name is reported and leaves the ease unchanged, so the tip still plays.
      fields.Error("ease", "unknown ease \"" + name + "\"");
    }
    return;
  }
  std::vector<engine::EaseKey> keys;
  for (engine::FieldReader& key : fields.Objects("ease")) {
    engine::EaseKey k;
    // Time and value must be given for each key; tangents left out keep the defaults of EaseKey.
    key.Require("time", k.time);
    key.Require("value", k.value);
    key.Read("inTangent", k.inTangent);
    key.Read("outTangent", k.outTangent);
    key.ReportUnread();
    keys.push_back(k);
  }
  // An empty list counts as no curve, so the rise is not driven by a curve without keys.
  if (keys.empty()) return;
  const engine::EaseCurve curve(std::move(keys));
  // The lambda owns a copy of the curve, since the local one ends with this function.
  tip.ease = [curve](float t) { return curve.Evaluate(t); };
}

}  // namespace game
