#pragma once
// The renderer: draws into a canvas of pixels (the window's drawable area, or the render target
// pushed last) with the origin at the top-left and y pointing down. Cameras, sprites and the UI
// sit on top of this; nothing here knows of game objects.
//
// Frame: BeginFrame(clear) ... draw calls ... EndFrame(). Read-backs (ReadPixels, screenshots)
// see what was drawn so far and belong before EndFrame.
//
// In headless runs the renderer cannot draw (CanDraw() is false): draw calls do nothing and
// read-backs are empty, while texture sizes and text measurement still answer as they would on
// screen, so that layout is the same in every run mode.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Platform;

struct RendererDef {
  bool vsync = true;                          // windowed runs; software rendering has no vsync
  bool software = false;                      // windowed runs: force the software renderer
  std::string fontPath = ENGINE_DEFAULT_FONT; // the UI font (CJK glyphs included)
  int textCacheEntries = 512;                 // rendered labels kept (least recently used go)
  size_t textCacheBytes = size_t(16) << 20;   // and their pixel memory
  // Software rendering: memory for sprites and meshes baked at their drawn size, angle and tint,
  // so that drawing them again is a plain copy. The budget is the larger of bakedCopyBytes and
  // bakedCopyCanvases screens' worth of pixels: what a frame bakes grows with the canvas (the
  // finish screen over a level at 1080 × 2340 holds about 45 MB, the three kitchen layers alone
  // 25 MB), and what does not fit is drawn the slow way.
  size_t bakedCopyBytes = size_t(32) << 20;
  float bakedCopyCanvases = 5;
};

class Renderer {
 public:
  // The renderer for the platform's run mode. Destroy it before the platform. Null (and a log
  // line) when the window has no way of rendering at all.
  static std::unique_ptr<Renderer> Create(Platform& platform, const RendererDef& def = {});

  virtual ~Renderer() = default;

  virtual bool CanDraw() const = 0;
  // The surface drawn into now: the top render target, else the window's drawable, in pixels.
  virtual Vec2 CanvasSize() const = 0;

  // --- Frames -----------------------------------------------------------------------------
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;
  // Fills the whole current surface, ignoring clip rectangles.
  virtual void Clear(Color color) = 0;

  // --- Textures ---------------------------------------------------------------------------
  // An image file by path (.svg rasterised at the size it is drawn, anything else as pixels).
  // Cached by path, failures included: a missing file is reported once and stays null.
  virtual TextureId LoadTexture(const std::string& path) = 0;
  virtual TextureId CreateTexture(const Image& image) = 0;
  // An offscreen surface of width × height pixels, cleared to transparent; draw into it between
  // PushTarget and PopTarget and use it as a texture afterwards.
  virtual TextureId CreateRenderTarget(int width, int height) = 0;
  // Frees a created texture or render target. File textures stay cached for the renderer's life.
  virtual void ReleaseTexture(TextureId texture) = 0;
  // Image units: SVG user units, or pixels. Zero for a null or released id.
  virtual Vec2 TextureSize(TextureId texture) const = 0;

  // --- Render targets and read-back -------------------------------------------------------
  virtual void PushTarget(TextureId target) = 0;
  virtual void PopTarget() = 0;
  // The pixels of the current surface (empty when nothing can be drawn).
  virtual Image ReadPixels() = 0;
  // The pixels of a render target.
  virtual Image ReadTarget(TextureId target) = 0;
  // Writes the window's canvas as PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  // --- Clipping ---------------------------------------------------------------------------
  // Clip rectangles nest: each one pushed intersects the one before. Each render target has its
  // own stack.
  virtual void PushClip(Rect rect) = 0;
  virtual void PopClip() = 0;

  // --- Drawing ----------------------------------------------------------------------------
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  // Whether DrawSprite(sprite) would now cover every pixel of the current surface with opaque
  // pixels, so that nothing drawn before it would show. False when unsure.
  virtual bool CoversSurface(const SpriteDraw& /*sprite*/) { return false; }
  virtual void DrawMesh(const MeshDraw& mesh) = 0;
  // A simple polygon, convex or concave, in either winding.
  virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
  // width in pixels; 1 or less draws hairlines.
  virtual void DrawLine(Vec2 from, Vec2 to, Color color, float width) = 0;
  virtual void DrawPolyline(std::span<const Vec2> points, Color color, float width, bool closed) = 0;
  virtual void FillRect(Rect rect, Color color) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  // `area` filled except for a circular hole (the tutorial's spotlight). The hole may reach past
  // the area; nothing is drawn outside it.
  virtual void FillRectWithHole(Rect area, Vec2 holeCenter, float holeRadius, Color color) = 0;

  // --- Text -------------------------------------------------------------------------------
  virtual void DrawText(const TextDraw& text) = 0;
  // The block `text` would occupy: box.x is the wrap width (0 = no wrapping), box.y the height
  // that Ellipsis and Shrink keep to (0 = unbounded).
  virtual TextMetrics MeasureText(std::string_view text, const TextStyle& style, Vec2 box) = 0;

  virtual RendererStats Stats() const = 0;
};

}  // namespace engine
