// Display points of 10,000 B-spline curve entities from their kernel edges
// (BuildCurveDisplayPoints at display level 2: the kernel's faceter, the
// copy through the shared point buffer into the entity's float points)
// beside the modelling library's faceter alone on the same edges with the
// same chord height.
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Curve.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/CurveEdges.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "kernel/NurbsCurve.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr int kCurves = 10000;
constexpr int kLevel = 2;
// The angle the layer's faceter bounds the tangent's turn by.
constexpr double kAngularDeflection = 0.35;

// A cubic of ten poles, some 10 units long, its wave shifted per curve.
kern::BodyPtr SplineEdge(int i) {
  kern::NurbsCurve form;
  form.degree = 3;
  for (int k = 0; k < 10; ++k)
    form.poles.push_back({static_cast<double>(k), 2 * std::sin(k + i * 0.37), 0.3 * std::cos(k * 0.5 + i)});
  form.weights.assign(form.poles.size(), 1);
  form.knots = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7};
  kern::BodyPtr edge;
  kern::EdgeFromNurbs(form, edge);
  return edge;
}

struct Curves {
  Curves() {
    KernelStart();
    if (!globals) {
      context = std::make_unique<AppContext>();
      globals = context.get();
    }
    for (int i = 0; i < kCurves; ++i) {
      auto curve = std::make_unique<ACurveClass>();
      ReplaceAcisEntity(curve.get(), SplineEdge(i).release(), 0);
      curve->Header.DisplayLevel = kLevel;
      edges.push_back(GetCurveEdge(curve.get()));
      curves.push_back(std::move(curve));
    }
  }
  std::unique_ptr<AppContext> context;
  std::vector<std::unique_ptr<EntData>> curves;
  std::vector<kern::Ref> edges;
};

Curves& Shared() {
  static Curves curves;
  return curves;
}

void BM_BuildCurveDisplayPoints(benchmark::State& state) {
  Curves& c = Shared();
  long points = 0;
  for (auto _ : state) {
    for (auto& curve : c.curves) {
      BuildCurveDisplayPoints(curve.get());
      points += curve->NumDispPts;
    }
  }
  benchmark::DoNotOptimize(points);
  state.SetItemsProcessed(state.iterations() * kCurves);
}

// The baseline: an adaptor and the faceter per edge, as the layer makes
// them, the points left where the faceter keeps them.
void BM_TangentialDeflection(benchmark::State& state) {
  Curves& c = Shared();
  const double tolerance = CurveDisplayTolerance(kLevel, false);
  long points = 0;
  for (auto _ : state) {
    for (const kern::Ref& edge : c.edges) {
      const BRepAdaptor_Curve curve(TopoDS::Edge(kern::detail::Resolve(edge)));
      const GCPnts_TangentialDeflection facets(curve, curve.FirstParameter(), curve.LastParameter(),
                                               kAngularDeflection, tolerance, 2);
      points += facets.NbPoints();
    }
  }
  benchmark::DoNotOptimize(points);
  state.SetItemsProcessed(state.iterations() * kCurves);
}

BENCHMARK(BM_TangentialDeflection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCurveDisplayPoints)->Unit(benchmark::kMillisecond);

}  // namespace
