// The kernel layer's face merge, warp and taper about a parting line, each
// beside the modelling library doing the same work alone on the same shape.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopoDS.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pln.hxx>

#include <vector>

#include "kernel/EdgeTaper.h"
#include "kernel/Imprint.h"
#include "kernel/Kernel.h"
#include "kernel/MergeFaces.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"
#include "kernel/Warp.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr const char* kMergeShape = "/usr/share/opencascade/data/occ/Bottom.brep";
constexpr double kTaper = 0.05;

const TopoDS_Shape& MergeShape() {
  static const TopoDS_Shape shape = [] {
    kern::Start();
    TopoDS_Shape read;
    BRep_Builder builder;
    BRepTools::Read(read, kMergeShape, builder);
    return read;
  }();
  return shape;
}

void BM_MergeFaces_Layer(benchmark::State& state) {
  const TopoDS_Shape& shape = MergeShape();
  for (auto _ : state) {
    kern::BodyPtr body = kern::detail::MakeBody(shape);
    benchmark::DoNotOptimize(kern::MergeFaces(*body).error);
  }
}
BENCHMARK(BM_MergeFaces_Layer)->Unit(benchmark::kMillisecond);

void BM_MergeFaces_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape& shape = MergeShape();
  for (auto _ : state) {
    ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
    unify.Build();
    benchmark::DoNotOptimize(unify.Shape().IsNull());
  }
}
BENCHMARK(BM_MergeFaces_LibraryAlone)->Unit(benchmark::kMillisecond);

kern::Body& Cylinder() {
  static kern::BodyPtr body = [] {
    kern::Start();
    kern::BodyPtr made;
    kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 3, 1, 3, nullptr, made);
    return made;
  }();
  return *body;
}

void BM_Warp_Layer(benchmark::State& state) {
  for (auto _ : state) {
    kern::BodyPtr out;
    benchmark::DoNotOptimize(kern::Warp(Cylinder(), {1, 2, 3}, {2, 0.5, 1.5}, out).error);
  }
}
BENCHMARK(BM_Warp_Layer)->Unit(benchmark::kMillisecond);

void BM_Warp_LibraryAlone(benchmark::State& state) {
  const TopoDS_Shape shape = kern::detail::Data(Cylinder()).shape;
  for (auto _ : state) {
    BRepBuilderAPI_NurbsConvert converter(shape, Standard_True);
    gp_GTrsf map;
    map.SetValue(1, 1, 2);
    map.SetValue(2, 2, 0.5);
    map.SetValue(3, 3, 1.5);
    map.SetTranslationPart(gp_XYZ(1 - 2, 2 - 1, 3 - 4.5));
    BRepBuilderAPI_GTransform warp(converter.Shape(), map, Standard_True);
    benchmark::DoNotOptimize(warp.Shape().IsNull());
  }
}
BENCHMARK(BM_Warp_LibraryAlone)->Unit(benchmark::kMillisecond);

// A block with a parting line around its middle, and the faces on both
// sides of the line.
struct Parted {
  kern::BodyPtr body;
  std::vector<kern::EdgeTaperFace> faces;
};

Parted& PartedBlock() {
  static Parted parted = [] {
    kern::Start();
    Parted p;
    kern::BodyPtr block, sheet;
    kern::Block({0, 0, 0}, {10, 10, 10}, block);
    kern::PlaneDiskSheet({5, 5, 5}, {0, 0, 1}, 20, sheet);
    std::vector<kern::Ref> line;
    kern::Imprint(*block, *sheet, p.body, line);
    for (const kern::Ref& edge : line)
      for (const kern::Ref& face : kern::EdgeFaces(edge)) p.faces.push_back({face, edge, kTaper});
    return p;
  }();
  return parted;
}

void BM_PartingTaper_Layer(benchmark::State& state) {
  Parted& parted = PartedBlock();
  for (auto _ : state) {
    kern::BodyPtr out;
    benchmark::DoNotOptimize(kern::EdgeTaper(*parted.body, parted.faces, {0, 0, 1}, out).error);
  }
}
BENCHMARK(BM_PartingTaper_Layer)->Unit(benchmark::kMillisecond);

// The same faces, each drafted about the parting plane on its own side. The
// pieces of a split face still share its surface here, so the library tilts
// them together; the layer first gives each piece a surface of its own,
// which costs a copy of the body and makes up most of the difference.
void BM_PartingTaper_LibraryAlone(benchmark::State& state) {
  Parted& parted = PartedBlock();
  const TopoDS_Shape shape = kern::detail::Data(*parted.body).shape;
  for (auto _ : state) {
    BRepOffsetAPI_DraftAngle draft(shape);
    for (const kern::EdgeTaperFace& entry : parted.faces) {
      const TopoDS_Face face = TopoDS::Face(kern::detail::Resolve(entry.face));
      double u0, u1, v0, v1;
      BRepTools::UVBounds(face, u0, u1, v0, v1);
      const bool above = BRep_Tool::Surface(face)->Value((u0 + u1) / 2, (v0 + v1) / 2).Z() > 5;
      const gp_Dir draw = above ? gp_Dir(0, 0, 1) : gp_Dir(0, 0, -1);
      draft.Add(face, draw, kTaper, gp_Pln(gp_Pnt(0, 0, 5), draw), Standard_False);
    }
    draft.Build();
    benchmark::DoNotOptimize(draft.Shape().IsNull());
  }
}
BENCHMARK(BM_PartingTaper_LibraryAlone)->Unit(benchmark::kMillisecond);

}  // namespace
