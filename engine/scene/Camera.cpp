/*
 * Keeps an orthographic camera's settings and output, converts between world, screen and viewport
 * coordinates, and draws the camera on demand. The conversions take their size from pixelSize and
 * go through the single matrix of WorldToPixels, so a change of target or of screen size shifts
 * them all together. The target's id, size, renderer and ownership flag belong together, and
 * ReleaseOwnedTarget resets the four at once. Enabling and disabling add the camera to and remove
 * it from the render system, whose list main and allCameras consult.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/RenderSystem.h"

namespace engine {
namespace {

// Null both without a current engine and when the engine has no render system, so callers have to
// check it. Teardown and size queries rely on this to work in either state.
RenderSystem* System() { return Engine::HasCurrent() ? Engine::Current().FindSubsystem<RenderSystem>() : nullptr; }

// The render system when it can draw, else null (and the reason logged for `what`).
RenderSystem* DrawingSystem(const char* what) {
  RenderSystem* system = System();
  if (!system || !system->canDraw()) {
    Log::Warning(std::string(what) + ": nothing can be rendered in this run");
    return nullptr;
  }
  return system;
}

// "cullingMask": a bit mask (-1 = every layer) or a list of layer numbers 0-31.
void ReadCullingMask(FieldReader& f, uint32_t& mask) {
  if (!f.Has("cullingMask")) return;
  if (f.json().at("cullingMask").is_array()) {
    std::vector<int> layers;
    if (!f.Read("cullingMask", layers)) return;
    // Bits are gathered apart from `mask`, so one bad layer leaves the old mask whole. The list
    // [0, 3] gives 1 + 8 = 9.
    uint32_t bits = 0;
    for (int layer : layers) {
      if (layer < 0 || layer > 31) {
        f.Error("cullingMask", "layer " + std::to_string(layer) + " is outside 0-31");
        return;
      }
      bits |= 1u << layer;
    }
    mask = bits;
    return;
  }
  int bits = 0;
  // The cast keeps the bit pattern, so -1 becomes 0xffffffff, every layer.
  if (f.Read("cullingMask", bits)) mask = static_cast<uint32_t>(bits);
}

}  // namespace

// A target already released by OnDestroy is not released twice, since the first release clears the
// id and the ownership flag.
Camera::~Camera() { ReleaseOwnedTarget(); }

Camera* Camera::main() {
  RenderSystem* system = System();
  if (!system) return nullptr;
  // Remembers the first camera that matches by name while the search goes on, because a later one
  // marked isMain still wins.
  Camera* named = nullptr;
  for (ObjectId id : system->cameras_) {
    auto* c = static_cast<Camera*>(Object::Resolve(id));
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    if (c->def_.isMain) return c;
    if (!named && c->gameObject().name() == kMainCameraName) named = c;
  }
  return named;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (RenderSystem* system = System()) system->SortedCameras(out);
  return out;
}

void Camera::SetOrthographicSize(float halfHeight) {
  // Written as a negated comparison so that NaN is refused too. The value is a divisor in
  // WorldToPixels and must not be zero.
  if (!(halfHeight > 0) || !std::isfinite(halfHeight)) {
    Log::Error("Camera::SetOrthographicSize: the half-height must be a positive number, got " + std::to_string(halfHeight));
    return;
  }
  def_.orthographicSize = halfHeight;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Equal planes and NaN fail this test as well. Both planes change together or not at all, which
  // keeps far beyond near.
  if (!(farPlane > nearPlane)) {
    Log::Error("Camera::SetClipPlanes: the far plane must lie beyond the near plane");
    return;
  }
  def_.nearClipPlane = nearPlane;
  def_.farClipPlane = farPlane;
}

// =============================================================================================
// Output

void Camera::ReleaseOwnedTarget() {
  if (ownsTarget_ && target_.IsValid()) {
    // A target outlives neither its renderer nor a change of renderer.
    RenderSystem* system = System();
    // The id means something only to the renderer that made it, so after a change of renderer it
    // is merely forgotten.
    if (system && system->renderer() == targetRenderer_ && targetRenderer_) targetRenderer_->ReleaseTexture(target_);
  }
  // Reset even when the target was not owned: SetTargetTexture counts on this to return the camera
  // to the screen.
  ownsTarget_ = false;
  target_ = {};
  targetSize_ = {};
  targetRenderer_ = nullptr;
}

void Camera::SetTargetTexture(TextureId renderTarget) {
  // Passing the camera's own target back must stop here, or the release below would destroy the
  // texture about to be set. Its ownership stays as it was.
  if (renderTarget == target_) return;
  ReleaseOwnedTarget();
  if (!renderTarget.IsValid()) return;
  RenderSystem* system = System();
  Renderer* renderer = system ? system->renderer() : nullptr;
  target_ = renderTarget;
  targetRenderer_ = renderer;
  // Without a renderer the size stays zero, and pixelSize then falls back to the screen's.
  targetSize_ = renderer ? renderer->TextureSize(renderTarget) : Vec2{};
}

TextureId Camera::CreateTargetTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Camera::CreateTargetTexture: a target needs a positive width and height");
    return {};
  }
  RenderSystem* system = DrawingSystem("Camera::CreateTargetTexture");
  if (!system) return {};
  // The old target goes first, so if creation fails below the camera is left drawing to the
  // screen.
  ReleaseOwnedTarget();
  const TextureId id = system->renderer()->CreateRenderTarget(width, height);
  if (!id.IsValid()) return {};
  target_ = id;
  targetSize_ = {float(width), float(height)};
  targetRenderer_ = system->renderer();
  ownsTarget_ = true;
  return id;
}

Vec2 Camera::pixelSize() const {
  if (target_.IsValid() && targetSize_.x > 0 && targetSize_.y > 0) return targetSize_;
  const RenderSystem* system = System();
  return system ? system->screenSize() : kDefaultScreenSize;
}

float Camera::aspect() const {
  const Vec2 size = pixelSize();
  // A zero height gives a square aspect instead of a division by zero.
  return size.y > 0 ? size.x / size.y : 1.0f;
}

// =============================================================================================
// Conversions

Affine2 Camera::WorldToPixels(Vec2 pixels) const {
  const Vec3 p = transform().position();
  // The full view height, twice orthographicSize, fills the output's height: 1920 pixels at size 5
  // give 192 pixels per unit.
  const float ppu = pixels.y / (2 * def_.orthographicSize);
  // Into the camera's frame (turned back by its rotation), then scaled with y flipped.
  const float radians = -transform().rotation() * kDeg2Rad;
  const float cs = std::cos(radians), sn = std::sin(radians);
  Affine2 m{ppu * cs, -ppu * sn, -ppu * sn, -ppu * cs, 0, 0};
  // The offset puts the camera's position at the output's centre. For 1080 × 1920 at size 5,
  // unrotated at the origin, world (1, 2) lands on (540 + 192, 960 - 384) = (732, 576).
  m.tx = pixels.x / 2 - (m.a * p.x + m.c * p.y);
  m.ty = pixels.y / 2 - (m.b * p.x + m.d * p.y);
  return m;
}

Rect Camera::ViewRect(Vec2 pixels) const {
  const Affine2 toWorld = WorldToPixels(pixels).Inverse();
  const Vec2 corners[4] = {toWorld.Apply({0, 0}), toWorld.Apply({pixels.x, 0}), toWorld.Apply({0, pixels.y}),
                           toWorld.Apply(pixels)};
  // All four corners count because a turned view's extremes can be at any of them. A 10 × 10 view
  // turned by 45 degrees needs a box about 14.14 on a side.
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 screen = WorldToPixels(pixelSize()).Apply(world.xy());
  return Vec3{screen, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 world = WorldToPixels(pixelSize()).Inverse().Apply(screen.xy());
  return Vec3{world, transform().position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec2 size = pixelSize();
  const Vec3 screen = WorldToScreenPoint(world);
  // Screen y runs down and viewport y up, hence the 1 - y; ViewportToWorldPoint undoes the same
  // flip.
  return {screen.x / size.x, 1 - screen.y / size.y, screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Vec2 size = pixelSize();
  return ScreenToWorldPoint({viewport.x * size.x, (1 - viewport.y) * size.y, viewport.z});
}

// =============================================================================================
// Rendering on demand

bool Camera::Render() {
  if (!target_.IsValid()) {
    Log::Error("Camera::Render on \"" + gameObject().name() + "\": the camera has no target texture");
    return false;
  }
  RenderSystem* system = DrawingSystem("Camera::Render");
  return system && system->RenderCamera(*this, target_);
}

Image Camera::Capture() {
  if (!Render()) return {};
  // Render has just succeeded, which requires a render system that can draw, so System() is not
  // null here.
  return System()->renderer()->ReadTarget(target_);
}

TextureId Camera::RenderToTexture(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Camera::RenderToTexture: a picture needs a positive width and height");
    return {};
  }
  RenderSystem* system = DrawingSystem("Camera::RenderToTexture");
  if (!system) return {};
  Renderer& renderer = *system->renderer();
  const TextureId picture = renderer.CreateRenderTarget(width, height);
  if (!picture.IsValid()) return {};
  // The camera sees with the picture's aspect while it draws.
  const TextureId savedTarget = target_;
  const Vec2 savedSize = targetSize_;
  // Only the id and size are swapped. The ownership flag and renderer still describe the saved
  // target, so it must be put back before anything can call ReleaseOwnedTarget.
  target_ = picture;
  targetSize_ = {float(width), float(height)};
  system->RenderCamera(*this, picture);
  target_ = savedTarget;
  targetSize_ = savedSize;
  return picture;
}

Image Camera::RenderToImage(int width, int height) {
  const TextureId picture = RenderToTexture(width, height);
  if (!picture.IsValid()) return {};
  Renderer& renderer = *System()->renderer();
  Image image = renderer.ReadTarget(picture);
  // RenderToTexture hands over ownership, so the temporary picture is released here once its
  // pixels are read.
  renderer.ReleaseTexture(picture);
  return image;
}

void Camera::ReadFields(Camera& camera, FieldReader& f) {
  CameraDef& d = camera.def_;
  float size = d.orthographicSize;
  if (f.Read("orthographicSize", size)) {
    if (size > 0) d.orthographicSize = size;
    else f.Error("orthographicSize", "expected a half-height above 0");
  }
  f.Read("background", d.backgroundColor);
  f.ReadEnum("clearFlags", d.clearFlags,
             {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}});
  f.Read("depth", d.depth);
  ReadCullingMask(f, d.cullingMask);
  float nearPlane = d.nearClipPlane, farPlane = d.farClipPlane;
  // The single | matters: || would skip reading the far plane whenever the near one was read.
  const bool clip = f.Read("nearClipPlane", nearPlane) | f.Read("farClipPlane", farPlane);
  if (clip) {
    // The pair is checked after both reads, with a missing plane keeping its current value. A lone
    // near plane of 2000 against the default far plane of 1000 is refused, and neither changes.
    if (farPlane > nearPlane) {
      d.nearClipPlane = nearPlane;
      d.farClipPlane = farPlane;
    } else {
      f.Error("farClipPlane", "the far plane must lie beyond the near plane");
    }
  }
  f.Read("isMain", d.isMain);
}

void Camera::OnEnable() { RenderSystem::Get().AddCamera(this); }

void Camera::OnDisable() {
  // Unlike OnEnable, this accepts that the render system may already be gone.
  if (RenderSystem* system = System()) system->RemoveCamera(this);
}

void Camera::OnDestroy() { ReleaseOwnedTarget(); }

}  // namespace engine
