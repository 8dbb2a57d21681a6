/*
 * Turns a curve entity into the spline record to be written. TakeBSpline copies the curve's data
 * out, FillSplineRecord checks it and stores weighted points over knots from 0 to 1, and
 * ToBezierForm makes a record of joined Bezier segments that keeps the filled one as its attached
 * spline. FindKnotSpan and CountEqual compare knots exactly, so the ends must be precisely 0 and 1
 * before the steps that use them. The points stay weighted throughout, which lets the same linear
 * steps run on x, y, z and w alike.
 */
#include "files/tarvexread/OldSplineWriter.h"

#include <algorithm>
#include <cmath>

#include "base/zolList.h"
#include "cad_entities/curves/CurveNurbs.h"

namespace tarvex {
namespace {

constexpr std::int16_t kOldSplineWriterSplineCode = 69;
constexpr std::int16_t kBaseFlags = 4;
constexpr std::int16_t kDimension = 3;
// A ratio whose numerator is this many times its denominator is not taken.
constexpr double kRatioLimit = 1e60;

// The fourth entry is null for a spline without weights, and the loops over the arrays skip it.
// The pointers lead into the record itself, so changes made through them change the spline.
std::vector<double>* Arrays(SplineRecord& r, std::vector<double>* out[4]) {
  out[0] = &r.x;
  out[1] = &r.y;
  out[2] = &r.z;
  out[3] = (r.splineFlags & SplineFlag::kRational) ? &r.w : nullptr;
  return out[0];
}

// The number of consecutive knots equal to value from index on.
int CountEqual(const std::vector<double>& k, std::size_t index, double value) {
  // Compares exactly, without a tolerance. In 0 0 0 0.5 0.5 1 1 1, counting 0.5 from index 3 gives
  // 2.
  int m = 0;
  while (index < k.size() && k[index] == value) ++m, ++index;
  return m;
}

// Repeated knots make a denominator of 0; the callers then skip the point or use a substitute
// ratio.
bool Guarded(double numerator, double denominator) {
  return denominator != 0 && std::fabs(numerator) < kRatioLimit * std::fabs(denominator);
}

int Degree(const SplineRecord& r) { return r.order - 1; }

// The Bezier segments of one coordinate array (weighted when rational), in
// one pass over the knots: every interior knot raised to the degree where it
// stands, the segments' shared ends kept once. k holds n + p + 1 knots.
std::vector<double> BezierSegments(const std::vector<double>& points, const std::vector<double>& k, int n, int p) {
  // Here a and b enclose the current knot span, segment holds the points of the segment being
  // finished and next collects the start of the following one. For degree 2, knots 0 0 0 0.5 1 1 1
  // and points P0 to P3, the result is P0, P1, (P1+P2)/2, P2, P3.
  const int m = n + p;  // the last knot
  std::vector<double> out;
  // The most that can come out, reached when every interior knot is single: 5 points of degree 3
  // give 2 segments and 7 points.
  out.reserve(static_cast<std::size_t>((n - p) * p + 1));
  std::vector<double> segment(points.begin(), points.begin() + p + 1), next(static_cast<std::size_t>(p + 1));
  std::vector<double> alphas(static_cast<std::size_t>(p));
  int a = p, b = p + 1;
  auto emit = [&out, p](const std::vector<double>& q) {
    // Every segment but the first leaves out its first point, which the one before has already
    // stored as its last.
    for (int i = out.empty() ? 0 : 1; i <= p; ++i) out.push_back(q[static_cast<std::size_t>(i)]);
  };
  while (b < m) {
    const int first = b;
    while (b < m && k[static_cast<std::size_t>(b + 1)] == k[static_cast<std::size_t>(b)]) ++b;
    // The run of equal knots at the end is one longer than the degree, hence the limit. At a
    // multiplicity of p the points already are those of a Bezier segment and nothing is inserted.
    const int mult = std::min(b - first + 1, p);
    if (mult < p) {
      const double numer = k[static_cast<std::size_t>(b)] - k[static_cast<std::size_t>(a)];
      for (int j = p; j > mult; --j) {
        // In the example above a is 2 and b is 3, so the ratio is (0.5 - 0) / (1 - 0) = 0.5.
        const double den = k[static_cast<std::size_t>(a + j)] - k[static_cast<std::size_t>(a)];
        alphas[static_cast<std::size_t>(j - mult - 1)] = Guarded(numer, den) ? numer / den : 1.0;
      }
      const int r = p - mult;
      for (int j = 1; j <= r; ++j) {
        const int save = r - j, s = mult + j;
        // Runs downwards because each point is made from itself and the one before it, which must
        // still hold its old value.
        for (int i = p; i >= s; --i) {
          const double alpha = alphas[static_cast<std::size_t>(i - s)];
          segment[static_cast<std::size_t>(i)] =
              alpha * segment[static_cast<std::size_t>(i)] + (1 - alpha) * segment[static_cast<std::size_t>(i - 1)];
        }
        // The last point after each insertion is also a starting point of the next segment. Behind
        // the last knot there is no next segment to fill.
        if (b < m) next[static_cast<std::size_t>(save)] = segment[static_cast<std::size_t>(p)];
      }
    }
    emit(segment);
    if (b >= m) break;
    // The insertions filled the first p - mult places of next; the remaining places are original
    // control points.
    for (int i = p - mult; i <= p; ++i) next[static_cast<std::size_t>(i)] = points[static_cast<std::size_t>(b - p + i)];
    segment.swap(next);
    a = b;
    ++b;
  }
  return out;
}

}  // namespace

bool TakeBSpline(EntData* curve, BSplineData& out) {
  short degree = 0, rational = 0;
  zolList *points = nullptr, *weights = nullptr, *knots = nullptr;
  // On failure out is left untouched. On success the values are copied, so out does not depend on
  // the lists, which are released on return.
  if (!CurveEntityToSplineLists(curve, &degree, &rational, &points, &weights, &knots)) return false;
  std::unique_ptr<zolList> p(points), w(rational ? weights : nullptr), k(knots);
  out = BSplineData();
  out.degree = degree;
  out.rational = rational != 0;
  for (int i = 0; p && i < p->Count(); ++i) out.points.push_back(*static_cast<const Pt3D*>(p->Get(i)));
  for (int i = 0; w && i < w->Count(); ++i) out.weights.push_back(*static_cast<const double*>(w->Get(i)));
  for (int i = 0; k && i < k->Count(); ++i) out.knots.push_back(*static_cast<const double*>(k->Get(i)));
  return true;
}

// Finds the first knot from start on that is not below t and returns the index before it. Only
// with a positive flag, t below 1 and a knot equal to t does it return the last of the equal
// knots. In 0 0 0 0.5 1 1 1, searching 0.5 from index 3 gives 2 with flag -1 and 3 with flag 1.
int FindKnotSpan(double t, const std::vector<double>& knots, int flag, int start) {
  t = std::clamp(t, 0.0, 1.0);
  auto i = static_cast<std::size_t>(std::max(start, 0));
  while (i < knots.size() && knots[i] < t) ++i;
  if (i >= knots.size() || knots[i] != t || flag <= 0 || t >= 1) return static_cast<int>(i) - 1;
  while (i + 1 < knots.size() && knots[i + 1] == t) ++i;
  return static_cast<int>(i);
}

bool FillSplineRecord(const BSplineData& given, SplineRecord& record) {
  // Works on a copy because the knots may need completing. Every check comes before the first
  // write, so a refused curve leaves the record unchanged.
  BSplineData data = given;
  const int p = data.degree;
  const auto n = static_cast<int>(data.points.size());
  // The short form lacks the outermost knot at each end.
  if (p >= 1 && !data.knots.empty() && data.knots.size() == static_cast<std::size_t>(n + p - 1)) {
    // Four points of degree 3 may arrive with the six knots 0 0 0 1 1 1; doubling the first and
    // last gives the eight that n + p + 1 asks for.
    data.knots.insert(data.knots.begin(), data.knots.front());
    data.knots.push_back(data.knots.back());
  }
  if (p < 1 || n < p + 1 || data.knots.size() != static_cast<std::size_t>(n + p + 1)) return false;
  if (data.rational && data.weights.size() != data.points.size()) return false;
  // The Bezier form holds (n - p) * p + 1 points.
  if (static_cast<std::int64_t>(n - p) * p + 1 > kMostSplinePoints) return false;
  // The segment count is a 16-bit field.
  if (n - 1 > 32767) return false;
  const double k0 = data.knots.front(), kN = data.knots.back();
  // Written as a negated comparison so that a NaN is refused too. It also keeps the division by kN
  // - k0 below from being one by 0.
  if (!(kN - k0 > 0) || !std::isfinite(kN - k0)) return false;
  record.order = static_cast<std::int16_t>(p + 1);
  record.order2 = kDimension;
  record.splineFlags = static_cast<std::int16_t>(kBaseFlags | (data.rational ? SplineFlag::kRational : 0));
  // Needs the order set above, as the knot array is sized from both.
  record.Reserve(n);
  record.knotLimit = static_cast<std::int16_t>(std::min(n - 1, 32767));
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    // Rational points are kept weighted, as the Bezier conversion needs them.
    const double w = data.rational ? data.weights[i] : 1.0;
    // A point (1,2,3) of weight 2 is stored as (2,4,6), and ToEntity divides it out again. Without
    // weights w is 1 and the point is unchanged.
    record.x[i] = data.points[i].x * w;
    record.y[i] = data.points[i].y * w;
    record.z[i] = data.points[i].z * w;
    record.w[i] = w;
  }
  // Shifts and scales: 2, 3, 4 becomes 0, 0.5, 1. The ends are then set outright because later
  // searches test for exactly 0 and 1.
  for (std::size_t i = 0; i < data.knots.size(); ++i) record.knots[i] = (data.knots[i] - k0) / (kN - k0);
  record.knots.front() = 0.0;
  record.knots.back() = 1.0;
  ClampSplineEnds(record);
  return true;
}

void ClampSplineEnds(SplineRecord& r) {
  const int p = Degree(r);
  std::vector<double>& k = r.knots;
  std::vector<double>* arrays[4];
  Arrays(r, arrays);
  if (p < 1 || k.size() < static_cast<std::size_t>(2 * p + 2)) return;
  const int s = FindKnotSpan(0, k, -1, r.order);
  if (s >= p) {
    const int m = CountEqual(k, static_cast<std::size_t>(s), 0.0);
    // Each step inserts a knot at 0 and drops the outermost knot and point, so the point count
    // stays the same. On a start that is already clamped the ratios are 0 and the points keep
    // their values.
    for (int step = 0; step < p - m; ++step) {
      // Runs upwards since point i - 1 is made from points i - 1 and i, and i must still be old.
      // With degree 2 and knots 0, 1/6, 2/6, 3/6 and so on, the first ratio is (0 - 1/6) / (3/6 -
      // 1/6) = -0.5, so the first point becomes 1.5 P0 - 0.5 P1.
      for (int i = s - p + 1; i <= s; ++i) {
        const double num = 0 - k[static_cast<std::size_t>(i)], den = k[static_cast<std::size_t>(i + p)] - k[static_cast<std::size_t>(i)];
        if (i < 1 || !Guarded(num, den)) continue;
        const double a = num / den;
        for (std::vector<double>* v : arrays)
          if (v) (*v)[static_cast<std::size_t>(i - 1)] = a * (*v)[static_cast<std::size_t>(i)] + (1 - a) * (*v)[static_cast<std::size_t>(i - 1)];
      }
      for (int i = s - p; i < s; ++i) k[static_cast<std::size_t>(i)] = k[static_cast<std::size_t>(i + 1)];
      k[static_cast<std::size_t>(s)] = 0;
    }
  }
  k[0] = 0.0;
  const int e = FindKnotSpan(1.0, k, -1, r.order);
  if (e >= p && static_cast<std::size_t>(e + p + 1) < k.size()) {
    const int m = CountEqual(k, static_cast<std::size_t>(e), 1.0);
    for (int step = 0; step < p - m; ++step) {
      // Runs downwards, as here point i is made from itself and the point before it.
      for (int i = e; i >= e - p + 1; --i) {
        const double num = 1 - k[static_cast<std::size_t>(i)], den = k[static_cast<std::size_t>(i + p)] - k[static_cast<std::size_t>(i)];
        if (i < 1 || i >= r.count || !Guarded(num, den)) continue;
        const double a = num / den;
        for (std::vector<double>* v : arrays)
          if (v) (*v)[static_cast<std::size_t>(i)] = a * (*v)[static_cast<std::size_t>(i)] + (1 - a) * (*v)[static_cast<std::size_t>(i - 1)];
      }
      for (int i = e + p; i >= e + 1; --i) k[static_cast<std::size_t>(i + 1)] = k[static_cast<std::size_t>(i)];
      k[static_cast<std::size_t>(e + 1)] = 1.0;
    }
    k[static_cast<std::size_t>(e + p + 1)] = 1.0;
  }
  k.back() = 1.0;
}

// Adds one knot and one point without changing the curve. For degree 2, knots 0 0 0 1 1 1 and u =
// 0.5 the span is 2 and both ratios are 0.5, so P0, P1, P2 becomes P0, (P0+P1)/2, (P1+P2)/2, P2.
void InsertKnot(SplineRecord& r, double u) {
  const int p = Degree(r);
  std::vector<double>& k = r.knots;
  const int n = r.count;
  const int span = FindKnotSpan(u, k, -1, r.order);
  // Outside these bounds the span lacks the p + 1 control points that the insertion works on, and
  // the record is left as it was.
  if (p < 1 || span < p || span >= n) return;
  std::vector<double>* arrays[4];
  Arrays(r, arrays);
  std::vector<double> ratios(static_cast<std::size_t>(p));
  // All ratios are computed from the old knots before any array changes, so every coordinate uses
  // the same ones.
  for (int i = span - p + 1; i <= span; ++i) {
    const double num = u - k[static_cast<std::size_t>(i)], den = k[static_cast<std::size_t>(i + p)] - k[static_cast<std::size_t>(i)];
    ratios[static_cast<std::size_t>(i - (span - p + 1))] = Guarded(num, den) ? num / den : k[static_cast<std::size_t>(i)];
  }
  for (std::vector<double>* v : arrays) {
    if (!v) continue;
    std::vector<double>& a = *v;
    if (a.size() < static_cast<std::size_t>(n + 1)) a.resize(static_cast<std::size_t>(n + 1));
    // The points behind the span move up by one, then the new ones are set
    // from the last down, each from two old points not yet overwritten.
    for (int j = n; j > span; --j) a[static_cast<std::size_t>(j)] = a[static_cast<std::size_t>(j - 1)];
    for (int i = span; i >= span - p + 1; --i) {
      const double ai = ratios[static_cast<std::size_t>(i - (span - p + 1))];
      a[static_cast<std::size_t>(i)] = (1 - ai) * a[static_cast<std::size_t>(i - 1)] + ai * a[static_cast<std::size_t>(i)];
    }
  }
  // Goes in behind the span and therefore before any knots equal to u, which keeps the list
  // ascending. Knots and count grow together, so count + order still holds.
  k.insert(k.begin() + span + 1, u);
  r.count = n + 1;
}

// Takes over the original, which must not be null, and hands it back inside the result. The
// original should carry no attached spline itself, because Body refuses a second level when
// reading.
std::unique_ptr<SplineRecord> ToBezierForm(std::unique_ptr<SplineRecord> original) {
  auto bezier = std::make_unique<SplineRecord>();
  SplineRecord::Init(kOldSplineWriterSplineCode, *bezier);
  SplineRecord& b = *bezier;
  const SplineRecord& o = *original;
  const int p = Degree(o);
  b.order = o.order;
  b.order2 = o.order2;
  b.splineFlags = o.splineFlags;
  b.count = o.count;
  b.x = o.x, b.y = o.y, b.z = o.z, b.w = o.w;
  b.knots.assign(o.knots.begin(), o.knots.begin() + (o.count + o.order));
  if (p >= 1) {
    // One pass per array (InsertKnot would shift the arrays at every
    // insertion); the knot list gains every interior knot to the degree.
    for (std::vector<double>* v : {&b.x, &b.y, &b.z, &b.w}) *v = BezierSegments(*v, b.knots, o.count, p);
    // Rebuilds the full knot list to match the new points: the first p + 1 knots, each interior
    // knot at least p times, the last p + 1. For degree 2, 0 0 0 0.5 1 1 1 becomes 0 0 0 0.5 0.5 1
    // 1 1, which fits 5 points.
    std::vector<double> knots(b.knots.begin(), b.knots.begin() + p + 1);
    for (int i = o.order; i < o.count;) {
      const double knot = b.knots[static_cast<std::size_t>(i)];
      const int c = CountEqual(b.knots, static_cast<std::size_t>(i), knot);
      for (int j = 0; j < std::max(c, p); ++j) knots.push_back(knot);
      i += std::max(c, 1);
    }
    knots.insert(knots.end(), b.knots.end() - (p + 1), b.knots.end());
    b.knots = std::move(knots);
    b.count = static_cast<std::int32_t>(b.x.size());
  }
  // Marks knotLimit as the index of the last knot that counts, which Body relies on when it
  // normalises.
  b.splineFlags = static_cast<std::int16_t>(b.splineFlags | SplineFlag::kKnotRange);
  b.w.resize(static_cast<std::size_t>(b.count), 1.0);
  b.knots.resize(static_cast<std::size_t>(b.count + b.order), 1.0);
  const int segments = p >= 1 ? (b.count - 1) / p : 0;
  // The stored list keeps its length of count + order but holds only the segment boundaries, with
  // 1 as filler. In the example there are (5 - 1) / 2 = 2 segments; knots[3] gives 0.5, so the
  // list is 0, 0.5, 1, 1 and so on, with a knotLimit of 2.
  std::vector<double> boundaries(b.knots.size(), 1.0);
  boundaries[0] = 0.0;
  for (int j = 1; j <= segments && j * p + 1 < static_cast<int>(b.knots.size()); ++j)
    boundaries[static_cast<std::size_t>(j)] = b.knots[static_cast<std::size_t>(j * p + 1)];
  if (segments > 0) boundaries[static_cast<std::size_t>(segments)] = 1.0;
  b.knots = std::move(boundaries);
  b.knotLimit = static_cast<std::int16_t>(std::min(segments, 32767));
  b.attached = std::move(original);
  return bezier;
}

}  // namespace tarvex
