// The Edit Object dialog loading a selection of 10,000 and 100,000 lines
// (the second should take at most about ten times the first), and the
// common page applying a colour to 10,000 lines beside the same undo
// records and colour setter called in a plain loop (BM_BaselineColorLoop).
#include <benchmark/benchmark.h>

#include <vector>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/LineClass.h"
#include "dialogs/EntDataEditPage.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

struct Document : EditDialogDocument {
  explicit Document(int lines) {
    SelectSet::BulkAdd bulk(select);
    for (int i = 0; i < lines; ++i) {
      auto* line = LineClass::ConstructFromTwoPoints({0, double(i), 0}, {1, double(i), 0});
      list.Append(line);
      select.SelectNew(line, 1);
    }
  }
};

void BM_LoadSelection(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  EntEditDlgCommand(1);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  for (auto _ : state) dialog->LoadSelection(gSelect);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSelection)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The page is loaded and red picked once; each pass applies it again.
void BM_ApplyColor(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  EntEditDlgCommand(1);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  zolEntDataEditPage* page = dialog->DataPage();
  auto* colors = dynamic_cast<zolDropDownControl*>(dialog->FindControlById(zolEntDataEditPage::kColor));
  colors->SetSelection(1);
  zolEventList change(LIST_SELCHANGE, colors);
  dialog->DispatchEvent(zolEntDataEditPage::kColor, &change);
  for (auto _ : state) {
    gUndo->BeginGroup("bench", 1);
    page->ApplyChanges();
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ApplyColor)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BaselineColorLoop(benchmark::State& state) {
  Document doc(static_cast<int>(state.range(0)));
  bool ok = false;
  const RGBColor red = ColorPalette::GetColor(1, &ok);
  for (auto _ : state) {
    gUndo->BeginGroup("bench", 1);
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) {
      e->GetEnt()->UndoAction(2, 0);
      EntApi::SetColor(e->GetEnt(), red);
    }
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaselineColorLoop)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
