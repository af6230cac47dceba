#include "game/ui/widgets/UIArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/ui/core/UIRoot.h"
#include "game/util/CommonExtension.h"

namespace game {

void UIArrow::Awake() {
  Tra = &transform();
  Root = gameObject().Find("Root");
  engine::GameObject* icon = gameObject().Find("Root/Icon");
  Icon = icon ? icon->GetComponent<engine::UIImage>() : nullptr;
  const engine::Vec2 screen = engine::UISystem::Get().screenSize();
  w_ = screen.x;
  h_ = screen.y;
  XRange = {-w_ / 2, w_ / 2};
  YRange = {-h_ / 2, h_ / 2};
  UIRange = {-h_ / 2, h_ / 2};
}

void UIArrow::SetTarget(engine::GameObject* target, const std::string& image) {
  SetTarget(target);
  if (engine::UIImage* icon = Icon.Get()) icon->SetSprite(image);
}

void UIArrow::SetTarget(engine::GameObject* target) {
  Target = target;
  transform().SetLocalScale(engine::Vec3::One());
}

engine::Vec2 UIArrow::EdgePoint(engine::Vec2 point, float w, float h) {
  const float cx = w / 2, cy = h / 2;
  // Classifying by the adjusted dx keeps a point straight below the centre on the bottom edge
  // (with dx = 0 the left-edge formula would divide by zero).
  float dx = point.x - cx;
  if (dx == 0) dx = 0.01f;
  const float dy = point.y - cy;
  const float slope = dy / dx;
  const float k = h / w;
  const auto top = [&] { return engine::Vec2{cx + dx * cy / dy, h}; };
  const auto bottom = [&] { return engine::Vec2{cx + dx * cy / -dy, 0}; };
  const auto right = [&] { return engine::Vec2{w, cy + cx * dy / dx}; };
  const auto left = [&] { return engine::Vec2{0, cy + cx * dy / -dx}; };
  if (dy > 0) return dx > 0 ? (slope > k ? top() : right()) : (slope <= -k ? top() : left());
  return dx > 0 ? (slope <= -k ? bottom() : right()) : (slope > k ? bottom() : left());
}

void UIArrow::Update() {
  engine::GameObject* target = Target.Get();
  if (!target) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // The camera's screen has its origin at the top left; the arrow works y up, as the UI does.
  const engine::Vec3 screen = camera->WorldToScreenPoint(target->transform().position());
  const engine::Vec2 point{screen.x, camera->pixelSize().y - screen.y};
  TargetScreenPos = point;
  const engine::Vec2 fromCentre{point.x - w_ / 2, point.y - h_ / 2};
  if (fromCentre.x > XRange.x && fromCentre.x < XRange.y && fromCentre.y > YRange.x && fromCentre.y < YRange.y) {
    CommonExtension::SetActiveBetter(Root.Get(), false);
    return;
  }

  const engine::Vec2 edge = EdgePoint(point, w_, h_);
  engine::Transform& t = transform();
  UIRoot* ui = UIRoot::Inst;
  const bool hasUIRoot = ui && ui->Root;
  if (hasUIRoot) {
    t.SetPosition(ui->ScreenToUI({edge.x, h_ - edge.y}));
  } else {
    // Without the UI root the UI plane is the canvas itself: screen pixels, y up.
    t.SetPosition({edge.x, edge.y, t.position().z});
  }
  engine::Vec3 local = t.localPosition();
  local.y = std::clamp(local.y, UIRange.x, UIRange.y);
  t.SetLocalPosition(local);
  // The panel container covers the screen, so this points away from the screen's centre.
  const engine::Vec3 container = hasUIRoot ? ui->Root->transform().position() : engine::Vec3{w_ / 2, h_ / 2, 0};
  const engine::Vec2 outwards = t.position().xy() - container.xy();
  if (outwards.Length() > 1e-3f) t.SetRotation(std::atan2(outwards.y, outwards.x) * engine::kRad2Deg - 90);
  CommonExtension::SetActiveBetter(Root.Get(), true);
}

}  // namespace game
