// The selection mask's refresh of kinds, layers and colours with
// "ShowUsedOnly" (run after every closed undo group) over 100,000 entities on
// 500 layers, against one walk reading the same kinds, layers and colours.
// Both run in each iteration; the "ratio" counter is refresh / walk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/SelectMaskRows.h"
#include "display/view/ColorPalette.h"

namespace {

// Measures the selection mask's refresh against a plain walk over the same entities, back to back
// in each iteration. Document fills the list, layers and palette and points the globals at them,
// which is how Walk reaches the entities; the mask's rows are initialised last, once all of that
// exists.
constexpr int kEntities = 100000, kLayers = 500, kColors = 40;

// Since it installs its own members as the globals and nulls them on destruction, only one may be
// alive at a time.
struct Document {
  Document() {
    gEntList = &list;
    gSelect = &select;
    layers = std::make_unique<LayerClass>(true, false);
    gLayers = layers.get();
    ColorPalette::Create();
    for (int i = 0; i < kLayers; ++i)
      ids[i] = gLayers->CreateLayer(("Layer " + std::to_string(i)).c_str(), kRootLayer, false);
    for (int i = 0; i < kEntities; ++i) {
      auto* e = new EntData;
      e->Header.SetKind(i % 41);
      // The entities spread evenly: 100,000 over 500 layers makes 200 on each.
      e->Header.LayerId = static_cast<std::int16_t>(ids[i % kLayers]);
      // Greys of the palette's ramp, and every seventh a colour it lacks.
      const auto c = static_cast<std::uint8_t>(i % kColors);
      // For example, entity 8 gets ramp colour 8, while entity 7 gets RGB (7, 1, 2).
      e->Header.Pen.SetColor(i % 7 ? ColorPalette::RampColor(c) : RGBColor{c, 1, 2});
      list.Append(e);
    }
    selectmask::InitRows();
  }
  ~Document() {
    list.Clear(true);
    gEntList = nullptr;
    gSelect = nullptr;
    gLayers = nullptr;
    ColorPalette::Destroy();
  }
  EntListClass list;
  SelectSet select;
  std::unique_ptr<LayerClass> layers;
  LayerId ids[kLayers] = {};
};

// The sum exists to make every read count; the caller hands it to DoNotOptimize so that the loop
// cannot be dropped.
int Walk() {
  int sum = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* entity = e->GetEnt();
    const RGBColor c = entity->GetColor();
    sum += entity->Header.Kind + entity->Header.LayerId + c.r + c.g + c.b + (entity->IsVisible() ? 1 : 0);
  }
  return sum;
}

void BM_RefreshUsedOnlyAgainstWalk(benchmark::State& state) {
  Document doc;
  double walked = 0, refreshed = 0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Walk());
    const auto b = std::chrono::steady_clock::now();
    selectmask::ComputeShownStates(selectmask::kKindsFlag | selectmask::kLayersFlag | selectmask::kColorsFlag, true);
    // Joined with | rather than ||, so all three checks run whatever the first returns.
    benchmark::DoNotOptimize(selectmask::KindRowsChanged() | selectmask::LayersChanged() |
                             selectmask::ColorRowsChanged());
    const auto c = std::chrono::steady_clock::now();
    const double walk = std::chrono::duration<double>(b - a).count();
    const double refresh = std::chrono::duration<double>(c - b).count();
    walked += walk;
    refreshed += refresh;
    // Only the refresh becomes the reported time; the walk appears in the counters alone.
    state.SetIterationTime(refresh);
  }
  state.counters["walk_ms"] = benchmark::Counter(walked * 1e3 / static_cast<double>(state.iterations()));
  // A ratio of the totals, not a mean of per-iteration ratios, so one odd iteration weighs only by
  // its duration.
  state.counters["ratio"] = benchmark::Counter(walked > 0 ? refreshed / walked : 0);
}

BENCHMARK(BM_RefreshUsedOnlyAgainstWalk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
