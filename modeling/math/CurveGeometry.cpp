#include "math/CurveGeometry.h"

#include <cmath>
#include <utility>

#include "math/MathUtil.h"
#include "math/Pt3DGeometry.h"

namespace {

Pt3D Wide(const DPt3D& p) { return Pt3D(&p); }

// The polyline's end point as the answer for a point nearest to it: the
// parameter of that end and the end segment's direction.
void AtEnd(const Pt3D& end, double endParameter, const Pt3D& from, const Pt3D& to, Pt3D* nearest, Pt3D* direction,
           double* parameter) {
  if (nearest) *nearest = end;
  if (parameter) *parameter = endParameter;
  if (direction) *direction = (to - from).Normalized();
}

}  // namespace

short PolylineClosestPoint(const DPt3D* q, int n, const Pt3D& p, Pt3D* nearest, Pt3D* direction, double* parameter) {
  if (!q || n <= 0) return 1;
  Pt3D out = Wide(q[0]);
  if (n == 1) {
    if (nearest) *nearest = out;
    if (direction) *direction = Pt3D();
    if (parameter) *parameter = 0;
    return 1;
  }
  double best = MathTol::kHuge;
  int seg = 0;
  double t = 0;
  const double d0 = Pt3DDistance(p, Wide(q[0])), dn = Pt3DDistance(p, Wide(q[n - 1]));
  for (int i = 0; i < n - 1; ++i) {
    Pt3D foot;
    t = Pt3DFootOnLine(p, Wide(q[i]), Wide(q[i + 1]), &foot);
    if (t < 0) foot = Wide(q[i]);
    if (t > 1) foot = Wide(q[i + 1]);
    const double d = Pt3DDistance(foot, p);
    if (d < best) {
      best = d;
      seg = i;
      out = foot;
    }
  }
  if (seg == 0 && std::fabs(best - d0) < MathTol::kCoarse) {
    AtEnd(Wide(q[0]), 0, Wide(q[0]), Wide(q[1]), nearest, direction, parameter);
    return 1;
  }
  if (seg == n - 2 && std::fabs(best - dn) < MathTol::kCoarse) {
    AtEnd(Wide(q[n - 1]), 1, Wide(q[n - 2]), Wide(q[n - 1]), nearest, direction, parameter);
    return 1;
  }
  double total = 0, before = 0;
  for (int i = 0; i < n - 1; ++i) {
    const double length = Pt3DDistance(Wide(q[i]), Wide(q[i + 1]));
    if (i < seg) before += length;
    total += length;
  }
  if (total > MathTol::kCoarse) t = (before + Pt3DDistance(Wide(q[seg]), out)) / total;
  if (parameter) *parameter = t;
  if (direction) *direction = (out - Wide(q[seg])).Normalized();
  if (nearest) *nearest = out;
  return 1;
}

void Pt3DReverse(Pt3D* points, int count) {
  if (!points) return;
  for (int i = 0; i < count / 2; ++i) std::swap(points[i], points[count - 1 - i]);
}

short TriangleAreaWeights(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& c, double* wA, double* wB,
                          double* wC) {
  const Pt3D pa = a - p, pb = b - p, pc = c - p;
  double w[3] = {Pt3DCross(pb, pc).Length(), Pt3DCross(pc, pa).Length(), Pt3DCross(pa, pb).Length()};
  const double sum = w[0] + w[1] + w[2];
  short ok = 1;
  if (sum >= MathTol::kPoint) {
    for (double& v : w) v /= sum;
  } else {
    w[0] = w[1] = w[2] = 1.0 / 3;
    ok = 0;
  }
  if (wA) *wA = w[0];
  if (wB) *wB = w[1];
  if (wC) *wC = w[2];
  return ok;
}

short PlaneFromPointNormal(const Pt3D& point, const Pt3D& normal, double out[4]) {
  if (!out) return 0;
  out[0] = normal.x;
  out[1] = normal.y;
  out[2] = normal.z;
  out[3] = -Pt3DDot(normal, point);
  return 1;
}

void FacetPlaneSection(const FacetRecord* facets, const DPt3D* v, int n, const Pt3D& o, const Pt3D& normal,
                       std::vector<Pt3D>* segments) {
  if (!segments) return;
  segments->clear();
  if (!facets || !v || n <= 0) return;
  segments->reserve(static_cast<size_t>(2 * n));
  for (int f = 0; f < n; ++f) {
    const FacetRecord& facet = facets[f];
    const int corners = facet.vertex[3] == -1 ? 3 : 4;
    Pt3D crossing[4];
    bool found[4] = {false, false, false, false};
    for (int i = 0; i < corners; ++i) {
      const Pt3D from = Wide(v[facet.vertex[i]]), to = Wide(v[facet.vertex[(i + 1) % corners]]);
      found[i] = Pt3DSegmentPlaneCrossing(from, to, o, normal, &crossing[i]) != 0;
    }
    for (int i = corners - 1; i > 0; --i)
      if (found[i] && found[i - 1] && Pt3DCoincide(crossing[i], crossing[i - 1])) found[i] = false;
    int kept = 0;
    Pt3D ends[2];
    for (int i = 0; i < corners && kept < 2; ++i)
      if (found[i]) ends[kept++] = crossing[i];
    if (kept == 2) {
      segments->push_back(ends[0]);
      segments->push_back(ends[1]);
    }
  }
}
