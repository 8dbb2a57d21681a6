// Stitching the 480 faces of a many-sided prism, given as loose sheets, into
// a solid bound to an entity, beside one sewing of the same faces by the
// modelling library alone.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_Sewing.hxx>
#include <TopExp_Explorer.hxx>

#include <vector>

#include "acis/AcisKernel.h"
#include "acis/AcisStitch.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr int kSides = 478;  // with its two caps: 480 faces

struct Sheets {
  Sheets() {
    KernelStart();
    if (!globals) globals = &context;
    kern::BodyPtr prism;
    if (!kern::Prism(kSides, 50, 1, 20, prism).ok()) return;
    for (const kern::Ref& face : kern::Faces(*prism)) {
      kern::BodyPtr sheet;
      if (kern::PieceBody(face, sheet).ok()) sheets.push_back(std::move(sheet));
    }
  }
  AppContext context;
  std::vector<kern::BodyPtr> sheets;
};

Sheets& Shared() {
  static Sheets s;
  return s;
}

void BM_StitchBodies(benchmark::State& state) {
  Sheets& s = Shared();
  for (auto _ : state) {
    SolidClass target;
    if (StitchBodies(s.sheets, &target) != 1) state.SkipWithError("stitching failed");
  }
  state.counters["sheets"] = static_cast<double>(s.sheets.size());
}
BENCHMARK(BM_StitchBodies)->Unit(benchmark::kMillisecond);

void BM_RawSewing(benchmark::State& state) {
  Sheets& s = Shared();
  for (auto _ : state) {
    BRepBuilderAPI_Sewing sewing(kStitchTolerance);
    for (const kern::BodyPtr& sheet : s.sheets)
      for (TopExp_Explorer ex(kern::detail::Data(*sheet).shape, TopAbs_FACE); ex.More(); ex.Next())
        sewing.Add(ex.Current());
    sewing.Perform();
    benchmark::DoNotOptimize(sewing.SewedShape());
  }
}
BENCHMARK(BM_RawSewing)->Unit(benchmark::kMillisecond);

}  // namespace
