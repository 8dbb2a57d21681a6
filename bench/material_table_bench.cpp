// Loading a material table of 5,000 materials (20 categories of 250) against
// reading the same keys and densities through IniFile alone. The table adds
// a name and id check per material; it should stay within 2x of the plain
// reading. Both read the file from disk on every run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/MaterialDB.h"

namespace {

// Each benchmark writes its own temporary table through TableFile before the timed loop, then
// reads it back by path in every iteration. The baseline walks from categories to material keys to
// density sections with IniFile, while the other benchmark passes the same path to zolMaterialDB.
// The file must outlive the loop, and TableFile removes it when the benchmark returns.
constexpr int kCategories = 20, kPerCategory = 250;

class TableFile {
 public:
  TableFile() {
    const int fd = mkstemp(path_);
    if (fd < 0) return;
    close(fd);
    std::ofstream out(path_, std::ios::binary);
    out << "[_Categories]\n";
    for (int c = 0; c < kCategories; ++c) out << "Category" << c << "=" << c << "\n";
    for (int c = 0; c < kCategories; ++c) {
      out << "[Category" << c << "]\n";
      for (int m = 1; m <= kPerCategory; ++m) out << "Material" << c << "_" << m << "=" << m << "\n";
      // Category 3 with m = 1 gives the key Material3_1=1 under [Category3], and here the section
      // [Category3.Material3_1] with Density=0.1001. The offset of 1000 keeps four digits, from
      // 0.1001 to 0.1250.
      for (int m = 1; m <= kPerCategory; ++m)
        out << "[Category" << c << ".Material" << c << "_" << m << "]\nDensity=0." << (1000 + m) << "\n";
    }
    made_ = static_cast<bool>(out);
  }
  ~TableFile() {
    if (made_) std::remove(path_);
  }
  // The destructor removes the file by its path, so a copy going out of scope would delete it
  // under the other object.
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  bool Made() const { return made_; }
  std::string Path() const { return path_; }

 private:
  // mkstemp replaces the trailing X characters in place, so this has to be a writable array and
  // not a pointer to a literal.
  char path_[40] = "/tmp/material_table_benchXXXXXX";
  bool made_ = false;
};

void BM_Baseline_IniKeys(benchmark::State& state) {
  TableFile file;
  if (!file.Made()) return state.SkipWithError("no temporary file");
  for (auto _ : state) {
    // Forgotten before the reader is built, so that a later iteration does not measure a cached
    // copy.
    IniFileCache::Forget(file.Path());
    const IniFile ini(file.Path(), false);
    std::vector<std::string> categories, keys;
    ini.GetSectionEntries("_Categories", categories);
    double sum = 0;
    for (const std::string& c : categories) {
      sum += ini.GetINT32("_Categories", c.c_str(), std::int32_t{0});
      ini.GetSectionEntries(c.c_str(), keys);
      for (const std::string& k : keys) {
        sum += ini.GetINT32(c.c_str(), k.c_str(), std::int32_t{0});
        // The section name joins category and key with a dot, just as TableFile wrote it.
        sum += ini.GetDFLOAT((c + "." + k).c_str(), "Density", 0.0);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Baseline_IniKeys)->Unit(benchmark::kMillisecond);

void BM_MaterialTableLoad(benchmark::State& state) {
  TableFile file;
  if (!file.Made()) return state.SkipWithError("no temporary file");
  // One table serves all iterations, so the count test after the loop expects 20 * 250 = 5,000
  // however often the file was loaded.
  zolMaterialDB table;
  for (auto _ : state) {
    table.Load(file.Path());
    benchmark::DoNotOptimize(table.Count());
  }
  if (table.Count() != kCategories * kPerCategory) state.SkipWithError("materials lost");
}
BENCHMARK(BM_MaterialTableLoad)->Unit(benchmark::kMillisecond);

}  // namespace
