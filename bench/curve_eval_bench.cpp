// Points and derivatives of curve entities through their kernel edges
// beside the modelling library's own evaluation of the same edges: 100,000
// evaluations across a hundred curves (circles, arcs, cubic and rational
// B-splines).
#include <benchmark/benchmark.h>

#include <BRepAdaptor_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/CurveEdges.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"

namespace {

constexpr int kCurves = 100;
constexpr int kPerCurve = 1000;

kern::BodyPtr SplineEdge(int i, bool rational) {
  kern::NurbsCurve form;
  form.degree = 3;
  form.rational = rational;
  for (int k = 0; k < 8; ++k) {
    form.poles.push_back({static_cast<double>(k), std::sin(k + i * 0.1), 0.1 * k * (i % 3)});
    form.weights.push_back(rational ? 1 + 0.5 * (k % 2) : 1);
  }
  form.knots = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
  kern::BodyPtr edge;
  kern::EdgeFromNurbs(form, edge);
  return edge;
}

struct Curves {
  Curves() {
    KernelStart();
    for (int i = 0; i < kCurves; ++i) {
      switch (i % 4) {
        case 0: curves.emplace_back(CircleClass::ConstructCenterRadiusXY({1.0 * i, 0, 0}, 1 + i % 5)); break;
        case 1:
          curves.emplace_back(CircleClass::ConstructFromArcSpec({{0, 1.0 * i, 0}, {0, 0, 1}, {1, 0, 0}, 2, 10, 200}));
          break;
        default: {
          auto curve = std::make_unique<ACurveClass>();
          ReplaceAcisEntity(curve.get(), SplineEdge(i, i % 4 == 3).release(), 0);
          curves.push_back(std::move(curve));
        }
      }
    }
    for (auto& curve : curves) edges.push_back(GetCurveEdge(curve.get()));
  }
  std::vector<std::unique_ptr<EntData>> curves;
  std::vector<kern::Ref> edges;
};

Curves& Shared() {
  static Curves curves;
  return curves;
}

void BM_EvaluateCurveEntityDerivs(benchmark::State& state) {
  Curves& c = Shared();
  for (auto _ : state) {
    Pt3D p, d1, d2;
    double sum = 0;
    for (auto& curve : c.curves)
      for (int k = 0; k < kPerCurve; ++k) {
        EvaluateCurveEntityDerivs(curve.get(), k / (kPerCurve - 1.0), &p, &d1, &d2);
        sum += p.x + d2.y;
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCurves * kPerCurve);
}

void BM_EvaluateEdgeAt(benchmark::State& state) {
  Curves& c = Shared();
  for (auto _ : state) {
    Pt3D p, d1;
    double sum = 0;
    for (const kern::Ref& edge : c.edges)
      for (int k = 0; k < kPerCurve; ++k) {
        EvaluateEdgeAt(edge, k / (kPerCurve - 1.0), &p, &d1);
        sum += p.x + d1.y;
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCurves * kPerCurve);
}

// The baseline: one adaptor per edge, D2 at the same parameters.
void BM_AdaptorD2(benchmark::State& state) {
  Curves& c = Shared();
  std::vector<BRepAdaptor_Curve> adaptors;
  for (const kern::Ref& edge : c.edges) adaptors.emplace_back(TopoDS::Edge(kern::detail::Resolve(edge)));
  for (auto _ : state) {
    gp_Pnt p;
    gp_Vec d1, d2;
    double sum = 0;
    for (const BRepAdaptor_Curve& curve : adaptors) {
      const double first = curve.FirstParameter(), span = curve.LastParameter() - first;
      for (int k = 0; k < kPerCurve; ++k) {
        curve.D2(first + span * (k / (kPerCurve - 1.0)), p, d1, d2);
        sum += p.X() + d2.Y();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCurves * kPerCurve);
}

BENCHMARK(BM_AdaptorD2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateEdgeAt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateCurveEntityDerivs)->Unit(benchmark::kMillisecond);

}  // namespace
