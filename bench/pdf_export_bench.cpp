// One autofitted page of 100,000 lines drawn through the PDF document
// object, against writing the same operators with plain buffered output;
// and the deflate of 50 MB as an attached file, against zlib's compress2 on
// the same bytes in memory.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_document.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/ZolPdfDocument.h"

namespace {

constexpr int kLines = 100000;
constexpr std::size_t kDeflateBytes = 50u << 20;

std::string OutPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

Pt3D Start(int i) { return Pt3D(i % 1000 * 0.01, i / 1000 * 0.1, 0); }
Pt3D End(int i) { return Pt3D(i % 1000 * 0.01 + 0.5, i / 1000 * 0.1 + 0.05, 0); }

struct Drawing {
  Drawing() {
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {-10, -10, 0};
    view.windowMax = {20, 20, 0};
    view.screenLeft = 0;
    view.screenRight = 300;
    view.screenTop = 0;
    view.screenBottom = 300;
    gCurView = &view;
    for (int i = 0; i < kLines; ++i) {
      const Pt3D a = Start(i), b = End(i);
      EntData* line = nullptr;
      EntApi::NewLineTwoPoints(&a, &b, &line);
      lines.emplace_back(line);
    }
  }
  ViewClass view;
  std::vector<std::unique_ptr<EntData>> lines;
};

Drawing& TheDrawing() {
  static bench::BenchDocument document([] {});
  static Drawing drawing;
  return drawing;
}

void BM_PdfPageOfLines(benchmark::State& state) {
  Drawing& drawing = TheDrawing();
  const std::string path = OutPath("zol_bench_pdf_page.pdf");
  for (auto _ : state) {
    ZolPdfDocument document;
    document.BeginDocument(path);
    document.BeginPage(14400, 14400, 1, 0, 0, 0, 0, 0, 0);
    for (const auto& line : drawing.lines) document.DrawEntity(line.get());
    document.EndPage();
    document.EndDocument();
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PdfPageOfLines)->Unit(benchmark::kMillisecond);

// The baseline: the same pen, path and state operators per line, the page
// points already known, through one buffered stdio stream.
void BM_PlainOperatorsOfLines(benchmark::State& state) {
  TheDrawing();
  const std::string path = OutPath("zol_bench_pdf_plain.txt");
  std::vector<Pt3D> points;
  for (int i = 0; i < kLines; ++i) {
    points.push_back(Start(i));
    points.push_back(End(i));
  }
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (std::size_t i = 0; i < points.size(); i += 2) {
      std::fprintf(out, "%f %f %f RG\n%f %f %f rg\n%f w\nq\n", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.02);
      std::fprintf(out, "%f %f m\n%f %f l\nS\nQ\n", points[i].x * 72, points[i].y * 72, points[i + 1].x * 72,
                   points[i + 1].y * 72);
    }
    std::fclose(out);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_PlainOperatorsOfLines)->Unit(benchmark::kMillisecond);

const std::string& DeflateInput() {
  static const std::string path = [] {
    const std::string p = OutPath("zol_bench_pdf_deflate.bin");
    std::FILE* out = std::fopen(p.c_str(), "wb");
    std::string block(1 << 16, '\0');
    unsigned state = 12345;
    for (std::size_t written = 0; written < kDeflateBytes; written += block.size()) {
      // Half text-like, half noise: something a model file could hold.
      for (std::size_t k = 0; k < block.size(); ++k) {
        state = state * 1103515245u + 12345u;
        block[k] = k % 2 ? static_cast<char>('a' + (k / 7) % 26) : static_cast<char>(state >> 24);
      }
      std::fwrite(block.data(), 1, block.size(), out);
    }
    std::fclose(out);
    return p;
  }();
  return path;
}

void BM_PdfDeflateFile(benchmark::State& state) {
  const std::string& input = DeflateInput();
  const std::string output = OutPath("zol_bench_pdf_deflated.bin");
  for (auto _ : state) {
    std::FILE* in = std::fopen(input.c_str(), "rb");
    std::FILE* out = std::fopen(output.c_str(), "wb");
    if (PdfDeflateFile(in, out, Z_DEFAULT_COMPRESSION) != 0) state.SkipWithError("deflate failed");
    std::fclose(in);
    std::fclose(out);
  }
  std::remove(output.c_str());
}
BENCHMARK(BM_PdfDeflateFile)->Unit(benchmark::kMillisecond);

void BM_Compress2SameBytes(benchmark::State& state) {
  std::string bytes;
  {
    std::FILE* in = std::fopen(DeflateInput().c_str(), "rb");
    bytes.resize(kDeflateBytes);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
  std::vector<Bytef> packed(compressBound(bytes.size()));
  for (auto _ : state) {
    uLongf size = packed.size();
    compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
              Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(size);
  }
}
BENCHMARK(BM_Compress2SameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
