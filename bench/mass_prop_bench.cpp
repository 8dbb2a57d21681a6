// Opening the mass properties dialog on 200 solids of 1,000 faces each (a
// prism of 998 sides), which asks the kernel for each solid's properties,
// loads the material table and builds the controls, beside 200 plain volume
// integrations of the same bodies through the kernel layer. The dialog
// should stay within 1.2x of the plain calls: the integration is nearly all
// of its time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/zolMassProp3DDlgC.h"
#include "edit_dialog_document.h"
#include "kernel/Body.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"

namespace {

constexpr int kSolids = 200, kSides = 998;

// The dialog keeps its settings and reads the material table in the user's
// folders: a temporary home keeps the real one out of it.
const bool kPrivateHome = [] {
  char folder[] = "/tmp/mass_prop_benchXXXXXX";
  if (!mkdtemp(folder)) return false;
  const std::string home = folder;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  return true;
}();

struct Solids : EditDialogDocument {
  Solids() {
    if (!kPrivateHome) return;
    KernelStart();
    // Building a prism of this many sides takes long: one is copied.
    kern::BodyPtr prism;
    if (!kern::Prism(kSides, 1.0, 1.0, 2.0, prism).ok()) return;
    for (int i = 0; i < kSolids; ++i) {
      kern::BodyPtr body;
      if (!kern::Copy(*prism, body).ok()) return;
      bodies.push_back(body.get());
      auto* solid = new SolidClass;
      ReplaceAcisEntity(solid, body.release(), 1);
      list.Append(solid);
      solids.push_back(solid);
    }
  }
  std::vector<EntData*> solids;
  std::vector<const kern::Body*> bodies;
};

void BM_Baseline_VolumeIntegrations(benchmark::State& state) {
  Solids doc;
  if (doc.bodies.size() != kSolids) return state.SkipWithError("no prisms");
  for (auto _ : state) {
    double sum = 0;
    for (const kern::Body* body : doc.bodies) {
      double volume = 0;
      if (kern::Volume(*body, 0.001, volume).ok()) sum += volume;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Baseline_VolumeIntegrations)->Unit(benchmark::kMillisecond);

void BM_OpenMassPropDialog(benchmark::State& state) {
  Solids doc;
  if (doc.solids.size() != kSolids) return state.SkipWithError("no prisms");
  for (auto _ : state) {
    zolMassProp3DDlgC dialog(doc.solids, 0, kDlgModal | kDlgNoOwner);
    dialog.OnOpen();
    benchmark::DoNotOptimize(dialog.Items().size());
  }
}
BENCHMARK(BM_OpenMassPropDialog)->Unit(benchmark::kMillisecond);

}  // namespace
