#include "kernel/src/SplineFeet.h"

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {

// A stretch between two distinct knots and the box of the control points
// that shape it: no point of the stretch lies outside the box.
struct Span {
  double u0 = 0, u1 = 0;
  gp_XYZ low, high;
};

// A point of the curve with its first and second derivatives.
struct Local {
  gp_XYZ point, d1, d2;
};

// What a curve was when its spans were made; a curve changed in place, or
// another one made where a freed one lived, makes them again.
struct PreparedCurve {
  const Geom_BSplineCurve* curve = nullptr;
  int degree = 0;
  std::vector<gp_Pnt> poles;
  std::vector<double> weights;
  std::vector<double> knots;
  std::vector<int> multiplicities;
  std::vector<Span> spans;
  // Without weights, each span's polynomial about its middle, degree + 1
  // coefficients per span: far cheaper to evaluate than the curve.
  std::vector<gp_XYZ> coefficients;

  Local At(const Geom_BSplineCurve& curve, std::size_t span, double u) const;
};

Local PreparedCurve::At(const Geom_BSplineCurve& curve, std::size_t span, double u) const {
  Local out;
  if (coefficients.empty()) {
    gp_Pnt p;
    gp_Vec d1, d2;
    curve.D2(u, p, d1, d2);
    out.point = p.XYZ(), out.d1 = d1.XYZ(), out.d2 = d2.XYZ();
    return out;
  }
  const Span& s = spans[span];
  const double x = u - 0.5 * (s.u0 + s.u1);
  const gp_XYZ* a = coefficients.data() + span * static_cast<std::size_t>(degree + 1);
  for (int k = degree; k >= 0; --k) {
    out.d2 = out.d2 * x + out.d1 * 2;
    out.d1 = out.d1 * x + out.point;
    out.point = out.point * x + a[k];
  }
  return out;
}

// How near a span's end the point must be, and how far beyond it in the
// curve's parameter the foot may lie, for the end to count as a foot.
constexpr double kAtTheEnd = 1e-7;
constexpr double kBeyondTheEnd = 1e-11;
// What a span's box may miss of its points by rounding (relative beyond 1).
constexpr double kSlack = 1e-12;
// The cosine of the angle to a right angle within which a sample is a foot.
constexpr double kSquare = 1e-12;

// A few curves are asked about in turn while a line is dragged between them.
constexpr std::size_t kKeptCurves = 8;

struct PreparedCurves {
  std::vector<PreparedCurve> curves;
  std::size_t next = 0;  // the entry a new curve takes once all are used
  std::vector<std::pair<double, int>> order;
};

thread_local PreparedCurves tCurves;

bool SamePoints(const std::vector<gp_Pnt>& kept, const TColgp_Array1OfPnt& now) {
  if (kept.size() != static_cast<std::size_t>(now.Length())) return false;
  for (int i = 0; i < now.Length(); ++i) {
    const gp_Pnt& a = kept[static_cast<std::size_t>(i)];
    const gp_Pnt& b = now(now.Lower() + i);
    if (a.X() != b.X() || a.Y() != b.Y() || a.Z() != b.Z()) return false;
  }
  return true;
}

template <class Value, class Array>
bool SameValues(const std::vector<Value>& kept, const Array& now) {
  if (kept.size() != static_cast<std::size_t>(now.Length())) return false;
  for (int i = 0; i < now.Length(); ++i)
    if (kept[static_cast<std::size_t>(i)] != now(now.Lower() + i)) return false;
  return true;
}

bool StillMatches(const PreparedCurve& kept, const Geom_BSplineCurve& curve) {
  if (kept.curve != &curve || kept.degree != curve.Degree()) return false;
  const TColStd_Array1OfReal* weights = curve.Weights();
  if (weights ? !SameValues(kept.weights, *weights) : !kept.weights.empty()) return false;
  return SamePoints(kept.poles, curve.Poles()) && SameValues(kept.knots, curve.Knots()) &&
         SameValues(kept.multiplicities, curve.Multiplicities());
}

template <class Value, class Array>
std::vector<Value> Copy(const Array& array) {
  std::vector<Value> out;
  out.reserve(static_cast<std::size_t>(array.Length()));
  for (int i = array.Lower(); i <= array.Upper(); ++i) out.push_back(array(i));
  return out;
}

// The spans with their boxes: span k of the flat knots is shaped by the
// degree + 1 poles ending at pole k.
bool Prepare(const Geom_BSplineCurve& curve, PreparedCurve& out) {
  out.curve = &curve;
  out.degree = curve.Degree();
  out.poles = Copy<gp_Pnt>(curve.Poles());
  out.weights.clear();
  if (const TColStd_Array1OfReal* weights = curve.Weights()) out.weights = Copy<double>(*weights);
  out.knots = Copy<double>(curve.Knots());
  out.multiplicities = Copy<int>(curve.Multiplicities());
  out.spans.clear();
  for (double w : out.weights)
    if (!(w > 0)) return false;
  const TColStd_Array1OfReal& flat = curve.KnotSequence();
  const int poles = static_cast<int>(out.poles.size());
  const int degree = out.degree;
  if (flat.Length() != poles + degree + 1) return false;
  for (int k = degree; k < poles; ++k) {
    const double u0 = flat(flat.Lower() + k), u1 = flat(flat.Lower() + k + 1);
    if (!(u1 > u0)) continue;
    Span span{u0, u1, out.poles[static_cast<std::size_t>(k)].XYZ(), out.poles[static_cast<std::size_t>(k)].XYZ()};
    for (int i = k - degree; i < k; ++i) {
      const gp_XYZ& p = out.poles[static_cast<std::size_t>(i)].XYZ();
      span.low.SetCoord(std::min(span.low.X(), p.X()), std::min(span.low.Y(), p.Y()), std::min(span.low.Z(), p.Z()));
      span.high.SetCoord(std::max(span.high.X(), p.X()), std::max(span.high.Y(), p.Y()),
                         std::max(span.high.Z(), p.Z()));
    }
    out.spans.push_back(span);
  }
  out.coefficients.clear();
  if (out.weights.empty()) {
    out.coefficients.reserve(out.spans.size() * static_cast<std::size_t>(degree + 1));
    for (const Span& span : out.spans) {
      const double middle = 0.5 * (span.u0 + span.u1);
      double factorial = 1;
      out.coefficients.push_back(curve.Value(middle).XYZ());
      for (int k = 1; k <= degree; ++k) {
        factorial *= k;
        out.coefficients.push_back(curve.DN(middle, k).XYZ() / factorial);
      }
    }
  }
  return !out.spans.empty();
}

const PreparedCurve* Prepared(const Geom_BSplineCurve& curve) {
  PreparedCurves& kept = tCurves;
  for (const PreparedCurve& c : kept.curves)
    if (c.curve == &curve && StillMatches(c, curve)) return &c;
  PreparedCurve* slot = nullptr;
  for (PreparedCurve& c : kept.curves)
    if (c.curve == &curve) slot = &c;
  if (!slot && kept.curves.size() < kKeptCurves) slot = &kept.curves.emplace_back();
  if (!slot) {
    slot = &kept.curves[kept.next];
    kept.next = (kept.next + 1) % kKeptCurves;
  }
  if (Prepare(curve, *slot)) return slot;
  slot->curve = nullptr;
  return nullptr;
}

double SquaredDistanceToBox(const gp_XYZ& p, const Span& span) {
  double sum = 0;
  for (int i = 1; i <= 3; ++i) {
    const double v = p.Coord(i);
    const double d = v < span.low.Coord(i) ? span.low.Coord(i) - v : v > span.high.Coord(i) ? v - span.high.Coord(i) : 0;
    sum += d * d;
  }
  return sum;
}

// The foot between lo and hi, where the slope changes its sign: Newton's
// steps, halving the bracket whenever a step would leave it.
double RefineFoot(const Geom_BSplineCurve& curve, const PreparedCurve& prepared, std::size_t span,
                  const gp_XYZ& point, double lo, double hi, double slopeLo) {
  double u = 0.5 * (lo + hi);
  for (int i = 0; i < 100; ++i) {
    const Local at = prepared.At(curve, span, u);
    const gp_XYZ towards = at.point - point;
    const double slope = towards.Dot(at.d1);
    if (slope == 0) return u;
    if ((slope < 0) == (slopeLo < 0)) {
      lo = u;
      slopeLo = slope;
    } else {
      hi = u;
    }
    const double change = at.d1.Dot(at.d1) + towards.Dot(at.d2);
    double next = change != 0 ? u - slope / change : lo - 1;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    const double step = std::fabs(next - u);
    u = next;
    if (step <= 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(u)) || !(hi > lo)) break;
  }
  return u;
}

}  // namespace

FootSearch NearestBSplineFoot(const Handle(Geom_BSplineCurve)& handle, const gp_Pnt& point, double& u) {
  if (handle.IsNull() || handle->IsPeriodic()) return FootSearch::kUnsupported;
  const Geom_BSplineCurve& curve = *handle;
  const PreparedCurve* prepared = Prepared(curve);
  if (!prepared) return FootSearch::kUnsupported;
  std::vector<std::pair<double, int>>& order = tCurves.order;
  order.clear();
  for (std::size_t i = 0; i < prepared->spans.size(); ++i)
    order.emplace_back(SquaredDistanceToBox(point.XYZ(), prepared->spans[i]), static_cast<int>(i));
  std::sort(order.begin(), order.end());
  // Each span is sampled finely enough for the feet a span of its degree
  // can hold, the slope's sign changes refined.
  const int samples = std::min(16, 2 * prepared->degree + 2);
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  for (const auto& [bound, index] : order) {
    if (found && bound > (best + kSlack * (1 + best)) * (best + kSlack * (1 + best))) break;
    const auto spanIndex = static_cast<std::size_t>(index);
    const Span& span = prepared->spans[spanIndex];
    // Measured by the curve itself, so that of feet equally near (the two
    // ends of a closed curve) the one its own evaluation puts nearer wins,
    // and of exactly equal ones the first along the curve.
    const auto take = [&](double foot) {
      const double d = point.Distance(curve.Value(foot));
      if (!found || d < best || (d == best && foot < u)) {
        best = d;
        u = foot;
        found = true;
      }
    };
    double a = 0, slopeA = 0;
    for (int s = 0; s <= samples; ++s) {
      const double b = s == samples ? span.u1 : span.u0 + (span.u1 - span.u0) * s / samples;
      const Local at = prepared->At(curve, spanIndex, b);
      const gp_XYZ towards = at.point - point.XYZ();
      const double slopeB = towards.Dot(at.d1);
      // A sample is a foot where the line meets the curve square up to
      // rounding: two feet close together may leave no sign change. A
      // span's end is also one where the point lies at it, or where the
      // foot lies beyond it by no more than rounding: at a corner between
      // spans the slope need not change its sign within either of them.
      const bool end = s == 0 || s == samples;
      if (std::fabs(slopeB) <= kSquare * towards.Modulus() * at.d1.Modulus() ||
          (end && (towards.Modulus() <= kAtTheEnd ||
                   std::fabs(slopeB) <= kBeyondTheEnd * std::fabs(at.d1.Dot(at.d1) + towards.Dot(at.d2))))) {
        take(b);
      } else if (s > 0 && slopeA != 0 && (slopeA < 0) != (slopeB < 0)) {
        take(RefineFoot(curve, *prepared, spanIndex, point.XYZ(), a, b, slopeA));
      }
      a = b;
      slopeA = slopeB;
    }
  }
  return found ? FootSearch::kFound : FootSearch::kNone;
}

}  // namespace kern::detail
