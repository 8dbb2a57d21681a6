// Closed chains and planar regions: 500 lines in 124 squares with one open
// chain of four lines listed first, split into closed chains; and the
// covers of 20 nested squares merged into one region (rings and holes).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/CurveClosure.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PlanarRegions.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

using Lines = std::vector<std::unique_ptr<EntData>>;

void AddSquare(Lines& out, double x, double y, double side) {
  const Pt3D c[4] = {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
  for (int i = 0; i < 4; ++i) out.emplace_back(LineClass::ConstructFromTwoPoints(c[i], c[(i + 1) % 4]));
}

zolList ListOf(const Lines& lines) {
  zolList list;
  for (const auto& l : lines) list.Add(l.get());
  return list;
}

void BM_SplitClosedLoops(benchmark::State& state) {
  Lines lines;
  for (int i = 0; i < 4; ++i)
    lines.emplace_back(LineClass::ConstructFromTwoPoints({-10.0 - i, -5, 0}, {-11.0 - i, -5, 0}));
  for (int i = 0; i < 124; ++i) AddSquare(lines, (i % 12) * 3.0, (i / 12) * 3.0, 2);
  zolList list = ListOf(lines);
  for (auto _ : state) {
    std::vector<zolList> chains;
    short count = 0;
    CurveChain::SplitClosedLoops(&list, &chains, &count, 0);
    if (count != 124) state.SkipWithError("the squares were not all found");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
}
BENCHMARK(BM_SplitClosedLoops)->Unit(benchmark::kMillisecond);

void BM_MergeRegionFaces(benchmark::State& state) {
  if (KernelStart() != 1) {
    state.SkipWithError("no kernel");
    return;
  }
  AppContext context;
  globals = &context;
  Lines lines;
  for (int i = 0; i < 20; ++i) AddSquare(lines, i, i, 40.0 - 2 * i);
  std::vector<zolList> chains(20);
  for (int i = 0; i < 20; ++i)
    for (int k = 0; k < 4; ++k) chains[static_cast<std::size_t>(i)].Add(lines[static_cast<std::size_t>(4 * i + k)].get());
  zolList covers;
  CoverCurveLoops(chains, 20, &covers);
  for (auto _ : state) {
    ASurfClass region;
    if (!MergeRegionFaces(&covers, &region)) state.SkipWithError("no region");
  }
  for (int i = 0; i < covers.Count(); ++i) delete static_cast<EntData*>(covers.Get(i));
  globals = nullptr;
}
BENCHMARK(BM_MergeRegionFaces)->Unit(benchmark::kMillisecond);

}  // namespace
