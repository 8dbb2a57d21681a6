// Show and hide on the 100,000-entity document: inverting what is shown
// (one undo group, undone again) and the faded display of the hidden half
// for picking, each to stay within 2 times of deleting the whole document
// and undoing that (BM_DeleteAllAndUndo, measured here as the document
// benchmarks make it). And one step of the dynamic zoom, pan and rotation
// with the refresh of the screen extents it causes.
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/commands/ShowHideCommands.h"
#include "display/view/View.h"
#include "linked_document.h"
#include "misc/SelectSet.h"
#include "ui/commands/DynamicViewTools.h"
#include "undo/UndoManager.h"

namespace {

struct ShowHideDocument {
  ShowHideDocument() {
    globals = &context;
    gUndo = &undo;
    gSelect = &select;
    // Every other entity hidden.
    for (std::size_t i = 0; i < document.entities.size(); i += 2) document.entities[i]->Header.Shown = 0;
  }
  ~ShowHideDocument() {
    undo.ClearAll();
    gSelect = nullptr;
    gUndo = nullptr;
    globals = nullptr;
  }
  ShowHideDocument(const ShowHideDocument&) = delete;
  ShowHideDocument& operator=(const ShowHideDocument&) = delete;

  AppContext context;
  bench::LinkedDocument document;
  UndoManager undo;
  SelectSet select;
};

void BM_InvertShownAndUndo(benchmark::State& state) {
  ShowHideDocument doc;
  for (auto _ : state) {
    state.counters["changed"] = InvertShownEntities();
    doc.undo.PerformUndo(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InvertShownAndUndo)->Unit(benchmark::kMillisecond);

void BM_ShowHiddenForPicking(benchmark::State& state) {
  ShowHideDocument doc;
  for (auto _ : state) {
    HiddenForPicking hidden;
    hidden.Begin();
    state.counters["shown"] = static_cast<double>(hidden.Count());
    hidden.End();
  }
}
BENCHMARK(BM_ShowHiddenForPicking)->Unit(benchmark::kMillisecond);

void BM_DeleteAllAndUndo(benchmark::State& state) {
  ShowHideDocument doc;
  for (auto _ : state) {
    doc.undo.BeginGroup("Delete", 1);
    for (EntData* e : doc.document.entities) doc.undo.RecordFlag(e, UndoFlag::kDelete);
    doc.undo.CloseGroup();
    doc.undo.PerformUndo(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAllAndUndo)->Unit(benchmark::kMillisecond);

// One zoom, pan or rotation step of the window view and the screen extents of the
// whole document brought up to date after it (the drawing itself is the
// redraw's to measure).
void BM_DynamicViewStep(benchmark::State& state) {
  ShowHideDocument doc;
  ViewClass view;
  view.screenRight = 1000;
  view.screenBottom = 800;
  view.windowMin = {-500, -400, 0};
  view.windowMax = {500, 400, 0};
  gCurView = gWinView = &view;
  for (EntData* e : doc.document.entities) e->ComputeExtents(17);
  int step = 0;
  for (auto _ : state) {
    const bool back = step++ % 2 != 0;
    if (state.range(0) == 0)
      DynamicZoomStep(&view, back ? 3 : -3);
    else if (state.range(0) == 1)
      DynamicPanStep(&view, 500, 400, static_cast<short>(back ? 520 : 480), 410);
    else
      RotateViewStep(&view, {0, 0, 0}, 500, 400, static_cast<short>(back ? 480 : 520), 400, 500, 400, 360);
    SetViewChanged(1);
    RefreshScreenExtents(1);
  }
  gCurView = gWinView = nullptr;
}
BENCHMARK(BM_DynamicViewStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
