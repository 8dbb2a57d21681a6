// The surface utilities beside the modelling library alone on the same
// work: 20 planes cutting 1,000 solids into section curves under their
// records, against a raw section of every pair; a rectangle trimmed by 50
// lines into pieces under a trim record, against one raw split.
#include <benchmark/benchmark.h>

#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>

#include <memory>
#include <unordered_set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceCutTool.h"
#include "cad_entities/surfaces/tools/SurfaceTrimTool.h"
#include "kernel/FacetBodies.h"
#include "kernel/Primitives.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr int kSolids = 1000, kPlanes = 20, kCutters = 50;
constexpr std::uint8_t kTargetMark = 2;

struct Context {
  Context() {
    KernelStart();
    InstallCurveKernelServices();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// 1,000 unit blocks on a 40 by 25 grid and 20 planes across their height.
struct CutScene {
  CutScene() {
    for (int i = 0; i < kSolids; ++i) {
      const double x = (i % 40) * 2.0, y = (i / 40) * 2.0;
      kern::BodyPtr body;
      kern::Block({x, y, 0}, {x + 1, y + 1, 1}, body);
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, body.release(), 1);
      solid->Header.Selected = kTargetMark;
      list.Append(solid);
      shapes.push_back(kern::detail::Data(*GetAcisEntity(solid)).shape);
    }
    for (int k = 0; k < kPlanes; ++k) {
      auto* plane = new SurfClass;
      plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
      const Pt3D origin{0, 0, (k + 0.5) / kPlanes};
      plane->AssignPoints(&origin, 1);
      plane->Normal = {0, 0, 1};
      list.Append(plane);
      planes.push_back(plane);
    }
  }
  EntListClass list;
  std::vector<EntData*> planes;
  std::vector<TopoDS_Shape> shapes;
};

// What a pass made (every entity after the first `keep`), unlinked and
// deleted again.
void DropMadeAfter(EntListClass& list, int keep) {
  std::unordered_set<const EntData*> kept;
  int n = 0;
  for (EntListElement* e = list.Head(); e; e = e->Next()) {
    if (n++ < keep)
      kept.insert(e->GetEnt());
    else if (e->GetEnt())
      LINK_RemoveLinks(e->GetEnt(), false, false);
  }
  list.DeleteWhere(list.Head(), [&](const EntData* e) { return !kept.count(e); });
}

void BM_CutPlanesThroughSolids(benchmark::State& state) {
  static Context context;
  CutScene scene;
  EntListClass* saved = gEntList;
  gEntList = &scene.list;
  const int kept = kSolids + kPlanes;
  for (auto _ : state) {
    for (EntData* plane : scene.planes) CutSelectedWithPlane(plane);
    state.PauseTiming();
    DropMadeAfter(scene.list, kept);
    state.ResumeTiming();
  }
  gEntList = saved;
}
BENCHMARK(BM_CutPlanesThroughSolids)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RawSectionEveryPair(benchmark::State& state) {
  static Context context;
  CutScene scene;
  for (auto _ : state) {
    int edges = 0;
    for (int k = 0; k < kPlanes; ++k) {
      const gp_Pln plane(gp_Pnt(0, 0, (k + 0.5) / kPlanes), gp_Dir(0, 0, 1));
      for (const TopoDS_Shape& shape : scene.shapes) {
        BRepAlgoAPI_Section section(shape, plane, Standard_False);
        section.SetRunParallel(Standard_False);
        section.Build();
        if (section.HasErrors()) state.SkipWithError("section failed");
        for (TopExp_Explorer e(section.Shape(), TopAbs_EDGE); e.More(); e.Next()) ++edges;
      }
    }
    benchmark::DoNotOptimize(edges);
  }
}
BENCHMARK(BM_RawSectionEveryPair)->Unit(benchmark::kMillisecond)->Iterations(1);

// A 100 by 60 rectangle and 50 lines across it, reaching past its edges
// by the overhang (a line ending on the edges lies on the face; one that
// reaches past is pulled onto it first).
struct TrimScene {
  explicit TrimScene(double overhang) : overhang(overhang) {
    kern::BodyPtr wire, sheet;
    kern::PolylineWire({{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}}, wire);
    kern::CoverPlanarWire(*wire, sheet);
    surface = new ASurfClass;
    ReplaceAcisEntity(surface, sheet.release(), 1);
    list.Append(surface);
    for (int i = 0; i < kCutters; ++i) {
      const double x = 1 + i * 98.0 / (kCutters - 1);
      EntData* line = LineClass::ConstructFromTwoPoints({x, -overhang, 0}, {x, 60 + overhang, 0});
      list.Append(line);
      cutters.push_back(line);
    }
  }
  double overhang;
  EntListClass list;
  ASurfClass* surface = nullptr;
  std::vector<EntData*> cutters;
};

void BM_TrimByLines(benchmark::State& state) {
  static Context context;
  TrimScene scene(static_cast<double>(state.range(0)));
  EntListClass* saved = gEntList;
  gEntList = &scene.list;
  for (auto _ : state) {
    if (!TrimSurfaceByCutters(scene.surface, scene.cutters)) {
      state.SkipWithError("trim failed");
      break;
    }
    state.PauseTiming();
    DropMadeAfter(scene.list, 1 + kCutters);
    scene.surface->Header.Shown = 1;
    state.ResumeTiming();
  }
  gEntList = saved;
}
BENCHMARK(BM_TrimByLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawSplitByLines(benchmark::State& state) {
  static Context context;
  TrimScene scene(static_cast<double>(state.range(0)));
  const TopoDS_Shape sheet = kern::detail::Data(*GetAcisEntity(scene.surface)).shape;
  TopTools_ListOfShape tools;
  for (int i = 0; i < kCutters; ++i) {
    const double x = 1 + i * 98.0 / (kCutters - 1);
    const TopoDS_Shape edge =
        BRepBuilderAPI_MakeEdge(gp_Pnt(x, -scene.overhang, 0), gp_Pnt(x, 60 + scene.overhang, 0)).Edge();
    tools.Append(edge);
  }
  for (auto _ : state) {
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape arguments;
    arguments.Append(sheet);
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    splitter.SetRunParallel(Standard_False);
    splitter.Build();
    if (splitter.HasErrors()) state.SkipWithError("split failed");
    int faces = 0;
    for (TopExp_Explorer e(splitter.Shape(), TopAbs_FACE); e.More(); e.Next()) ++faces;
    if (faces != kCutters + 1) state.SkipWithError("wrong piece count");
  }
}
BENCHMARK(BM_RawSplitByLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
