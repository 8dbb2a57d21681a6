// One drag step of a horizontal dimension with plus and minus tolerances, a
// prefix and a suffix in the stroke font: its text point moved (transform
// mode 1), the regeneration that follows, and the drawing on a 1280 x 1024
// picture (drawn over, not cleared). Against drawing the same dimension alone in the same run (goal
// within 4 times, and under 2 ms a step); the rebuild of 10,000 such
// dimensions beside them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/LengthUnits.h"
#include "cad_entities/core/draw/DimenDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "dimensions/HVPDim.h"
#include "plat/test.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kRebuilt = 10000;

std::unique_ptr<HVPDim> ToleranceDimension(double x) {
  auto d = std::make_unique<HVPDim>();
  d->Header.SetSubType(HVPDim::kSubtypeHorizontal);
  d->Style.ToleranceType = 3;
  d->Style.ArrowType = 2;
  d->Style.Unit = kUnitInch;
  const Pt3D points[3] = {{x, 0, 0}, {x + 4, 0, 0}, {x + 2, 1, 0}};
  d->AssignPoints(points, 3);
  d->SetText("2X #TYP");
  HVPDim::OffsetFromTextPoint(*d);
  d->Regenerate();
  return d;
}

// The picture shows model x and y from -6.4 to 6.4 and -5.12 to 5.12.
std::unique_ptr<OffscreenDevice> Picture() {
  plat::test::EnsureApplication();
  return std::make_unique<OffscreenDevice>(kWidth, kHeight, Pt3D{-6.4, -5.12, 0}, Pt3D{6.4, 5.12, 0});
}

void BM_LinearDimDraw(benchmark::State& state) {
  auto device = Picture();
  auto d = ToleranceDimension(-2);
  for (auto _ : state) {
    DrawDimensionGeometry(d.get(), 1);
    device->Flush();
  }
}
BENCHMARK(BM_LinearDimDraw)->Unit(benchmark::kMicrosecond);

void BM_LinearDimDragStep(benchmark::State& state) {
  auto device = Picture();
  auto d = ToleranceDimension(-2);
  const std::int32_t textPoint = 2;
  d->SetPointRefs(1, &textPoint, 0);
  double step = 0.01;
  for (auto _ : state) {
    XformRequest request;
    request.mode = kXformReferencedPoints;
    request.xform.Translate(step, step, 0);
    step = -step;
    d->Transform(request);
    DrawDimensionGeometry(d.get(), 1);
    device->Flush();
  }
}
BENCHMARK(BM_LinearDimDragStep)->Unit(benchmark::kMicrosecond);

void BM_LinearDimRebuild10000(benchmark::State& state) {
  std::vector<std::unique_ptr<HVPDim>> dimensions;
  dimensions.reserve(kRebuilt);
  for (int i = 0; i < kRebuilt; ++i) dimensions.push_back(ToleranceDimension(0.001 * i));
  for (auto _ : state)
    for (auto& d : dimensions) HVPDim::Rebuild(*d, true);
  state.SetItemsProcessed(state.iterations() * kRebuilt);
}
BENCHMARK(BM_LinearDimRebuild10000)->Unit(benchmark::kMillisecond);

}  // namespace
