// Fitting the window view to the 100,000-entity document: the fit of a view
// whose entities were measured through it already (a second Zoom All), the
// fit after the view was turned (every entity measured again), and the walk
// over the entities' view boxes that the first one makes, beside the list
// extents of the same document (BM_ListExtents, as the document benchmarks
// make it).
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "display/view/View.h"
#include "linked_document.h"
#include "list_extents_loop.h"

namespace {

using bench::LinkedDocument;

struct FitSession {
  FitSession() {
    globals = &context;
    view.eye = {300, -400, 500};
    view.up = {0, 0, 1};
    view.screenRight = 1280;
    view.screenBottom = 960;
    view.windowMax = {1, 1, 0};
    gCurView = gWinView = &view;
    context.ViewChanged = 1;
  }
  ~FitSession() {
    gCurView = gWinView = nullptr;
    globals = nullptr;
  }
  FitSession(const FitSession&) = delete;
  FitSession& operator=(const FitSession&) = delete;
  AppContext context;
  ViewClass view;
};

void BM_FitAll(benchmark::State& state) {
  LinkedDocument document;
  FitSession session;
  for (EntData* e : document.entities) e->ComputeExtents(17);
  session.view.FitAll(0, 0);
  for (auto _ : state) benchmark::DoNotOptimize(session.view.FitAll(0, 0));
}
BENCHMARK(BM_FitAll)->Unit(benchmark::kMillisecond);

void BM_FitAllAfterTurn(benchmark::State& state) {
  LinkedDocument document;
  FitSession session;
  for (EntData* e : document.entities) e->ComputeExtents(17);
  bool turned = false;
  for (auto _ : state) {
    session.view.eye.x = turned ? 300 : 310;
    turned = !turned;
    benchmark::DoNotOptimize(session.view.FitAll(0, 0));
  }
}
BENCHMARK(BM_FitAllAfterTurn)->Unit(benchmark::kMillisecond);

void BM_ViewListExtents(benchmark::State& state) {
  LinkedDocument document;
  FitSession session;
  for (EntData* e : document.entities) e->ComputeExtents(17);
  double box[6];
  GetEntityListExtents(2, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5], 1);
  for (auto _ : state) {
    GetEntityListExtents(2, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5], 1);
    benchmark::DoNotOptimize(box);
  }
}
BENCHMARK(BM_ViewListExtents)->Unit(benchmark::kMillisecond);

void BM_ListExtents(benchmark::State& state) {
  LinkedDocument document;
  FitSession session;
  bench::MeasureListExtents(state, document);
}
BENCHMARK(BM_ListExtents)->Unit(benchmark::kMillisecond);

}  // namespace
