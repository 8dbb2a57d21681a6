// Variable and bevelled blends rebuilt from their parent beside the same
// work done by the modelling library alone: a rounding through 50 radius
// points along one block edge against the library's rounding with the same
// (position, radius) pairs; a chamfer of every block edge against the
// library's chamfer of those edges; and the hold-line fillet's blend step
// against the library's rounding with its sampled radii, the sampling
// beside them.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidChamfer.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidHoldLine.h"
#include "cad_entities/solids/SolidVariableFillet.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/VariableFillet.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr std::uint8_t kFilletLink = 53;
constexpr std::uint8_t kStateLink = 4;
constexpr int kPoints = 50;

// Each benchmark keeps its own static Context, but globals is set only while it is null, so the
// first one constructed in the process serves them all. Being static, it stays alive through the
// later benchmarks that use the pointer.
struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// A block parent and a feature of the subtype over it.
struct Feature {
  // The body is put into the parent before the link is made, so the feature never hangs on an
  // empty parent. release() gives up the handle's ownership of the block as it passes the raw
  // pointer on.
  explicit Feature(std::uint8_t subtype) {
    kern::BodyPtr block;
    kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block);
    parent.reset(new SolidClass);
    ReplaceAcisEntity(parent.get(), block.release(), 1);
    feature.reset(new SolidClass);
    feature->Header.SubType = subtype;
    LINK_AddLink(parent.get(), feature.get(), kFilletLink, 0, kStateLink);
  }
  kern::Body* Body() const { return GetAcisEntity(parent.get()); }
  const TopoDS_Shape& Shape() const { return kern::detail::Data(*Body()).shape; }
  // Held by pointer so that returning a Feature by value leaves both solids at the addresses that
  // were handed to LINK_AddLink.
  std::unique_ptr<SolidClass> parent, feature;
};

// The block's edge from (10, 10, 0) to (10, 10, 10).
kern::Ref VerticalEdge(kern::Body* body) {
  // The wanted edge is told from the other edges by its midpoint, (10, 10, 5), within 1e-9. Edges
  // whose point cannot be computed are passed over, and an empty Ref comes back when none matches.
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - 10, p.y - 10, p.z - 5) < 1e-9) return edge;
  }
  return {};
}

// Swings between 0.5 and 1.5, so the radius stays positive and well below the block's side of 10.
// For example, i = 0 gives 1 and i = 5 gives 1 + 0.5 * sin(1.5), about 1.499.
double RadiusAt(int i) { return 1 + 0.5 * std::sin(i * 0.3); }

// Method 3 with 50 points spread evenly along the vertical edge.
Feature RadiusPoints() {
  Feature f(236);
  f.feature->data.S1 = 3;
  f.feature->data.S4 = 1;  // the edge alone
  // The id is read from the body already stored in the parent, so that the feature's parameters
  // name an edge of the body it is rebuilt from.
  const int id = GetTopologyId(VerticalEdge(f.Body()));
  // Slots count from 1 while positions run from 0 to 1: i = 0 fills slot 1 at position 0, and i =
  // 49 fills slot 50 at 49 / 49 = 1. Dividing by kPoints - 1 is what puts the last point on the
  // end of the edge.
  for (int i = 0; i < kPoints; ++i)
    f.feature->SetFeatureParams3(i + 1, id, RadiusAt(i), static_cast<double>(i) / (kPoints - 1));
  return f;
}

void BM_RebuildRadiusPointsOfFifty(benchmark::State& state) {
  static Context context;
  Feature f = RadiusPoints();
  for (auto _ : state)
    if (RebuildTwoBodyFillet(f.feature.get()) != 1) state.SkipWithError("rebuild failed");
}
BENCHMARK(BM_RebuildRadiusPointsOfFifty)->Unit(benchmark::kMillisecond);

void BM_RawRadiusPointsOfFifty(benchmark::State& state) {
  static Context context;
  Feature f = RadiusPoints();
  // The same pairs the rebuild hands the library.
  const kern::Ref edge = VerticalEdge(f.Body());
  std::vector<kern::RadiusPoint> points;
  for (int i = 0; i < kPoints; ++i) points.push_back({edge, static_cast<double>(i) / (kPoints - 1), RadiusAt(i)});
  std::vector<kern::RadiusAt> law;
  // The law is worked out once before the loop, so the timed part holds only the copy and the
  // library's rounding, whereas the rebuild works from the stored points on each pass.
  if (!kern::RadiusLawOnChain(*f.Body(), points, law).ok()) state.SkipWithError("no radius law");
  // The array is indexed from 1, so law[0] goes to slot 1. The lower limit of one slot keeps the
  // bounds valid (1 to 1) when the law came out empty.
  TColgp_Array1OfPnt2d pairs(1, static_cast<int>(std::max<std::size_t>(law.size(), 1)));
  for (std::size_t i = 0; i < law.size(); ++i) pairs.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(law[i].u, law[i].radius));
  for (auto _ : state) {
    // Each pass rounds a fresh copy. The fillet accepts edges of the shape it was given, so the
    // parent's edge has to be translated into its counterpart in the copy through ModifiedShape.
    BRepBuilderAPI_Copy copy(f.Shape());
    BRepFilletAPI_MakeFillet fillet(copy.Shape());
    fillet.Add(pairs, TopoDS::Edge(copy.ModifiedShape(kern::detail::Resolve(edge))));
    fillet.Build();
    if (!fillet.IsDone()) state.SkipWithError("fillet failed");
    benchmark::DoNotOptimize(fillet.Shape());
  }
}
BENCHMARK(BM_RawRadiusPointsOfFifty)->Unit(benchmark::kMillisecond);

// The equal-distance chamfer (subtype 211, mode 0) of every block edge.
Feature BlockChamfer() {
  Feature f(211);
  for (const kern::Ref& edge : kern::Edges(*f.Body())) {
    int f1 = -1, f2 = -1;
    GetEdgeFaceIds(edge, &f1, &f2);
    SetBlendEdge(f.feature.get(), GetTopologyId(edge), f1, f2, 1, 0);
  }
  // The distance of 1 has to agree with the 1 passed to chamfer.Add in BM_RawChamferBlockEdges, or
  // the two would cut different chamfers.
  f.feature->data.params[0] = 1;
  return f;
}

void BM_RebuildChamferBlockEdges(benchmark::State& state) {
  static Context context;
  Feature f = BlockChamfer();
  for (auto _ : state)
    if (RebuildChamferFeature(f.feature.get()) != 1) state.SkipWithError("rebuild failed");
}
BENCHMARK(BM_RebuildChamferBlockEdges)->Unit(benchmark::kMillisecond);

void BM_RawChamferBlockEdges(benchmark::State& state) {
  static Context context;
  Feature f = BlockChamfer();
  const std::vector<kern::Ref> edges = kern::Edges(*f.Body());
  for (auto _ : state) {
    BRepBuilderAPI_Copy copy(f.Shape());
    BRepFilletAPI_MakeChamfer chamfer(copy.Shape());
    // The edge list was taken from the parent once; only its translation into this pass's copy is
    // repeated here.
    for (const kern::Ref& edge : edges) chamfer.Add(1, TopoDS::Edge(copy.ModifiedShape(kern::detail::Resolve(edge))));
    chamfer.Build();
    if (!chamfer.IsDone()) state.SkipWithError("chamfer failed");
    benchmark::DoNotOptimize(chamfer.Shape());
  }
}
BENCHMARK(BM_RawChamferBlockEdges)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The hold line on the face x = 10 of the block: from 1 off the vertical
// edge at its foot to 2 off it at its top, so that the radii grow from 1 to
// 2 along the edge.
bool HoldLineCrossing(EntData*, const Pt3D& planePoint, const Pt3D&, std::vector<Pt3D>& out) {
  // The distance to the edge at y = 10 is 1 + z / 10: at z = 5 the point has y = 8.5, which is 1.5
  // off. It answers for whatever entity and plane it is given, using only the height of the plane
  // point.
  out = {Pt3D{10, 9 - planePoint.z / 10, planePoint.z}};
  return true;
}

// Prepares the feature and also fills samples with the radii the blend benchmarks use. The hook it
// installs is left in place on return, which BM_HoldLineSampling relies on when it samples again
// in its loop.
Feature HoldLine(std::vector<kern::RadiusPoint>& samples) {
  Feature f(235);
  const kern::Ref edge = VerticalEdge(f.Body());
  int f1 = -1, f2 = -1;
  GetEdgeFaceIds(edge, &f1, &f2);
  SetBlendEdge(f.feature.get(), GetTopologyId(edge), f1, f2, 1, 0);
  SetGuideCrossingsHook(HoldLineCrossing);
  // Starts at -1 and is carried from one sample to the next instead of being reset for each.
  int holdFace = -1;
  samples.clear();
  for (int k = 0; k < kHoldLineSamples; ++k) {
    const double fraction = static_cast<double>(k) / (kHoldLineSamples - 1);
    double radius = 0;
    // A fraction without a radius is dropped, so samples may be shorter than kHoldLineSamples;
    // each entry keeps its own fraction, so a gap does not shift the others.
    if (HoldLineSample(edge, f.parent.get(), fraction, holdFace, radius)) samples.push_back({edge, fraction, radius});
  }
  return f;
}

void BM_HoldLineSampling(benchmark::State& state) {
  static Context context;
  std::vector<kern::RadiusPoint> samples;
  Feature f = HoldLine(samples);
  const kern::Ref edge = VerticalEdge(f.Body());
  for (auto _ : state) {
    // Reset on each pass so that every pass repeats a complete sampling from the same start, as
    // HoldLine does it.
    int holdFace = -1;
    for (int k = 0; k < kHoldLineSamples; ++k) {
      double radius = 0;
      benchmark::DoNotOptimize(
          HoldLineSample(edge, f.parent.get(), static_cast<double>(k) / (kHoldLineSamples - 1), holdFace, radius));
    }
  }
  // Counts the samples gathered during setup, not in the timed loop, and so shows how many
  // fractions gave a radius.
  state.counters["samples"] = static_cast<double>(samples.size());
}
BENCHMARK(BM_HoldLineSampling)->Unit(benchmark::kMillisecond);

void BM_HoldLineBlendStep(benchmark::State& state) {
  static Context context;
  std::vector<kern::RadiusPoint> samples;
  Feature f = HoldLine(samples);
  for (auto _ : state) {
    // Law and result are local to the pass, so nothing is reused. Deriving the law is part of the
    // timed step here, while BM_RawHoldLineRadii derives it beforehand. The blend is tried only
    // after the law succeeds.
    std::vector<kern::RadiusAt> law;
    kern::BodyPtr result;
    if (!kern::RadiusLawOnChain(*f.Body(), samples, law).ok() ||
        !kern::VariableFillet(*f.Body(), samples.front().edge, law, result).ok())
      state.SkipWithError("blend failed");
  }
}
BENCHMARK(BM_HoldLineBlendStep)->Unit(benchmark::kMillisecond);

void BM_RawHoldLineRadii(benchmark::State& state) {
  static Context context;
  std::vector<kern::RadiusPoint> samples;
  Feature f = HoldLine(samples);
  std::vector<kern::RadiusAt> law;
  // The empty test comes first, so no law is asked for without samples.
  if (samples.empty() || !kern::RadiusLawOnChain(*f.Body(), samples, law).ok()) state.SkipWithError("no radii");
  TColgp_Array1OfPnt2d pairs(1, static_cast<int>(std::max<std::size_t>(law.size(), 1)));
  for (std::size_t i = 0; i < law.size(); ++i) pairs.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(law[i].u, law[i].radius));
  const kern::Ref edge = VerticalEdge(f.Body());
  for (auto _ : state) {
    BRepBuilderAPI_Copy copy(f.Shape());
    BRepFilletAPI_MakeFillet fillet(copy.Shape());
    fillet.Add(pairs, TopoDS::Edge(copy.ModifiedShape(kern::detail::Resolve(edge))));
    fillet.Build();
    if (!fillet.IsDone()) state.SkipWithError("fillet failed");
    benchmark::DoNotOptimize(fillet.Shape());
  }
}
BENCHMARK(BM_RawHoldLineRadii)->Unit(benchmark::kMillisecond);

}  // namespace
