#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/Triangulate.h"
#include "engine/render/sdl/SoftwareBlend.h"

namespace engine {
namespace {

uint8_t Channel(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// The share of the free space that goes before the content: with 40 pixels spare, centring puts 20
// in front.
float AlignFactor(HAlign a) { return a == HAlign::Left ? 0 : a == HAlign::Center ? 0.5f : 1.0f; }
float AlignFactor(VAlign a) { return a == VAlign::Top ? 0 : a == VAlign::Middle ? 0.5f : 1.0f; }

// Blocks from this size up are mapped on their own (see Create); glibc's starting value.
constexpr int kMmapThresholdBytes = 128 * 1024;

// Translucent fills from this many pixels up are blended by our own loop (SoftwareBlend.h).
constexpr float kOwnBlendPixels = 64 * 64;

// Largest distance, pixels, between a circle and the polygon drawn for it.
constexpr float kCircleTolerance = 0.25f;

}  // namespace

// =============================================================================================
// Creation

std::unique_ptr<Renderer> SdlRenderer::Create(Platform& platform, const RendererDef& def) {
  // Textures come and go by the megabyte (rasters, baked copies, snapshots). glibc raises its
  // mmap threshold each time such a block is freed, after which the next ones come from the heap
  // and stay resident once freed (about 10 MB of the peak at 1080 × 2340). A fixed threshold keeps
  // every large block mapped on its own and handed back when it is freed.
  static const bool mallocTuned = mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes) == 1;
  (void)mallocTuned;
  static const bool imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!imageStarted) Log::Warning(std::string("SDL_image without PNG support: ") + IMG_GetError());

  if (platform.Mode() == RunMode::Headless || !platform.NativeWindow()) {
    Log::Info("Renderer: none (headless)");
    return std::make_unique<SdlRenderer>(nullptr, def, false, false);
  }
  SDL_Window* window = platform.NativeWindow();
  SDL_Renderer* renderer = nullptr;
  const bool wantAccelerated = platform.Mode() == RunMode::Windowed && !def.software;
  if (wantAccelerated) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (def.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) Log::Warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), using software");
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Log::Info(std::string("Renderer: ") + info.name);
  // Software scaling is nearest-neighbour: SVG rasters are made near the drawn size anyway, and
  // linear filtering would double the cost of every copy.
  auto made = std::make_unique<SdlRenderer>(renderer, def, !software, software);
  made->SetWindowCanvas(platform.CanvasAspect(), platform.BarColor());
  return made;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const RendererDef& def, bool linearFiltering, bool software)
    : renderer_(renderer), software_(software) {
  textures_ = std::make_unique<SdlTextureCache>(renderer, linearFiltering);
  text_ = std::make_unique<SdlTextRenderer>(renderer, def.fontPath, def.textCacheEntries, def.textCacheBytes);
  if (renderer_ && software_) {
    baked_ = std::make_unique<SdlBlitCache>(renderer_, def.bakedCopyBytes);
    bakedMinBytes_ = def.bakedCopyBytes;
    bakedCanvases_ = std::max(0.0f, def.bakedCopyCanvases);
    textures_->SetOnForget([this](uint64_t source) { baked_->Forget(source); });
    baked_->SetOnSourceDrawn([this](uint64_t source) { textures_->Doze(source); });
    text_->SetOnDestroy([this](SDL_Texture* t) { baked_->Forget(SdlTextureCache::AddressId(t)); });
  }
  surfaces_.push_back({});
  if (renderer_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    surfaces_.back().size = WindowCanvasSize();
  }
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the SDL renderer and go first; baked copies last, as the others tell it
  // what they destroy.
  text_.reset();
  textures_.reset();
  baked_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

// Each kind of mistake has its own flag, so a call repeated every frame logs one line and does not
// hide a different mistake.
void SdlRenderer::WarnOnce(bool& flag, const std::string& message) {
  if (flag) return;
  flag = true;
  Log::Warning(message);
}

// =============================================================================================
// Frames and surfaces

Rect SdlRenderer::WindowCanvasRect() const {
  if (!renderer_) return {};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return FitAspect({float(w), float(h)}, canvasAspect_);
}

Vec2 SdlRenderer::WindowCanvasSize() const {
  const Rect r = WindowCanvasRect();
  return {r.width, r.height};
}

// A pushed target keeps the size it had when pushed; the window is asked afresh because it can be
// resized.
Vec2 SdlRenderer::CanvasSize() const {
  if (surfaces_.size() > 1) return Top().size;
  return WindowCanvasSize();
}

void SdlRenderer::BeginFrame(Color clear) {
  textures_->NextFrame();
  if (baked_) baked_->NextFrame();
  drawCalls_ = 0;
  if (surfaces_.size() > 1) {
    Log::Error("BeginFrame: " + std::to_string(surfaces_.size() - 1) + " render target(s) still pushed; popping them");
    while (surfaces_.size() > 1) PopTarget();
  }
  if (!surfaces_[0].clips.empty()) {
    Log::Error("BeginFrame: " + std::to_string(surfaces_[0].clips.size()) + " clip rectangle(s) still pushed");
    surfaces_[0].clips.clear();
  }
  if (!renderer_) return;
  surfaces_[0].size = WindowCanvasSize();
  if (baked_) {
    const double canvasBytes = double(surfaces_[0].size.x) * double(surfaces_[0].size.y) * 4;
    baked_->SetBudget(std::max(bakedMinBytes_, size_t(canvasBytes * bakedCanvases_)));
  }
  if (canvasAspect_ > 0) {
    // The bars around the canvas: the whole output first, then the canvas is the viewport.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SetDrawColor(barColor_);
    SDL_RenderClear(renderer_);
  }
  BindTop();
  Clear(clear);
}

void SdlRenderer::EndFrame() {
  if (!renderer_) return;
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::Clear(Color color) {
  if (!renderer_ || Top().unusable) return;
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (Top().texture || canvasAspect_ <= 0) {
    SDL_RenderClear(renderer_);
    return;
  }
  // A clear takes the whole window, bars included: fill only the canvas (the viewport).
  const SDL_Rect canvas{0, 0, int(Top().size.x), int(Top().size.y)};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &canvas);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ApplyClip();
}

void SdlRenderer::BindTop() {
  if (!renderer_) return;
  const Surface& top = Top();
  if (!top.unusable) SDL_SetRenderTarget(renderer_, top.texture);
  if (!top.texture && canvasAspect_ > 0) {
    const Rect r = WindowCanvasRect();
    const SDL_Rect viewport{int(r.x), int(r.y), int(r.width), int(r.height)};
    SDL_RenderSetViewport(renderer_, &viewport);
  }
  ApplyClip();
}

// The last clip alone is enough, because PushClip has already cut it to the ones around it.
void SdlRenderer::ApplyClip() {
  if (!renderer_) return;
  const Surface& top = Top();
  if (top.clips.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipRect& c = top.clips.back();
  const SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// The gate for drawing calls: it refuses when there is no renderer, when the push of the current
// target failed, or when the clip is empty.
bool SdlRenderer::Drawable() const {
  if (!renderer_) return false;
  const Surface& top = Top();
  if (top.unusable) return false;
  return top.clips.empty() || (top.clips.back().w > 0 && top.clips.back().h > 0);
}

TextureId SdlRenderer::CreateRenderTarget(int width, int height) {
  const TextureId id = textures_->CreateTarget(width, height);
  // Making the target cleared it with the target bound; restore ours.
  BindTop();
  return id;
}

void SdlRenderer::ReleaseTexture(TextureId texture) {
  for (const auto& s : surfaces_) {
    // The stack holds the raw SDL texture, which would dangle after a release. Null ids are left
    // out of the comparison because the window's entry has no target either.
    if (s.target == texture && texture.IsValid()) {
      Log::Error("ReleaseTexture: the render target is still pushed");
      return;
    }
  }
  textures_->Release(texture);
}

void SdlRenderer::PushTarget(TextureId target) {
  Surface s;
  s.target = target;
  s.size = textures_->Size(target);
  const bool onStack = std::any_of(surfaces_.begin(), surfaces_.end(),
                                   [&](const Surface& o) { return o.target == target && target.IsValid(); });
  if (!textures_->IsTarget(target) || onStack) {
    Log::Error(onStack ? "PushTarget: the target is already being drawn into"
                       : "PushTarget: not a render target (null, released or an image)");
    s.unusable = true;
  } else {
    s.texture = textures_->Resolve(target, 1);
    textures_->BeginTargetPass();
    s.pass = true;
  }
  surfaces_.push_back(std::move(s));
  BindTop();
}

void SdlRenderer::PopTarget() {
  if (surfaces_.size() <= 1) {
    Log::Error("PopTarget without a matching PushTarget");
    return;
  }
  const bool pass = Top().pass;
  surfaces_.pop_back();
  BindTop();
  if (pass) textures_->EndTargetPass();
}

// Reads the whole current surface, regardless of clips, into packed RGBA rows. An empty image
// means failure or nothing to read.
Image SdlRenderer::ReadPixels() {
  if (!renderer_ || Top().unusable) return {};
  const Vec2 size = CanvasSize();
  Image image(int(size.x), int(size.y));
  if (image.Empty()) return {};
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.Bytes().data(), image.Width() * 4) != 0) {
    Log::Error(std::string("ReadPixels failed: ") + SDL_GetError());
    return {};
  }
  return image;
}

Image SdlRenderer::ReadTarget(TextureId target) {
  if (!textures_->IsTarget(target)) {
    Log::Error("ReadTarget: not a render target");
    return {};
  }
  // A target that is already on the stack is refused by PushTarget; its entry is then unusable and
  // ReadPixels returns an empty image.
  PushTarget(target);
  Image image = ReadPixels();
  PopTarget();
  return image;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (!renderer_) {
    Log::Warning("SaveScreenshot: nothing is rendered in a headless run");
    return false;
  }
  // A copy of the window's entry goes on top, so the screenshot shows the window even while a
  // target is pushed, and the stack below is untouched. PushTarget cannot do this, as the window
  // has no texture id. Call it before EndFrame: SDL does not promise the back buffer's contents
  // after presenting.
  Surface window = surfaces_[0];
  window.clips.clear();
  surfaces_.push_back(window);
  BindTop();
  const Image image = ReadPixels();
  surfaces_.pop_back();
  BindTop();
  return !image.Empty() && ImageFile::SavePng(image, path);
}

void SdlRenderer::PushClip(Rect rect) {
  Surface& top = Top();
  // The edges are rounded, not the width, so neighbours that share an edge meet without gap or
  // overlap. A rectangle at 0.4 with width 10.2 covers 0 to 11, and one starting at 10.6 begins at
  // 11.
  const float x0 = std::round(rect.x), y0 = std::round(rect.y);
  const float x1 = std::round(rect.x + rect.width), y1 = std::round(rect.y + rect.height);
  ClipRect c{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
  const ClipRect outer = top.clips.empty() ? ClipRect{0, 0, int(top.size.x), int(top.size.y)} : top.clips.back();
  // Inside {0, 0, 100, 100}, a clip {80, 90, 40, 40} becomes {80, 90, 20, 10}. Disjoint rectangles
  // give an empty clip, which is still pushed to keep PopClip paired. Without a renderer the
  // window's size is zero, so the first clip is left uncut there.
  if (!top.clips.empty() || renderer_) {
    const int l = std::max(c.x, outer.x), t = std::max(c.y, outer.y);
    const int r = std::min(c.x + c.w, outer.x + outer.w), b = std::min(c.y + c.h, outer.y + outer.h);
    c = {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  top.clips.push_back(c);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  Surface& top = Top();
  if (top.clips.empty()) {
    WarnOnce(warnedClip_, "PopClip without a matching PushClip");
    return;
  }
  top.clips.pop_back();
  ApplyClip();
}

// =============================================================================================
// Drawing

void SdlRenderer::SetDrawColor(Color color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void SdlRenderer::Submit(SDL_Texture* texture, uint64_t source, std::span<const Vertex> vertices,
                         std::span<const int> indices, bool apart) {
  if (vertices.empty()) return;
  sdlVertices_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    sdlVertices_[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  ++drawCalls_;
  if (baked_ && apart && texture) {
    // Textured triangles in software are per-pixel work: a mesh drawn alike every frame (a
    // nine-slice panel, a map's tiled ground) is drawn from a baked copy.
    bool targetChanged = false;
    const SdlBlitCache::Copy* copy = baked_->FindMesh(source, texture, sdlVertices_, indices, int(Top().size.x),
                                                      int(Top().size.y), targetChanged);
    if (targetChanged) BindTop();
    if (copy) {
      int cw = 0, ch = 0;
      SDL_QueryTexture(copy->texture, nullptr, nullptr, &cw, &ch);
      const SDL_Rect at{int(copy->originX) + copy->cropX, int(copy->originY) + copy->cropY, cw, ch};
      if (!BlendCopyWindow(copy->texture, at)) SDL_RenderCopy(renderer_, copy->texture, nullptr, &at);
      return;
    }
  }
  // Opaque colour needs no blending, which in software is much the cheaper fill: flat, or an
  // opaque texture (a map's rock and pit tiles) at full alpha, which covers what is under it
  // just the same.
  const bool opaque = (!texture || SdlTextureCache::IsOpaque(texture)) &&
                      std::all_of(sdlVertices_.begin(), sdlVertices_.end(),
                                  [](const SDL_Vertex& v) { return v.color.a == 255; });
  if (opaque) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  if (SDL_RenderGeometry(renderer_, texture, sdlVertices_.data(), int(sdlVertices_.size()),
                         indices.empty() ? nullptr : indices.data(), int(indices.size())) != 0)
    WarnOnce(warnedGeometry_, std::string("geometry rejected: ") + SDL_GetError());
  if (opaque) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
}

void SdlRenderer::CopyQuad(SdlTextureCache::Source& pixels, Rect source, Rect dest, Vec2 center, float rotation,
                           bool flipX, bool flipY, Color tint) {
  const SDL_Color c = ToSdl(tint);
  const SDL_Rect src{int(std::lround(source.x)), int(std::lround(source.y)),
                     std::max(1, int(std::lround(source.width))), std::max(1, int(std::lround(source.height)))};
  const bool whole = src.x == 0 && src.y == 0 && src.w == pixels.width && src.h == pixels.height;
  const SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
  const SDL_FPoint pivot{center.x, center.y};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  ++drawCalls_;
  if (baked_) {
    // Anything but a plain 1:1 copy is slow in software: use a baked copy when there is one.
    const int w = int(std::lround(dest.width)), h = int(std::lround(dest.height));
    const uint32_t tint32 = uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
    const bool plain = rotation == 0 && flip == 0 && tint32 == 0xffffffff && w == src.w && h == src.h;
    int access = 0;
    if (pixels.texture) SDL_QueryTexture(pixels.texture, nullptr, &access, nullptr, nullptr);
    // Render targets change under their id: never baked.
    if (!plain && access != SDL_TEXTUREACCESS_TARGET) {
      SdlBlitCache::Request request{pixels.id, pixels.texture, src.x, src.y, src.w, src.h, w, h,
                                    center.x, center.y, -rotation, flip, tint32};
      // What falls off the surface need not be kept.
      request.pivotX = dest.x + center.x;
      request.pivotY = dest.y + center.y;
      request.surfaceW = int(Top().size.x);
      request.surfaceH = int(Top().size.y);
      // A dormant raster is made again only when there is no copy to draw instead.
      if (!request.texture && !baked_->Holds(request)) request.texture = textures_->Pixels(pixels, true);
      bool targetChanged = false;
      const SdlBlitCache::Copy* copy = baked_->Find(request, targetChanged);
      if (targetChanged) {
        BindTop();
        textures_->Refresh(pixels);  // a large copy's source may have gone dormant
      }
      if (copy) {
        int cw = 0, ch = 0;
        SDL_QueryTexture(copy->texture, nullptr, nullptr, &cw, &ch);
        const SDL_Rect at{int(std::lround(request.pivotX + copy->originX)) + copy->cropX,
                          int(std::lround(request.pivotY + copy->originY)) + copy->cropY, cw, ch};
        if (!BlendCopyWindow(copy->texture, at)) SDL_RenderCopy(renderer_, copy->texture, nullptr, &at);
        return;
      }
    }
  }
  SDL_Texture* texture = textures_->Pixels(pixels);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  // Upright at full alpha, an opaque texture covers what is under it: no blending (a draw takes
  // the texture's blend mode as it is queued; every other draw of it blends).
  const bool cover = rotation == 0 && c.a == 255 && pixels.opaque;
  if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // SDL turns clockwise; ours is counter-clockwise on screen.
  SDL_RenderCopyExF(renderer_, texture, whole ? nullptr : &src, &dst, -double(rotation), &pivot,
                    static_cast<SDL_RendererFlip>(flip));
  if (cover) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::IsPlainQuad(const SpriteDraw& d) {
  return d.mode == ImageMode::Simple || (d.mode == ImageMode::Sliced && d.border == Borders{}) ||
         (d.mode == ImageMode::Filled && d.fillAmount >= 1);
}

SdlTextureCache::Source SdlRenderer::SeenPart(const SpriteDraw& d, Vec2 imageSize, Rect& covered, Rect& src,
                                              Rect& dest) {
  if (d.rotation != 0 || d.flipX || d.flipY || d.size.x < 0 || d.size.y < 0) return {};
  src = d.source.value_or(Rect{0, 0, imageSize.x, imageSize.y});
  if (src.width <= 0 || src.height <= 0) return {};
  dest = {d.position.x - d.pivot.x * d.size.x, d.position.y - d.pivot.y * d.size.y, d.size.x, d.size.y};
  // What of the whole image is on the canvas, in image units: the same for every piece of it
  // drawn this frame (large sprites come in tiles).
  const float ux = src.width / dest.width, uy = src.height / dest.height;
  const float imageX = dest.x - src.x / ux, imageY = dest.y - src.y / uy;
  const float left = std::max(imageX, 0.0f), top = std::max(imageY, 0.0f);
  const float right = std::min(imageX + imageSize.x / ux, Top().size.x);
  const float bottom = std::min(imageY + imageSize.y / uy, Top().size.y);
  if (right <= left || bottom <= top) return {};
  const Rect seen{(left - imageX) * ux, (top - imageY) * uy, (right - left) * ux, (bottom - top) * uy};
  return textures_->ResolvePart(d.texture, SpriteMesh::PixelsPerUnit(d, imageSize), seen, covered);
}

bool SdlRenderer::DrawSpritePart(const SpriteDraw& d, Vec2 imageSize) {
  Rect covered, src, dest;
  SdlTextureCache::Source part = SeenPart(d, imageSize, covered, src, dest);
  if (!part.IsValid()) return false;
  const float ux = src.width / dest.width, uy = src.height / dest.height;
  const int tw = part.width, th = part.height;
  if (covered.x >= src.x && covered.y >= src.y && covered.x + covered.width <= src.x + src.width &&
      covered.y + covered.height <= src.y + src.height) {
    // The whole raster, so that its copy stays the same from frame to frame as the view moves.
    const Rect partDest{dest.x + (covered.x - src.x) / ux, dest.y + (covered.y - src.y) / uy, covered.width / ux,
                        covered.height / uy};
    CopyQuad(part, {0, 0, float(tw), float(th)}, partDest, {0, 0}, 0, false, false, d.tint);
    return true;
  }
  // The part of the source the raster holds, and where it lands.
  const float x0 = std::max(src.x, covered.x), y0 = std::max(src.y, covered.y);
  const float x1 = std::min(src.x + src.width, covered.x + covered.width);
  const float y1 = std::min(src.y + src.height, covered.y + covered.height);
  if (x1 <= x0 || y1 <= y0) return true;  // a piece off the canvas
  const float sx = tw / covered.width, sy = th / covered.height;
  const Rect partDest{dest.x + (x0 - src.x) / ux, dest.y + (y0 - src.y) / uy, (x1 - x0) / ux, (y1 - y0) / uy};
  CopyQuad(part, {(x0 - covered.x) * sx, (y0 - covered.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy},
           partDest, {0, 0}, 0, false, false, d.tint);
  return true;
}

bool SdlRenderer::CoversSurface(const SpriteDraw& d) {
  if (!Drawable() || !IsPlainQuad(d) || d.rotation != 0 || Channel(d.tint.a) != 255) return false;
  const Surface& top = Top();
  if (!top.clips.empty()) return false;
  // The quad must reach past every edge: SDL fills the pixels whose centres it covers.
  const float w = std::abs(d.size.x), h = std::abs(d.size.y);
  const float x = d.position.x - d.pivot.x * w, y = d.position.y - d.pivot.y * h;
  constexpr float kSlack = 0.01f;
  if (x > kSlack || y > kSlack || x + w < top.size.x - kSlack || y + h < top.size.y - kSlack) return false;
  if (!d.texture.IsValid()) return true;  // a flat colour, filled without blending
  // The raster it would be drawn from; opaque ones are copied without blending.
  const Vec2 imageSize = textures_->Size(d.texture);
  Rect covered, src, dest;
  SdlTextureCache::Source source = SeenPart(d, imageSize, covered, src, dest);
  if (!source.IsValid()) source = textures_->ResolveSource(d.texture, SpriteMesh::PixelsPerUnit(d, imageSize));
  return source.opaque;
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
  if (!Drawable() || d.size.x == 0 || d.size.y == 0 || d.tint.a <= 0) return;
  const bool plainQuad = IsPlainQuad(d);
  Vec2 imageSize{1, 1};
  SdlTextureCache::Source source;
  if (d.texture.IsValid()) {
    imageSize = textures_->Size(d.texture);
    // A large picture mostly off the canvas is drawn from a raster of the part that is seen.
    if (plainQuad && DrawSpritePart(d, imageSize)) return;
    source = textures_->ResolveSource(d.texture, SpriteMesh::PixelsPerUnit(d, imageSize));
    if (!source.IsValid()) return;
  }
  if (plainQuad && !source.IsValid() && d.rotation == 0) {
    FillRect({d.position.x - d.pivot.x * std::abs(d.size.x), d.position.y - d.pivot.y * std::abs(d.size.y),
              std::abs(d.size.x), std::abs(d.size.y)},
             d.tint);
    return;
  }
  if (plainQuad && source.IsValid()) {
    const int tw = source.width, th = source.height;
    const Rect src = d.source.value_or(Rect{0, 0, imageSize.x, imageSize.y});
    const float sx = tw / imageSize.x, sy = th / imageSize.y;
    const float w = std::abs(d.size.x), h = std::abs(d.size.y);
    // Mirroring flips the image inside its quad; the quad stays where the pivot puts it.
    const Vec2 center{d.pivot.x * w, d.pivot.y * h};
    const Rect dest{d.position.x - center.x, d.position.y - center.y, w, h};
    CopyQuad(source, {src.x * sx, src.y * sy, src.width * sx, src.height * sy}, dest, center, d.rotation,
             d.flipX != (d.size.x < 0), d.flipY != (d.size.y < 0), d.tint);
    return;
  }
  SDL_Texture* texture = textures_->Pixels(source);
  if (source.IsValid() && !texture) return;
  vertices_.clear();
  indices_.clear();
  if (!SpriteMesh::Build(d, imageSize, vertices_, indices_)) return;
  if (d.mode == ImageMode::Sliced && texture && d.rotation == 0) {
    // The software renderer draws each upright patch as a scaled copy, rounding its source and
    // destination to whole pixels. Patch edges that fall inside a texel or a pixel then round
    // apart and show a hairline of the frame's outline. Put them on whole texels and pixels.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    for (Vertex& v : vertices_) {
      v.uv = {std::round(v.uv.x * float(tw)) / float(tw), std::round(v.uv.y * float(th)) / float(th)};
      v.position = {std::round(v.position.x), std::round(v.position.y)};
    }
  }
  Submit(texture, source.id, vertices_, indices_, true);
}

void SdlRenderer::DrawMesh(const MeshDraw& m) {
  if (!Drawable() || m.vertices.size() < 3) return;
  SdlTextureCache::Source source;
  SDL_Texture* texture = nullptr;
  if (m.texture.IsValid()) {
    source = textures_->ResolveSource(m.texture, m.textureScale);
    texture = textures_->Pixels(source);
    if (!texture) return;
  }
  if (m.topology == MeshTopology::TriangleStrip) {
    indices_.clear();
    for (int i = 0; i + 2 < int(m.vertices.size()); ++i) indices_.insert(indices_.end(), {i, i + 1, i + 2});
    Submit(texture, source.id, m.vertices, indices_);
    return;
  }
  // Triangle lists are a polygon's pieces, which do not overlap; a strip (the meat) may fold.
  Submit(texture, source.id, m.vertices, m.indices, true);
}

void SdlRenderer::FillPolygon(std::span<const Vec2> points, Color color) {
  if (!Drawable() || points.size() < 3 || color.a <= 0) return;
  indices_.clear();
  Triangulate(points, indices_);
  if (indices_.empty()) return;
  vertices_.clear();
  for (const Vec2& p : points) vertices_.push_back({p, color, {}});
  Submit(nullptr, 0, vertices_, indices_);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, Color color, float width) {
  const Vec2 line[2] = {from, to};
  DrawPolyline(line, color, width, false);
}

void SdlRenderer::DrawPolyline(std::span<const Vec2> points, Color color, float width, bool closed) {
  if (!Drawable() || points.size() < 2 || color.a <= 0) return;
  const size_t segments = closed && points.size() > 2 ? points.size() : points.size() - 1;
  if (width <= 1) {
    SetDrawColor(color);
    points_.clear();
    for (size_t i = 0; i <= segments; ++i) {
      const Vec2 p = points[i % points.size()];
      points_.push_back(p.x);
      points_.push_back(p.y);
    }
    ++drawCalls_;
    SDL_RenderDrawLinesF(renderer_, reinterpret_cast<const SDL_FPoint*>(points_.data()), int(points_.size() / 2));
    return;
  }
  vertices_.clear();
  indices_.clear();
  for (size_t i = 0; i < segments; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    const Vec2 dir = (b - a).Normalized();
    if (dir == Vec2{}) continue;
    const Vec2 n = Vec2{-dir.y, dir.x} * (width / 2);
    const int base = int(vertices_.size());
    vertices_.push_back({a + n, color, {}});
    vertices_.push_back({b + n, color, {}});
    vertices_.push_back({b - n, color, {}});
    vertices_.push_back({a - n, color, {}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Submit(nullptr, 0, vertices_, indices_);
}

bool SdlRenderer::BlendFillWindow(const SDL_FRect& r, SDL_Color c) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) return false;
  if (!CanBlendInto(surface)) return false;
  // The pixels SDL's fill would cover: its rectangle truncated to whole pixels, moved by the
  // viewport and cut by the viewport, the clip rectangle and the surface.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_Rect area{int(r.x) + viewport.x, int(r.y) + viewport.y, std::max(int(r.w), 1), std::max(int(r.h), 1)};
  const SDL_Rect bounds = WindowBounds(surface);
  if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
  // What was queued before lands first.
  SDL_RenderFlush(renderer_);
  BlendFill(surface, {area.x, area.y, area.w, area.h}, c.r, c.g, c.b, c.a);
  return true;
}

bool SdlRenderer::BlendCopyWindow(SDL_Texture* texture, const SDL_Rect& at) {
  if (Top().texture || at.w * at.h < kOwnBlendPixels) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  int access = 0;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
      SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!CanBlendInto(surface)) return false;
  // SDL's copy: moved by the viewport, cut by the viewport, the clip rectangle and the surface.
  SDL_Rect area{at.x, at.y, at.w, at.h};
  const SDL_Rect bounds = WindowBounds(surface);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  area.x += viewport.x;
  area.y += viewport.y;
  const int left = area.x, top = area.y;
  if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
  SDL_RenderFlush(renderer_);  // what was queued before lands first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const uint8_t* start = static_cast<const uint8_t*>(pixels) + (area.y - top) * pitch + (area.x - left) * 4;
  BlendCopy(surface, {area.x, area.y, area.w, area.h}, start, pitch);
  SDL_UnlockTexture(texture);
  return true;
}

SDL_Rect SdlRenderer::WindowBounds(const SDL_Surface* surface) const {
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_Rect bounds = viewport;
  if (const Surface& top = Top(); !top.clips.empty()) {
    const ClipRect& clip = top.clips.back();
    const SDL_Rect shifted{clip.x + viewport.x, clip.y + viewport.y, std::max(clip.w, 0), std::max(clip.h, 0)};
    if (!SDL_IntersectRect(&viewport, &shifted, &bounds)) return {};
  }
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&bounds, &whole, &bounds)) return {};
  return bounds;
}

void SdlRenderer::FillRect(Rect rect, Color color) {
  if (!Drawable() || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  SetDrawColor(color);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  ++drawCalls_;
  const bool opaque = Channel(color.a) == 255;
  // Large translucent fills into the window (veils, dimmed backdrops) blend faster ourselves.
  if (!opaque && software_ && !Top().texture && rect.width * rect.height >= kOwnBlendPixels &&
      BlendFillWindow(r, ToSdl(color)))
    return;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &r);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A chord spanning the angle step lies radius * (1 - cos(step / 2)) inside the circle at its
// middle; solving that for the tolerance gives the step. Radius 50 gives about 0.2 radians, or 32
// segments. Tiny radii return early because the argument of acos could fall below -1.
int SdlRenderer::CircleSegments(float radius) const {
  if (radius <= kCircleTolerance) return 8;
  const float step = 2 * std::acos(1 - kCircleTolerance / radius);
  return std::clamp(int(std::ceil(2 * kPi / step)), 12, 256);
}

// Appends without clearing, so indices start from base. The centre comes first, then n rim points,
// and the modulo joins the last triangle to the first rim point.
void SdlRenderer::AddCircleFan(Vec2 center, float radius, Color color) {
  const int n = CircleSegments(radius);
  const int base = int(vertices_.size());
  vertices_.push_back({center, color, {}});
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * float(i) / float(n);
    vertices_.push_back({center + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
  }
  for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
}

void SdlRenderer::FillCircle(Vec2 center, float radius, Color color) {
  if (!Drawable() || radius <= 0 || color.a <= 0) return;
  vertices_.clear();
  indices_.clear();
  AddCircleFan(center, radius, color);
  Submit(nullptr, 0, vertices_, indices_);
}

void SdlRenderer::FillRectWithHole(Rect area, Vec2 c, float radius, Color color) {
  if (!Drawable() || area.width <= 0 || area.height <= 0 || color.a <= 0) return;
  if (radius <= 0) {
    FillRect(area, color);
    return;
  }
  // Four bands around the hole's bounding square, then the square's corners outside the circle
  // as fans from each corner; no two triangles overlap, so a translucent colour stays even.
  vertices_.clear();
  indices_.clear();
  auto quad = [&](float x0, float y0, float x1, float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    const int base = int(vertices_.size());
    vertices_.push_back({{x0, y0}, color, {}});
    vertices_.push_back({{x1, y0}, color, {}});
    vertices_.push_back({{x1, y1}, color, {}});
    vertices_.push_back({{x0, y1}, color, {}});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  const float left = area.x, top = area.y, right = area.x + area.width, bottom = area.y + area.height;
  const float sl = std::clamp(c.x - radius, left, right), sr = std::clamp(c.x + radius, left, right);
  const float st = std::clamp(c.y - radius, top, bottom), sb = std::clamp(c.y + radius, top, bottom);
  quad(left, top, right, st);
  quad(left, sb, right, bottom);
  quad(left, st, sl, sb);
  quad(sr, st, right, sb);

  const int n = std::max(4, CircleSegments(radius) / 4);
  // Quadrants in screen terms (y down): 0° = right, 90° = down.
  const Vec2 corners[4] = {{c.x + radius, c.y + radius}, {c.x - radius, c.y + radius},
                           {c.x - radius, c.y - radius}, {c.x + radius, c.y - radius}};
  for (int q = 0; q < 4; ++q) {
    const int base = int(vertices_.size());
    vertices_.push_back({corners[q], color, {}});
    for (int i = 0; i <= n; ++i) {
      const float a = (float(q) + float(i) / float(n)) * kPi / 2;
      vertices_.push_back({c + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
    }
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {base, base + 1 + i, base + 2 + i});
  }
  // The square may reach past the area: clip to it.
  PushClip(area);
  if (Drawable()) Submit(nullptr, 0, vertices_, indices_);
  PopClip();
}

// =============================================================================================
// Text

void SdlRenderer::DrawText(const TextDraw& d) {
  if (!Drawable() || d.text.empty()) return;
  const float alpha = d.style.color.a * d.tint.a;
  if (alpha <= 0) return;
  const SdlTextBlock* block = text_->Get(d.text, d.style, {d.rect.width, d.rect.height}, true);
  if (!block || !block->texture) return;

  const float tw = float(block->textureWidth), th = float(block->textureHeight);
  float bx = d.rect.x + (d.rect.width - block->layout.size.x) * AlignFactor(d.style.hAlign);
  float by = d.rect.y + (d.rect.height - block->layout.size.y) * AlignFactor(d.style.vAlign);
  const bool plain = d.rotation == 0 && d.scale == Vec2{1, 1};
  if (plain) {
    // Unscaled text lands on whole pixels to stay crisp.
    bx = std::round(bx);
    by = std::round(by);
  }
  Rect visible{bx, by, tw, th};
  if (d.style.overflow != TextOverflow::Visible) {
    const float x0 = std::max(bx, d.rect.x), y0 = std::max(by, d.rect.y);
    const float x1 = std::min(bx + tw, d.rect.x + d.rect.width), y1 = std::min(by + th, d.rect.y + d.rect.height);
    if (x1 <= x0 || y1 <= y0) return;
    visible = {x0, y0, x1 - x0, y1 - y0};
  }
  const Rect source{visible.x - bx, visible.y - by, visible.width, visible.height};
  const Vec2 pivot{d.rect.x + d.pivot.x * d.rect.width, d.rect.y + d.pivot.y * d.rect.height};
  const float sx = std::abs(d.scale.x), sy = std::abs(d.scale.y);
  if (sx == 0 || sy == 0) return;
  const bool flipX = d.scale.x < 0, flipY = d.scale.y < 0;
  // Scaled about the pivot; a mirrored axis mirrors the offset as well.
  const float ox = (visible.x - pivot.x) * sx, oy = (visible.y - pivot.y) * sy;
  const float w = visible.width * sx, h = visible.height * sy;
  const float left = flipX ? -ox - w : ox, topEdge = flipY ? -oy - h : oy;
  const Rect dest{pivot.x + left, pivot.y + topEdge, w, h};
  const Color tint{d.tint.r, d.tint.g, d.tint.b, alpha};
  SdlTextureCache::Source pixels{SdlTextureCache::AddressId(block->texture), block->texture, block->textureWidth,
                                 block->textureHeight, SdlTextureCache::IsOpaque(block->texture)};
  CopyQuad(pixels, source, dest, {-left, -topEdge}, d.rotation, flipX, flipY, tint);
}

// Needs neither a renderer nor a drawable surface, since only the layout is read. When no block is
// available the metrics are empty.
TextMetrics SdlRenderer::MeasureText(std::string_view text, const TextStyle& style, Vec2 box) {
  const SdlTextBlock* block = text_->Get(text, style, box, false);
  if (!block) return {};
  return {block->layout.size, int(block->layout.lines.size()), float(block->layout.fontSize), block->layout.truncated};
}

RendererStats SdlRenderer::Stats() const {
  RendererStats s;
  // Counted since the last BeginFrame, including submissions that SDL rejected.
  s.drawCalls = drawCalls_;
  s.svgRasterisations = textures_->Rasterisations();
  s.textRenders = text_->Renders();
  s.textCacheEntries = text_->Entries();
  s.textCacheBytes = text_->Bytes();
  s.textures = textures_->Live();
  if (baked_) {
    // The number of copies made so far, including those since dropped, while the bytes cover only
    // what is held now.
    s.bakedCopies = baked_->Baked();
    s.bakedBytes = baked_->Bytes();
  }
  return s;
}

}  // namespace engine
