// Redrawing 100 shaded block solids with no clipping plane (the baseline),
// with one and with six planes that clip the view and cap every block they
// cut, through the view's redraw in an 800 x 600 window. Needs an X display
// (run it under xvfb-run); without one it skips itself.
#include <benchmark/benchmark.h>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/draw/ClipCaps.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidClipCap.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/ShadedRenderOptions.h"
#include "gl_bench_window.h"
#include "kernel/Primitives.h"

namespace {

constexpr int kRows = 10;
constexpr double kPitch = 10, kSide = 8;

// Six directions, each plane through the middle of the grid.
const Pt3D kNormals[6] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}, {1, 1, 2}};

void BM_RedrawCappedSolids(benchmark::State& state) {
  bench::GLBenchWindow window("ZolClipCapsBench");
  if (window.Error()) {
    state.SkipWithError(window.Error());
    return;
  }
  if (KernelStart() != 1) {
    state.SkipWithError("no kernel");
    return;
  }
  ViewClass view = bench::GLBenchWindow::View({-5, -5, 0}, {kRows * kPitch, kRows * kPitch, 0});
  view.depth = 1000;
  gCurView = gWinView = &view;
  window.context.CurDrawWindow = 0;
  ShadedRenderOptions options;
  options.UseClipPlanes = 1;
  gRenderOptions = &options;
  InstallEntityDrawing();
  SetClipPlaneFill(FillClipPlaneSquare);
  EntListClass list;
  gEntList = &list;
  for (int i = 0; i < kRows; ++i)
    for (int j = 0; j < kRows; ++j) {
      kern::BodyPtr block;
      const double x = i * kPitch, y = j * kPitch;
      if (!kern::Block({x, y, -kSide / 2}, {x + kSide, y + kSide, kSide / 2}, block).ok()) continue;
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, block.release(), 0);
      solid->Header.Pen.Color = {200, 60, 60};
      list.Append(solid);
    }
  const Pt3D centre{kRows * kPitch / 2, kRows * kPitch / 2, 0};
  for (int p = 0; p < state.range(0); ++p) {
    auto* plane = new SurfClass;
    plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
    plane->AssignPoints(&centre, 1);
    plane->Normal = kNormals[p].Normalized();
    plane->ClipOn = 1;
    plane->SetCapColorMode(3, {40, 90, 220});
    list.Append(plane);
  }
  GL_Control(4, &view, 0);
  view.RedrawInMode(3, 0, 0, nullptr);
  for (auto _ : state) view.RedrawInMode(3, 0, 0, nullptr);
  state.SetItemsProcessed(state.iterations() * kRows * kRows);
  list.Clear(true);
  gEntList = nullptr;
  SetClipPlaneFill(nullptr);
  gRenderOptions = nullptr;
  gCurView = gWinView = nullptr;
}
BENCHMARK(BM_RedrawCappedSolids)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
