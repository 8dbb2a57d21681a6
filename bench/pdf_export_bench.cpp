// One autofitted page of 100,000 lines drawn through the PDF document
// object, against writing the same operators with plain buffered output;
// the page of a designer's drawing imported from DXF (bench/designer_dxf.h:
// 1,000 and 10,000 cells of 22 entities, a fifth of them references of
// three blocks, one nested) against writing its page's operators again with
// fprintf, taken apart once into numbers and words and checked to give the
// same bytes; and the deflate of 50 MB as an attached file, against zlib's
// compress2 on the same bytes in memory. The designer page should stay
// within 2 times its operators at both sizes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_document.h"
#include "designer_dxf.h"
#include "dxf_import_round.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "display/view/View.h"
#include "files/filters/PdfExport.h"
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

// The designer's drawing of that many cells, imported once for each size
// (the page and its baseline of one size run one after the other).
struct DesignerPage {
  int cells = 0;
  ViewClass view;
  std::vector<EntData*> drawn;
  std::string stream;
};

DesignerPage& Designer(int cells) {
  static bench::BenchDocument document([] {});
  static DesignerPage page;
  if (page.cells == cells) return page;
  document.Publish();
  gEntList->DeleteAll();
  gUndo->Reset();
  gLayers->Reset(true, false);
  const std::string path = OutPath("zol_bench_pdf_designer.dxf");
  bench::WriteDesignerDxf(path, cells);
  bench::ImportDxfFile(path);
  std::remove(path.c_str());
  page = DesignerPage{};
  page.cells = cells;
  page.view.eye = {0, 0, 10};
  page.view.target = {0, 0, 0};
  page.view.up = {0, 1, 0};
  page.view.windowMin = {-10, -10, 0};
  page.view.windowMax = {1210, 910, 0};
  page.view.screenRight = 1220;
  page.view.screenBottom = 920;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (PdfIsExportable(e->GetEnt(), 0)) page.drawn.push_back(e->GetEnt());
  return page;
}

// One page of the drawing, the file at path.
void WriteDesignerPage(DesignerPage& page, const std::string& path) {
  gCurView = &page.view;
  ZolPdfDocument document;
  document.BeginDocument(path);
  document.BeginPage(14400, 14400, 0.15, 0, 0, 0, 0, 0, 0);
  for (EntData* e : page.drawn) document.DrawEntity(e);
  document.EndPage();
  document.EndDocument();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The page's stream: the first stream of a file without attachments.
std::string PageStream(const std::string& path) {
  const std::string file = FileBytes(path);
  const std::size_t begin = file.find("stream\n"), end = file.find("endstream", begin);
  return begin == std::string::npos || end == std::string::npos ? std::string() : file.substr(begin + 7, end - begin - 7);
}

void BM_PdfPageOfDesignerDrawing(benchmark::State& state) {
  DesignerPage& page = Designer(static_cast<int>(state.range(0)));
  const std::string path = OutPath("zol_bench_pdf_designer.pdf");
  for (auto _ : state) WriteDesignerPage(page, path);
  page.stream = PageStream(path);
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.stream.size()));
  state.counters["entities"] = static_cast<double>(page.drawn.size());
  std::remove(path.c_str());
}

// A line of the page as one fprintf would print it: its numbers (as "%f"
// or "%.0f" print them to the same text) and a format of them with the
// operator and the other words; a line holding a string is its own format.
struct PageLine {
  std::string format;
  std::vector<double> numbers;
};

constexpr std::size_t kMostNumbersALine = 8;

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

std::vector<PageLine> PageLines(const std::string& stream) {
  std::vector<PageLine> lines;
  std::istringstream in(stream);
  for (std::string line; std::getline(in, line);) {
    PageLine& out = lines.emplace_back();
    std::size_t at = 0;
    while (line.find('(') == std::string::npos && at <= line.size()) {
      const std::size_t space = std::min(line.find(' ', at), line.size());
      const std::string word = line.substr(at, space - at);
      double d = 0;
      const auto r = std::from_chars(word.data(), word.data() + word.size(), d);
      char shown[64] = {}, whole[64] = {};
      if (r.ptr == word.data() + word.size() && r.ec == std::errc{} && out.numbers.size() < kMostNumbersALine) {
        std::snprintf(shown, sizeof shown, "%f", d);
        std::snprintf(whole, sizeof whole, "%.0f", d);
      }
      if (word == shown || word == whole) {
        out.format += word == shown ? "%f" : "%.0f";
        out.numbers.push_back(d);
      } else {
        out.format += Escaped(word);
      }
      out.format += space < line.size() ? " " : "";
      at = space + 1;
    }
    if (line.find('(') != std::string::npos) out.format = Escaped(line);
    out.format += "\n";
  }
  return lines;
}

bool WriteLines(const std::vector<PageLine>& lines, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  for (const PageLine& l : lines) {
    const char* f = l.format.c_str();
    const double* n = l.numbers.data();
    // The format is the page's own text: checked against it below.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    switch (l.numbers.size()) {
      case 0: std::fprintf(out, f); break;
      case 1: std::fprintf(out, f, n[0]); break;
      case 2: std::fprintf(out, f, n[0], n[1]); break;
      case 3: std::fprintf(out, f, n[0], n[1], n[2]); break;
      case 4: std::fprintf(out, f, n[0], n[1], n[2], n[3]); break;
      case 5: std::fprintf(out, f, n[0], n[1], n[2], n[3], n[4]); break;
      case 6: std::fprintf(out, f, n[0], n[1], n[2], n[3], n[4], n[5]); break;
      case 7: std::fprintf(out, f, n[0], n[1], n[2], n[3], n[4], n[5], n[6]); break;
      default: std::fprintf(out, f, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]); break;
    }
#pragma GCC diagnostic pop
  }
  return std::fclose(out) == 0;
}

// The baseline: the page's operators and numbers, taken from the page the
// benchmark above wrote, printed again with one fprintf a line.
void BM_PlainOperatorsOfDesignerPage(benchmark::State& state) {
  DesignerPage& page = Designer(static_cast<int>(state.range(0)));
  if (page.stream.empty()) {
    const std::string pdf = OutPath("zol_bench_pdf_designer.pdf");
    WriteDesignerPage(page, pdf);
    page.stream = PageStream(pdf);
    std::remove(pdf.c_str());
  }
  const std::vector<PageLine> lines = PageLines(page.stream);
  const std::string path = OutPath("zol_bench_pdf_designer_plain.txt");
  for (auto _ : state)
    if (!WriteLines(lines, path)) state.SkipWithError("write failed");
  if (FileBytes(path) != page.stream) state.SkipWithError("the baseline wrote other bytes than the page");
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(page.stream.size()));
  std::remove(path.c_str());
}

BENCHMARK(BM_PdfPageOfDesignerDrawing)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOperatorsOfDesignerPage)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPageOfDesignerDrawing)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOperatorsOfDesignerPage)->Arg(10000)->Unit(benchmark::kMillisecond);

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
