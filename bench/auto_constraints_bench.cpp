// The automatic constraint passes on a sketch of 500 curves (100 rectangles
// of four lines and 100 circles in pairs on one centre, every radius used
// four times)
// against a bare loop of the touch-point queries the passes make: the
// passes' own cost (constraint lookups, making constraints) is the part
// above the loop.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_document.h"
#include "cad_entities/core/DCMClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/AutoConstraints.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConstraintPlacement.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"

namespace {

constexpr int kRectangles = 100, kCircles = 100;

EntityList gCurves;

void MakeSketch() {
  gCurves.clear();
  for (int i = 0; i < kRectangles; ++i) {
    const double x = (i % 10) * 30.0, y = (i / 10) * 30.0;
    const Pt3D corners[4] = {{x, y, 0}, {x + 20, y, 0}, {x + 20, y + 10, 0}, {x, y + 10, 0}};
    for (int k = 0; k < 4; ++k) {
      EntData* line = LineClass::ConstructFromTwoPoints(corners[k], corners[(k + 1) % 4]);
      gEntList->Append(line);
      gCurves.push_back(line);
    }
  }
  for (int i = 0; i < kCircles; ++i) {
    const int pair = i / 2;
    const Pt3D centre{(pair % 10) * 30.0 + 10, (pair / 10) * 60.0 + 20, 0};
    EntData* circle = CircleClass::ConstructCenterRadiusXY(centre, 1.0 + (i % 25) * 0.1);
    gEntList->Append(circle);
    gCurves.push_back(circle);
  }
}

void RemoveConstraints() {
  EntityList constraints;
  for (EntData* curve : gCurves) {
    CollectConstraints(curve, kAnyConstraintType, constraints, true, true);
    LINK_RemoveLinks(curve, false, false);
  }
  for (EntData* c : constraints) {
    gEntList->RemoveEnt(c);
    LINK_RemoveLinks(c, false, false);
    delete c;
  }
  gUndo->Reset();
}

void BM_AutoPasses(benchmark::State& state) {
  bench::BenchDocument doc(MakeSketch);
  std::size_t made = 0;
  for (auto _ : state) {
    EntityList list = gCurves;
    RunAutoPasses(list);
    state.PauseTiming();
    made = static_cast<std::size_t>(gEntList->Count()) - gCurves.size();
    RemoveConstraints();
    state.ResumeTiming();
  }
  state.counters["constraints"] = static_cast<double>(made);
}
BENCHMARK(BM_AutoPasses)->Unit(benchmark::kMillisecond);

// The touch-point queries of the two coincident passes and the tangent
// pass, nothing else.
void BM_TouchPointLoop(benchmark::State& state) {
  bench::BenchDocument doc(MakeSketch);
  const double tolerance = AutoTolerance(gCurves);
  int touches = 0;
  for (auto _ : state) {
    touches = 0;
    for (EntData* i : gCurves)
      for (EntData* j : gCurves) {
        if (i == j) continue;
        touches += CurveTouchPoint(i, j, nullptr, 0.0, nullptr, nullptr);
        touches += CurveTouchPoint(i, j, nullptr, tolerance, nullptr, nullptr);
        if (i->Header.Kind != EntKind::kLine || j->Header.Kind != EntKind::kLine)
          touches += CurveTouchPoint(i, j, nullptr, kTouchTolerance, nullptr, nullptr);
      }
    benchmark::DoNotOptimize(touches);
  }
  state.counters["touches"] = touches;
}
BENCHMARK(BM_TouchPointLoop)->Unit(benchmark::kMillisecond);

}  // namespace
