// Phong shading of a 200,000-triangle solid by the scan-line renderer at
// 1280 x 1024, against the OpenGL (Gouraud) drawing of the same facets in
// the same view, and the painter's renderer for printing. Needs an X
// display (run it under xvfb-run); without one it skips itself. Both sides
// run on several threads (the renderer's workers, the software OpenGL's), so
// the CPU column counts the whole process's time; the times are wall times.
#include <benchmark/benchmark.h>

#include <cmath>

#include "acis/EntityFacets.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/LightClass.h"
#include "display/ShadedEntityDraw.h"
#include "display/SoftwareShading.h"
#include "display/Win2D.h"
#include "display/tests/grid_sheet.h"
#include "display/view/ShadedRenderOptions.h"
#include "gl_bench_window.h"
#include "math/FaceList.h"
#include "plat/gdi.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
constexpr int kSide = 317;  // 316 x 316 quads: 199,712 triangles

// A wavy sheet of one face filling the view.
SolidClass& Body() {
  static SolidClass* solid = [] {
    auto* s = new SolidClass;
    s->Header.Pen.Color = {200, 120, 60};
    FaceListClass faces = zoltest::GridSheet(kSide, [](int i, int j, DPt3D& point, DPt3D& normal) {
      const double x = i * 0.1, y = j * 0.1;
      point = DPt3D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(std::sin(x) * std::cos(y)));
      normal = DPt3D(static_cast<float>(-std::cos(x) * std::cos(y)), static_cast<float>(std::sin(x) * std::sin(y)), 1.0f);
      normal.Normalize();
    });
    s->data.faceList.CopyFaces(&faces);
    return s;
  }();
  return *solid;
}

class Scene {
 public:
  explicit Scene(const char* name) : window(name, kWidth, kHeight) {
    if (window.Error()) return;
    view = bench::GLBenchWindow::View({-0.5, -0.5, -2}, {32, 32, 2}, kWidth, kHeight);
    view.eye = {16, -10, 30};
    view.target = {16, 16, 0};
    view.depth = 100;
    gCurView = gWinView = &view;
    options.CurrentMode = 5;
    gRenderOptions = &options;
    list.Append(&Body());
    gEntList = &list;
  }
  ~Scene() {
    list.Clear(false);
    gEntList = nullptr;
    gRenderOptions = nullptr;
    gCurView = gWinView = nullptr;
  }
  bench::GLBenchWindow window;
  ViewClass view;
  ShadedRenderOptions options;
  EntListClass list;
};

void BM_OpenGLGouraud(benchmark::State& state) {
  Scene scene("ZolGouraudBench");
  if (scene.window.Error()) {
    state.SkipWithError(scene.window.Error());
    return;
  }
  GL_Control(4, &scene.view, 0);
  for (auto _ : state) {
    GL_Control(1, &scene.view, 1);
    scene.window.context.DrawingInGL = 1;
    SetUpDisplayLights(1);
    DrawShadedEntity(&Body(), 3);
    GL_Control(2, &scene.view, 1);
    scene.window.context.DrawingInGL = 0;
  }
  state.SetItemsProcessed(state.iterations() * 2 * (kSide - 1) * (kSide - 1));
}
BENCHMARK(BM_OpenGLGouraud)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Argument: the display mode (5 Phong, 33 reflection lines); the picture
// goes into a bitmap of the window's size, a row at a time.
void BM_ScanLinePhong(benchmark::State& state) {
  Scene scene("ZolScanLineBench");
  if (scene.window.Error()) {
    state.SkipWithError(scene.window.Error());
    return;
  }
  const plat::Bitmap bitmap = plat::CreateBitmap(kWidth, kHeight);
  const plat::Dc dc = plat::CreateMemoryDc(bitmap);
  const plat::Dc previous = SetCurrentDC(dc);
  const short mode = static_cast<short>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ScanRenderView(mode));
  SetCurrentDC(previous);
  plat::DeleteDc(dc);
  plat::DeleteBitmap(bitmap);
  state.SetItemsProcessed(state.iterations() * 2 * (kSide - 1) * (kSide - 1));
}
BENCHMARK(BM_ScanLinePhong)->Arg(5)->Arg(33)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_PainterPrint(benchmark::State& state) {
  Scene scene("ZolPainterBench");
  if (scene.window.Error()) {
    state.SkipWithError(scene.window.Error());
    return;
  }
  const plat::Bitmap bitmap = plat::CreateBitmap(kWidth, kHeight);
  const plat::Dc dc = plat::CreateMemoryDc(bitmap);
  const plat::Dc previous = SetCurrentDC(dc);
  for (auto _ : state) benchmark::DoNotOptimize(PaintTrianglesView(5));
  SetCurrentDC(previous);
  plat::DeleteDc(dc);
  plat::DeleteBitmap(bitmap);
}
BENCHMARK(BM_PainterPrint)->Unit(benchmark::kMillisecond);

}  // namespace
