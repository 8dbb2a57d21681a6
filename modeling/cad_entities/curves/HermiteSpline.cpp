/*
 * Builds quintic splines from points and tangents, and samples existing curves into points with
 * slope vectors. FillQuinticHermiteCurve raises each segment to degree 5 with
 * HermiteToQuinticBezier, blends the second derivatives at the joints using AngleCosine, then
 * merges the segments into one knot vector. In the other direction, MakeSlopeBSplineFromCurve
 * takes its samples from CurveEntityToPointsAndVectors and hands back a new spline entity that the
 * caller has to take over.
 */
#include "cad_entities/curves/HermiteSpline.h"

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveNurbs.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr double kPointTolerance = 1e-4;
constexpr double kKnotTolerance = 0.001;
constexpr std::size_t kMostSamples = 2000;

Pt3D operator*(const Pt3D& p, double s) { return s * p; }

}  // namespace

void HermiteToQuinticBezier(const Pt3D& p0, const Pt3D& t0, const Pt3D& p1, const Pt3D& t1, Pt3D out[6]) {
  // The cubic's control points are p0, a, b and p1; the weights below raise its degree twice
  // without changing its shape, and each row of them sums to 1.
  const Pt3D a = p0 + t0 * (1.0 / 3);
  const Pt3D b = p1 - t1 * (1.0 / 3);
  out[0] = p0;
  out[1] = p0 * 0.4 + a * 0.6;
  out[2] = p0 * 0.1 + a * 0.6 + b * 0.3;
  out[3] = a * 0.3 + b * 0.6 + p1 * 0.1;
  out[4] = b * 0.6 + p1 * 0.4;
  out[5] = p1;
}

double AngleCosine(const Pt3D& a, const Pt3D& b, const Pt3D& c, double floor) {
  const Pt3D u = a - b, v = c - b;
  const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
  return dot / std::max(u.Length() * v.Length(), floor);
}

short FillQuinticHermiteCurve(const Pt3D* points, const Pt3D* tangents, int count, NurbData* out) {
  if (!out) return 0;
  out->Clear();
  if (!points || !tangents || count < 2) return 0;
  const auto n = static_cast<std::size_t>(count);
  std::vector<std::array<Pt3D, 6>> segments(n - 1);
  for (std::size_t s = 0; s + 1 < n; ++s)
    HermiteToQuinticBezier(points[s], tangents[s], points[s + 1], tangents[s + 1], segments[s].data());

  // One second derivative at each inner point, each side's own value
  // weighted by the bend of the other side's control polygon.
  for (std::size_t s = 1; s + 1 < n; ++s) {
    std::array<Pt3D, 6>& before = segments[s - 1];
    std::array<Pt3D, 6>& after = segments[s];
    const Pt3D dp = (before[3] - before[4] * 2.0 + before[5]) * 20.0;
    const Pt3D dc = (after[0] - after[1] * 2.0 + after[2]) * 20.0;
    // A straight control polygon has cosine -1 and so weight 0. As each weight multiplies the
    // other side's derivative, a straight side keeps its own value: w1 = 0 gives d = dp. When both
    // are nearly straight the sum is too small to divide by, and the plain mean is used.
    const double w1 = AngleCosine(before[3], before[4], before[5], kPointTolerance) + 1;
    const double w2 = AngleCosine(after[0], after[1], after[2], kPointTolerance) + 1;
    const Pt3D d = w1 + w2 < kPointTolerance ? (dp + dc) * 0.5 : (dp * w2 + dc * w1) * (1.0 / (w1 + w2));
    // Solves d = 20 * (b3 - 2 * b4 + b5) for the inner control point. Only before[3] and after[2]
    // move, so the joint's point and tangent stay as given, and the next joint reads no value
    // changed here.
    before[3] = d * 0.05 - before[5] + before[4] * 2.0;
    after[2] = d * 0.05 - after[0] + after[1] * 2.0;
  }

  out->degree = 5;
  out->controlPoints.resize(3 * n);
  out->controlPoints[0] = segments[0][0];
  out->controlPoints[1] = segments[0][1];
  out->controlPoints[2] = segments[0][2];
  for (std::size_t s = 1; s + 1 < n; ++s) {
    const std::array<Pt3D, 6>& before = segments[s - 1];
    out->controlPoints[3 * s] = before[3];
    // With the joint knot tripled, the spline's middle control point lies on the line from
    // before[3] through before[4], extended by the same length again. The joint's own point is not
    // stored, since the spline passes through it by construction.
    out->controlPoints[3 * s + 1] = before[4] * 2.0 - before[3];
    out->controlPoints[3 * s + 2] = segments[s][2];
  }
  const std::array<Pt3D, 6>& last = segments[n - 2];
  out->controlPoints[3 * n - 3] = last[3];
  out->controlPoints[3 * n - 2] = last[4];
  out->controlPoints[3 * n - 1] = last[5];
  out->weights.assign(3 * n, 1.0);
  for (std::size_t s = 0; s < n; ++s) {
    // Three points give 5 + 3 + 5 = 13 knots for 9 control points; an inner knot repeated three
    // times in degree 5 leaves two continuous derivatives.
    const int repeats = s == 0 || s + 1 == n ? 5 : 3;
    for (int k = 0; k < repeats; ++k) out->knots.push_back(static_cast<double>(s));
  }
  out->paramStart = 0;
  out->paramEnd = static_cast<double>(n - 1);
  return 1;
}

bool CurveEntityToPointsAndVectors(EntData* curve, std::vector<Pt3D>* points, std::vector<Pt3D>* vectors) {
  auto* owner = dynamic_cast<CurveClass*>(curve);
  NurbData form;
  if (!owner || !points || !vectors || !CurveEntityToNurbData(curve, &form, 1) || form.knots.size() < 2) return false;
  points->clear();
  vectors->clear();
  const std::vector<double>& k = form.knots;
  const double first = k.front(), range = k.back() - k.front();
  if (!(range > 0)) return false;
  std::vector<double> distinct;
  for (double knot : k)
    if (distinct.empty() || knot - distinct.back() > kKnotTolerance) distinct.push_back(knot);
  // The last knot may have been merged into one just below it; the final sample still has to sit
  // at the exact end of the curve.
  if (distinct.back() != k.back()) distinct.back() = k.back();
  for (std::size_t j = 0; j < distinct.size(); ++j) {
    const double t = (distinct[j] - first) / range;
    // The span after the knot sets the scale, and the last knot uses the span before it. For
    // distinct knots 0, 2, 5 the sample at 2 has t = 0.4 and gap 3, so its derivative is
    // multiplied by 3 / 5 * 0.5 = 0.3.
    const double gap = std::max(j + 1 < distinct.size() ? distinct[j + 1] - distinct[j] : distinct[j] - distinct[j - 1],
                                kKnotTolerance);
    Pt3D p, d;
    if (owner->Evaluate(0, t, &p, &d) != 1) return false;
    // The derivative over t, brought to the knot span and halved.
    points->push_back(p);
    vectors->push_back(d * (gap / range * 0.5));
  }
  return points->size() >= 2;
}

BSplClass* MakeSlopeBSplineFromCurve(EntData* curve) {
  std::vector<Pt3D> points, vectors;
  if (!CurveEntityToPointsAndVectors(curve, &points, &vectors) || points.size() >= kMostSamples) return nullptr;
  // The array holds all N points first and then the N slope points in the same order, 2N in all.
  std::vector<Pt3D> all = points;
  for (std::size_t i = 0; i < points.size(); ++i) all.push_back(points[i] + vectors[i]);
  BSplClass* spline = BSplClass::ConstructFromPoints(all.data(), static_cast<int>(all.size()), BSplSubType::kControlPoints);
  if (!spline) return nullptr;
  // The subtype has to change before Regenerate, so that the curve is rebuilt from points with
  // slopes and not from control points.
  spline->Header.SetSubType(BSplSubType::kThroughWithSlopes);
  spline->Regenerate();
  return spline;
}
