/*
 * Draws a band that follows a chain of objects, as one triangle strip. Bone paths become
 * references once, in ResolveBones; each Draw then runs Rebuild, which gathers the live positions,
 * samples a curve through them and offsets each sample to both sides. Draw pairs those edges with
 * the running distance to place the texture. The sample buffers run in parallel, one entry per
 * sample, so they have to be cleared and filled together.
 */
#include "engine/scene/StripRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

// A path of object names from `from`: ".." is the parent, "" and "." stay.
GameObject* FollowPath(GameObject* from, std::string_view path) {
  // Walks one step per slash: "../Bone2" goes to the parent, then looks up "Bone2" from there. A
  // step that finds nothing ends the walk with null, and an empty path gives `from` itself.
  GameObject* node = from;
  while (node && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    node = step == ".." ? node->parent() : node->Find(step);
  }
  return node;
}

// The curve turns by at most this much within one piece, degrees.
constexpr float kDegreesPerPiece = 12;

// The angle between two unit directions, degrees; 0 when either is undefined.
float TurnDegrees(Vec2 a, Vec2 b) {
  if (a == Vec2{} || b == Vec2{}) return 0;
  // Rounding can put the dot product of two unit vectors just outside [-1, 1], where acos gives
  // NaN.
  return std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f)) * kRad2Deg;
}

// The point on the curve between p1 (t = 0) and p2 (t = 1); p0 and p3 only shape the slopes there.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace

StripRenderer::StripRenderer(StripRendererDef def) : def_(std::move(def)) {
  source_.SetPath(def_.sprite);
  def_.subdivisions = std::clamp(def_.subdivisions, 1, kMaxSubdivisions);
}

void StripRenderer::SetSprite(std::string path) {
  def_.sprite = path;
  source_.SetPath(std::move(path));
}

void StripRenderer::SetWidth(float width) {
  // Written as a negation so that NaN is refused too.
  if (!(width > 0)) {
    Log::Error("StripRenderer::SetWidth: expected a width above 0");
    return;
  }
  def_.width = width;
}

void StripRenderer::SetSubdivisions(int subdivisions) { def_.subdivisions = std::clamp(subdivisions, 1, kMaxSubdivisions); }

void StripRenderer::SetBones(const std::vector<GameObject*>& bones) {
  def_.bones.clear();
  boneRefs_.clear();
  for (GameObject* bone : bones)
    if (bone) boneRefs_.emplace_back(bone);
  // Keeps ResolveBones from replacing these references with the content paths.
  bonesResolved_ = true;
}

std::vector<GameObject*> StripRenderer::bones() const {
  ResolveBones();
  std::vector<GameObject*> out;
  for (const Ref<GameObject>& ref : boneRefs_)
    if (GameObject* bone = ref.Get(); bone && !bone->IsDestroying()) out.push_back(bone);
  return out;
}

void StripRenderer::Awake() { ResolveBones(); }

void StripRenderer::ResolveBones() const {
  // Returning here leaves the flag unset, so a later call tries again.
  if (bonesResolved_ || !Id().IsValid() || IsDestroying()) return;
  // Set before the walk, so a missing bone is logged once rather than at each draw. A bone that
  // appears at that path later is not picked up until the paths are read again.
  bonesResolved_ = true;
  boneRefs_.clear();
  for (const std::string& path : def_.bones) {
    GameObject* bone = FollowPath(&gameObject(), path);
    if (!bone) {
      Log::Error("StripRenderer on \"" + gameObject().name() + "\": no bone at \"" + path + "\"");
      continue;
    }
    boneRefs_.emplace_back(bone);
  }
}

// Rebuild and bounds both overwrite points_ through this, so its contents last only until the next
// call of either.
bool StripRenderer::GatherPoints() const {
  ResolveBones();
  points_.clear();
  for (const Ref<GameObject>& ref : boneRefs_) {
    const GameObject* bone = ref.Get();
    if (bone && !bone->IsDestroying()) points_.push_back(bone->transform().position().xy());
  }
  return points_.size() >= 2;
}

bool StripRenderer::Rebuild() {
  // Cleared before the bones are checked, so a failed build leaves empty edges and zero length
  // instead of the previous shape.
  center_.clear();
  left_.clear();
  right_.clear();
  distance_.clear();
  length_ = 0;
  if (!GatherPoints()) return false;

  const std::vector<Vec2>& p = points_;
  const size_t n = p.size();
  const int pieces = def_.subdivisions;
  const float extension = def_.endExtension;
  if (extension > 0) center_.push_back(p[0] - (p[1] - p[0]).Normalized() * extension);
  for (size_t i = 0; i + 1 < n; ++i) {
    // Beyond the ends the chain is continued straight, so the curve leaves each end bone along
    // the line to its neighbour.
    const Vec2 before = i > 0 ? p[i - 1] : p[0] * 2.0f - p[1];
    const Vec2 after = i + 2 < n ? p[i + 2] : p[n - 1] * 2.0f - p[n - 2];
    // As many pieces as the bend at either end needs (every triangle costs, straight runs need
    // no more than one), up to the subdivisions allowed.
    const Vec2 along = (p[i + 1] - p[i]).Normalized();
    const float turn = std::max(TurnDegrees((p[i] - before).Normalized(), along),
                                TurnDegrees(along, (after - p[i + 1]).Normalized()));
    // A turn of 30° gives ceil(2.5) = 3 pieces; 90° asks for 8 and is cut to 6 when subdivisions
    // is 6. A straight run gives 0, raised to 1.
    const int count = std::clamp(int(std::ceil(turn / kDegreesPerPiece)), 1, pieces);
    // Stops short of t = 1: that point is the next span's first sample, and the last bone is added
    // after the loop. No bone is sampled twice.
    for (int k = 0; k < count; ++k) center_.push_back(CatmullRom(before, p[i], p[i + 1], after, float(k) / count));
  }
  center_.push_back(p[n - 1]);
  if (extension > 0) center_.push_back(p[n - 1] + (p[n - 1] - p[n - 2]).Normalized() * extension);

  const size_t samples = center_.size();
  const float half = def_.width / 2;
  Vec2 tangent{1, 0};
  for (size_t i = 0; i < samples; ++i) {
    // The direction at a sample runs from its previous to its next neighbour; at either end the
    // sample itself stands in for the missing one.
    const Vec2 ahead = center_[std::min(i + 1, samples - 1)], behind = center_[i > 0 ? i - 1 : 0];
    // Bones on top of each other give no direction: keep the last one.
    const Vec2 along = (ahead - behind).Normalized();
    if (along != Vec2{}) tangent = along;
    // The tangent turned 90° counter-clockwise: heading (1, 0) gives (0, 1), so the left edge lies
    // above a strip running right.
    const Vec2 normal{-tangent.y, tangent.x};
    left_.push_back(center_[i] + normal * half);
    right_.push_back(center_[i] - normal * half);
    if (i > 0) length_ += (center_[i] - center_[i - 1]).Length();
    distance_.push_back(length_);
  }
  return true;
}

std::optional<Bounds> StripRenderer::bounds() const {
  if (!GatherPoints()) return std::nullopt;
  Vec2 lo = points_[0], hi = points_[0];
  float longest = 0;
  for (size_t i = 0; i < points_.size(); ++i) {
    lo = {std::min(lo.x, points_[i].x), std::min(lo.y, points_[i].y)};
    hi = {std::max(hi.x, points_[i].x), std::max(hi.y, points_[i].y)};
    if (i > 0) longest = std::max(longest, (points_[i] - points_[i - 1]).Length());
  }
  // The curve bulges past the bones by well under half a piece between them.
  const float margin = def_.width / 2 + def_.endExtension + longest / 2;
  const float z = transform().position().z;
  return Bounds::FromMinMax({lo.x - margin, lo.y - margin, z}, {hi.x + margin, hi.y + margin, z});
}

void StripRenderer::Draw(const RenderContext& context) {
  // A fully transparent strip skips the rebuild, so its edges stay as last built. Zero length has
  // to stop here because u is divided by it below.
  if (def_.color.a <= 0 || !Rebuild() || length_ <= 0) return;
  TextureId texture;
  Vec2 image;
  if (!def_.sprite.empty()) {
    texture = source_.Texture(context.renderer);
    // A sprite that cannot be found draws nothing rather than a flat band in its place.
    if (!texture.IsValid()) return;
    image = source_.ImageSize(context.renderer);
  }
  vertices_.clear();
  for (size_t i = 0; i < center_.size(); ++i) {
    const float u = distance_[i] / length_;
    // Left and right vertices alternate, the order a triangle strip needs to join neighbouring
    // samples.
    vertices_.push_back({context.ToCanvas(left_[i]), def_.color, {u, 0}});
    vertices_.push_back({context.ToCanvas(right_[i]), def_.color, {u, 1}});
  }
  MeshDraw mesh;
  mesh.texture = texture;
  mesh.vertices = vertices_;
  mesh.topology = MeshTopology::TriangleStrip;
  if (image.x > 0 && image.y > 0)
    mesh.textureScale = std::max(length_ * context.pixelsPerUnit / image.x, def_.width * context.pixelsPerUnit / image.y);
  context.renderer.DrawMesh(mesh);
}

void StripRenderer::ReadFields(StripRenderer& r, FieldReader& f) {
  StripRendererDef& d = r.def_;
  if (f.Read("sprite", d.sprite)) r.source_.SetPath(d.sprite);
  f.Read("color", d.color);
  // Numbers are read into a local first, so a refused value leaves the current setting in place.
  float width = d.width;
  if (f.Read("width", width)) {
    if (width > 0) d.width = width;
    else f.Error("width", "expected a number above 0");
  }
  float extension = d.endExtension;
  if (f.Read("endExtension", extension)) {
    if (extension >= 0) d.endExtension = extension;
    else f.Error("endExtension", "expected a number >= 0");
  }
  int subdivisions = d.subdivisions;
  if (f.Read("subdivisions", subdivisions)) {
    if (subdivisions >= 1 && subdivisions <= kMaxSubdivisions) d.subdivisions = subdivisions;
    else f.Error("subdivisions", "expected a whole number from 1 to " + std::to_string(kMaxSubdivisions));
  }
  // New paths make the next use look the bones up again, replacing the references held so far.
  if (f.Read("bones", d.bones)) r.bonesResolved_ = false;
  ReadSortingFields(r, f);
}

}  // namespace engine
