// The polygon page's point editor on a 10,000-vertex polygon: filling the
// page (the rows built and listed, the first point current) and choosing
// another row after an edit (the rows listed again) beside filling the list
// box with the same 10,000 rows prepared beforehand (BM_BaselineListRows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPointList.h"
#include "dialogs/EntEditPolygonPage.h"
#include "display/view/ColorPalette.h"
#include "drafting/PolyClass.h"
#include "plat/test.h"
#include "plat/window.h"
#include "ui/zolListControl.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kVertices = 10000;

struct Document : EditDialogDocument {
  Document() {
    polygon = new PolyClass;
    polygon->Header.SetSubType(PolyClass::kSubtypePoints);
    std::vector<Pt3D> pts;
    for (int i = 0; i < kVertices; ++i) {
      const double a = i * 2 * M_PI / kVertices;
      pts.push_back({10 * std::cos(a), 10 * std::sin(a), 0});
    }
    pts.push_back(pts.front());
    polygon->AssignPoints(pts.data(), static_cast<int>(pts.size()));
    list.Append(polygon);
    select.Select(polygon, 0, 1, 0);
    EntEditDlgCommand(1);
    RefreshEntEditDlg(0);
    for (zolEntEditCtlPage* p : GetEntEditDlg()->Pages())
      if (auto* found = dynamic_cast<zolPolygonEditPage*>(p)) page = found;
  }
  PolyClass* polygon = nullptr;
  zolPolygonEditPage* page = nullptr;
};

void BM_PolygonFillControls(benchmark::State& state) {
  Document doc;
  for (auto _ : state) doc.page->FillControls();
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_PolygonFillControls)->Unit(benchmark::kMillisecond);

// Each pass types a new x for the current row and chooses the other of two
// rows: the edit is stored and every row is listed again.
void BM_PolygonSelectAfterEdit(benchmark::State& state) {
  Document doc;
  EditPointList& points = doc.page->Points();
  zolDialog* dialog = GetEntEditDlg();
  plat::Wnd x = dialog->FindControlById(zolPolygonEditPage::kX)->GetSysObj();
  int row = 0;
  double typed = 20;
  for (auto _ : state) {
    const std::string text = std::to_string(static_cast<int>(typed));
    typed += 1;
    plat::SetWindowText(x, text.c_str());
    row = 1 - row;
    points.List()->SetSelection(row);
    points.SelectPoint();
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_PolygonSelectAfterEdit)->Unit(benchmark::kMillisecond);

void BM_BaselineListRows(benchmark::State& state) {
  Document doc;
  std::vector<std::string> rows;
  rows.reserve(kVertices);
  for (const PointPair& pair : doc.page->Points().Pairs()) rows.push_back(PointRowText(pair.edited));
  zolListControl* list = doc.page->Points().List();
  for (auto _ : state) {
    list->SetRedraw(0);
    list->Clear();
    for (const std::string& r : rows) list->AddItem(r.c_str());
    list->SetRedraw(1);
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_BaselineListRows)->Unit(benchmark::kMillisecond);

void BM_RowTexts(benchmark::State& state) {
  Document doc;
  for (auto _ : state)
    for (const PointPair& pair : doc.page->Points().Pairs()) benchmark::DoNotOptimize(PointRowText(pair.edited));
}
BENCHMARK(BM_RowTexts)->Unit(benchmark::kMillisecond);

}  // namespace
