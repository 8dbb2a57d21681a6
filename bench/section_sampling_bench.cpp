// Adaptive sampling of a family of straight sections whose starts wave
// across the rails, with the wave's frequency chosen for about 50, 100 and
// the full 199 sections, beside the unavoidable work: one pass of section
// evaluations and one fit of each rail through the final number of points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SectionSampling.h"

namespace {

struct Session {
  AppContext context;
  Session() {
    globals = &context;
    InstallCurveKernelServices();
  }
  ~Session() { globals = nullptr; }
};

// The wave's frequency is the context's value1.
EntData* Waving(double v, SectionContext* context) {
  const Pt3D points[2] = {{v, 0, 0.2 * std::sin(context->value1 * v)}, {v, 1, 0}};
  return LineClass::ConstructFromTwoPoints(points[0], points[1]);
}

void BM_AdaptiveSampling(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Session session;
  SectionContext context;
  context.tolerance = kDefaultSectionTolerance;
  context.value1 = static_cast<double>(state.range(0));
  int count = 0;
  for (auto _ : state) {
    SectionSet set;
    set.context = &context;
    set.generator = Waving;
    SampleSections(&set);
    count = set.count;
    FreeSectionSet(&set);
    FreeSectionRails(&set);
  }
  state.counters["sections"] = count;
}
BENCHMARK(BM_AdaptiveSampling)->Arg(32)->Arg(110)->Arg(900)->Unit(benchmark::kMillisecond);

// The sections evaluated once and both rails fitted once through that many
// points.
void BM_OneFitThroughSections(benchmark::State& state) {
  if (KernelStart() != 1) return state.SkipWithError("no kernel");
  Session session;
  SectionContext context;
  context.value1 = 400;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<Pt3D> starts(n + 2), ends(n + 2);
    for (int i = 0; i < n; ++i) {
      EntData* section = Waving(static_cast<double>(i) / (n - 1), &context);
      Pt3D tangent;
      CurveClass::Evaluate(section, 0, 2, &starts[i], &tangent);
      CurveClass::Evaluate(section, 1, 2, &ends[i], &tangent);
      delete section;
    }
    BSplClass* start = nullptr;
    BSplClass* end = nullptr;
    ToBSpline(starts.data(), n, BSplSubType::kThrough, &start);
    ToBSpline(ends.data(), n, BSplSubType::kThrough, &end);
    delete start;
    delete end;
  }
}
BENCHMARK(BM_OneFitThroughSections)->Arg(50)->Arg(100)->Arg(199)->Unit(benchmark::kMillisecond);

}  // namespace
