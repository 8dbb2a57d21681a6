// Opening a 300 x 300 surface grid file (reading its lines and fitting the
// surface, the entity made and rebuilt) against the kernel's fit of the
// same points alone (as the file holds them), in the same run.
#include <benchmark/benchmark.h>

#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <GeomAbs_Shape.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <cstdio>
#include <string>

#include "acis/AcisKernel.h"
#include "base/FileSpec.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/surfaces/PointGridImport.h"

namespace {

constexpr int kCount = 300;

double Height(int i, int j) { return 5 * std::sin(i * 0.05) * std::cos(j * 0.04); }

const std::string& GridFile() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/surface_grid_bench.dat";
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fprintf(f, "%d %d\n", kCount, kCount);
    for (int i = 0; i < kCount; ++i)
      for (int j = 0; j < kCount; ++j) std::fprintf(f, "%d %d %.9f\n", i, j, Height(i, j));
    std::fclose(f);
    return p;
  }();
  return path;
}

// The kernel's fit of the points as the file holds them, read once.
void KernelFit(benchmark::State& state) {
  PointGrid grid;
  std::FILE* f = std::fopen(GridFile().c_str(), "r");
  if (!f || ReadPointGrid(f, grid) != GridRead::kRead) state.SkipWithError("no grid");
  if (f) std::fclose(f);
  for (auto _ : state) {
    TColgp_Array2OfPnt points(1, kCount, 1, kCount);
    for (int i = 0; i < grid.firstCount; ++i)
      for (int j = 0; j < grid.secondCount; ++j) {
        const Pt3D& p = grid.points[static_cast<std::size_t>(i * grid.secondCount + j)];
        points.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
      }
    GeomAPI_PointsToBSplineSurface fit(points, 3, 8, GeomAbs_C2, 0.1);
    if (!fit.IsDone()) state.SkipWithError("no fit");
    benchmark::DoNotOptimize(fit.Surface());
  }
}

void GridImport(benchmark::State& state) {
  KernelStart();
  AppContext context;
  globals = &context;
  const std::string& path = GridFile();
  const FileSpec file(path.c_str());
  for (auto _ : state) {
    EntListClass list;
    gEntList = &list;
    if (ImportPointGridSurface(&file) != 1) {
      state.SkipWithError("no surface");
      break;
    }
    state.PauseTiming();
    list.Clear(true);
    gEntList = nullptr;
    state.ResumeTiming();
  }
  globals = nullptr;
}

}  // namespace

BENCHMARK(KernelFit)->Unit(benchmark::kMillisecond);
BENCHMARK(GridImport)->Unit(benchmark::kMillisecond);
