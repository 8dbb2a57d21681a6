// Loading a full shortcut set of 512 rows, every key bound and three strokes
// on every row (rebuild the rows, sort them, read and apply the file),
// against the INI layer's parse of the same file alone. The load should
// stay within twice the parse.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/IniDocument.h"
#include "base/IniReader.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ShortcutFile.h"

namespace {

constexpr const char* kSetName = "Bench";

// Palettes enough to fill the set, a key on every row that can have one and
// strokes on all, saved to a file of its own.
struct FullSet {
  FullSet() {
    char buffer[] = "/tmp/shortcut_benchXXXXXX";
    const int fd = mkstemp(buffer);
    if (fd < 0) return;
    close(fd);
    path = buffer;
    SetShortcutFilePathForTesting(path);
    for (short g = 0; g < 10; ++g) {
      auto p = std::make_unique<PopUpClass>(kVerticalPalette, POPUP_SKINNED, 3, 1, 0, 0);
      p->SetButtonSize(0, 30, 24);
      p->SetMenuId(static_cast<short>(300 + g));
      p->Title = p->EnglishTitle = "Palette" + std::to_string(g) + ":";
      for (short i = 0; i < 30; ++i) {
        const std::string name = "Tool " + std::to_string(i);
        p->AddTool(129, name.c_str(), "tip", name.c_str());
      }
      p->IsToolPalette = 1;
      PaletteTable[static_cast<std::size_t>(g)] = p.get();
      palettes.push_back(std::move(p));
    }
    saved = gKeySet;
    gKeySet = new KeySet;
    BuildKeyCommands(1);
    std::vector<std::uint8_t> keys;
    for (int c = 0x21; c <= 0x7E; ++c) keys.push_back(static_cast<std::uint8_t>(c));
    for (int c = kKeyF1; c <= kKeyF15; ++c) keys.push_back(static_cast<std::uint8_t>(c));
    for (short i = 0; i < gKeySet->Count; ++i) {
      gKeySet->SetKey(i, i < static_cast<short>(keys.size()) ? keys[static_cast<std::size_t>(i)] : 0);
      for (std::uint32_t k = 0; k < 3; ++k) gKeySet->AddStroke(i, 0x10000u * (k + 1) + static_cast<std::uint32_t>(i) + 1);
    }
    std::strcpy(gKeySet->Name, kSetName);
    ok = SaveKeySet(nullptr);
  }
  ~FullSet() {
    delete gKeySet;
    gKeySet = saved;
    PaletteTable.fill(nullptr);
    SetShortcutFilePathForTesting("");
    if (!path.empty()) std::remove(path.c_str());
  }
  std::vector<std::unique_ptr<PopUpClass>> palettes;
  KeySet* saved = nullptr;
  std::string path;
  bool ok = false;
};

void BM_LoadKeySet512Rows(benchmark::State& state) {
  FullSet set;
  if (!set.ok) {
    state.SkipWithError("the set could not be saved");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LoadKeySet(kSetName));
  state.counters["rows"] = gKeySet->Count;
}

void BM_ShortcutFileParse(benchmark::State& state) {
  FullSet set;
  if (!set.ok) {
    state.SkipWithError("the set could not be saved");
    return;
  }
  for (auto _ : state) {
    Ini::Document doc;
    IniReader(set.path.c_str()).Read(doc);
    benchmark::DoNotOptimize(doc.Sections().size());
  }
}

}  // namespace

BENCHMARK(BM_LoadKeySet512Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortcutFileParse)->Unit(benchmark::kMillisecond);
