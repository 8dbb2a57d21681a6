// The kernel layer's geometry services on the plate of 1,000 pins, each side
// by side with the modelling library doing the same work alone: faceting,
// hidden lines, picks, uniting the pins with ids carried, and binary save
// and restore.
#include <benchmark/benchmark.h>

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <BinTools.hxx>
#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Lin.hxx>

#include <array>
#include <sstream>
#include <vector>

#include "kernel/Attributes.h"
#include "kernel/Facet.h"
#include "kernel/HiddenLine.h"
#include "kernel/Isolines.h"
#include "kernel/Kernel.h"
#include "kernel/Picks.h"
#include "kernel/Storage.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "library_plate.h"
#include "pinned_plate.h"

namespace {

constexpr int kPins = 1000;
constexpr double kDeflection = 0.01;
constexpr double kAngle = 0.35;
constexpr int kPicks = 10000;

int gNextId = 1;

void Number(kern::Body& body) {
  for (const kern::Ref& f : kern::Faces(body)) kern::SetId(f, gNextId++);
  for (const kern::Ref& e : kern::Edges(body)) kern::SetId(e, gNextId++);
}

TopoDS_Shape LibraryPlate() { return bench::LibraryPlate(kPins); }

kern::Body& Plate() {
  static kern::BodyPtr plate = [] {
    kern::Start();
    return bench::PinnedPlate(kPins, Number);
  }();
  return *plate;
}

const TopoDS_Shape& PlateShape() { return kern::detail::Data(Plate()).shape; }

class CountSink : public kern::FacetSink {
 public:
  void BeginFace(const kern::Ref&) override {}
  bool Counts(int t, int) override {
    triangles += t;
    return true;
  }
  void Node(int, const kern::Pt& p, const kern::Pt&) override { sum += p.x; }
  void Triangle(int a, int, int) override { sum += a; }
  long triangles = 0;
  double sum = 0;
};

void BM_Facet_Layer(benchmark::State& state) {
  kern::Body& plate = Plate();
  kern::FacetParams params;
  params.surfaceTolerance = kDeflection;
  params.normalTolerance = kAngle * 180 / M_PI;
  for (auto _ : state) {
    CountSink sink;
    kern::Facet(plate, params, sink);
    state.counters["triangles"] = static_cast<double>(sink.triangles);
    benchmark::DoNotOptimize(sink.sum);
  }
}
BENCHMARK(BM_Facet_Layer)->Unit(benchmark::kMillisecond);

// The same with grid cells paired into quadrilaterals, as the display asks
// when it does not want triangles.
void BM_Facet_LayerQuads(benchmark::State& state) {
  kern::Body& plate = Plate();
  kern::FacetParams params;
  params.surfaceTolerance = kDeflection;
  params.normalTolerance = kAngle * 180 / M_PI;
  params.quads = true;
  for (auto _ : state) {
    CountSink sink;
    kern::Facet(plate, params, sink);
    state.counters["polygons"] = static_cast<double>(sink.triangles);
    benchmark::DoNotOptimize(sink.sum);
  }
}
BENCHMARK(BM_Facet_LayerQuads)->Unit(benchmark::kMillisecond);

// Meshing, reading every node and triangle, and removing the mesh again.
void BM_Facet_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = PlateShape();
  for (auto _ : state) {
    BRepMesh_IncrementalMesh mesh(shape, kDeflection, Standard_False, kAngle, Standard_False);
    double sum = 0;
    long triangles = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
      TopLoc_Location location;
      const Handle(Poly_Triangulation)& t = BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), location);
      if (t.IsNull()) continue;
      triangles += t->NbTriangles();
      for (int i = 1; i <= t->NbNodes(); ++i) sum += t->Node(i).X();
      for (int i = 1; i <= t->NbTriangles(); ++i) sum += t->Triangle(i).Value(1);
    }
    BRepTools::Clean(shape);
    state.counters["triangles"] = static_cast<double>(triangles);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Facet_LibraryAlone)->Unit(benchmark::kMillisecond);

const kern::HiddenLineView kView{{300, -200, 250}, {50, 31.25, 0.5}, false};

void BM_HiddenLine_Layer(benchmark::State& state) {
  kern::Body& plate = Plate();
  kern::FacetParams params;
  params.surfaceTolerance = kDeflection;
  params.normalTolerance = kAngle * 180 / M_PI;
  for (auto _ : state) {
    std::vector<kern::HiddenSegment> segments;
    kern::HiddenLine({&plate}, kView, params, segments);
    state.counters["segments"] = static_cast<double>(segments.size());
  }
}
BENCHMARK(BM_HiddenLine_Layer)->Unit(benchmark::kMillisecond);

void BM_HiddenLine_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = PlateShape();
  for (auto _ : state) {
    BRepMesh_IncrementalMesh mesh(shape, kDeflection, Standard_False, kAngle, Standard_False);
    Handle(HLRBRep_PolyAlgo) algorithm = new HLRBRep_PolyAlgo();
    algorithm->Load(shape);
    const gp_Vec direction(kView.eye.x - kView.target.x, kView.eye.y - kView.target.y, kView.eye.z - kView.target.z);
    algorithm->Projector(HLRAlgo_Projector(gp_Ax2(gp_Pnt(kView.target.x, kView.target.y, kView.target.z), direction)));
    algorithm->Update();
    long segments = 0;
    HLRAlgo_EdgeStatus status;
    TopoDS_Shape source;
    Standard_Boolean a, b, c, d;
    for (algorithm->InitHide(); algorithm->MoreHide(); algorithm->NextHide()) {
      algorithm->Hide(status, source, a, b, c, d);
      segments += status.NbVisiblePart() + 1;
    }
    BRepTools::Clean(shape);
    state.counters["segments"] = static_cast<double>(segments);
  }
}
BENCHMARK(BM_HiddenLine_LibraryAlone)->Unit(benchmark::kMillisecond);

// Rays straight down through a grid of points over the plate.
kern::Pt PickPoint(int i) { return {0.37 + (i % 100) * 0.99, 0.29 + (i / 100) * 0.61, 10}; }

// What drawing the plate in a newly turned view costs when its display
// points carry silhouettes: every face's silhouette found again.
void BM_Silhouettes_Layer(benchmark::State& state) {
  kern::Body& plate = Plate();
  const std::vector<kern::Ref> faces = kern::Faces(plate);
  for (auto _ : state) {
    std::size_t segments = 0;
    std::vector<std::array<kern::Pt, 2>> out;
    for (const kern::Ref& face : faces)
      if (kern::Silhouettes(face, {30, -40, 50}, {0, 0, 0}, false, out).ok()) segments += out.size();
    state.counters["segments"] = static_cast<double>(segments);
  }
}
BENCHMARK(BM_Silhouettes_Layer)->Unit(benchmark::kMillisecond);

void BM_Picks_Layer(benchmark::State& state) {
  kern::Body& plate = Plate();
  for (auto _ : state) {
    long hits = 0;
    std::vector<kern::RayHit> found;
    for (int i = 0; i < kPicks; ++i) {
      kern::RayTest(plate, PickPoint(i), {0, 0, -1}, 0.001, 40, found);
      hits += static_cast<long>(found.size());
    }
    state.counters["hits"] = static_cast<double>(hits);
  }
}
BENCHMARK(BM_Picks_Layer)->Unit(benchmark::kMillisecond);

void BM_Picks_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = PlateShape();
  for (auto _ : state) {
    IntCurvesFace_ShapeIntersector intersector;
    intersector.Load(shape, 0.001);
    long hits = 0;
    for (int i = 0; i < kPicks; ++i) {
      const kern::Pt p = PickPoint(i);
      intersector.Perform(gp_Lin(gp_Pnt(p.x, p.y, p.z), gp_Dir(0, 0, -1)), -0.001, 1e12);
      intersector.SortResult();
      hits += intersector.NbPnt();
    }
    state.counters["hits"] = static_cast<double>(hits);
  }
}
BENCHMARK(BM_Picks_LibraryAlone)->Unit(benchmark::kMillisecond);

void BM_UniteWithIds_Layer(benchmark::State& state) {
  Plate();
  for (auto _ : state) {
    kern::BodyPtr plate = bench::PinnedPlate(kPins, Number);
    if (!plate) state.SkipWithError("unite failed");
  }
}
BENCHMARK(BM_UniteWithIds_Layer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_Unite_LibraryAlone(benchmark::State& state) {
  Plate();
  for (auto _ : state) benchmark::DoNotOptimize(LibraryPlate());
}
BENCHMARK(BM_Unite_LibraryAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_SaveRestoreBinary_Layer(benchmark::State& state) {
  kern::Body& plate = Plate();
  for (auto _ : state) {
    std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
    std::vector<kern::BodyPtr> back;
    if (!kern::SaveBodies({&plate}, data, kern::DataFormat::Binary).ok() ||
        !kern::RestoreBodies(data, kern::DataFormat::Binary, back).ok())
      state.SkipWithError("save or restore failed");
  }
}
BENCHMARK(BM_SaveRestoreBinary_Layer)->Unit(benchmark::kMillisecond);

void BM_SaveRestoreBinary_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = PlateShape();
  for (auto _ : state) {
    std::stringstream data(std::ios::in | std::ios::out | std::ios::binary);
    BinTools::Write(shape, data, Standard_False, Standard_False, BinTools_FormatVersion_VERSION_3);
    TopoDS_Shape back;
    BinTools::Read(back, data);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SaveRestoreBinary_LibraryAlone)->Unit(benchmark::kMillisecond);

}  // namespace
