/*
 * Turns a list of outline points into the convex polygon that Box2D accepts. BuildGeometry maps
 * the points into the body's frame, merges near-duplicates, takes the convex hull and rejects one
 * with almost no area. SetPoints replaces the outline and asks the base class to refresh the
 * shape.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/b2_common.h>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"

GRINDLEBY_COMPONENT(engine::PolygonCollider2D)

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when collinear. For
// (0,0), (1,0), (1,1) it is 1*1 - 0*1 = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain runs back from the second-last sorted point. The bound `lower` stops its pops
  // from eating into the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the point the lower one started from, so the repeat is cut off.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

void PolygonCollider2D::DescribeFields(FieldList<PolygonCollider2D>& f) {
  f.Inherit<Collider2D>().Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  // A new outline may warn again.
  loggedHull_ = false;
  RefreshShape();
}

ColliderGeometry PolygonCollider2D::BuildGeometry(const Affine2D& toBody) const {
  ColliderGeometry g;
  // Map, then drop points Box2D would weld together.
  std::vector<Vector2> mapped;
  mapped.reserve(points_.size());
  const float weld = 0.5f * b2_linearSlop;
  for (Vector2 p : points_) {
    // The offset is added before mapping, so scale and rotation act on it too.
    const Vector2 q = toBody.Apply(p + offset());
    const bool duplicate = std::any_of(mapped.begin(), mapped.end(), [&](Vector2 m) { return (m - q).SqrMagnitude() < weld * weld; });
    if (!duplicate) mapped.push_back(q);
  }
  std::vector<Vector2> hull = ConvexHull(mapped);
  float area = 0.0f;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Vector2 a = hull[i];
    const Vector2 b = hull[(i + 1) % hull.size()];
    area += a.x * b.y - a.y * b.x;
  }
  // Written as a negated comparison so that a NaN area is rejected as well; the geometry is then
  // returned as default-constructed.
  if (hull.size() < 3 || !(area * 0.5f > b2_linearSlop * b2_linearSlop)) return g;
  if (!loggedHull_ && (hull.size() != mapped.size() || hull.size() > ColliderGeometry::kMaxVertices)) {
    loggedHull_ = true;
    Log::Warning("[Physics2D] " + transform()->Path() + ": polygon of " + std::to_string(points_.size()) +
                 " points is not convex or has more than 8 corners; using its convex hull" +
                 (hull.size() > ColliderGeometry::kMaxVertices ? " cut to 8 corners" : ""));
  }
  g.kind = ColliderGeometry::Kind::Polygon;
  g.count = static_cast<int>(std::min<size_t>(hull.size(), ColliderGeometry::kMaxVertices));
  for (int i = 0; i < g.count; ++i) g.vertices[static_cast<size_t>(i)] = hull[static_cast<size_t>(i)];
  return g;
}

}  // namespace engine
