// The drawing exchanges against plain baselines in the same run: an
// Illustrator export of 100,000 file lines against writing the same lines
// with buffered I/O, its import against reading those lines, and a CGM of
// 200,000 lines against appending the same element bytes to a growing
// buffer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "base/FileSpec.h"
#include "bench_document.h"
#include "top_view.h"
#include "cad_entities/core/EntApi.h"
#include "display/view/View.h"
#include "files/AiFile.h"
#include "files/CgmEncoder.h"
#include "files/filters/AiExport.h"
#include "files/filters/AiImport.h"

namespace {

// Five file lines each: colour, width, move, line, stroke.
constexpr int kAiLines = 20000;
constexpr int kCgmLines = 200000;

// Ends in a slash because callers append the file name directly.
std::string Folder() { return std::string(P_tmpdir) + "/"; }

ViewClass& TopView() { return bench::TopView<720, 720>(); }

// The static document is constructed on the first call and shared afterwards; publishing it, the
// view and the resolution hook are repeated on every call. Line i runs from (i * 0.001, 0) to one
// unit right and up, so the last starts at x = 19.999.
bench::BenchDocument& LineDocument() {
  static bench::BenchDocument document([] {
    for (int i = 0; i < kAiLines; ++i) {
      const Pt3D p[2] = {{i * 0.001, 0, 0}, {i * 0.001 + 1, 1, 0}};
      EntData* line = nullptr;
      if (EntApi::NewLine(p, 2, &line) == EntApi::kDone) gEntList->Append(line);
    }
  });
  document.Publish();
  TopView();
  SetAiPixelsPerInchHook([] { return 72.0; });
  return document;
}

// The lambda runs once, on first use, so whichever benchmark needs the file first causes the
// export and the others get the stored path.
const std::string& ExportedFile() {
  static const std::string path = [] {
    LineDocument();
    FileSpec file(Folder().c_str(), "zol_bench_drawing.ai");
    ExportAi(file, 2);
    return Folder() + "zol_bench_drawing.ai";
  }();
  return path;
}

std::vector<std::string> ExportedLines() {
  std::vector<std::string> lines;
  std::ifstream in(ExportedFile(), std::ios::binary);
  // getline drops the newline, so it is added back; binary mode keeps any carriage return in the
  // line.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  return lines;
}

void BM_AiExport(benchmark::State& state) {
  LineDocument();
  // A separate output name, so the timed export does not overwrite the file that the reading
  // benchmarks use.
  FileSpec file(Folder().c_str(), "zol_bench_drawing_out.ai");
  for (auto _ : state) benchmark::DoNotOptimize(ExportAi(file, 2));
}

void BM_AiPlainLineWrites(benchmark::State& state) {
  const std::vector<std::string> lines = ExportedLines();
  const std::string path = Folder() + "zol_bench_plain.ai";
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) std::fwrite(line.data(), 1, line.size(), out);
    // Closing is timed as well, because buffered bytes may reach the file only then.
    std::fclose(out);
  }
}

void BM_AiRead(benchmark::State& state) {
  const std::string path = ExportedFile();
  for (auto _ : state) {
    // A new model for each pass, so nothing read earlier adds up; its destruction is timed too.
    AiModel model;
    std::string reason;
    benchmark::DoNotOptimize(ReadAiFile(path, model, reason));
  }
}

void BM_AiPlainLineReads(benchmark::State& state) {
  const std::string path = ExportedFile();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) count += line.size();
    // Using the total keeps the compiler from dropping the work of the loop.
    benchmark::DoNotOptimize(count);
  }
}

void BM_CgmLines(benchmark::State& state) {
  for (auto _ : state) {
    CgmImage* image = cdImageNew(32767, 32767, "bench");
    for (int i = 0; i < kCgmLines; ++i) cdLine(image, i % 30000, 1, 1, i % 20000);
    benchmark::DoNotOptimize(image->bytes.size());
    cdImageFree(image);
  }
}

void BM_CgmPlainElementBytes(benchmark::State& state) {
  for (auto _ : state) {
    // Nothing is reserved, so the cost of growing the buffer is part of the baseline.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < kCgmLines; ++i) {
      const int v[4] = {i % 30000, 1, 1, i % 20000};
      bytes.push_back(0x40);
      bytes.push_back(0x28);
      for (int x : v) {
        // High byte first: 29,999 is 0x752F and goes out as 0x75, 0x2F. With two leading bytes and
        // four values a line takes 10 bytes, 2,000,000 in all.
        bytes.push_back(static_cast<std::uint8_t>(x >> 8));
        bytes.push_back(static_cast<std::uint8_t>(x & 0xFF));
      }
    }
    benchmark::DoNotOptimize(bytes.size());
  }
}

// Each exchange is registered just before its baseline, so the two results appear together.
BENCHMARK(BM_AiExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiPlainLineWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiPlainLineReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgmLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgmPlainElementBytes)->Unit(benchmark::kMillisecond);

}  // namespace
