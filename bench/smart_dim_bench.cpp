// One step of the Smart Dimension tool's placing drag of a linear
// dimension (the subtype chosen again from the cursor, the text point moved,
// the drawing on a 1280 x 1024 picture) against the same drag step of the
// linear tools in the same run (goal within 1.2 times).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/LengthUnits.h"
#include "cad_entities/core/draw/DimenDraw.h"
#include "cad_entities/core/draw/tests/offscreen_device.h"
#include "dimensions/HVPDim.h"
#include "dimensions/tools/SmartDimension.h"
#include "plat/test.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;

std::unique_ptr<HVPDim> ToleranceDimension() {
  auto d = std::make_unique<HVPDim>();
  d->Header.SetSubType(HVPDim::kSubtypeHorizontal);
  d->Style.ToleranceType = 3;
  d->Style.ArrowType = 2;
  d->Style.Unit = kUnitInch;
  const Pt3D points[3] = {{-2, 0, 0}, {2, 0, 0}, {0, 1, 0}};
  d->AssignPoints(points, 3);
  d->SetText("2X #TYP");
  HVPDim::OffsetFromTextPoint(*d);
  d->Regenerate();
  const std::int32_t textPoint = 2;
  d->SetPointRefs(1, &textPoint, 0);
  return d;
}

std::unique_ptr<OffscreenDevice> Picture() {
  plat::test::EnsureApplication();
  return std::make_unique<OffscreenDevice>(kWidth, kHeight, Pt3D{-6.4, -5.12, 0}, Pt3D{6.4, 5.12, 0});
}

void BM_LinearToolDragStep(benchmark::State& state) {
  auto device = Picture();
  auto d = ToleranceDimension();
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
BENCHMARK(BM_LinearToolDragStep)->Unit(benchmark::kMicrosecond);

void BM_SmartDimensionDragStep(benchmark::State& state) {
  auto device = Picture();
  auto d = ToleranceDimension();
  const Pt3D p0 = d->Pts[0], p1 = d->Pts[1];
  double step = 0.01;
  for (auto _ : state) {
    const Pt3D from = d->Pts[2];
    const Pt3D to{from.x + step, from.y + step, from.z};
    step = -step;
    SmartDragLinearStep(d.get(), p0, p1, false, from, to);
    DrawDimensionGeometry(d.get(), 1);
    device->Flush();
  }
}
BENCHMARK(BM_SmartDimensionDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
