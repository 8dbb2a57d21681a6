// Texts in the native model file: 100,000 texts of 20 characters loaded
// from a binary file and saved again, against the same file read with its
// text records kept generic (bytes copied, not understood) and saved again.
// And the font table's name look-up: a face the table lacks (answered
// through the substitution file once, then from the per-name answers)
// against a face it has.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "record_file_bench.h"

namespace {

constexpr int kTexts = 100000;

struct Fonts {
  Fonts() {
    std::vector<FontTable::Family> families;
    for (int i = 0; i < 120; ++i) families.push_back({"Family " + std::to_string(i), i % 3 != 0});
    families.push_back({"Arial", true});
    FontTable::Build(families);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    for (int i = 0; i < 60; ++i) std::fprintf(f, "Substitute %d,Family %d\n", i, i);
    std::fclose(f);
    FontTable::SetSubstitutionFile(path);
  }
  ~Fonts() {
    FontTable::SetSubstitutionFile({});
    std::remove(path.c_str());
    FontTable::Clear();
  }
  std::string path = std::string(P_tmpdir) + "/zol_bench_fonts";
};

TextClass* Label(int i) {
  auto* text = new TextClass({i * 0.1, 1.0, 0.0});
  char s[32];
  std::snprintf(s, sizeof s, "Label %014d", i);  // 20 characters
  text->SetText(s);
  text->SetFontId(static_cast<short>(2 + i % 100));
  return text;
}

void LoadAndSave(benchmark::State& state, bool generic) {
  const Fonts fonts;
  const std::string source = benchrecords::PathFor("texts");
  benchrecords::WriteRecords(source, kTexts, Label);
  benchrecords::LoadAndSave(state, source, kTexts, EntKind::kText, []() -> EntData* { return new TextClass; },
                            generic);
}

void BM_TextsGeneric(benchmark::State& state) { LoadAndSave(state, true); }
void BM_Texts(benchmark::State& state) { LoadAndSave(state, false); }

void IdOfNames(benchmark::State& state, const char* name) {
  const Fonts fonts;
  for (auto _ : state)
    for (int i = 0; i < kTexts; ++i) benchmark::DoNotOptimize(FontTable::IdOfName(name));
}

void BM_IdOfPresentFace(benchmark::State& state) { IdOfNames(state, "Family 60"); }
void BM_IdOfMissingFace(benchmark::State& state) { IdOfNames(state, "Nowhere Sans"); }

BENCHMARK(BM_TextsGeneric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdOfPresentFace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdOfMissingFace)->Unit(benchmark::kMillisecond);

}  // namespace
