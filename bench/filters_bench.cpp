// The IGES filter on a plate of 1,000 pins against the kernel's IGES writer
// and reader alone, and a 4096 x 4096 24-bit BMP loaded against reading its
// bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "acis/ReaderProcess.h"
#include "bench_document.h"
#include "base/BmpImage.h"
#include "base/BmpStream.h"
#include "base/FileSpec.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Booleans.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/Primitives.h"
#include "pinned_plate.h"
#include "test_paths.h"
#include "undo/UndoManager.h"

namespace {

using bench::PinnedPlate;

// Times the IGES filter and the bitmap loader, each beside a barer way of doing the same work. The
// plate lives in a document built once and shared by the IGES benchmarks, which fetch its body
// through Plate and stop with an error if there is none. The read benchmarks first write the plate
// to a file with the kernel, outside the timed loop, so each can run on its own. The bitmap is
// likewise written once, on first use, and read by both of its benchmarks.
std::string TempPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

// A document holding the plate as its one solid.
bench::BenchDocument& Document() {
  static bench::BenchDocument document([] {
    // If the plate cannot be made the document stays empty, and Plate then returns null.
    if (kern::BodyPtr plate = PinnedPlate(1000)) ImportKernelEntity(std::move(plate));
  });
  return document;
}

kern::Body* Plate() {
  // Called first so that the document exists before gEntList is read. The plate is the first
  // entity, and imported ones come after it.
  Document();
  return gEntList->FirstEntity() ? GetAcisEntity(gEntList->FirstEntity()) : nullptr;
}

void BM_IgesWriteKernelAlone(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate) return state.SkipWithError("no plate");
  for (auto _ : state)
    if (!kern::WriteIges({plate}, TempPath("zol_bench_kernel.igs"), {}).ok()) state.SkipWithError("write failed");
}
BENCHMARK(BM_IgesWriteKernelAlone)->Unit(benchmark::kMillisecond);

void BM_IgesExportFilter(benchmark::State& state) {
  if (!Plate()) return state.SkipWithError("no plate");
  zolIGSFilterC filter;
  FileSpec file(TempPath("zol_bench_filter.igs").c_str());
  for (auto _ : state)
    if (!filter.Export(file)) state.SkipWithError("export failed");
}
BENCHMARK(BM_IgesExportFilter)->Unit(benchmark::kMillisecond);

void BM_IgesReadKernelAlone(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate || !kern::WriteIges({plate}, TempPath("zol_bench_read.igs"), {}).ok()) return state.SkipWithError("no file");
  for (auto _ : state) {
    // Declared inside the loop, so each pass starts empty and the time to free the bodies is
    // counted.
    std::vector<kern::BodyPtr> bodies;
    if (!kern::ReadIges(TempPath("zol_bench_read.igs"), {}, bodies).ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bodies);
  }
}
BENCHMARK(BM_IgesReadKernelAlone)->Unit(benchmark::kMillisecond);

void BM_IgesImportFilter(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate || !kern::WriteIges({plate}, TempPath("zol_bench_read.igs"), {}).ok()) return state.SkipWithError("no file");
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  zolIGSFilterC filter;
  filter.modeFlag = 1;
  FileSpec file(TempPath("zol_bench_read.igs").c_str());
  for (auto _ : state) {
    // Remembers where the list ended, so that only the imported entities are removed and the plate
    // stays for the next benchmark.
    EntData* last = gEntList->LastEntity();
    if (!filter.Import(&file)) {
      state.SkipWithError("import failed");
      break;
    }
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IgesImportFilter)->Unit(benchmark::kMillisecond);

const std::string& BigBmp() {
  static const std::string path = [] {
    BmpPicture picture;
    picture.width = picture.height = 4096;
    picture.pixels.resize(std::size_t{4096} * 4096);
    // The product is cut to its low 32 bits. As the multiplier is odd, no two pixels get the same
    // 32-bit value, though the top byte is dropped when the file is written.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
    // A 24-bit file: the stream writer makes 32 bits, so the rows are repacked.
    std::vector<std::uint8_t> bytes{'B', 'M'};
    // Low byte first, as BMP fields are stored: 4096 goes out as 00 10 00 00 in hexadecimal.
    auto put32 = [&](std::uint32_t v) {
      for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
    };
    auto put16 = [&](std::uint16_t v) {
      bytes.push_back(static_cast<std::uint8_t>(v));
      bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // A BMP row must fill a multiple of four bytes. Here a row is 4096 * 3 = 12,288 bytes, so no
    // padding is written; a width that is not a multiple of four would need it.
    const std::uint32_t image = 4096u * 3u * 4096u;
    // The pixels start after 54 bytes: 14 of file header and 40 of picture header. The whole file
    // is 50,331,702 bytes.
    put32(54 + image);
    put32(0);
    put32(54);
    put32(40);
    put32(4096);
    // A positive height means the rows are stored from the bottom up.
    put32(4096);
    put16(1);
    put16(24);
    // The last six fields of the 40-byte header; only the second, the size of the pixel data, is
    // not zero.
    for (int k = 0; k < 6; ++k) put32(k == 1 ? image : 0);
    for (std::uint32_t c : picture.pixels) {
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
      bytes.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    const std::string file = TempPath("zol_bench_4096.bmp");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }();
  return path;
}

void BM_BmpReadBytes(benchmark::State& state) {
  const std::size_t size = std::size_t{4096} * 4096 * 3 + 54;
  // Makes the file before timing starts; the calls inside the loop then only return its path.
  BigBmp();
  for (auto _ : state) {
    // Into memory of its own, as a loader must.
    std::unique_ptr<char[]> buffer(new char[size]);
    std::FILE* f = std::fopen(BigBmp().c_str(), "rb");
    if (!f) return state.SkipWithError("no file");
    benchmark::DoNotOptimize(std::fread(buffer.get(), 1, size, f));
    std::fclose(f);
    benchmark::DoNotOptimize(buffer.get());
  }
}
BENCHMARK(BM_BmpReadBytes)->Unit(benchmark::kMillisecond);

void BM_BmpLoad24(benchmark::State& state) {
  BigBmp();
  for (auto _ : state) {
    // The image is built and destroyed in each pass, so its memory is claimed anew as in the plain
    // read.
    BmpImage image(BigBmp());
    if (!image.IsValid()) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.GetData());
  }
}
BENCHMARK(BM_BmpLoad24)->Unit(benchmark::kMillisecond);

}  // namespace
