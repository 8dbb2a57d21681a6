// The work behind one drag event of a line touching two curves (the
// alternating solve of both ends, at most ten rounds of two curve queries)
// on two circles and on two 200-point splines, and the meetings a trim click looks for among 1,000 and 10,000
// selected cutters, of which twenty cross the clicked line: the search
// grows with the cutters, no faster.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench_document.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "cad_entities/curves/tools/LineContacts.h"
#include "cad_entities/curves/tools/TrimTools.h"

namespace {

LineClass* MakeLine(const Pt3D& a, const Pt3D& b) {
  LineClass* line = LineClass::ConstructEmpty();
  const Pt3D ends[2] = {a, b};
  line->AssignPoints(ends, 2);
  line->Regenerate();
  return line;
}

// The upper half of a circle about the centre, through 200 points.
std::unique_ptr<SplineClass> Hump(const Pt3D& centre, double radius) {
  std::vector<Pt3D> points;
  for (int i = 0; i < 200; ++i) {
    const double t = std::numbers::pi * i / 199;
    points.push_back(centre + Pt3D{radius * std::cos(t), radius * std::sin(t), 0});
  }
  std::unique_ptr<SplineClass> spline(SplineClass::ConstructFromPoints(points.data(), 200));
  spline->Regenerate();
  return spline;
}

// One drag event's solve; the view is left out, so every solved end counts
// as under the cursor.
void SolveBoth(benchmark::State& state, const LineEndRecord& start, const LineEndRecord& end) {
  short solved = 0;
  for (auto _ : state) {
    LineEndRecord a = start;
    LineEndRecord b = end;
    solved = SolveTwoSidedContact(&a, &b, 97, 280);
    benchmark::DoNotOptimize(a.point);
    benchmark::DoNotOptimize(b.point);
  }
  if (solved != 1) state.SkipWithError("the two-sided solve found no line");
}

// Both ends near the common upper tangent of the two circles.
void BM_TwoContactLineCircles(benchmark::State& state) {
  bench::BenchDocument doc([] {});
  std::unique_ptr<CircleClass> a(CircleClass::ConstructCenterRadiusXY({0, 0, 0}, 2));
  std::unique_ptr<CircleClass> b(CircleClass::ConstructCenterRadiusXY({10, 0, 0}, 2));
  SolveBoth(state, {{0.3, 1.98, 0}, -1, -1, ContactKind::kTangent, a.get()},
            {{9.7, 1.98, 0}, -1, -1, ContactKind::kTangent, b.get()});
}
BENCHMARK(BM_TwoContactLineCircles)->Unit(benchmark::kMicrosecond);

// Splines meet the line perpendicularly (their tangents from a point are a
// kernel service the curves do not offer yet). Two arcs of different
// centres: the feet walk towards the common normal and the solve takes all
// of its alternations, the worst a drag event can cost.
void BM_TwoContactLineSplines(benchmark::State& state) {
  bench::BenchDocument doc([] {});
  InstallCurveKernelServices();
  std::unique_ptr<SplineClass> a = Hump({0, 0, 0}, 2);
  std::unique_ptr<SplineClass> b = Hump({1, 0, 0}, 5);
  SolveBoth(state, {{0.6, std::sqrt(4 - 0.36), 0}, -1, -1, ContactKind::kPerpendicular, a.get()},
            {{2.6, std::sqrt(25 - 2.56), 0}, -1, -1, ContactKind::kPerpendicular, b.get()});
}
BENCHMARK(BM_TwoContactLineSplines)->Unit(benchmark::kMicrosecond);

// The same splines side by side, both ends tangent: each query samples the
// curve for the points where lines from the other end touch it.
void BM_TwoContactTangentSplines(benchmark::State& state) {
  bench::BenchDocument doc([] {});
  InstallCurveKernelServices();
  std::unique_ptr<SplineClass> a = Hump({0, 0, 0}, 2);
  std::unique_ptr<SplineClass> b = Hump({10, 0, 0}, 2);
  SolveBoth(state, {{0.3, std::sqrt(4 - 0.09), 0}, -1, -1, ContactKind::kTangent, a.get()},
            {{9.7, std::sqrt(4 - 0.09), 0}, -1, -1, ContactKind::kTangent, b.get()});
}
BENCHMARK(BM_TwoContactTangentSplines)->Unit(benchmark::kMicrosecond);

// A horizontal line from (0, 0) to (100, 0); twenty upright cutters cross
// it, the others are short uprights on rows above it.
void BM_TrimClickMeetings(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bench::BenchDocument doc([] {});
  LineClass* clicked = MakeLine({0, 0, 0}, {100, 0, 0});
  gEntList->Append(clicked);
  for (int i = 0; i < n; ++i) {
    const double x = 2.5 + (i % 40) * 2.5;
    const double y = i < 20 ? -1.0 : 2.0 + (i / 40) * 3.0;
    LineClass* cutter = i < 20 ? MakeLine({5.0 * i + 2.5, y, 0}, {5.0 * i + 2.5, 1, 0})
                               : MakeLine({x, y, 0}, {x, y + 2, 0});
    cutter->Header.Selected = 1;
    gEntList->Append(cutter);
  }
  TrimMode = kTrimSimple;
  const Pt3D pick{51, 0, 0};
  std::size_t found = 0;
  for (auto _ : state) {
    TrimIntersections list;
    CollectTrimIntersections(clicked, kTrimSimple, pick, &list);
    SortByParameter(&list);
    found = list.Count();
    Pt3D foot;
    double pickParam = 0;
    clicked->ClosestPoint(0, pick, &foot, nullptr, &pickParam);
    benchmark::DoNotOptimize(BracketPickParameter(&list, pickParam, false, kTrimSimple));
  }
  if (found != 20) state.SkipWithError("the clicked line should meet twenty cutters");
  bench::RemoveEntitiesAfter(nullptr);
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TrimClickMeetings)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
