// Importing an older 3D file holding one volume of 202 faces (a bar of 50
// squares a side with its two ends) healed into a solid, against healing
// the same 202 face surfaces alone in the same run (the baseline).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "files/tarvexread/OldProductImport.h"
#include "files/tarvexread/tests/ModelRecordWriters.h"

namespace {

constexpr int kSquares = 50;

std::string OldPath() { return std::string(P_tmpdir) + "/zol_bench_volume.qm6"; }

// The bar from x = 0 to 50 with a unit square section: the corners of the
// section, in turn round it.
const std::array<Pt3D, 4> kRing = {Pt3D(0, 0, 0), Pt3D(0, 1, 0), Pt3D(0, 1, 1), Pt3D(0, 0, 1)};

// Walks the 51 rings of the bar, giving 404 edges (51 x 4 round the rings, 50 x 4 along the bar)
// and 202 faces. Each edge is listed once, although two faces meet in it. A face is a corner and
// the two side vectors leaving it.
bool WriteBar() {
  std::vector<std::array<Pt3D, 2>> edges;
  std::vector<std::array<Pt3D, 3>> faces;
  const Pt3D step{1, 0, 0};
  for (int k = 0; k <= kSquares; ++k)
    for (int c = 0; c < 4; ++c) {
      // The modulo closes the ring: at c = 3, a is (k, 0, 1) and b is (k, 0, 0), corner 0 again.
      const Pt3D a = kRing[c] + k * step, b = kRing[(c + 1) % 4] + k * step;
      edges.push_back({a, b});
      if (k < kSquares) {
        edges.push_back({a, a + step});
        faces.push_back({a, step, b - a});
      }
    }
  faces.push_back({kRing[0], kRing[1] - kRing[0], kRing[3] - kRing[0]});
  faces.push_back({kRing[0] + kSquares * step, kRing[1] - kRing[0], kRing[3] - kRing[0]});
  zoltest::OldProductFile file;
  // The writer holds edges and faces by reference, so both must stay alive and unchanged until
  // file.Write has run.
  file.models = {{"Body", 1, [&](tarvex::OldFormatStream& s) { zoltest::PutVolume(s, edges, faces); }}};
  return file.Write(OldPath());
}

struct Document {
  Document() : layers(true, false) {
    globals = &context;
    gEntList = &list;
    gLayers = &layers;
  }
  ~Document() {
    // The list is emptied while the global pointers are still set; they are cleared before the
    // members they point to are destroyed.
    list.DeleteAll();
    gEntList = nullptr;
    gLayers = nullptr;
    globals = nullptr;
  }
  AppContext context;
  EntListClass list;
  LayerClass layers;
};

// A failed read skips the finishing step, and a finish returning zero or less also counts as
// failure.
bool Import(bool heal) {
  tarvex::OldImportSettings settings = tarvex::UnfilteredImportSettings();
  settings.autoHeal = heal ? 1 : 0;
  std::string reason;
  return tarvex::ReadOldProduct(OldPath(), &settings, reason) && tarvex::FinishOldProductImport() > 0;
}

void BM_ImportHealedVolume(benchmark::State& state) {
  Document document;
  if (!WriteBar()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    if (!Import(true)) {
      state.SkipWithError("the file could not be imported");
      break;
    }
    // Emptying the list stays untimed, and it lets each pass import into an empty document.
    state.PauseTiming();
    document.list.DeleteAll();
    state.ResumeTiming();
  }
  std::remove(OldPath().c_str());
}

void BM_HealFacesAlone(benchmark::State& state) {
  Document document;
  if (!WriteBar() || !Import(false)) {
    state.SkipWithError("the faces could not be made");
    return;
  }
  // Borrowed pointers: the document's list must not be emptied before the loop ends.
  std::vector<EntData*> faces;
  for (EntListElement* e = document.list.Head(); e; e = e->Next())
    if (EntData* d = e->GetEnt(); d && d->Header.Kind == EntKind::kKernelSurface) faces.push_back(d);
  for (auto _ : state) {
    // A new solid for each pass keeps one heal from building on the last; its construction and
    // destruction are timed too.
    SolidClass solid;
    solid.Header.SetSubType(223);
    if (HealEntityBody(faces, &solid, 0, 0, 0, 1, 0, 0.1, 0.1) != 1) {
      state.SkipWithError("the faces could not be healed");
      break;
    }
  }
  state.counters["faces"] = static_cast<double>(faces.size());
  std::remove(OldPath().c_str());
}

}  // namespace

BENCHMARK(BM_HealFacesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportHealedVolume)->Unit(benchmark::kMillisecond);
