#pragma once
// An orthographic camera looking along +z at the world's x-y plane.
//
// What it shows: a rectangle centred on the camera's position, 2 × orthographicSize world units
// high and as wide as its output's aspect makes it (the target texture's, else the screen's),
// turned by the camera's z rotation. Near and far clip planes bound it along z for box tests;
// drawing ignores z (the world is flat).
//
// Coordinates:
//   screen   - pixels of the output, origin at the top-left, y down (the renderer's canvas, the
//              UI's screen and Input's canvas positions); z is the distance in front of the camera
//   viewport - 0..1 across the view, (0, 0) at the lower-left corner, y up; z as for screen
//
// Each frame the render system draws every enabled camera on an active object, lowest depth
// first, into its target texture or the screen. Any camera, even inactive, can be rendered on
// demand (Render, Capture, RenderToImage): the finish screen's snapshot and the map icons.
//
// Content ("type": "Camera"): "orthographicSize": 5, "background": "#314d79",
//   "clearFlags": "SolidColor" | "Nothing", "depth": 0, "cullingMask": -1 or [layer, ...],
//   "nearClipPlane": 0.3, "farClipPlane": 1000, "isMain": false

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class FieldReader;
class Renderer;

enum class CameraClearFlags {
  SolidColor,  // the output is filled with the background colour first
  Nothing,     // draws over what is there (a second camera over the first)
};

struct CameraDef {
  float orthographicSize = 5;                         // half the view's height, world units, > 0
  Color backgroundColor = Color::FromHex(0x314d79);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;                                    // cameras draw in increasing depth
  uint32_t cullingMask = 0xffffffffu;                 // bit i set: objects on layer i are drawn
  float nearClipPlane = 0.3f;                         // world units in front of the camera
  float farClipPlane = 1000;
  bool isMain = false;                                // what Camera::main() returns first
};

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraName = "Main Camera";
  // The screen before any renderer reports one: a portrait phone (the UI's reference size).
  static constexpr Vec2 kDefaultScreenSize{1080, 2340};

  explicit Camera(CameraDef def = {}) : def_(def) {}
  ~Camera() override;

  // The enabled camera on an active object marked isMain, else the first one on an object named
  // "Main Camera"; null when there is none.
  static Camera* main();
  // Every enabled camera on an active object, in drawing order (depth, then order of enabling).
  static std::vector<Camera*> allCameras();

  // --- Settings -----------------------------------------------------------------------------
  const CameraDef& def() const { return def_; }
  float orthographicSize() const { return def_.orthographicSize; }
  // Values <= 0 are refused (logged) and leave the size as it is.
  void SetOrthographicSize(float halfHeight);
  Color backgroundColor() const { return def_.backgroundColor; }
  void SetBackgroundColor(Color color) { def_.backgroundColor = color; }
  CameraClearFlags clearFlags() const { return def_.clearFlags; }
  void SetClearFlags(CameraClearFlags flags) { def_.clearFlags = flags; }
  float depth() const { return def_.depth; }
  void SetDepth(float depth) { def_.depth = depth; }
  uint32_t cullingMask() const { return def_.cullingMask; }
  void SetCullingMask(uint32_t mask) { def_.cullingMask = mask; }
  // Whether objects on `layer` (0-31) are drawn by this camera.
  bool SeesLayer(int layer) const { return layer >= 0 && layer <= 31 && (def_.cullingMask & (1u << layer)) != 0; }
  float nearClipPlane() const { return def_.nearClipPlane; }
  float farClipPlane() const { return def_.farClipPlane; }
  void SetClipPlanes(float nearPlane, float farPlane);
  bool isMain() const { return def_.isMain; }
  void SetIsMain(bool isMain) { def_.isMain = isMain; }

  // --- Output -------------------------------------------------------------------------------
  // The render target drawn into instead of the screen; null = the screen.
  TextureId targetTexture() const { return target_; }
  // A render target made with the render system's renderer; the caller keeps owning it (once
  // released, the camera draws nothing). Null goes back to the screen.
  void SetTargetTexture(TextureId renderTarget);
  // Makes a render target of width × height pixels that the camera owns (released with the
  // camera or when it gets another) and draws into it. Null when nothing can be rendered.
  TextureId CreateTargetTexture(int width, int height);

  // Pixels of the output: the target's size, else the screen's.
  Vec2 pixelSize() const;
  float aspect() const;
  // Output pixels per world unit.
  float pixelsPerUnit() const { return pixelSize().y / (2 * def_.orthographicSize); }

  // --- Conversions (for the current output) -------------------------------------------------
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // World x-y → pixels of an output `pixels` in size (top-left origin, y down).
  Affine2 WorldToPixels(Vec2 pixels) const;
  // The axis-aligned world box around what an output of `pixels` shows (lower-left origin).
  Rect ViewRect(Vec2 pixels) const;

  // --- Rendering on demand ------------------------------------------------------------------
  // These work whether or not the camera is enabled or its object active. Each draws the
  // world as it is now; nothing happens (false, empty) when the run cannot render.
  // Draws the camera into its target texture now; false without one.
  bool Render();
  // Render() and the target's pixels.
  Image Capture();
  // Draws the camera once into a temporary target of width × height pixels and reads it back.
  Image RenderToImage(int width, int height);
  // Draws the camera once into a new render target of width × height pixels and hands it over:
  // the caller releases it with the render system's renderer.
  TextureId RenderToTexture(int width, int height);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void ReadFields(Camera& camera, FieldReader& fields);

 private:
  void ReleaseOwnedTarget();

  CameraDef def_;
  TextureId target_;
  Vec2 targetSize_;
  bool ownsTarget_ = false;
  Renderer* targetRenderer_ = nullptr;  // the renderer the target belongs to
};

}  // namespace engine
