#pragma once
// A filled polygon in the object's local space: map geometry (floors, walls, ramps). The
// outline may be convex or concave, in either winding; it is triangulated once, when the points
// are set. With a texture, the sprite is repeated over the polygon in tiles of `tileSize`
// local units (from `textureOffset`), tinted by the colour; an optional outline is stroked
// along the edge.
//
// Content ("type": "PolygonRenderer"): "points": [[x, y], ...], "color": "#c58b5a",
//   "texture": "Sprite/tiles_block", "tileSize": [w, h] (default: the sprite's own size at
//   "pixelsPerUnit": 100), "textureOffset": [0, 0], "outlineColor": "#5c3a2e",
//   "outlineWidth": 0 (world units), "sortingLayer": "Default", "order": 0

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/RendererComponent.h"
#include "engine/scene/SpriteSource.h"

namespace engine {

struct PolygonRendererDef {
  std::vector<Vec2> points;            // local space, at least three
  Color color = Color::White();
  std::string texture;                 // sprite resource path; empty: flat colour
  std::optional<Vec2> tileSize;        // local units per repeat; absent: the sprite's own size
  float pixelsPerUnit = 100;           // image units per local unit, for the default tile size
  Vec2 textureOffset;                  // local point where a tile's lower-left corner sits
  Color outlineColor = Color::Black();
  float outlineWidth = 0;              // world units; 0: no outline
};

class PolygonRenderer : public RendererComponent {
 public:
  explicit PolygonRenderer(PolygonRendererDef def = {});

  const PolygonRendererDef& def() const { return def_; }
  const std::vector<Vec2>& points() const { return def_.points; }
  // Triangulates the new outline (logged when it has no area or crosses itself).
  void SetPoints(std::vector<Vec2> points);
  Color color() const { return def_.color; }
  void SetColor(Color color) { def_.color = color; }
  void SetTexture(std::string path);
  void SetTileSize(std::optional<Vec2> tileSize);
  void SetOutline(Color color, float width) {
    def_.outlineColor = color;
    def_.outlineWidth = std::max(0.0f, width);
  }

  // Index triples into points(); empty when the outline has no area.
  const std::vector<int>& triangles() const { return indices_; }

  std::optional<Bounds> bounds() const override;
  void Draw(const RenderContext& context) override;

  static void ReadFields(PolygonRenderer& renderer, FieldReader& fields);

 private:
  void BuildTriangles();
  // Cuts the triangles along the tile grid so that every piece maps into one tile of the
  // texture; false when the tile is too small for the polygon (then drawn untextured).
  bool BuildTiles(Vec2 tile);

  PolygonRendererDef def_;
  SpriteSource source_;
  std::vector<int> indices_;
  // The textured mesh in local space: positions with their uv, built on the first draw.
  std::vector<Vertex> tiled_;
  Vec2 tiledFor_;  // the tile size tiled_ was built for
  bool tilesFailed_ = false;
  std::vector<Vertex> vertices_;
  std::vector<Vec2> outline_;
};

}  // namespace engine
