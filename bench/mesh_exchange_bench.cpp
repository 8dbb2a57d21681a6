// STL and 3D Studio at realistic sizes against plain baselines in the same
// run: a binary STL of one million facets (50 MB) imported against one read
// of its bytes into floats, with the import's peak memory against the mesh
// arrays it builds; the binary export of the same mesh against one write of
// its records; the 3D Studio merge of 200,000 faces against 100,000; and a
// facet file of 100,000 facets read into meshes, its outlines drawn in
// batches, against a plain parse of its lines into arrays.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_document.h"
#include "base/FileSpec.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "base/CLocaleNumbers.h"
#include "files/FacetFile.h"
#include "files/StlFile.h"
#include "files/filters/FacetExchange.h"
#include "files/TdsFile.h"
#include "files/filters/StlExport.h"
#include "files/filters/zolSTLFilterC.h"

namespace {

// Times mesh import, export and face merging, with plain reads, writes and parses of the same data
// for comparison. The STL and facet inputs are generated on first use and kept in function
// statics, so a benchmark calls the getter before its loop and the building stays off the clock.
// The two documents are statics as well and are reached through the shared gEntList, so a
// benchmark that needs one publishes it first. The timed import loops empty the document with the
// clock paused, so that each pass starts alike.
constexpr int kFacets = 1000000;

std::string TempPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

// A grid of facets, each its own three corners.
void FacetCorners(int i, float (&c)[9]) {
  // Two facets share a cell, so a million facets need 500,000 cells, and 708 * 708 = 501,264 holds
  // them. Facet 1417 is in cell 708, which is x = 0, y = 1; being odd, it takes the lower half:
  // (0,1,0), (1,2,0.5), (0,2,0).
  const int side = 708;
  const int cell = i / 2;
  const float x = static_cast<float>(cell % side), y = static_cast<float>(cell / side);
  const float upper[9] = {x, y, 0, x + 1, y, 0, x + 1, y + 1, 0.5f};
  const float lower[9] = {x, y, 0, x + 1, y + 1, 0.5f, x, y + 1, 0};
  std::memcpy(c, i % 2 ? lower : upper, sizeof c);
}

std::vector<unsigned char> Records() {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(kFacets) * kStlBinaryRecord);
  for (int i = 0; i < kFacets; ++i) {
    float c[9];
    FacetCorners(i, c);
    const StlFacetOut f{{0, 0, 1}, {c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}};
    // Each record is written straight into its slot, so the buffer must already hold kFacets whole
    // records; no record is appended.
    StlBinaryRecord(f, bytes.data() + static_cast<std::size_t>(i) * kStlBinaryRecord);
  }
  return bytes;
}

const std::string& StlFile() {
  // The lambda runs once per process; later calls return the stored path. A failed write is stored
  // as an empty path, which the callers test before they start.
  static const std::string path = [] {
    const std::string file = TempPath("zol_bench_mesh.stl");
    std::ofstream out(file, std::ios::binary);
    out << StlBinaryHeader(kExchangeProductName);
    // The count is stored low byte first: 0x000F4240 is 1,000,000. It is written out by hand, so
    // it has to change together with kFacets.
    const unsigned char count[4] = {0x40, 0x42, 0x0F, 0x00};  // one million
    out.write(reinterpret_cast<const char*>(count), 4);
    const std::vector<unsigned char> records = Records();
    out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size()));
    return out ? file : std::string();
  }();
  return path;
}

bench::BenchDocument& EmptyDocument() {
  static bench::BenchDocument document([] {});
  // Publishing happens on each call and not just when the static is built, because MeshDocument
  // publishes a different document in the same process.
  document.Publish();
  return document;
}

void BM_StlPlainReadIntoFloats(benchmark::State& state) {
  if (StlFile().empty()) return state.SkipWithError("no file");
  // A binary STL starts with an 80-byte header and a 4-byte count, hence the 84 bytes before the
  // first record.
  std::vector<char> bytes(84 + static_cast<std::size_t>(kFacets) * kStlBinaryRecord);
  std::vector<float> floats(static_cast<std::size_t>(kFacets) * 9);
  for (auto _ : state) {
    std::FILE* in = std::fopen(StlFile().c_str(), "rb");
    if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) state.SkipWithError("read failed");
    if (in) std::fclose(in);
    // Skips the 12 bytes of the normal in each record and copies the 36 bytes of its nine corner
    // floats. With 50-byte records, facet 1 is read from byte 84 + 50 + 12 = 146 into floats 9 to
    // 17.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kFacets); ++i)
      std::memcpy(&floats[9 * i], &bytes[84 + i * kStlBinaryRecord + 12], 36);
    benchmark::DoNotOptimize(floats.data());
  }
}
BENCHMARK(BM_StlPlainReadIntoFloats)->Unit(benchmark::kMillisecond);

void BM_StlImport(benchmark::State& state) {
  if (StlFile().empty()) return state.SkipWithError("no file");
  EmptyDocument();
  zolSTLFilterC filter(nullptr, 0);
  filter.UnitsIndex = 0;
  FileSpec file(StlFile().c_str());
  for (auto _ : state) {
    if (!ImportStl(file, &filter, true)) {
      state.SkipWithError("import failed");
      break;
    }
    // Removing the imported mesh is not part of the import, so the clock stops for it. Without the
    // removal, meshes would pile up from pass to pass.
    state.PauseTiming();
    bench::RemoveEntitiesAfter(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StlImport)->Unit(benchmark::kMillisecond);

// The second number in statm is the resident size in pages. With 4096-byte pages, 2,500 pages give
// 10,000 kilobytes, the unit ru_maxrss has on Linux, so the two can be subtracted. If the file
// cannot be read the result is 0.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One import in a child process of its own: its peak resident memory above
// what it held before, against the bytes of the mesh arrays it built.
void BM_StlImportPeakMemory(benchmark::State& state) {
  if (StlFile().empty()) return state.SkipWithError("no file");
  double ratio = 0;
  for (auto _ : state) {
    int channel[2];
    if (pipe(channel) != 0) return state.SkipWithError("no pipe");
    // ru_maxrss is a high-water mark that does not fall again, so memory used by earlier
    // benchmarks would hide the import's own peak. A child process gets a mark of its own.
    const pid_t child = fork();
    if (child == 0) {
      EmptyDocument();
      // Taken after the document is set up, so that only what the import adds is counted.
      const long before = ResidentKilobytes();
      zolSTLFilterC filter(nullptr, 0);
      filter.UnitsIndex = 0;
      // Stays 0 if the import fails or leaves no entity; the parent reads 0 as failure.
      double result = 0;
      if (ImportStl(FileSpec(StlFile().c_str()), &filter, true) && gEntList->LastEntity()) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // The cast is unchecked and relies on the import leaving its mesh as the last entity.
        const auto* mesh = static_cast<const MeshClass*>(gEntList->LastEntity());
        // Capacity and not size is counted, so room the arrays reserved but do not use is part of
        // the divisor.
        const double arrays = static_cast<double>(mesh->Data.Vertices.capacity() * sizeof(DPt3D) +
                                                  mesh->Data.Normals.capacity() * sizeof(DPt3D) +
                                                  mesh->Data.Faces.capacity() * sizeof(MeshFace));
        // Kilobytes to bytes, then divided by the arrays: a rise of 200,000 kilobytes over arrays
        // of 102,400,000 bytes gives 2.0.
        result = static_cast<double>(usage.ru_maxrss - before) * 1024 / arrays;
      }
      (void)!write(channel[1], &result, sizeof result);
      // Leaves without running static destructors or flushing stdio buffers copied from the
      // parent, which would otherwise happen in both processes.
      _exit(0);
    }
    // The parent must close its write end before it reads. If the child dies without writing, the
    // read then sees the end of the pipe and returns 0 instead of waiting forever.
    close(channel[1]);
    if (read(channel[0], &ratio, sizeof ratio) != sizeof ratio) ratio = 0;
    close(channel[0]);
    waitpid(child, nullptr, 0);
  }
  if (ratio <= 0) return state.SkipWithError("the import failed");
  state.counters["peak_over_arrays"] = ratio;
}
BENCHMARK(BM_StlImportPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StlPlainWriteRecords(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the number of
  // iterations; the 50 MB are built once.
  static const std::vector<unsigned char> records = Records();
  const std::string path = TempPath("zol_bench_plain.stl");
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    // Four zero bytes fill the place of the facet count, so this file matches a real one in length
    // but not in its count.
    const std::string header = StlBinaryHeader(kExchangeProductName) + std::string(4, '\0');
    if (!out || std::fwrite(header.data(), 1, header.size(), out) != header.size() ||
        std::fwrite(records.data(), 1, records.size(), out) != records.size())
      state.SkipWithError("write failed");
    if (out) std::fclose(out);
  }
}
BENCHMARK(BM_StlPlainWriteRecords)->Unit(benchmark::kMillisecond);

bench::BenchDocument& MeshDocument() {
  // The million triangles come from the same FacetCorners as the STL file, so import and export
  // deal with the same shape.
  static bench::BenchDocument document([] {
    auto* mesh = new MeshClass;
    for (int i = 0; i < kFacets; ++i) {
      float c[9];
      FacetCorners(i, c);
      const Pt3D corners[3] = {{c[0], c[1], c[2]}, {c[3], c[4], c[5]}, {c[6], c[7], c[8]}};
      mesh->AddTriangle(corners);
    }
    gEntList->Append(mesh);
  });
  document.Publish();
  return document;
}

void BM_StlExportBinary(benchmark::State& state) {
  MeshDocument();
  FileSpec file(TempPath("zol_bench_export.stl").c_str());
  for (auto _ : state)
    if (!ExportStlBinary(file, 2)) state.SkipWithError("export failed");
}
BENCHMARK(BM_StlExportBinary)->Unit(benchmark::kMillisecond);

// Pairs of triangles of one material forming squares of a grid, every
// second pair bent so that it stays two triangles.
TdsModel TdsGrid(int faces) {
  TdsModel model;
  model.materials.push_back({"grey", 128, 128, 128});
  const int side = 500;
  for (int i = 0; i < faces / 2; ++i) {
    const double x = i % side, y = i / side, bend = i % 2 ? 0.5 : 0;
    // Each square adds four vertices of its own and shares none with its neighbours. Square 501 is
    // x = 1, y = 1 and bent, with base 2004: its faces are 2004, 2005, 2006 and 2004, 2006, 2007.
    const int base = static_cast<int>(model.vertices.size());
    model.vertices.insert(model.vertices.end(), {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, bend}, {x, y + 1, 0}});
    TdsFace a, b;
    a.material = b.material = 0;
    a.corner[0] = base, a.corner[1] = base + 1, a.corner[2] = base + 2;
    b.corner[0] = base, b.corner[1] = base + 2, b.corner[2] = base + 3;
    a.normal = Pt3D(0, 0, 1);
    // The bent normal has unit length (0.36 + 0.64 = 1) and lies about 37 degrees from the other
    // face's, since their dot product is 0.8.
    b.normal = bend ? Pt3D(0.6, 0, 0.8) : Pt3D(0, 0, 1);
    model.faces.push_back(a);
    model.faces.push_back(b);
  }
  return model;
}

void BM_TdsMerge(benchmark::State& state) {
  const TdsModel grid = TdsGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // The merge works on the model in place, so each pass needs an unmerged copy, made off the
    // clock.
    TdsModel model = grid;
    state.ResumeTiming();
    MergeTdsFaces(model);
    benchmark::DoNotOptimize(model.faces.data());
  }
  state.counters["faces"] = static_cast<double>(state.range(0));
}
// Two sizes show how the time grows: a merge of linear cost takes about twice as long for the
// second.
BENCHMARK(BM_TdsMerge)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

constexpr int kFacetFacets = 100000;

const std::string& FacetFileText() {
  static const std::string text = [] {
    std::vector<DPt3D> vertices;
    std::vector<std::array<int, 4>> faces;
    const int side = 224;  // 224 * 224 * 2 > 100,000
    for (int y = 0; y <= side; ++y)
      for (int x = 0; x <= side; ++x) vertices.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.25f);
    for (int i = 0; static_cast<int>(faces.size()) < kFacetFacets; ++i) {
      // A row has side + 1 = 225 vertices, so a + 225 is the vertex one row up. Cell 225 is x = 1,
      // y = 1 with a = 226, giving faces 226, 227, 452 and 226, 452, 451. The -1 fills the unused
      // fourth corner.
      const int x = i % side, y = i / side, a = y * (side + 1) + x;
      faces.push_back({a, a + 1, a + side + 2, -1});
      faces.push_back({a, a + side + 2, a + side + 1, -1});
    }
    // The loop adds faces in pairs, so this trims the extra one should kFacetFacets ever be odd.
    faces.resize(kFacetFacets);
    return FacetHeaderText("bench", 1) +
           FacetObjectText("grid", vertices.data(), static_cast<int>(vertices.size()), faces, 2);
  }();
  return text;
}

const std::string& FacetFile() {
  static const std::string path = [] {
    const std::string file = TempPath("zol_bench_facets.fac");
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // its path is handed out.
    std::ofstream(file, std::ios::binary) << FacetFileText();
    return file;
  }();
  return path;
}

// The same lines split and their numbers parsed into arrays.
void BM_FacetPlainParse(benchmark::State& state) {
  FacetFile();
  for (auto _ : state) {
    std::ifstream in(FacetFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> numbers;
    numbers.reserve(text.size() / 4);
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      // The copy ends each line with a null. Parsing in the full text could skip a newline as
      // white space and run on into the next line.
      const std::string line = text.substr(at, end - at);
      const char* p = line.c_str();
      char* next = nullptr;
      // Stops when a parse consumes nothing (next == p), at the end of the line or at the first
      // text that is not a number.
      for (double v = CStrToD(p, &next); next != p; v = CStrToD(p, &next)) {
        numbers.push_back(static_cast<float>(v));
        p = next;
      }
      at = end + 1;
    }
    benchmark::DoNotOptimize(numbers.data());
  }
}
BENCHMARK(BM_FacetPlainParse)->Unit(benchmark::kMillisecond);

// A global, because the hook is a lambda without captures. It is not reset between passes, so the
// counter reports a running total and not batches per import.
int gOutlineBatches = 0;

void BM_FacetImport(benchmark::State& state) {
  FacetFile();
  EmptyDocument();
  SetFacetOutlineHooks({nullptr, [](const DPt3D*, int) { ++gOutlineBatches; }, nullptr});
  FileSpec file(FacetFile().c_str());
  for (auto _ : state) {
    if (!ImportFacet(file, ImportTarget::Insert)) {
      state.SkipWithError("import failed");
      break;
    }
    state.PauseTiming();
    bench::RemoveEntitiesAfter(nullptr);
    state.ResumeTiming();
  }
  // Reached after a failed import too, since the loop is left by break and not by return; the
  // counting hook does not outlive this benchmark.
  SetFacetOutlineHooks({});
  state.counters["outline_batches"] = gOutlineBatches;
}
BENCHMARK(BM_FacetImport)->Unit(benchmark::kMillisecond);

}  // namespace
