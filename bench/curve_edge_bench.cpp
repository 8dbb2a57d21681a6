// Kernel edges of 10,000 curve entities of mixed kinds (lines, arcs,
// conics, ellipses, Bezier chains, control-point and through-point
// B-splines) made by their builders, beside the same edges made by the
// modelling library's own constructions from the same values; and the
// same for helices. Compare the times of each pair.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"

namespace {

constexpr int kCurves = 10000;
constexpr int kHelices = 500;

struct Context {
  Context() {
    KernelStart();
    if (!globals) globals = &context;
  }
  AppContext context;
};

// The i-th curve's values: each kind a tenth or a fifth of the mix.
Pt3D Shift(int i) { return {(i % 100) * 3.0, (i / 100) * 3.0, 0}; }

std::vector<Pt3D> Wave(int i, int n) {
  std::vector<Pt3D> p;
  for (int k = 0; k < n; ++k) p.push_back(Shift(i) + Pt3D{k * 0.4, std::sin(k + i * 0.1), 0.1 * k});
  return p;
}

std::unique_ptr<EntData> Entity(int i) {
  const Pt3D o = Shift(i);
  switch (i % 10) {
    case 0:
    case 1:
      return std::unique_ptr<EntData>(LineClass::ConstructFromTwoPoints(o, o + Pt3D{2, 1, 0.5}));
    case 2:
    case 3:
      return std::unique_ptr<EntData>(CircleClass::ConstructFromArcSpec({o, {0, 0, 1}, {1, 0, 0}, 1, 0, 120}));
    case 4: {
      auto conic = std::make_unique<ConicClass>();
      conic->Header.SetSubType(ConicSubType::kThreePoints);
      conic->SetRho(0.7);
      const Pt3D pts[3] = {o, o + Pt3D{2, 0, 0}, o + Pt3D{1, 1, 0}};
      conic->AssignPoints(pts, 3);
      conic->Regenerate();
      return conic;
    }
    case 5:
      return std::make_unique<EllipseClass>(o, Pt3D{1.5, 0, 0}, Pt3D{0, 0, 1}, 0.5, 10, 300, 1);
    case 6:
    case 7: {
      const std::vector<Pt3D> p = Wave(i, 7);
      return std::unique_ptr<EntData>(
          BSplClass::ConstructFromPoints(p.data(), static_cast<int>(p.size()), BSplSubType::kBezierChain));
    }
    case 8: {
      const std::vector<Pt3D> p = Wave(i, 8);
      return std::unique_ptr<EntData>(
          BSplClass::ConstructFromPoints(p.data(), static_cast<int>(p.size()), BSplSubType::kControlPoints));
    }
    default: {
      const std::vector<Pt3D> p = Wave(i, 6);
      return std::unique_ptr<EntData>(
          BSplClass::ConstructFromPoints(p.data(), static_cast<int>(p.size()), BSplSubType::kThrough));
    }
  }
}

gp_Pnt G(const Pt3D& p) { return gp_Pnt(p.x, p.y, p.z); }

Handle(Geom_BSplineCurve) Spline(const std::vector<Pt3D>& poles, const std::vector<double>& knots,
                                 const std::vector<int>& mults, int degree) {
  TColgp_Array1OfPnt p(1, static_cast<int>(poles.size()));
  for (std::size_t k = 0; k < poles.size(); ++k) p(static_cast<int>(k) + 1) = G(poles[k]);
  TColStd_Array1OfReal kn(1, static_cast<int>(knots.size()));
  TColStd_Array1OfInteger m(1, static_cast<int>(knots.size()));
  for (std::size_t k = 0; k < knots.size(); ++k)
    kn(static_cast<int>(k) + 1) = knots[k], m(static_cast<int>(k) + 1) = mults[k];
  return new Geom_BSplineCurve(p, kn, m, degree);
}

// The library's own edge for the i-th curve, from the same values.
TopoDS_Edge RawEdge(int i) {
  const Pt3D o = Shift(i);
  switch (i % 10) {
    case 0:
    case 1:
      return BRepBuilderAPI_MakeEdge(G(o), G(o + Pt3D{2, 1, 0.5}));
    case 2:
    case 3:
      return BRepBuilderAPI_MakeEdge(new Geom_Circle(gp_Ax2(G(o), gp::DZ(), gp::DX()), 1), 0, 120 * M_PI / 180);
    case 4: {
      TColgp_Array1OfPnt p(1, 3);
      p(1) = G(o), p(2) = G(o + Pt3D{1, 1, 0}), p(3) = G(o + Pt3D{2, 0, 0});
      TColStd_Array1OfReal w(1, 3), k(1, 2);
      w(1) = 1, w(2) = 0.4 / 0.6, w(3) = 1, k(1) = 0, k(2) = 1;
      TColStd_Array1OfInteger m(1, 2);
      m(1) = 3, m(2) = 3;
      return BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(p, w, k, m, 2));
    }
    case 5:
      return BRepBuilderAPI_MakeEdge(new Geom_Ellipse(gp_Ax2(G(o), gp::DZ(), gp::DX()), 1.5, 0.75),
                                     10 * M_PI / 180, 300 * M_PI / 180);
    case 6:
    case 7:
      return BRepBuilderAPI_MakeEdge(Spline(Wave(i, 7), {0, 1, 2}, {4, 3, 4}, 3));
    case 8:
      return BRepBuilderAPI_MakeEdge(Spline(Wave(i, 8), {0, 0.2, 0.4, 0.6, 0.8, 1}, {4, 1, 1, 1, 1, 4}, 3));
    default: {
      const std::vector<Pt3D> p = Wave(i, 6);
      Handle(TColgp_HArray1OfPnt) through = new TColgp_HArray1OfPnt(1, 6);
      for (int k = 0; k < 6; ++k) through->SetValue(k + 1, G(p[static_cast<std::size_t>(k)]));
      GeomAPI_Interpolate fit(through, Standard_False, 1e-6);
      fit.Perform();
      return BRepBuilderAPI_MakeEdge(fit.Curve());
    }
  }
}

void BM_BuilderEdgesOfMixedCurves(benchmark::State& state) {
  static Context context;
  std::vector<std::unique_ptr<EntData>> curves;
  for (int i = 0; i < kCurves; ++i) curves.push_back(Entity(i));
  for (auto _ : state) {
    int made = 0;
    for (const auto& curve : curves) {
      kern::BodyPtr edge;
      made += MakeAcisCurveBody(curve.get(), edge);
    }
    if (made != kCurves) state.SkipWithError("a curve made no edge");
  }
  state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_BuilderEdgesOfMixedCurves)->Unit(benchmark::kMillisecond);

void BM_RawEdgesOfMixedCurves(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < kCurves; ++i) benchmark::DoNotOptimize(RawEdge(i));
  state.SetItemsProcessed(state.iterations() * kCurves);
}
BENCHMARK(BM_RawEdgesOfMixedCurves)->Unit(benchmark::kMillisecond);

// Five turns of radius 3 and pitch 2.
std::unique_ptr<ACurveClass> Helix(int i) {
  auto curve = std::make_unique<ACurveClass>();
  curve->Header.SetSubType(ACurveSubType::kHelix);
  curve->R1 = 2, curve->R2 = 6, curve->R4 = 10, curve->S1 = 1;
  const Pt3D p[3] = {Shift(i), Shift(i) + Pt3D{0, 0, 1}, Shift(i) + Pt3D{3, 0, 0}};
  curve->AssignPoints(p, 3);
  return curve;
}

void BM_BuilderHelixEdges(benchmark::State& state) {
  static Context context;
  std::vector<std::unique_ptr<ACurveClass>> helices;
  for (int i = 0; i < kHelices; ++i) helices.push_back(Helix(i));
  for (auto _ : state)
    for (const auto& helix : helices) {
      kern::BodyPtr edge;
      if (!MakeAcisCurveBody(helix.get(), edge)) state.SkipWithError("a helix made no edge");
    }
  state.SetItemsProcessed(state.iterations() * kHelices);
}
BENCHMARK(BM_BuilderHelixEdges)->Unit(benchmark::kMillisecond);

void BM_RawHelixEdges(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < kHelices; ++i) {
      const gp_Ax3 frame(G(Shift(i)), gp::DZ(), gp::DX());
      BRepBuilderAPI_MakeEdge made(GCE2d_MakeSegment(gp_Pnt2d(0, 0), gp_Pnt2d(10 * M_PI, 10)).Value(),
                                   new Geom_CylindricalSurface(frame, 3));
      TopoDS_Edge edge = made.Edge();
      BRepLib::BuildCurves3d(edge, 1e-7, GeomAbs_C2, 14, 400);
      benchmark::DoNotOptimize(edge);
    }
  state.SetItemsProcessed(state.iterations() * kHelices);
}
BENCHMARK(BM_RawHelixEdges)->Unit(benchmark::kMillisecond);

}  // namespace
