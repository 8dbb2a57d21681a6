// 100,000 lines written as DXF text by the drawing writer, against the same
// group codes written with a plain buffered stream, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "files/dxf/DxfWriter.h"

namespace {

constexpr int kLines = 100000;

OdGePoint3d At(int i) { return {i * 0.001, i * 0.002 + 1.0 / 3.0, 0.5}; }

void WriterLines(benchmark::State& state) {
  for (auto _ : state) {
    DxfWriter writer(DxfVersion::kR2000);
    DxfEntityStyle style;
    style.hasColor = true;
    style.rgb = 0x102030;
    style.lineWeight = 35;
    std::string reason;
    for (int i = 0; i < kLines; ++i) writer.addLine(style, At(i), At(i + 1), reason);
    std::string out;
    writer.write(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(WriterLines)->Unit(benchmark::kMillisecond);

// The baseline: the entities' group codes only, no tables, through a
// string stream with the same 16 digits.
void PlainStreamLines(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    out.precision(16);
    for (int i = 0; i < kLines; ++i) {
      const OdGePoint3d a = At(i), b = At(i + 1);
      out << "0\nLINE\n5\n" << std::hex << (i + 0x40) << std::dec << "\n330\n1F\n100\nAcDbEntity\n8\n0\n62\n1\n370\n35\n"
          << "100\nAcDbLine\n10\n" << a.x << "\n20\n" << a.y << "\n30\n" << a.z << "\n11\n" << b.x << "\n21\n"
          << b.y << "\n31\n" << b.z << "\n";
    }
    const std::string text = out.str();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(PlainStreamLines)->Unit(benchmark::kMillisecond);

}  // namespace
