// One selection change with the part attribute dialog open on 500 block
// solids that carry a set with computed values (volume, weight, area,
// quantity), beside collecting the same 500 attribute sets alone
// (BM_CollectAttributeSets). Compare the two times of one run: the
// dialog's refresh should stay within 1.5x of the collection.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/zolAttBomDlgC.h"
#include "drafting/AttributeLinks.h"
#include "drafting/bom/BomParts.h"
#include "edit_dialog_document.h"
#include "kernel/Primitives.h"
#include "ui/zolEvent.h"

namespace {

constexpr int kParts = 500;
constexpr const char* kSetName = "Standard";

// The dialog keeps its settings in the user's folders: a temporary home
// keeps the real one out of it; the set's template lies there too.
const std::string kHome = [] {
  char folder[] = "/tmp/att_bom_benchXXXXXX";
  if (!mkdtemp(folder)) return std::string();
  const std::string home = folder;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  std::ofstream(home + "/parts.bom") << kSetName
                                     << "\nDescription,string\nVolume,volume\nWeight,weight\nArea,area\nQty,qty\n";
  return home + "/";
}();

struct Parts : EditDialogDocument {
  Parts() {
    if (kHome.empty()) return;
    KernelStart();
    for (int i = 0; i < kParts; ++i) {
      kern::BodyPtr body;
      if (!kern::Block(kern::Pt{3.0 * i, 0, 0}, kern::Pt{3.0 * i + 1 + i % 3, 2, 1}, body).ok()) return;
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, body.release(), 1);
      list.Append(solid);
      solids.push_back(solid);
    }
    dialog = std::make_unique<zolAttBomDlgC>(kHome);
    if (!dialog->GetSysObj()) return;
    zolEventDlg opening(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opening);
    for (EntData* solid : solids) select.Select(solid, 0, 1, 0);
    dialog->AssignToSelection();
    select.DeselectAll(0);
    ready = dialog->ChosenSet() != nullptr;
    for (EntData* solid : solids) carriers.push_back(AttributeCarrier(solid, false));
  }
  ~Parts() { dialog.reset(); }

  std::vector<EntData*> solids, carriers;
  std::unique_ptr<zolAttBomDlgC> dialog;
  bool ready = false;
};

void BM_SelectionChangeWithTheDialogOpen(benchmark::State& state) {
  Parts parts;
  if (!parts.ready) {
    state.SkipWithError("the parts or the dialog could not be made");
    return;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    parts.select.DeselectAll(0);
    parts.select.Select(parts.solids[next++ % parts.solids.size()], 0, 1, 0);
    parts.dialog->Refresh();
  }
}
BENCHMARK(BM_SelectionChangeWithTheDialogOpen)->Unit(benchmark::kMillisecond);

void BM_CollectAttributeSets(benchmark::State& state) {
  Parts parts;
  if (!parts.ready) {
    state.SkipWithError("the parts or the dialog could not be made");
    return;
  }
  for (auto _ : state) {
    const BomSetList sets = CollectAttributeSets(parts.carriers, kSetName);
    benchmark::DoNotOptimize(sets.size());
  }
}
BENCHMARK(BM_CollectAttributeSets)->Unit(benchmark::kMillisecond);

}  // namespace
