// The rounded-edge feature rebuilt from its parent beside the same rounding
// made by the modelling library alone: every edge of a block, and one
// smooth chain of 50 edges round the top of a rounded prism.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/EdgeFaceIds.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureCreate.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/Blends.h"
#include "kernel/FaceQueries.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr std::uint8_t kFilletLink = 53;
constexpr std::uint8_t kStateLink = 4;

// Constructed as a static at the top of each benchmark, before any body is made. The first
// instance fills globals, and later ones leave it alone.
struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// A parent solid and a rounded-edge feature over some of its edges.
struct Feature {
  // Takes over the body and hands it to the parent. Edges for Round must then be listed from the
  // parent's body, since the ids stored in the feature are looked up there.
  explicit Feature(kern::BodyPtr body) {
    parent.reset(new SolidClass);
    ReplaceAcisEntity(parent.get(), body.release(), 1);
    feature.reset(new SolidClass);
    feature->Header.SubType = 235;
    LINK_AddLink(parent.get(), feature.get(), kFilletLink, 0, kStateLink);
  }
  // Records the edge twice: in the feature by its id and its two face ids, for the rebuild, and in
  // edges as a reference, so that the raw benchmark can round the same ones.
  void Round(const kern::Ref& edge, double radius, std::int16_t chain) {
    int f1 = -1, f2 = -1;
    GetEdgeFaceIds(edge, &f1, &f2);
    const int id = GetTopologyId(edge);
    SetBlendEdge(feature.get(), id, f1, f2, radius, chain);
    edges.push_back(edge);
  }
  const TopoDS_Shape& Shape() const { return kern::detail::Data(*GetAcisEntity(parent.get())).shape; }
  std::unique_ptr<SolidClass> parent, feature;
  std::vector<kern::Ref> edges;
};

Feature RoundedBlock() {
  kern::BodyPtr block;
  kern::Block(kern::Pt{0, 0, 0}, kern::Pt{10, 10, 10}, block);
  Feature f(std::move(block));
  // The radius of 1 must equal the one BM_RawFilletBlockEdges passes to Raw.
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(f.parent.get()))) f.Round(edge, 1, 0);
  return f;
}

// A 25-sided prism swept from its base face, with its side edges rounded:
// its top outline is one smooth chain of 25 lines and 25 arcs.
Feature ChainOfFifty(std::vector<kern::Ref>& chain) {
  constexpr int kSides = 25;
  BRepBuilderAPI_MakePolygon outline;
  // The corners lie on a circle of radius 20, so each side is 40 * sin(pi / 25), about 5.01 long.
  // Rounding a corner with radius 2 takes about 0.25 off each end of a side, which leaves about
  // 4.5 of straight line between two arcs.
  for (int i = 0; i < kSides; ++i) {
    const double a = 2 * M_PI * i / kSides;
    outline.Add(gp_Pnt(20 * std::cos(a), 20 * std::sin(a), -5));
  }
  // Joins the last corner to the first, so the loop adds no repeated point.
  outline.Close();
  BRepBuilderAPI_MakeFace base(outline.Wire(), Standard_True);
  // Sweeps from z = -5 by 10, which puts the top at z = 5, the height looked for below.
  BRepPrimAPI_MakePrism swept(base.Face(), gp_Vec(0, 0, 10));
  kern::BodyPtr prism = kern::detail::MakeBody(swept.Shape());
  std::vector<kern::FilletEdge> sides;
  for (const kern::Ref& edge : kern::Edges(*prism)) {
    kern::Pt a, b;
    kern::EdgePointAt(edge, 0, a);
    kern::EdgePointAt(edge, 1, b);
    // A side edge has both ends at the same x and y, while the ends of an outline edge are about 5
    // apart, so this picks out the 25 side edges.
    if (std::hypot(a.x - b.x, a.y - b.y) < 1e-9) sides.push_back({edge, 2, 2});
  }
  kern::BodyPtr rounded;
  kern::Fillet(*prism, sides, rounded);
  Feature f(std::move(rounded));
  kern::Body* body = GetAcisEntity(f.parent.get());
  // The first top edge found is enough: SmoothChain lists the whole outline for the raw run, and
  // the feature gets this one edge with chain 1. Going on would add the same chain again from its
  // other edges.
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt p;
    kern::EdgePointAt(edge, 0.5, p);
    if (std::abs(p.z - 5) > 1e-9) continue;  // the top, at half the height
    kern::SmoothChain(edge, chain);
    f.Round(edge, 0.5, 1);
    break;
  }
  return f;
}

// The feature is prepared once and rebuilt on each pass; a return of 1 counts as success.
void Rebuild(benchmark::State& state, Feature& f) {
  for (auto _ : state)
    if (RebuildFilletFeature(f.feature.get()) != 1) state.SkipWithError("rebuild failed");
}

// Rounds all the given edges with one constant radius in a single build. The copy is part of the
// timed pass, and each edge must be translated into the copy before it is added.
void Raw(benchmark::State& state, Feature& f, const std::vector<kern::Ref>& edges, double radius) {
  for (auto _ : state) {
    BRepBuilderAPI_Copy copy(f.Shape());
    BRepFilletAPI_MakeFillet fillet(copy.Shape());
    for (const kern::Ref& edge : edges)
      fillet.Add(radius, TopoDS::Edge(copy.ModifiedShape(kern::detail::Resolve(edge))));
    fillet.Build();
    if (!fillet.IsDone()) state.SkipWithError("fillet failed");
    benchmark::DoNotOptimize(fillet.Shape());
  }
}

void BM_RebuildFilletBlockEdges(benchmark::State& state) {
  static Context context;
  Feature f = RoundedBlock();
  Rebuild(state, f);
}
BENCHMARK(BM_RebuildFilletBlockEdges)->Unit(benchmark::kMillisecond);

void BM_RawFilletBlockEdges(benchmark::State& state) {
  static Context context;
  Feature f = RoundedBlock();
  Raw(state, f, f.edges, 1);
}
BENCHMARK(BM_RawFilletBlockEdges)->Unit(benchmark::kMillisecond);

void BM_RebuildFilletChainOfFifty(benchmark::State& state) {
  static Context context;
  std::vector<kern::Ref> chain;
  Feature f = ChainOfFifty(chain);
  // Reports the length of the chain actually found, which should be 50: 25 lines and 25 arcs.
  state.counters["edges"] = static_cast<double>(chain.size());
  Rebuild(state, f);
}
BENCHMARK(BM_RebuildFilletChainOfFifty)->Unit(benchmark::kMillisecond);

void BM_RawFilletChainOfFifty(benchmark::State& state) {
  static Context context;
  std::vector<kern::Ref> chain;
  Feature f = ChainOfFifty(chain);
  state.counters["edges"] = static_cast<double>(chain.size());
  // The same 0.5 that ChainOfFifty gives the feature, here applied to each edge of the chain
  // explicitly.
  Raw(state, f, chain, 0.5);
}
BENCHMARK(BM_RawFilletChainOfFifty)->Unit(benchmark::kMillisecond);

}  // namespace
