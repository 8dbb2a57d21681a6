// The drafting assistant over a document of 100,000 lines: one full cursor
// tracking (screen-box tests, cached points, curves, alignment, grid), the
// return for an unchanged position, and rebuilding every entity's cached
// snap points.
#include <benchmark/benchmark.h>

#include "cad_entities/core/CPClass.h"
#include "display/view/View.h"
#include "linked_document.h"
#include "ui/commands/DraftingAssistant.h"

namespace {

// Points the global view, work plane and assistant at its own members, so only one instance can be
// in use at a time and it has to outlive each tracking call. The destructor empties the first two
// and puts the former assistant back.
struct SnapDocument {
  SnapDocument() {
    for (EntData* e : doc.entities)
      if (e->Header.Kind == EntKind::kUnclassed) e->Header.SetKind(EntKind::kLine);
    view.eye = {500, 25, 10};
    view.target = {500, 25, 0};
    view.up = {0, 1, 0};
    view.screenRight = 1280;
    view.screenBottom = 1024;
    view.SetWindowFromBox(0, -10, -10, 1000, 60, 10);
    gCurView = &view;
    gWorkPlane = &plane;
    gSCData = &assistant;
    for (EntData* e : doc.entities) e->ComputeExtents(0);
    RebuildAllCandidates();
  }
  ~SnapDocument() {
    gCurView = nullptr;
    gWorkPlane = nullptr;
    gSCData = saved;
  }
  bench::LinkedDocument doc;
  ViewClass view;
  CPClass plane{0};
  SCData assistant;
  // Set by its initialiser before the constructor body replaces gSCData, so it holds the assistant
  // that was current before.
  SCData* saved = gSCData;
};

void BM_TrackCursorFull(benchmark::State& state) {
  SnapDocument d;
  short x = 640, y = 500;
  for (auto _ : state) {
    // Without this, from the second pass on the cursor would stand where it already was, which is
    // the case BM_TrackCursorUnchanged times.
    SCData::ForgetCursor();
    d.assistant.TrackCursor(&x, &y, 0, '~');
    benchmark::DoNotOptimize(d.assistant.Snap.Kind);
  }
}
BENCHMARK(BM_TrackCursorFull)->Unit(benchmark::kMillisecond);

void BM_TrackCursorUnchanged(benchmark::State& state) {
  SnapDocument d;
  short x = 640, y = 500;
  // The untimed first call does the full tracking, so that even the first timed call comes with a
  // position already seen.
  d.assistant.TrackCursor(&x, &y, 0, '~');
  for (auto _ : state) {
    d.assistant.TrackCursor(&x, &y, 0, '~');
    benchmark::DoNotOptimize(d.assistant.Snap.Kind);
  }
}
BENCHMARK(BM_TrackCursorUnchanged)->Unit(benchmark::kMicrosecond);

void BM_RebuildAllCandidates(benchmark::State& state) {
  SnapDocument d;
  for (auto _ : state) RebuildAllCandidates();
}
BENCHMARK(BM_RebuildAllCandidates)->Unit(benchmark::kMillisecond);

}  // namespace
