/*
 * Turns an outline into triangles, cuts them along a texture grid when there is a texture, and
 * draws the result with an optional stroke. BuildTriangles fills indices_, and an empty indices_
 * makes both bounds and Draw give nothing. Draw builds the tiled mesh lazily through BuildTiles,
 * since the default tile size needs the image's size, and keeps it in local space so that moving
 * the object or camera needs no rebuild. Changes to the points, texture or tile size drop that
 * mesh and clear tilesFailed_, which lets the next Draw try again.
 */
#include "engine/scene/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Triangulate.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// Tile cells one polygon may be cut into; beyond that the tile is far too small to see anyway.
constexpr long kMaxCells = 20000;

// Keeps the part of `in` on the inner side of an axis-aligned line: the points whose `axis`
// coordinate is >= limit (keepAbove) or <= limit.
void ClipAxis(const std::vector<Vec2>& in, std::vector<Vec2>& out, int axis, float limit, bool keepAbove) {
  // One clipping step against one line. `in` and `out` must be different vectors, because `out` is
  // emptied before `in` is read.
  out.clear();
  auto inside = [&](Vec2 p) {
    const float v = axis == 0 ? p.x : p.y;
    return keepAbove ? v >= limit : v <= limit;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % in.size()];
    const bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      const float va = axis == 0 ? a.x : a.y, vb = axis == 0 ? b.x : b.y;
      // One end is inside and the other outside, so va and vb differ and the division is sound. An
      // edge from x = 0 to x = 4 cut at 1 gets its new point at 1/4 of the way.
      out.push_back(Lerp(a, b, (limit - va) / (vb - va)));
    }
  }
}

}  // namespace

PolygonRenderer::PolygonRenderer(PolygonRendererDef def) : def_(std::move(def)) {
  source_.SetPath(def_.texture);
  BuildTriangles();
}

void PolygonRenderer::SetPoints(std::vector<Vec2> points) {
  def_.points = std::move(points);
  BuildTriangles();
}

void PolygonRenderer::SetTexture(std::string path) {
  def_.texture = path;
  source_.SetPath(std::move(path));
  // The cached tiles may have been sized from the old image, and an earlier failure need not hold
  // for the new one.
  tiled_.clear();
  tilesFailed_ = false;
}

void PolygonRenderer::SetTileSize(std::optional<Vec2> tileSize) {
  def_.tileSize = tileSize;
  tiled_.clear();
  tilesFailed_ = false;
}

void PolygonRenderer::BuildTriangles() {
  indices_.clear();
  tiled_.clear();
  tilesFailed_ = false;
  if (def_.points.size() < 3) return;
  // A failed triangulation can still leave usable triangles, which are kept and drawn; only the
  // warning differs.
  if (!Triangulate(def_.points, indices_)) {
    Log::Warning(indices_.empty() ? "PolygonRenderer: the outline has no area; nothing is drawn"
                                  : "PolygonRenderer: the outline crosses itself; it is drawn as well as it goes");
  }
}

bool PolygonRenderer::BuildTiles(Vec2 tile) {
  tiled_.clear();
  tiledFor_ = tile;
  const Vec2 o = def_.textureOffset;
  // Rounds down rather than towards zero, so cells left of or below the origin get their own
  // numbers: with origin 0 and size 1, -0.5 falls in cell -1, not 0.
  auto cellOf = [&](float v, float origin, float size) { return long(std::floor((v - origin) / size)); };
  long cells = 0;
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const Vec2 a = def_.points[size_t(indices_[t])], b = def_.points[size_t(indices_[t + 1])],
               c = def_.points[size_t(indices_[t + 2])];
    const long x0 = cellOf(std::min({a.x, b.x, c.x}), o.x, tile.x), x1 = cellOf(std::max({a.x, b.x, c.x}), o.x, tile.x);
    const long y0 = cellOf(std::min({a.y, b.y, c.y}), o.y, tile.y), y1 = cellOf(std::max({a.y, b.y, c.y}), o.y, tile.y);
    // Both end cells count: x from 0 to 2.5 with tiles 1 wide covers cells 0 to 2, three columns.
    // The sum covers each triangle's bounding box, so it may exceed the cells really filled.
    cells += (x1 - x0 + 1) * (y1 - y0 + 1);
  }
  // Checked before any cutting, so a tiny tile costs no more than the count and leaves tiled_
  // empty.
  if (cells > kMaxCells) return false;

  std::vector<Vec2> piece, scratch;
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const Vec2 a = def_.points[size_t(indices_[t])], b = def_.points[size_t(indices_[t + 1])],
               c = def_.points[size_t(indices_[t + 2])];
    const long x0 = cellOf(std::min({a.x, b.x, c.x}), o.x, tile.x), x1 = cellOf(std::max({a.x, b.x, c.x}), o.x, tile.x);
    const long y0 = cellOf(std::min({a.y, b.y, c.y}), o.y, tile.y), y1 = cellOf(std::max({a.y, b.y, c.y}), o.y, tile.y);
    for (long cy = y0; cy <= y1; ++cy) {
      for (long cx = x0; cx <= x1; ++cx) {
        const float left = o.x + cx * tile.x, bottom = o.y + cy * tile.y;
        // Four cuts trim the triangle to the cell's left, right, bottom and top. The two buffers
        // swap roles each time, and after an even number of cuts the result is back in `piece`.
        piece = {a, b, c};
        ClipAxis(piece, scratch, 0, left, true);
        ClipAxis(scratch, piece, 0, left + tile.x, false);
        ClipAxis(piece, scratch, 1, bottom, true);
        ClipAxis(scratch, piece, 1, bottom + tile.y, false);
        // Cells of the bounding box that the triangle misses end up here with too few points.
        if (piece.size() < 3) continue;
        // A cell's lower-left corner is the image's bottom-left (image rows run top down). Clipped
        // points may land a rounding error outside the cell, which the backend would refuse.
        auto vertex = [&](Vec2 p) {
          // With left = 2 and a tile 4 wide, x = 3 gives u = 0.25; a point on the bottom edge
          // gives v = 1. White is a placeholder, as Draw puts in the current colour and SetColor
          // needs no rebuild.
          return Vertex{p, Color::White(), {Clamp01((p.x - left) / tile.x), Clamp01(1 - (p.y - bottom) / tile.y)}};
        };
        // A triangle cut by a rectangle stays convex, so a fan from its first point fills it: five
        // points give three triangles.
        for (size_t i = 1; i + 1 < piece.size(); ++i) {
          tiled_.push_back(vertex(piece[0]));
          tiled_.push_back(vertex(piece[i]));
          tiled_.push_back(vertex(piece[i + 1]));
        }
      }
    }
  }
  return true;
}

std::optional<Bounds> PolygonRenderer::bounds() const {
  if (indices_.empty()) return std::nullopt;
  // The box is taken around the local points first and then transformed, so for a turned object it
  // can be larger than the polygon itself.
  Vec2 lo = def_.points[0], hi = def_.points[0];
  for (const Vec2& p : def_.points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Bounds box = WorldBox(transform().LocalToWorld(), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, transform().position().z);
  // The stroke reaches half its width beyond the edge.
  box.Expand(def_.outlineWidth);
  return box;
}

void PolygonRenderer::Draw(const RenderContext& context) {
  if (indices_.empty()) return;
  Renderer& renderer = context.renderer;
  // Applied right to left: local to world, then world to canvas.
  const Affine2 toCanvas = context.worldToCanvas * transform().LocalToWorld();

  TextureId texture;
  Vec2 image, tile;
  if (!def_.texture.empty()) {
    texture = source_.Texture(renderer);
    image = source_.ImageSize(renderer);
    // By default one image unit is 1 / pixelsPerUnit local units, so an image 200 wide at 100
    // repeats every 2 units.
    tile = def_.tileSize ? *def_.tileSize : image / def_.pixelsPerUnit;
    // Tiles are rebuilt only when missing or made for another size. tilesFailed_ keeps a hopeless
    // grid from being retried, and its warning repeated, on every draw.
    if (texture.IsValid() && tile.x > 0 && tile.y > 0 && !tilesFailed_ && (tiled_.empty() || tiledFor_ != tile)) {
      if (!BuildTiles(tile)) {
        tilesFailed_ = true;
        Log::Warning("PolygonRenderer on \"" + gameObject().name() + "\": the texture's tiles are too small for the "
                     "polygon; it is drawn in its colour only");
      }
    }
  }

  vertices_.clear();
  MeshDraw mesh;
  if (texture.IsValid() && !tiled_.empty() && !tilesFailed_) {
    // No indices are set in this branch because tiled_ already lists three vertices per triangle.
    for (const Vertex& v : tiled_) vertices_.push_back({toCanvas.Apply(v.position), def_.color, v.uv});
    const Vec3 scale = transform().lossyScale();
    const float localToCanvas = context.pixelsPerUnit * std::max(std::abs(scale.x), std::abs(scale.y));
    mesh.texture = texture;
    // Canvas pixels per image pixel, taken on the more magnified axis. A 2-unit tile of a
    // 200-pixel image at 50 canvas pixels per unit gives 2 / 200 * 50 = 0.5.
    mesh.textureScale = std::max(tile.x / image.x, tile.y / image.y) * localToCanvas;
  } else {
    for (const Vec2& p : def_.points) vertices_.push_back({toCanvas.Apply(p), def_.color, {}});
    mesh.indices = indices_;
  }
  mesh.vertices = vertices_;
  // A fully transparent fill is skipped, yet the outline below is still drawn.
  if (def_.color.a > 0) renderer.DrawMesh(mesh);

  if (def_.outlineWidth > 0 && def_.outlineColor.a > 0) {
    outline_.clear();
    for (const Vec2& p : def_.points) outline_.push_back(toCanvas.Apply(p));
    // The width is scaled by the view only, not by the object's scale, which keeps it in world
    // units.
    renderer.DrawPolyline(outline_, def_.outlineColor, def_.outlineWidth * context.pixelsPerUnit, true);
  }
}

void PolygonRenderer::ReadFields(PolygonRenderer& r, FieldReader& f) {
  PolygonRendererDef& d = r.def_;
  std::vector<Vec2> points;
  // Read into a local first, so a refused outline leaves the present points in place.
  if (f.Read("points", points)) {
    if (points.size() >= 3) d.points = std::move(points);
    else f.Error("points", "expected at least three points [x, y]");
  }
  f.Read("color", d.color);
  // The path lives in both the def and source_, and the two must be kept the same.
  if (f.Read("texture", d.texture)) r.source_.SetPath(d.texture);
  Vec2 tile;
  if (f.Read("tileSize", tile)) {
    if (tile.x > 0 && tile.y > 0) d.tileSize = tile;
    else f.Error("tileSize", "expected two numbers above 0");
  }
  float ppu = d.pixelsPerUnit;
  if (f.Read("pixelsPerUnit", ppu)) {
    if (ppu > 0) d.pixelsPerUnit = ppu;
    else f.Error("pixelsPerUnit", "expected a number above 0");
  }
  f.Read("textureOffset", d.textureOffset);
  f.Read("outlineColor", d.outlineColor);
  float width = d.outlineWidth;
  if (f.Read("outlineWidth", width)) {
    if (width >= 0) d.outlineWidth = width;
    else f.Error("outlineWidth", "expected a number >= 0");
  }
  ReadSortingFields(r, f);
  // Comes last, once the fields are in, as it triangulates the final points and drops tiles cut
  // with the earlier offset or size.
  r.BuildTriangles();
}

}  // namespace engine
