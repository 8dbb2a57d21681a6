#include "cad_entities/curves/AdaptivePolyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kSameParameter = 1e-5;
constexpr double kClosedGap = 0.001;
constexpr double kSmallestSize = 0.01;
constexpr double kLargestSize = 1000;

struct LevelTolerance {
  double absolute;
  double relative;
};
constexpr LevelTolerance kLevels[] = {{0.05, 0.01}, {0.01, 0.005}, {0.005, 0.0025}, {0.001, 0.0005}, {0.0025, 0.001}};
constexpr double kOtherLevels = 0.01;
constexpr double kPixelFraction = 0.25;
constexpr double kRefitFactor = 2;

bool PointAt(EntData* curve, double t, Pt3D* point) {
  Pt3D tangent;
  return CurveClass::Evaluate(curve, t, 2, point, &tangent);
}

// The busy indicator stays quiet while the curve is evaluated, and comes
// back as it was.
class QuietProgress {
 public:
  QuietProgress() : saved_(globals ? globals->ProgressEnabled : 1) {
    if (globals) globals->ProgressEnabled = 0;
  }
  ~QuietProgress() {
    if (globals) globals->ProgressEnabled = saved_;
  }
  QuietProgress(const QuietProgress&) = delete;
  QuietProgress& operator=(const QuietProgress&) = delete;

 private:
  std::uint8_t saved_;
};

// The sample ending the interval t lies strictly inside, found by halving
// (a curve may hold thousands of samples, each insertion searching them);
// 0 where t lies in none.
int IntervalEnd(double t, const double* params, int count) {
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (params[middle] > t)
      high = middle;
    else
      low = middle + 1;
  }
  return low == 0 || low == count || !(params[low - 1] < t) ? 0 : low;
}

struct Sample {
  double t = 0;
  Pt3D point;
};

// Whether the curve leaves the chord between the samples by more than the
// tolerance at a quarter, the middle or three quarters of the interval; the
// middle is kept for the split. An interval the curve cannot answer inside
// is kept as it is.
bool Strays(EntData* curve, const Sample& left, const Sample& right, double tolerance, Sample& middle) {
  bool strays = false;
  for (const double f : {0.5, 0.25, 0.75}) {
    Sample probe{left.t + (right.t - left.t) * f, {}};
    if (!PointAt(curve, probe.t, &probe.point)) return false;
    if (f == 0.5) middle = probe;
    Pt3D foot;
    Pt3DFootOnLine(probe.point, left.point, right.point, &foot);
    strays = strays || Pt3DDistance(probe.point, foot) > tolerance;
  }
  return strays;
}

// The probes above stop wherever one lands near its chord, so that a bend
// between two of them (where the parameter runs fast through it) can stay
// one long chord. Every interval is probed again and halved until none
// strays, depth first so that the samples stay in order, each half probed
// once: the work grows with the samples made, never past the arrays.
void SplitStrayIntervals(EntData* curve, double tolerance, std::vector<Pt3D>& points, std::vector<double>& params,
                         int& count) {
  static std::vector<Pt3D> splitPoints(kPolylineSampleCapacity);
  static std::vector<double> splitParams(kPolylineSampleCapacity);
  std::vector<Sample> pending;
  int made = 0;
  auto keep = [&](const Sample& s) {
    splitPoints[made] = s.point;
    splitParams[made] = s.t;
    ++made;
  };
  if (count < 2) return;
  Sample left{params[0], points[0]};
  keep(left);
  for (int i = 1; i < count; ++i) {
    pending.push_back({params[i], points[i]});
    while (!pending.empty()) {
      const Sample right = pending.back();
      // The samples still to come: those waiting and the first ones after i.
      const auto after = static_cast<std::size_t>(made) + pending.size() + static_cast<std::size_t>(count - 1 - i);
      Sample middle;
      if (after < static_cast<std::size_t>(kPolylineSampleCapacity) && right.t - left.t > 2 * kSameParameter &&
          Strays(curve, left, right, tolerance, middle)) {
        pending.push_back(middle);
        continue;
      }
      keep(right);
      left = right;
      pending.pop_back();
    }
  }
  std::copy_n(splitPoints.begin(), made, points.begin());
  std::copy_n(splitParams.begin(), made, params.begin());
  count = made;
}

}  // namespace

double AdaptivePolylineTolerance(int level, double size) {
  if (level < 1 || level > 5) return kOtherLevels;
  const LevelTolerance& row = kLevels[level - 1];
  return size != 0 ? row.relative * size : row.absolute;
}

double ViewChordTolerance() {
  if (!gCurView) return 0;
  const int pixels = gCurView->screenRight - gCurView->screenLeft;
  const double width = std::fabs(gCurView->ModelWindowWidth());
  if (pixels <= 0 || !(width > 0) || !std::isfinite(width)) return 0;
  return kPixelFraction * width / pixels;
}

double CurveChordTolerance(const EntData* curve, double size) {
  const double level = AdaptivePolylineTolerance(curve ? curve->Header.DisplayLevel : 0, size);
  const double view = ViewChordTolerance();
  return view > 0 ? std::min(level, view) : level;
}

bool FitAdaptivePolylineToView(EntData* curve) {
  const auto* owner = dynamic_cast<const CurveClass*>(curve);
  if (!owner || owner->NumDispPts <= 0) return false;
  if (const double faceted = owner->displayFacetTolerance; faceted > 0) {
    const double wanted = CurveFacetTolerance(curve);
    if (wanted * kRefitFactor >= faceted && wanted <= faceted * kRefitFactor) return false;
    return BuildCurveDisplayPoints(curve) == 1;
  }
  if (!(owner->displayChordTolerance > 0)) return false;
  const double built = owner->displayChordTolerance;
  const double wanted = CurveChordTolerance(curve, CurveDisplaySize(curve));
  if (wanted * kRefitFactor >= built && wanted <= built * kRefitFactor) return false;
  return BuildAdaptivePolyline(curve, 0);
}

double CurveDisplaySize(const EntData* curve) {
  if (!curve || !curve->Pts || curve->NumDefPts < 2) return 0;
  Pt3D min, max;
  Pt3DListBounds(curve->Pts, curve->NumDefPts, 1, 0, &min, &max);
  return std::clamp(Pt3DDistance(min, max), kSmallestSize, kLargestSize);
}

std::int16_t FindSampleInterval(double t, const double* params, int count) {
  if (!params || count < 2) return 0;
  const int end = IntervalEnd(t, params, count);
  return static_cast<std::int16_t>(end == 0 ? 0 : end - 1);
}

std::int16_t InsertPolylineSample(double t, const Pt3D* point, Pt3D* points, double* params, int* count) {
  if (!point || !points || !params || !count || *count < 0 || *count >= kPolylineSampleCapacity) return 0;
  const int n = *count;
  if (n < 2) {
    points[n] = *point;
    params[n] = t;
    *count = n + 1;
    return 1;
  }
  const int above = IntervalEnd(t, params, n);
  if (above == 0) return 0;
  // In parameter order the nearest samples are the interval's ends.
  if (t - params[above - 1] < kSameParameter || params[above] - t < kSameParameter) return 0;
  std::move_backward(points + above, points + n, points + n + 1);
  std::move_backward(params + above, params + n, params + n + 1);
  points[above] = *point;
  params[above] = t;
  *count = n + 1;
  return 1;
}

std::int16_t RefinePolylineAt(EntData* curve, double t, double delta, double tolerance, Pt3D* points,
                              double* params, int* count) {
  if (!count || t <= 0 || t >= 1 || *count > kPolylineSampleCapacity - 1) return 0;
  Pt3D p;
  if (!PointAt(curve, t, &p)) return 0;
  const int i = FindSampleInterval(t, params, *count);
  Pt3D foot;
  Pt3DFootOnLine(p, points[i], points[i + 1], &foot);
  if (Pt3DDistance(p, foot) <= tolerance) return 0;
  if (!InsertPolylineSample(t, &p, points, params, count)) return 0;
  RefinePolylineAt(curve, t - delta, delta / 2, tolerance, points, params, count);
  RefinePolylineAt(curve, t + delta, delta / 2, tolerance, points, params, count);
  return 1;
}

bool BuildAdaptivePolyline(EntData* curve, double size) {
  if (!curve) return false;
  if (size == 0) size = CurveDisplaySize(curve);
  const QuietProgress quiet;
  const double tolerance = CurveChordTolerance(curve, size);
  // Kept from one build to the next: no allocation while refining.
  static std::vector<Pt3D> points(kPolylineSampleCapacity);
  static std::vector<double> params(kPolylineSampleCapacity);
  int count = 0;
  Pt3D p0, p1;
  if (!PointAt(curve, 0, &p0) || !PointAt(curve, 1, &p1)) return false;
  InsertPolylineSample(0, &p0, points.data(), params.data(), &count);
  InsertPolylineSample(1, &p1, points.data(), params.data(), &count);
  if (Pt3DDistance(p0, p1) < kClosedGap) {
    for (const double t : {0.25, 0.75}) {
      Pt3D p;
      if (PointAt(curve, t, &p)) InsertPolylineSample(t, &p, points.data(), params.data(), &count);
    }
  }
  RefinePolylineAt(curve, 0.5, 0.25, tolerance, points.data(), params.data(), &count);
  for (int i = 1; i <= 19; ++i)
    RefinePolylineAt(curve, i / 20.0, 0.025, tolerance, points.data(), params.data(), &count);
  SplitStrayIntervals(curve, tolerance, points, params, count);
  curve->AssignDisplayPoints(points.data(), 1, count);
  if (auto* owner = dynamic_cast<CurveClass*>(curve)) {
    owner->displayChordTolerance = tolerance;
    owner->displayFacetTolerance = 0;
  }
  return true;
}
