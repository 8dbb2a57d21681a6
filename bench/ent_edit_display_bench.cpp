// The display page of the Edit Object dialog applying a new U isoline count
// to a selected group of 10,000 solids (BM_DisplayPageGroupApply): each
// member gets its undo record, its erase and redraw and its display points
// built again. Beside it the same count written in a plain loop with the
// undo record and the display points, then one redraw of the group
// (BM_BaselineDirectWrite).
#include <benchmark/benchmark.h>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDisplayPage.h"
#include "dialogs/EntEditDlg.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "plat/window.h"
#include "ui/zolControl.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kSolids = 10000;

struct Document : EditDialogDocument {
  Document() {
    group = new GroupClass;
    std::vector<EntData*> members;
    members.reserve(kSolids);
    for (int i = 0; i < kSolids; ++i) {
      auto* solid = new SolidClass;
      solid->data.isoU = 2;
      list.Append(solid);
      members.push_back(solid);
    }
    group->AddMembers(members);
    list.Append(group);
    select.Select(group, 0, 1, 0);
  }
  GroupClass* group = nullptr;
};

void BM_DisplayPageGroupApply(benchmark::State& state) {
  Document doc;
  EntEditDlgCommand(1);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  zolEntEditCtlPage* page = nullptr;
  for (zolEntEditCtlPage* p : dialog->Pages())
    if (p->GetId() == zolDisplayEditPage::kPageId) page = p;
  zolControl* field = page ? page->FindControlById(zolDisplayEditPage::kU) : nullptr;
  if (!field) {
    state.SkipWithError("no display page");
    return;
  }
  bool more = false;
  for (auto _ : state) {
    state.PauseTiming();
    dialog->LoadSelection(gSelect);
    more = !more;
    plat::SetWindowText(field->GetSysObj(), more ? "5" : "3");
    state.ResumeTiming();
    gUndo->BeginGroup("bench", 1);
    page->ApplyChanges();
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSolids);
}
BENCHMARK(BM_DisplayPageGroupApply)->Unit(benchmark::kMillisecond);

void BM_BaselineDirectWrite(benchmark::State& state) {
  Document doc;
  bool more = false;
  for (auto _ : state) {
    more = !more;
    gUndo->BeginGroup("bench", 1);
    for (EntData* member : doc.group->Members()) {
      auto* solid = static_cast<SolidClass*>(member);
      solid->UndoAction(6, 0);
      solid->data.isoU = more ? 5 : 3;
      solid->BuildDisplayPoints(1, 0, 0);
    }
    doc.group->Draw(1);
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.undo.ClearAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSolids);
}
BENCHMARK(BM_BaselineDirectWrite)->Unit(benchmark::kMillisecond);

}  // namespace
