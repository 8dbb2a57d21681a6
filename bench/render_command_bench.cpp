// The Render command on a window of 640 x 480 pixels showing 500 solids of
// 200 faces each, against the render execution alone on the world the
// command prepared, in the same run, both at four samples a pixel on two
// threads. The command's own share (collecting, handing over, lights,
// surroundings) should keep it within 1.25 times the execution.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "acis/AcisFacetBodies.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "display/view/View.h"
#include "plat/test.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/RenderSession.h"
#include "rurarivadev/zolRenderWorld.h"
#include "shell_start.h"
#include "ui/commands/RenderCommand.h"
#include "windows/ShellHooks.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/WindowProcs.h"

namespace {

constexpr int kSolids = 500;
constexpr int kColumns = 20, kRows = 10;  // 200 faces a solid
constexpr int kWidth = 640, kHeight = 480;

std::int16_t ExecuteAlone(zolRenderWorld& world) { return world.ExecuteRender(nullptr, kHeight, kWidth, 1, 0, nullptr); }

// A waved sheet of 20 x 10 quadrilateral faces at the offset.
void MakeSolid(float dx, float dy) {
  std::vector<DPt3D> points;
  for (int y = 0; y <= kRows; ++y)
    for (int x = 0; x <= kColumns; ++x)
      points.push_back(DPt3D(dx + 0.1f * static_cast<float>(x), dy + 0.1f * static_cast<float>(y),
                             0.05f * static_cast<float>((x + y) % 3)));
  std::vector<std::array<int, 4>> quads;
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x) {
      const int a = y * (kColumns + 1) + x;
      quads.push_back({a, a + 1, a + kColumns + 2, a + kColumns + 1});
    }
  MeshFacets mesh;
  mesh.vertices = points.data();
  mesh.vertexCount = static_cast<int>(points.size());
  mesh.facets = reinterpret_cast<const int(*)[4]>(quads.data());
  mesh.facetCount = static_cast<int>(quads.size());
  auto* solid = new SolidClass;
  BodyFromFacets(mesh, solid);
  gEntList->Append(solid);
}

struct RenderedWindow {
  RenderedWindow() {
    bench::StartShellWithOneWindow();
    RND2_SetRendererOn(1);
    const char* count = std::getenv("ZOL_BENCH_SOLIDS");  // fewer for a look under a memory checker
    const int solids = count ? std::atoi(count) : kSolids;
    for (int i = 0; i < solids; ++i) MakeSolid(2.5f * static_cast<float>(i % 25), 1.5f * static_cast<float>(i / 25));
    view.eye = {31, 15, 100};
    view.target = {31, 15, 0};
    view.up = {0, 1, 0};
    view.screenRight = kWidth - 1;
    view.screenBottom = kHeight - 1;
    view.windowMin = {-33, -25, 0};
    view.windowMax = {33, 25, 0};
    gWinView = gCurView = &view;
    LiValue two;
    two.type = LI_TYPE_UINT32;
    two.u32 = 2;
    LiControlSet(LI_CONTROL_THREADS, &two);
    zolRenderWorld& world = *REN2_pRenderWorld;
    world.Settings.antiAliasing = 1;
    world.Settings.oversamplingLevel = 4;
    world.Settings.sampleCutoff = 0;
    world.OutputWidth = kWidth;
    world.OutputHeight = kHeight;
    RenderCommandHooks hooks;
    hooks.renderToWindow = ExecuteAlone;
    hooks.showProgress = [] { return false; };
    SetRenderCommandHooks(hooks);
    // The window table outlives the kit's registries at exit, and its
    // documents hold kit shaders: the process ends before either goes.
    std::atexit([] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
  }
  RenderedWindow(const RenderedWindow&) = delete;
  RenderedWindow& operator=(const RenderedWindow&) = delete;
  ViewClass view;
};

// Kept to the end of the process: the windows and the kit are not taken
// down while the program's other parts are.
RenderedWindow& TheWindow() {
  static RenderedWindow* window = new RenderedWindow;
  return *window;
}

void BM_ExecuteRenderAlone(benchmark::State& state) {
  TheWindow();
  ren2_MenuRender(-1, 0, 0);  // the prepared world
  for (auto _ : state) benchmark::DoNotOptimize(ExecuteAlone(*REN2_pRenderWorld));
  state.counters["primitives"] = static_cast<double>(REN2_pRenderWorld->Primitives().size());
}
BENCHMARK(BM_ExecuteRenderAlone)->Unit(benchmark::kMillisecond);

void BM_RenderCommand(benchmark::State& state) {
  TheWindow();
  for (auto _ : state) ren2_MenuRender(-1, 0, 0);
  state.counters["primitives"] = static_cast<double>(REN2_pRenderWorld->Primitives().size());
}
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond);

// What the command's own time was before entities' kept boxes were used:
// the scene box with each entity's extents measured again.
void BM_SceneBoxAlone(benchmark::State& state) {
  TheWindow();
  for (auto _ : state)
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      entity->ComputeExtents(2);
      Pt3D low, high;
      entity->GetExtents(0, &low, &high);
      benchmark::DoNotOptimize(low);
    }
}
BENCHMARK(BM_SceneBoxAlone)->Unit(benchmark::kMillisecond);

}  // namespace
