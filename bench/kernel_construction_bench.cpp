// Constructions the kernel layer builds on its own beside the nearest
// ready-made operation of the modelling library on the same input, in the
// same run: a thin-plate deformation of a face of 20 x 20 poles pulled to 10
// points beside a plate surface through the same points within the same
// edges, and a net surface of 6 x 6 curves beside the plain skin of one of
// its families.
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepFill_CurveConstraint.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <GeomPlate_BuildPlateSurface.hxx>
#include <GeomPlate_MakeApprox.hxx>
#include <GeomPlate_PointConstraint.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <vector>

#include "kernel/DeformFace.h"
#include "kernel/Kernel.h"
#include "kernel/NetSurface.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Skins.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr double kSide = 10;
constexpr int kTargets = 10;
// Cubic spans for 20 poles each way.
constexpr int kParts = 17;

// The places of the targets (fractions of the face) and their heights.
std::vector<kern::DeformPoint> Targets() {
  std::vector<kern::DeformPoint> targets;
  for (int k = 0; k < kTargets; ++k) {
    const double u = 0.2 + 0.6 * ((k * 7) % kTargets) / (kTargets - 1), v = 0.2 + 0.6 * k / (kTargets - 1);
    targets.push_back({u, v, {u * kSide, v * kSide, 1 + 0.5 * std::sin(3.0 * k)}});
  }
  return targets;
}

TopoDS_Face Square() { return BRepBuilderAPI_MakeFace(gp_Pln(), 0, kSide, 0, kSide).Face(); }

void BM_DeformFaceToTenPoints(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const kern::BodyPtr sheet = kern::detail::MakeBody(Square());
  const kern::Ref face = kern::Faces(*sheet).front();
  kern::DeformSettings settings;
  settings.parts = kParts;
  settings.fixBoundary = true;
  settings.points = Targets();
  for (auto _ : state) {
    kern::BodyPtr out;
    if (!kern::DeformFace(*sheet, face, settings, out).ok()) return state.SkipWithError("no deformation");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_DeformFaceToTenPoints)->Unit(benchmark::kMillisecond);

// The library's plate through the same points, held by the face's edges,
// approximated into a spline of as many poles.
void BM_PlateSurfaceThroughTenPoints(benchmark::State& state) {
  const TopoDS_Face square = Square();
  const std::vector<kern::DeformPoint> targets = Targets();
  for (auto _ : state) {
    GeomPlate_BuildPlateSurface plate(3, 15, 2);
    for (TopExp_Explorer ex(square, TopAbs_EDGE); ex.More(); ex.Next()) {
      Handle(BRepAdaptor_Curve) curve = new BRepAdaptor_Curve(TopoDS::Edge(ex.Current()));
      plate.Add(new BRepFill_CurveConstraint(curve, 0));
    }
    for (const kern::DeformPoint& t : targets)
      plate.Add(new GeomPlate_PointConstraint(gp_Pnt(t.target.x, t.target.y, t.target.z), 0));
    plate.Perform();
    if (!plate.IsDone()) return state.SkipWithError("no plate");
    GeomPlate_MakeApprox approx(plate.Surface(), 1e-3, 1, 8, 1e-2, 0);
    benchmark::DoNotOptimize(approx.Surface());
  }
}
BENCHMARK(BM_PlateSurfaceThroughTenPoints)->Unit(benchmark::kMillisecond);

// A wavy sheet over 0..10 x 0..10 and its curves along x (at y) and along y
// (at x), each through the 6 points where it crosses the other family.
double Height(double x, double y) { return std::sin(0.5 * x) * std::cos(0.4 * y); }

kern::BodyPtr CurveThrough(bool alongX, double at) {
  std::vector<kern::Pt> points;
  for (int k = 0; k <= 5; ++k) {
    const double s = kSide * k / 5;
    points.push_back(alongX ? kern::Pt{s, at, Height(s, at)} : kern::Pt{at, s, Height(at, s)});
  }
  kern::BodyPtr edge;
  if (!kern::InterpolatedEdge(points, nullptr, nullptr, edge).ok()) return {};
  return edge;
}

struct Net {
  std::vector<kern::BodyPtr> u, v;
};

Net SixBySix() {
  Net net;
  for (int k = 0; k < 6; ++k) {
    net.u.push_back(CurveThrough(true, kSide * k / 5));
    net.v.push_back(CurveThrough(false, kSide * k / 5));
  }
  return net;
}

void BM_NetSurfaceSixBySix(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const Net net = SixBySix();
  std::vector<kern::NetCurve> u, v;
  for (const kern::BodyPtr& c : net.u) u.push_back({c.get(), {}});
  for (const kern::BodyPtr& c : net.v) v.push_back({c.get(), {}});
  for (auto _ : state) {
    kern::BodyPtr sheet;
    if (!kern::NetSurface(u, v, kern::ResFit(), sheet).ok()) return state.SkipWithError("no net surface");
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_NetSurfaceSixBySix)->Unit(benchmark::kMillisecond);

// The plain skin through the net's u family alone.
void BM_PlainSkinOfSixCurves(benchmark::State& state) {
  if (!kern::Start().ok()) return state.SkipWithError("no kernel");
  const Net net = SixBySix();
  std::vector<const kern::Body*> sections;
  for (const kern::BodyPtr& c : net.u) sections.push_back(c.get());
  kern::SkinOptions options;
  options.solid = false;
  for (auto _ : state) {
    kern::BodyPtr sheet;
    if (!kern::SkinWires(sections, options, sheet).ok()) return state.SkipWithError("no skin");
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_PlainSkinOfSixCurves)->Unit(benchmark::kMillisecond);

}  // namespace
