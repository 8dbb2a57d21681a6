// The sphere page of the Edit Object dialog reloaded over 10,000 selected
// spheres and applying one typed diameter to all of them
// (BM_ReloadAndApplyDiameter), beside the same getter, undo record, setter
// and out-of-date mark called in a plain loop (BM_BaselineSphereLoop). No
// body is rebuilt in either: the regeneration after Apply is the kernel's
// time, the same for both.
#include <benchmark/benchmark.h>

#include "edit_dialog_document.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/solids/PrimitiveParams.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditPrimitivePage.h"
#include "display/view/ColorPalette.h"
#include "plat/test.h"
#include "plat/window.h"
#include "ui/zolControl.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kSpheres = 10000;
constexpr std::int32_t kSpherePage = 25, kDiameter = 953;

struct Document : EditDialogDocument {
  Document() {
    SelectSet::BulkAdd bulk(select);
    for (int i = 0; i < kSpheres; ++i) {
      auto* sphere = new SolidClass;
      sphere->Header.SetSubType(100);
      const Pt3D centre{3.0 * i, 0, 0};
      sphere->AssignPoints(&centre, 1);
      sphere->data.params[0] = 1.0;
      list.Append(sphere);
      select.SelectNew(sphere, 1);
    }
  }
  // Between passes: no undo records, nothing out of date.
  void Settle() {
    undo.ClearAll();
    for (EntListElement* e = list.Head(); e; e = e->Next()) e->GetEnt()->Header.OutOfDate = 0;
  }
};

void BM_ReloadAndApplyDiameter(benchmark::State& state) {
  Document doc;
  EntEditDlgCommand(1);
  zolEntEditDlgC* dialog = GetEntEditDlg();
  zolEntEditCtlPage* page = nullptr;
  for (zolEntEditCtlPage* p : dialog->Pages())
    if (p->GetId() == kSpherePage) page = p;
  zolControl* field = page ? page->FindControlById(kDiameter) : nullptr;
  if (!field) {
    state.SkipWithError("no sphere page");
    return;
  }
  bool larger = false;
  for (auto _ : state) {
    dialog->LoadSelection(gSelect);
    // Each pass types a value other than the one shown.
    larger = !larger;
    plat::SetWindowText(field->GetSysObj(), larger ? "3" : "2");
    gUndo->BeginGroup("bench", 1);
    page->ApplyChanges();
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.Settle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSpheres);
}
BENCHMARK(BM_ReloadAndApplyDiameter)->Unit(benchmark::kMillisecond);

void BM_BaselineSphereLoop(benchmark::State& state) {
  Document doc;
  bool larger = false;
  for (auto _ : state) {
    larger = !larger;
    gUndo->BeginGroup("bench", 1);
    for (EntListElement* e = doc.list.Head(); e; e = e->Next()) {
      auto* sphere = static_cast<SolidClass*>(e->GetEnt());
      double radius = 0;
      Pt3D centre;
      SolidPrimitiveGetParams(sphere, &radius, &centre);
      sphere->UndoAction(6, 0);
      SphereSetParams({sphere, centre, larger ? 1.5 : 1.0});
      LINK_MarkOutOfDate(1, sphere);
    }
    gUndo->CloseGroup();
    state.PauseTiming();
    doc.Settle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSpheres);
}
BENCHMARK(BM_BaselineSphereLoop)->Unit(benchmark::kMillisecond);

}  // namespace
