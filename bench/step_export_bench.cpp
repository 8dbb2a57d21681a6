// The STEP export of a designer's drawing against the modelling library's
// own STEP writer of the same shapes, in the same run, at two sizes ten times
// apart (3,300 and 33,000 entities): lines, arcs, circles, splines,
// polygons, points and small blocks in 24 colours, a tenth of them in groups.
// The library's writer takes the shapes the export writes, each as a part of
// its own as the export writes them, without colours. Peak memory is the
// run's own (maxrss) after each size.
#include <benchmark/benchmark.h>

#include <STEPControl_Controller.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Shape.hxx>
#include <XSControl_WorkSession.hxx>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acis/CurveEdges.h"
#include "acis/KernelImport.h"
#include "base/FileSpec.h"
#include "bench_document.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "drafting/PolyClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/filters/ExportPieces.h"
#include "files/filters/StepExport.h"
#include "kernel/Primitives.h"
#include "kernel/src/BodyData.h"

// The entity classes register their kinds when the linker takes them in: a
// reference to each of the drawing's keeps them in this program.
void StepBenchEntityClasses() {
  delete LineClass::ConstructEmpty();
  delete new CircleClass;
  delete new BSplClass;
  delete new PointClass;
  delete new PolyClass;
  delete new SolidClass;
}

namespace {

constexpr int kKinds = 7;
constexpr int kColours = 24;
constexpr int kGroupEvery = 10;

std::string TempPath(const std::string& name) { return std::string(P_tmpdir) + "/" + name; }

RGBColor ColourOf(int i) {
  const int c = i % kColours;
  return {static_cast<std::uint8_t>(40 + 9 * c), static_cast<std::uint8_t>(250 - 10 * c),
          static_cast<std::uint8_t>((c * 97) % 256)};
}

// One entity of the drawing's i-th kind at its place on a grid.
EntData* MakeEntity(int i) {
  const double x = (i % 100) * 3.0, y = (i / 100) * 3.0;
  const Pt3D at{x, y, 0};
  EntData* made = nullptr;
  switch (i % kKinds) {
    case 0: {
      const Pt3D p[2] = {at, {x + 2, y + 1, 0}};
      EntApi::NewLine(p, 2, &made);
      break;
    }
    case 1: EntApi::NewArc(&at, 1.0, 0.0, 2.0, &made); break;
    case 2: EntApi::NewCircleCenterRadius(&at, 0.8, &made); break;
    case 3: {
      const Pt3D p[4] = {at, {x + 1, y + 0.5, 0}, {x + 2, y - 0.5, 0.5}, {x + 2.5, y + 1, 0}};
      EntApi::NewBSpline(p, 4, &made);
      break;
    }
    case 4: {
      const Pt3D p[5] = {at, {x + 2, y, 0}, {x + 2, y + 2, 0}, {x, y + 2, 0}, at};
      EntApi::NewPolygon(p, 5, &made);
      break;
    }
    case 5: EntApi::NewPoint(&at, &made); break;
    default: {
      kern::BodyPtr block;
      if (kern::Block({x, y, 0}, {x + 1, y + 1, 1}, block).ok() && ImportKernelEntity(std::move(block)))
        made = gEntList->LastEntity();
      if (made) gEntList->RemoveEnt(made);
      break;
    }
  }
  if (made) made->SetColor(ColourOf(i));
  return made;
}

void MakeDrawing(int count) {
  std::vector<EntData*> grouped;
  for (int i = 0; i < count; ++i) {
    EntData* e = MakeEntity(i);
    if (!e) continue;
    gEntList->Append(e);
    if (i % kGroupEvery == 0) grouped.push_back(e);
  }
  // Groups of ten members each, of the entities set aside.
  for (std::size_t g = 0; g + 10 <= grouped.size(); g += 10) {
    auto* group = new GroupClass;
    group->Header.SubType = GroupClass::kPlain;
    group->AddMembers(std::vector<EntData*>(grouped.begin() + static_cast<long>(g), grouped.begin() + static_cast<long>(g + 10)));
    group->Regenerate();
    gEntList->Append(group);
  }
}

int EntitiesOfTheDrawing() {
  int count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++count;
  return count;
}

bench::BenchDocument& DrawingOf(int count) {
  static std::map<int, std::unique_ptr<bench::BenchDocument>> documents;
  static int making = 0;
  std::unique_ptr<bench::BenchDocument>& d = documents[count];
  if (!d) {
    making = count;
    d = std::make_unique<bench::BenchDocument>([] { MakeDrawing(making); });
  }
  d->Publish();
  return *d;
}

// The shapes the export writes, as the export makes them.
std::vector<TopoDS_Shape> ShapesOf(int count) {
  DrawingOf(count);
  std::vector<TopoDS_Shape> all;
  std::vector<EntData*> entities;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) entities.push_back(e->GetEnt());
  for (std::size_t i = 0; i < entities.size(); ++i) {
    EntData* e = entities[i];
    if (e->Header.Kind == EntKind::kGroup) {
      zolList members;
      if (GroupClass::ForEachMember(e, &members))
        for (int m = 0; m < members.Count(); ++m) entities.push_back(static_cast<EntData*>(members.Get(m)));
      continue;
    }
    std::vector<kern::BodyPtr> made;
    const kern::Body* body = nullptr;
    if (e->HasCurveBlock() == 1) body = GetOrMakeAcisEntity(e);
    else if (e->Header.Kind == EntKind::kSolid) body = GetAcisEntity(e);
    else if (e->Header.Kind == EntKind::kPolygon) made = PolygonSegmentEdges(e);
    else if (e->Header.Kind == EntKind::kPoint) made.push_back(PlainPointBody(e));
    if (body) all.push_back(kern::detail::Data(*body).shape);
    for (const kern::BodyPtr& piece : made)
      if (piece) all.push_back(kern::detail::Data(*piece).shape);
  }
  return all;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The run's peak before the writes (the drawing and what the round made
// before) and after them: run one benchmark alone to see a write's own.
void ReportMemory(benchmark::State& state, double before) {
  state.counters["peak_before_MB"] = before;
  state.counters["peak_MB"] = PeakMegabytes();
}

void BM_StepExportOfDrawing(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DrawingOf(count);
  // Every entity made, and the groups of a tenth of them.
  if (EntitiesOfTheDrawing() != count + count / kGroupEvery / 10) return state.SkipWithError("drawing not made");
  FileSpec file(TempPath("zol_bench_step_export.stp").c_str());
  const double before = PeakMegabytes();
  for (auto _ : state)
    if (!ExportStep(file, 2)) return state.SkipWithError("export failed");
  state.counters["entities"] = count;
  ReportMemory(state, before);
}

void BM_StepLibraryWriterOfTheShapes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<TopoDS_Shape> shapes = ShapesOf(count);
  STEPControl_Controller::Init();
  const std::string path = TempPath("zol_bench_step_library.stp");
  const double before = PeakMegabytes();
  for (auto _ : state) {
    STEPControl_Writer writer;
    for (const TopoDS_Shape& shape : shapes)
      if (writer.Transfer(shape, STEPControl_AsIs, Standard_False) != IFSelect_RetDone)
        return state.SkipWithError("transfer failed");
    writer.WS()->ComputeGraph(Standard_True);
    if (writer.Write(path.c_str()) != IFSelect_RetDone) return state.SkipWithError("write failed");
  }
  state.counters["entities"] = count;
  ReportMemory(state, before);
}

// The two at each size in turn, so that a busy machine weighs on both alike.
BENCHMARK(BM_StepLibraryWriterOfTheShapes)->Arg(3300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepExportOfDrawing)->Arg(3300)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepLibraryWriterOfTheShapes)->Arg(33000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StepExportOfDrawing)->Arg(33000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
