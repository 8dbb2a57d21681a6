// Fitting a B-spline to a curve at the fit tolerance: an elliptic kernel
// curve and a ten-turn helical B-spline. Reported beside the time: the fit
// points of the result (each accepted one cost one kernel rebuild). The
// "WholeCurveSearch" runs leave every tolerance check to the kernel's search
// of the whole curve, for the ratio to the usual runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveFit.h"

namespace {

std::unique_ptr<EntData> EllipticCurve() {
  NurbData r;
  r.degree = 2;
  r.rational = 1;
  const double w = std::sqrt(0.5);
  const double xs[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, ys[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  for (int i = 0; i < 9; ++i) {
    r.controlPoints.push_back({40 * xs[i], 15 * ys[i], 0});
    r.weights.push_back(i % 2 ? w : 1);
  }
  r.knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
  return std::unique_ptr<EntData>(ACurveClass::ConstructFromData(r));
}

std::unique_ptr<EntData> HelicalSpline() {
  std::vector<Pt3D> points;
  constexpr int kPerTurn = 12, kTurns = 10;
  for (int i = 0; i <= kPerTurn * kTurns; ++i) {
    const double a = 2 * M_PI * i / kPerTurn;
    points.push_back({10 * std::cos(a), 10 * std::sin(a), 4.0 * i / kPerTurn});
  }
  std::unique_ptr<BSplClass> curve(
      BSplClass::ConstructFromPoints(points.data(), static_cast<int>(points.size()), BSplSubType::kControlPoints));
  curve->Regenerate();
  return curve;
}

void Fit(benchmark::State& state, std::unique_ptr<EntData> (*make)(), bool nearby = true) {
  KernelStart();
  CurveFit::SetNearbySearch(nearby);
  const std::unique_ptr<EntData> source = make();
  int fitPoints = 0;
  for (auto _ : state) {
    EntData* out = nullptr;
    if (!ApproximateAsBSpline(source.get(), &out, 0)) state.SkipWithError("no fit");
    fitPoints = out ? out->NumDefPts - 2 : 0;
    delete out;
  }
  state.counters["fit_points"] = fitPoints;
  CurveFit::SetNearbySearch(true);
}

void BM_FitEllipticKernelCurve(benchmark::State& state) { Fit(state, EllipticCurve); }
void BM_FitTenTurnHelicalSpline(benchmark::State& state) { Fit(state, HelicalSpline); }
void BM_FitEllipticKernelCurveWholeCurveSearch(benchmark::State& state) { Fit(state, EllipticCurve, false); }
void BM_FitTenTurnHelicalSplineWholeCurveSearch(benchmark::State& state) { Fit(state, HelicalSpline, false); }

BENCHMARK(BM_FitEllipticKernelCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitTenTurnHelicalSpline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitEllipticKernelCurveWholeCurveSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitTenTurnHelicalSplineWholeCurveSearch)->Unit(benchmark::kMillisecond);

}  // namespace
