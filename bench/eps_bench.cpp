// EPS output of short lines: 10,000 and 100,000 lines written to a file. The
// time should grow linearly: 100,000 lines within 12 times 10,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "display/EpsFile.h"
#include "display/PostScriptOut.h"
#include "display/view/View.h"

namespace {

void EpsLines(benchmark::State& state) {
  ViewClass view;
  view.screenLeft = 0;
  view.screenRight = 1280;
  view.screenTop = 0;
  view.screenBottom = 1024;
  // The window has the extents of the screen, so one model unit corresponds to one pixel.
  view.windowMin = {0, 0, 0};
  view.windowMax = {1280, 1024, 0};
  const int lines = static_cast<int>(state.range(0));
  // The process id keeps two runs at the same time from writing to one file.
  const std::string path = "/tmp/eps_bench_" + std::to_string(::getpid()) + ".eps";
  for (auto _ : state) {
    const bool ok = WriteEpsFile(path, &view, {0, 0, 1280, 1024}, "bench", [lines] {
      for (int i = 0; i < lines; ++i) {
        // Starts stay below 1270 and 1014 and a line adds at most 8 each way, so all of it lies
        // inside 1280 by 1024. For i = 40 the line runs from (210, 598) to (218, 602).
        const double x = (i * 37) % 1270, y = (i * 91) % 1014;
        const Pt3D ends[2] = {{x, y, 0}, {x + 8, y + (i % 9), 0}};
        PS_Polyline(2, ends);
      }
    });
    benchmark::DoNotOptimize(ok);
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(EpsLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
