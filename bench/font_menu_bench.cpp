// The fonts menus after an undo step: marking the fonts in use over 100,000
// texts in 500 families and working out both fonts menus' entries, against
// one walk of the entity list reading each entity's font.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cad_entities/core/EntFonts.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "ui/commands/FontMenus.h"

namespace {

constexpr int kTexts = 100000;
constexpr int kFamilies = 500;

struct Document {
  Document() {
    std::vector<FontTable::Family> families;
    for (int i = 0; i < kFamilies; ++i) families.push_back({"Family " + std::to_string(1000 + i), i % 4 != 0});
    FontTable::Build(families);
    // As the shell installs it: texts answer their font.
    SetEntityFontQuery(TextFontOf);
    gEntList = &list;
    for (int i = 0; i < kTexts; ++i) {
      auto* text = new TextClass({i * 0.1, 0, 0}, "Label");
      // A tenth of the families in use, as a drawing of many texts has.
      text->SetFontId(FontTable::At(2 + (i * 7) % (kFamilies / 10))->id);
      list.Append(text);
    }
  }
  ~Document() {
    list.Clear(true);
    gEntList = nullptr;
    SetEntityFontQuery(nullptr);
    FontTable::Clear();
  }
  EntListClass list;
};

Document& Shared() {
  static Document document;
  return document;
}

void BM_FontsInUseAndMenus(benchmark::State& state) {
  Shared();
  const FontMenuSettings settings;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MarkFontsInUse());
    benchmark::DoNotOptimize(FontMenuEntries(settings));
    benchmark::DoNotOptimize(FontMenuEntries(settings));
  }
}

void BM_OneWalkReadingFonts(benchmark::State& state) {
  Shared();
  for (auto _ : state) {
    int sum = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      short font = -1;
      if (e->GetEnt()->IsVisible() && GetEntityFont(e->GetEnt(), &font)) sum += font;
    }
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_OneWalkReadingFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontsInUseAndMenus)->Unit(benchmark::kMillisecond);

}  // namespace
