#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <set>
#include <vector>

#include "math/CurveGeometry.h"
#include "math/MathUtil.h"
#include "math/PlaneQueries.h"
#include "math/Pt3DGeometry.h"

namespace {

using Triangle = std::array<int, 3>;

// Ear-by-ear triangulation of an outline whose triangles come out clockwise
// in the projection plane: an apex is accepted only on the side where
// Pt3DOrientation answers 1, so the outline handed to it runs clockwise.
class Triangulator {
 public:
  Triangulator(const std::vector<Pt3D>& pts, short axis, size_t capacity)
      : pts_(pts), n_(static_cast<int>(pts.size())), axis_(axis), capacity_(capacity) {}

  std::vector<Triangle> Run() {
    for (int i = 0; i < n_ - 1 && !Full(); ++i) {
      const int k = FindApex(i, i + 1);
      if (k < 0) continue;
      Add({i, i + 1, k});
      if (k == i + 2) ++i;
    }
    size_t passStart = 0;
    while (passStart < tris_.size() && !Full()) {
      const size_t passEnd = tris_.size();
      for (size_t t = passStart; t < passEnd && !Full(); ++t) {
        const int a = tris_[t][0], c = tris_[t][2];
        if (!EdgeOpen(a, c)) continue;
        const int k = FindApex(a, c);
        if (k >= 0) Add({a, c, k});
      }
      passStart = passEnd;
    }
    return tris_;
  }

 private:
  bool Full() const { return tris_.size() >= capacity_; }

  void Add(const Triangle& t) {
    tris_.push_back(t);
    Triangle key = t;
    std::sort(key.begin(), key.end());
    known_.insert(key);
  }

  bool Same(int i, int j) const { return Pt3DCoincide(P(i), P(j)); }

  const Pt3D& P(int i) const { return pts_[static_cast<size_t>(i)]; }

  bool SegmentsClear(int a, int b, int c, int d) const {
    if (a == c || a == d || b == c || b == d) return true;
    if (Same(a, c) || Same(a, d) || Same(b, c) || Same(b, d)) return true;
    const Pt3D segments[4] = {P(a), P(b), P(c), P(d)};
    double params[2];
    if (!Pt3DSegmentIntersect(segments, nullptr, params, axis_, 0)) return true;
    auto inner = [](double t) { return t >= 0.001 && t <= 0.999; };
    return !(inner(params[0]) && inner(params[1]));
  }

  bool EdgeClear(int a, int b) const {
    for (int j = 0; j < n_ - 1; ++j) {
      if (j == a || j == b || j + 1 == a || j + 1 == b) continue;
      if (!SegmentsClear(a, b, j, j + 1)) return false;
    }
    return true;
  }

  bool TriangleEdgesClear(int a, int b) const {
    for (const Triangle& t : tris_) {
      for (int s = 0; s < 3; ++s)
        if (a == t[static_cast<size_t>(s)] && b == t[static_cast<size_t>((s + 1) % 3)]) return true;
      for (int s = 0; s < 3; ++s)
        if (!SegmentsClear(t[static_cast<size_t>(s)], t[static_cast<size_t>((s + 1) % 3)], a, b)) return false;
    }
    return true;
  }

  bool TriangleEmpty(int a, int b, int c) const {
    if (TriangleArea3D(P(a), P(b), P(c)) < 0.001) return false;
    for (int i = 0; i < n_; ++i) {
      if (Same(i, a) || Same(i, b) || Same(i, c)) continue;
      if (PointInTriangle3D(P(i), P(a), P(b), P(c)) == 1) return false;
    }
    return true;
  }

  bool Known(int a, int b, int c) const {
    Triangle key = {a, b, c};
    std::sort(key.begin(), key.end());
    return known_.count(key) != 0;
  }

  int FindApex(int a, int b) const {
    for (int i = 0; i < n_; ++i) {
      if (i == a || i == b) continue;
      if (Pt3DOrientation(P(i), P(a), P(b), axis_) != 1) continue;
      if (Known(a, b, i)) continue;
      if (!TriangleEmpty(a, b, i)) continue;
      if (!EdgeClear(b, i) || !EdgeClear(a, i)) continue;
      if (!TriangleEdgesClear(b, i) || !TriangleEdgesClear(a, i)) continue;
      return i;
    }
    return -1;
  }

  bool EdgeOpen(int a, int c) const {
    if (a == c - 1 || c == a - 1) return false;
    auto valid = [this](int i) { return i >= 0 && i < n_; };
    if ((valid(c + 1) && Same(a, c + 1)) || (valid(a + 1) && Same(a + 1, c)) || (valid(c - 1) && Same(a, c - 1)) ||
        (valid(a - 1) && Same(c, a - 1)))
      return false;
    int holding = 0;
    for (const Triangle& t : tris_) {
      const bool hasA = std::find(t.begin(), t.end(), a) != t.end();
      const bool hasC = std::find(t.begin(), t.end(), c) != t.end();
      if (hasA && hasC && ++holding > 1) return false;
    }
    return holding == 1;
  }

  const std::vector<Pt3D>& pts_;
  const int n_;
  const short axis_;
  const size_t capacity_;
  std::vector<Triangle> tris_;
  std::set<Triangle> known_;
};

// Twice the signed area in the coordinate plane that Pt3DOrientation uses for
// the axis: positive when the outline runs counter-clockwise there.
double SignedArea(const Pt3D* pts, int n, short axis) {
  auto u = [axis](const Pt3D& p) { return axis == 1 ? p.y : p.x; };
  auto v = [axis](const Pt3D& p) { return axis == 3 ? p.y : p.z; };
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const Pt3D &p = pts[i], &q = pts[(i + 1) % n];
    sum += u(p) * v(q) - u(q) * v(p);
  }
  return sum;
}

}  // namespace

short TriangulatePolygon(const Pt3D* points, int count, const Pt3D& normal, std::vector<FacetRecord>* facets) {
  if (!facets) return 0;
  facets->clear();
  if (!points || count < 3) return 1;
  try {
    const short axis = Pt3DDominantAxis(normal.x, normal.y, normal.z);
    // A counter-clockwise outline is triangulated in reverse order and its
    // facets turned back, so both windings fill and keep their sense.
    const bool reversed = SignedArea(points, count, axis) > 0;
    std::vector<Pt3D> pts(points, points + count);
    if (reversed) std::reverse(pts.begin(), pts.end());
    const size_t capacity = 4 * static_cast<size_t>(count);
    facets->reserve(capacity);
    const std::vector<Triangle> triangles = Triangulator(pts, axis, capacity).Run();
    for (const Triangle& t : triangles) {
      FacetRecord f;
      if (reversed) {
        f.vertex[0] = count - 1 - t[2];
        f.vertex[1] = count - 1 - t[1];
        f.vertex[2] = count - 1 - t[0];
      } else {
        f.vertex[0] = t[0];
        f.vertex[1] = t[1];
        f.vertex[2] = t[2];
      }
      facets->push_back(f);
    }
  } catch (const std::bad_alloc&) {
    facets->clear();
    return 0;
  }
  return 1;
}
