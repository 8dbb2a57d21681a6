// The pen palettes and menus follow the selection of the 100,000-entity
// document: the refresh that runs when a selection redraw closes, with one
// and with 50,000 entities selected, must stay well inside one 1/60 s tick.
// The pen-colour command on 50,000 selected entities (with its undo
// records, and undone again) is set beside deleting the whole document and
// undoing that, the reference it should stay within 1.5 times of.
#include <benchmark/benchmark.h>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "linked_document.h"
#include "misc/SelectSet.h"
#include "undo/UndoManager.h"

namespace {

constexpr double kTickMs = 1000.0 / 60.0;

struct PenDocument {
  PenDocument() : styles("") {
    globals = &context;
    gPenStyles = &styles;
    gUndo = &undo;
    gSelect = &select;
  }
  ~PenDocument() {
    undo.ClearAll();
    gSelect = nullptr;
    gUndo = nullptr;
    gPenStyles = nullptr;
    globals = nullptr;
  }
  PenDocument(const PenDocument&) = delete;
  PenDocument& operator=(const PenDocument&) = delete;

  // The first `count` lines become curves of two colours, and selected.
  void Select(int count) {
    for (int i = 0; i < count; ++i) {
      EntData* e = document.entities[static_cast<std::size_t>(i)];
      e->Header.SetKind(EntKind::kLine);
      e->Header.Pen.SetColor(i % 2 ? RGBColor{255, 0, 0} : RGBColor{0, 0, 255});
      e->Header.Selected = 1;
    }
  }

  AppContext context;
  PenStyles styles;
  bench::LinkedDocument document;
  UndoManager undo;
  SelectSet select;
};

void BM_RefreshPenPalettes(benchmark::State& state) {
  PenDocument doc;
  doc.Select(static_cast<int>(state.range(0)));
  for (auto _ : state) RefreshPenPalettes(1);
  // The share of one 1/60 s tick that one refresh takes.
  state.counters["of a tick"] =
      benchmark::Counter(kTickMs / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshPenPalettes)->Arg(1)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_PenColorCommandAndUndo(benchmark::State& state) {
  PenDocument doc;
  doc.Select(50000);
  PenColorCommand(7);
  int changed = 0;
  for (const EntData* e : doc.document.entities) changed += e->Header.Pen.GetColor() == RGBColor{0, 0, 255} ? 1 : 0;
  doc.undo.PerformUndo(0);
  doc.undo.ClearAll();
  state.counters["changed"] = changed;
  short item = 3;
  for (auto _ : state) {
    PenColorCommand(item);
    doc.undo.PerformUndo(0);
    state.PauseTiming();
    doc.undo.ClearAll();
    item = item == 3 ? 7 : 3;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PenColorCommandAndUndo)->Unit(benchmark::kMillisecond);

// The reference: every entity deleted as one undo group, then undone.
void BM_DeleteAllAndUndoReference(benchmark::State& state) {
  PenDocument doc;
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
BENCHMARK(BM_DeleteAllAndUndoReference)->Unit(benchmark::kMillisecond);

}  // namespace
