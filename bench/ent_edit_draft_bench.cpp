// The draft page of the Edit Object dialog over one draft feature of 5,000
// face records: the selection loaded (the records built and the face list
// filled) and the selection moved over 50 lines (BM_DraftPageFillAndMove),
// beside a plain pass over the records' angles (BM_BaselineAngles).
#include <benchmark/benchmark.h>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditDraftPage.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

namespace {

// This count sizes both the feature's record vector and the item rate, so the two stay in step
// when it changes.
constexpr int kFaces = 5000;
constexpr int kMoves = 50;
// The fixture writes each angle under this code and the baseline reads it back under the same one,
// so both have to use this constant.
constexpr int kAngleCode = 3;

struct Document : EditDialogDocument {
  Document() {
    draft = new SolidClass;
    draft->Header.SetSubType(231);
    draft->data.features.reserve(kFaces);
    // Ids run from 1 to 5000 while the angles repeat every seven records from 1.0 to 7.0: record 6
    // gets 7.0, record 7 gets 1.0 and record 8 gets 2.0.
    for (int i = 1; i <= kFaces; ++i) {
      SolidFeature f;
      f.SetParam(SolidFeature::kFeatureIdCode, i, 0);
      f.SetParam(kAngleCode, 0, 1.0 + (i % 7));
      draft->data.features.push_back(f);
    }
    list.Append(draft);
    select.SelectNew(draft, 1);
  }
  SolidClass* draft = nullptr;
};

void BM_DraftPageFillAndMove(benchmark::State& state) {
  Document doc;
  EntEditDlgCommand(1);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  zolSolDraftEditPage* page = nullptr;
  for (zolEntEditCtlPage* p : dialog->Pages())
    if (auto* d = dynamic_cast<zolSolDraftEditPage*>(p)) page = d;
  auto* faces = page ? dynamic_cast<zolListControl*>(page->FindControlById(zolSolDraftEditPage::kFaces)) : nullptr;
  if (!faces) {
    state.SkipWithError("no draft page");
    return;
  }
  for (auto _ : state) {
    dialog->LoadSelection(gSelect);
    for (int i = 1; i <= kMoves; ++i) {
      // Moves are spread evenly and end on the last row: 5000 / 50 is a step of 100, so i = 1
      // picks row 99 and i = 50 picks row 4999. The selection is set first, so that it is in place
      // when the event built below reaches the dialog.
      faces->SetSelection(i * (kFaces / kMoves) - 1);
      zolEventList change(LIST_SELCHANGE, faces);
      dialog->DispatchEvent(zolSolDraftEditPage::kFaces, &change);
    }
    benchmark::DoNotOptimize(page->Records().size());
  }
  // The rate counts face records, not moves, so it can be set against the baseline's.
  state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_DraftPageFillAndMove)->Unit(benchmark::kMillisecond);

void BM_BaselineAngles(benchmark::State& state) {
  Document doc;
  for (auto _ : state) {
    double sum = 0;
    for (const SolidFeature& f : doc.draft->data.features) {
      // Starting from 0 for each record keeps the previous record's angle out of the sum.
      double angle = 0;
      f.GetParam(kAngleCode, nullptr, &angle);
      sum += angle;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kFaces);
}
BENCHMARK(BM_BaselineAngles)->Unit(benchmark::kMillisecond);

}  // namespace
