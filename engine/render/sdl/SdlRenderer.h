#pragma once
// The SDL renderer behind Renderer: SDL_Renderer for the window (accelerated when windowed, the
// software renderer offscreen), none in headless runs. Simple sprites and labels go through
// SDL's rectangle copies (fast in software); nine-slice, filled sprites, meshes and shapes go
// through SDL_RenderGeometry.

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlBlitCache.h"
#include "engine/render/sdl/SdlTextRenderer.h"
#include "engine/render/sdl/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  static std::unique_ptr<Renderer> Create(Platform& platform, const RendererDef& def);

  // `renderer` null: headless. Takes ownership of `renderer`.
  SdlRenderer(SDL_Renderer* renderer, const RendererDef& def, bool linearFiltering, bool software);
  // Draws the window's canvas in the shape `aspect` (width / height; 0: the output's own), in
  // the middle of the output, with `bars` around it. Render targets are not affected.
  void SetWindowCanvas(float aspect, Color bars) {
    canvasAspect_ = aspect;
    barColor_ = bars;
  }
  ~SdlRenderer() override;

  bool CanDraw() const override { return renderer_ != nullptr; }
  Vec2 CanvasSize() const override;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void Clear(Color color) override;

  TextureId LoadTexture(const std::string& path) override { return textures_->Load(path); }
  TextureId CreateTexture(const Image& image) override { return textures_->Create(image); }
  TextureId CreateRenderTarget(int width, int height) override;
  void ReleaseTexture(TextureId texture) override;
  Vec2 TextureSize(TextureId texture) const override { return textures_->Size(texture); }

  void PushTarget(TextureId target) override;
  void PopTarget() override;
  Image ReadPixels() override;
  Image ReadTarget(TextureId target) override;
  bool SaveScreenshot(const std::string& path) override;

  void PushClip(Rect rect) override;
  void PopClip() override;

  void DrawSprite(const SpriteDraw& sprite) override;
  bool CoversSurface(const SpriteDraw& sprite) override;
  void DrawMesh(const MeshDraw& mesh) override;
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void DrawLine(Vec2 from, Vec2 to, Color color, float width) override;
  void DrawPolyline(std::span<const Vec2> points, Color color, float width, bool closed) override;
  void FillRect(Rect rect, Color color) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void FillRectWithHole(Rect area, Vec2 holeCenter, float holeRadius, Color color) override;

  void DrawText(const TextDraw& text) override;
  TextMetrics MeasureText(std::string_view text, const TextStyle& style, Vec2 box) override;

  RendererStats Stats() const override;

 private:
  struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // The window or one pushed render target, with its own clip stack.
  struct Surface {
    TextureId target;
    SDL_Texture* texture = nullptr;
    Vec2 size;
    bool unusable = false;  // a failed PushTarget: draws are dropped until the matching pop
    bool pass = false;      // began a target pass of the texture cache
    std::vector<ClipRect> clips;
  };

  Surface& Top() { return surfaces_.back(); }
  const Surface& Top() const { return surfaces_.back(); }
  // The game's canvas in the window's output: all of it, or its middle in the canvas shape.
  Rect WindowCanvasRect() const;
  Vec2 WindowCanvasSize() const;
  bool Drawable() const;
  void BindTop();
  void ApplyClip();
  // `apart`: the triangles do not overlap, so that the mesh may be drawn from a baked copy.
  void Submit(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
              bool apart = false);
  void CopyQuad(SDL_Texture* texture, Vec2 textureSize, Rect source, Rect dest, Vec2 center, float rotation,
                bool flipX, bool flipY, Color tint);
  // Draws `sprite` (a plain quad) from a raster of its seen part; false where a whole raster
  // serves better, to draw it the usual way.
  bool DrawSpritePart(const SpriteDraw& sprite, Vec2 imageSize);
  // The raster of the seen part of `sprite` (see DrawSpritePart), with its extent (image units)
  // in `covered` and the sprite's source and destination; null where a whole raster serves.
  SDL_Texture* SeenPart(const SpriteDraw& sprite, Vec2 imageSize, Rect& covered, Rect& source, Rect& dest);
  // A sprite drawn as one quad (simple, or sliced without borders, or filled all the way).
  static bool IsPlainQuad(const SpriteDraw& sprite);
  // A translucent FillRect into the window's surface, blended by SoftwareBlend to SDL's pixels;
  // false when the surface cannot be reached, for SDL to fill instead.
  bool BlendFillWindow(const SDL_FRect& rect, SDL_Color color);
  // A large baked copy (a streaming texture that blends) at `at` in the window, blended by
  // SoftwareBlend to SDL's pixels; false for SDL to copy it instead.
  bool BlendCopyWindow(SDL_Texture* texture, const SDL_Rect& at);
  // The window surface's pixels that draws may touch now: the viewport cut by the clip rectangle.
  SDL_Rect WindowBounds(const SDL_Surface* surface) const;
  void AddCircleFan(Vec2 center, float radius, Color color);
  int CircleSegments(float radius) const;
  void SetDrawColor(Color color);
  void WarnOnce(bool& flag, const std::string& message);

  SDL_Renderer* renderer_;
  bool software_;
  float canvasAspect_ = 0;  // see SetWindowCanvas
  Color barColor_ = Color::Black();
  std::unique_ptr<SdlBlitCache> baked_;  // software renderer only
  size_t bakedMinBytes_ = 0;  // its budget: the larger of these bytes and
  float bakedCanvases_ = 0;   // this many canvases' pixels
  std::unique_ptr<SdlTextureCache> textures_;
  std::unique_ptr<SdlTextRenderer> text_;
  std::vector<Surface> surfaces_;

  // Scratch buffers reused by every draw so that a frame does not allocate.
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> sdlVertices_;
  std::vector<float> points_;

  int drawCalls_ = 0;
  bool warnedGeometry_ = false;
  bool warnedClip_ = false;
  bool warnedTarget_ = false;
};

}  // namespace engine
