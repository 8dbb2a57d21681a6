// A click on a solid of 5,000 faces seen from above: the solid's own pick of
// its faces (and of its edges and faces) beside the pick over its display
// facets alone, which the solid's pick cannot do without. And the build of
// that solid's display, as sampled edges alone and as display curves.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "acis/AcisFacetBodies.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/BodyCurveMakers.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidDisplayCurves.h"
#include "display/view/View.h"

namespace {

constexpr int kGrid = 50;  // 50 x 50 quadrilaterals, two triangular faces each
constexpr std::uint32_t kAskFaces = 0x4;
constexpr std::uint32_t kAskEdgesAndFaces = 0x10;

const FaceListClass* OwnFacets(EntData* entity) {
  auto* solid = dynamic_cast<SolidClass*>(entity);
  return solid ? solid->data.faceList.Faces() : nullptr;
}

// A gently waved sheet over the square -25..25 and a top view of it on
// 1000 x 1000 pixels.
struct PickedSolid {
  AppContext context;
  ViewClass view;
  SolidClass solid;
  PickedSolid() {
    KernelStart();
    globals = &context;
    view.eye = {0, 0, 100};
    view.up = {0, 1, 0};
    view.windowMin = {-25, -25, 0};
    view.windowMax = {25, 25, 0};
    view.screenRight = 1000;
    view.screenBottom = 1000;
    gCurView = &view;
    std::vector<DPt3D> points;
    for (int y = 0; y <= kGrid; ++y)
      for (int x = 0; x <= kGrid; ++x)
        points.push_back(DPt3D(static_cast<float>(x - kGrid / 2), static_cast<float>(y - kGrid / 2),
                               static_cast<float>(0.2 * std::sin(0.3 * x) * std::cos(0.2 * y))));
    std::vector<std::array<int, 4>> quads;
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x) {
        const int a = y * (kGrid + 1) + x;
        quads.push_back({a, a + 1, a + kGrid + 2, a + kGrid + 1});
      }
    MeshFacets mesh;
    mesh.vertices = points.data();
    mesh.vertexCount = static_cast<int>(points.size());
    mesh.facets = reinterpret_cast<const int(*)[4]>(quads.data());
    mesh.facetCount = static_cast<int>(quads.size());
    BodyFromFacets(mesh, &solid);
    solid.EnsureFacets();
    SetPickFaceListSource(OwnFacets);
  }
  ~PickedSolid() {
    SetPickFaceListSource(nullptr);
    gCurView = nullptr;
    globals = nullptr;
  }
  PickedSolid(const PickedSolid&) = delete;
  PickedSolid& operator=(const PickedSolid&) = delete;

  // A pick square of 8 pixels round (0.3, 0.7), inside a face of the sheet
  // and off its edges.
  void ClickRect(double rect[4]) const { PickRectAt(&view, 506, 486, 8, rect); }
};

PickedSolid& TheSolid() {
  static PickedSolid solid;
  return solid;
}

void Counters(benchmark::State& state, const PickRecord& record) {
  state.counters["faces"] = static_cast<double>(TheSolid().solid.data.faceList.Faces()->GetCount());
  state.counters["hits"] = record.HitCount;
}

void BM_PickOverFacets(benchmark::State& state) {
  PickedSolid& s = TheSolid();
  double rect[4];
  s.ClickRect(rect);
  SelectRequest request;
  request.PickFlags = kAskFaces;
  PickRecord record;
  for (auto _ : state) {
    PickRecord::Init(&record);
    record.ClickPick = 1;
    benchmark::DoNotOptimize(PickMesh(&s.solid, &request, rect, &record));
  }
  Counters(state, record);
}
BENCHMARK(BM_PickOverFacets)->Unit(benchmark::kMicrosecond);

// Arg: the pick flags asked.
void BM_ClickPickSolid(benchmark::State& state) {
  PickedSolid& s = TheSolid();
  double rect[4];
  s.ClickRect(rect);
  SelectRequest request;
  request.PickFlags = static_cast<std::uint32_t>(state.range(0));
  PickRecord record;
  for (auto _ : state) {
    PickRecord::Init(&record);
    record.ClickPick = 1;
    benchmark::DoNotOptimize(s.solid.Pick(&request, rect, &record));
  }
  Counters(state, record);
}
BENCHMARK(BM_ClickPickSolid)->Arg(kAskFaces)->Arg(kAskEdgesAndFaces)->Unit(benchmark::kMicrosecond);

// Arg 0: the edges sampled into the solid's display points; 1: a curve
// entity per edge with its own display points, as a load or a rebuild makes
// them; 2: the silhouettes alone renewed, as a new view asks. The table is
// left empty for the picks.
void BM_BuildSolidDisplay(benchmark::State& state) {
  PickedSolid& s = TheSolid();
  const short mode = state.range(0) == 2 ? kSilhouettesOnlyMode : 1;
  if (state.range(0) != 0) InstallCurveKernelServices();
  s.solid.BuildDisplayPoints(1, 0, 0);
  for (auto _ : state) s.solid.BuildDisplayPoints(mode, 0, 0);
  state.counters["edge curves"] = static_cast<double>(s.solid.data.edgeCurves.size());
  state.counters["display points"] = s.solid.NumDispPts;
  BodyCurveMakersTable() = BodyCurveMakers{};
  s.solid.data.ClearCurves();
}
BENCHMARK(BM_BuildSolidDisplay)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The display facets of the same solid made afresh, which a load makes too.
void BM_FacetSolid(benchmark::State& state) {
  PickedSolid& s = TheSolid();
  for (auto _ : state) {
    s.solid.FreeData();
    benchmark::DoNotOptimize(s.solid.EnsureFacets());
  }
}
BENCHMARK(BM_FacetSolid)->Unit(benchmark::kMillisecond);

}  // namespace
