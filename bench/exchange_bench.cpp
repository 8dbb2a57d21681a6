// The STEP filter on a plate of 1,000 pins against the modelling library's
// STEP writer and reader alone; the sample files of the library's package
// (IGES of 1 MB, STEP of 1.8 MB) read by the exchange reader program in a
// process of its own against the same read in this process; a binary STL of one million facets
// written by the kernel layer and by the STL filter against the library's
// STL writer alone; and the sample files of the modelling library's
// distribution imported through the filters against the library's readers
// with the same healing.
#include <benchmark/benchmark.h>

#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <ShapeFix_Shape.hxx>

#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "acis/ReaderProcess.h"
#include "bench_document.h"
#include "base/FileSpec.h"
#include "cad_entities/core/EntKernelBody.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "files/filters/zolIGSFilterC.h"
#include "files/filters/zolSTEPFilterC.h"
#include "files/filters/zolSTLFilterC.h"
#include "kernel/Iges.h"
#include "kernel/Kernel.h"
#include "kernel/ExchangeFile.h"
#include "kernel/Step.h"
#include "kernel/Stl.h"
#include "kernel/src/BodyData.h"
#include "pinned_plate.h"
#include "test_paths.h"

namespace {

constexpr int kFacets = 1000000;

std::string TempPath(const char* name) { return std::string(P_tmpdir) + "/" + name; }

// The plate is built on the first call only, but the document is published on each one, since
// another benchmark may have published its own in the meantime.
bench::BenchDocument& PlateDocument() {
  static bench::BenchDocument document([] {
    if (kern::BodyPtr plate = bench::PinnedPlate(1000)) ImportKernelEntity(std::move(plate));
  });
  document.Publish();
  return document;
}

// PlateDocument has to come first, because the lookup goes through the global list it publishes.
// The result is null when no plate was made, and the callers test for that.
kern::Body* Plate() {
  PlateDocument();
  return gEntList->FirstEntity() ? GetAcisEntity(gEntList->FirstEntity()) : nullptr;
}

// A strip of facets in a square grid, each facet its own three corners.
const std::vector<kern::StlTriangle>& Facets() {
  static const std::vector<kern::StlTriangle> facets = [] {
    std::vector<kern::StlTriangle> out;
    out.reserve(kFacets);
    const int side = 708;  // 708 * 708 * 2 > one million
    // Each i is one grid cell cut along its diagonal into two facets: cell 709 is at x = 1, y = 1.
    // The count is tested again before the second facet, so an odd kFacets would also be met
    // exactly.
    for (int i = 0; static_cast<int>(out.size()) < kFacets; ++i) {
      const double x = i % side, y = i / side;
      out.push_back({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0.5}});
      if (static_cast<int>(out.size()) < kFacets) out.push_back({{x, y, 0}, {x + 1, y + 1, 0.5}, {x, y + 1, 0}});
    }
    return out;
  }();
  return facets;
}

// Holds the same facets as the other STL benchmarks, turned into one mesh entity, so the export
// filter writes the same geometry as they do.
bench::BenchDocument& MeshDocument() {
  static bench::BenchDocument document([] {
    auto* mesh = new MeshClass;
    for (const kern::StlTriangle& t : Facets()) {
      const Pt3D corners[3] = {{t.a.x, t.a.y, t.a.z}, {t.b.x, t.b.y, t.b.z}, {t.c.x, t.c.y, t.c.z}};
      mesh->AddTriangle(corners);
    }
    gEntList->Append(mesh);
  });
  document.Publish();
  return document;
}

void BM_StepWriteLibraryAlone(benchmark::State& state) {
  kern::Body* plate = Plate();
  if (!plate) return state.SkipWithError("no plate");
  // Registering the library's STEP support happens before the loop, outside the timing.
  STEPControl_Controller::Init();
  for (auto _ : state) {
    STEPControl_Writer writer;
    // The shape is taken straight out of the kernel body, past the kernel layer. The writer is new
    // in each pass, so both the transfer and the writing of the file are timed.
    if (writer.Transfer(kern::detail::Data(*plate).shape, STEPControl_AsIs) != IFSelect_RetDone ||
        writer.Write(TempPath("zol_bench_library.stp").c_str()) != IFSelect_RetDone)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_StepWriteLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_StepExportFilter(benchmark::State& state) {
  // Called for its effect as much as for the test: it publishes the plate's document, whose
  // entities the filter is to export.
  if (!Plate()) return state.SkipWithError("no plate");
  zolSTEPFilterC filter(nullptr, 0);
  FileSpec file(TempPath("zol_bench_filter.stp").c_str());
  for (auto _ : state)
    if (!filter.Export(file)) state.SkipWithError("export failed");
}
BENCHMARK(BM_StepExportFilter)->Unit(benchmark::kMillisecond);

// The file is written once, by the kernel layer, and shared by the reading benchmarks. An empty
// path stands for a plate that could not be built or written.
const std::string& StepFile() {
  static const std::string path = [] {
    const std::string file = TempPath("zol_bench_read.stp");
    kern::Body* plate = Plate();
    return plate && kern::WriteStep({plate}, file).ok() ? file : std::string();
  }();
  return path;
}

void BM_StepReadLibraryAlone(benchmark::State& state) {
  // This first use also writes the file if need be, which keeps that work out of the timed loop.
  if (StepFile().empty()) return state.SkipWithError("no file");
  STEPControl_Controller::Init();
  for (auto _ : state) {
    STEPControl_Reader reader;
    if (reader.ReadFile(StepFile().c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
      state.SkipWithError("read failed");
    TopoDS_Shape shape = reader.OneShape();
    benchmark::DoNotOptimize(shape);
  }
}
BENCHMARK(BM_StepReadLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_StepImportFilter(benchmark::State& state) {
  if (StepFile().empty()) return state.SkipWithError("no file");
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  zolSTEPFilterC filter(nullptr, 0);
  filter.modeFlag = 1;
  FileSpec file(StepFile().c_str());
  for (auto _ : state) {
    // The last entity before the import marks where the new ones begin. They are taken away again
    // with the clock stopped, otherwise the list would grow with every pass.
    EntData* last = gEntList->LastEntity();
    if (!filter.Import(&file)) return state.SkipWithError("import failed");
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StepImportFilter)->Unit(benchmark::kMillisecond);

struct ReadSampleFile {
  kern::ExchangeFormat format;
  const char* path;
};

const ReadSampleFile kReadSamples[] = {{kern::ExchangeFormat::Iges, "/usr/share/opencascade/data/iges/hammer.iges"},
                                       {kern::ExchangeFormat::Step, "/usr/share/opencascade/data/step/linkrods.step"}};

// The loop is shared so that the two benchmarks differ only in the read they pass in. Each pass
// starts with an empty vector, and releasing the bodies counts as part of the pass. A failed read
// ends the benchmark with the text of its outcome.
template <class Read>
void ReadSample(benchmark::State& state, Read read) {
  const ReadSampleFile& sample = kReadSamples[state.range(0)];
  state.SetLabel(sample.path);
  for (auto _ : state) {
    std::vector<kern::BodyPtr> bodies;
    const kern::Outcome outcome = read(sample, bodies);
    if (!outcome.ok()) return state.SkipWithError(outcome.text.c_str());
    benchmark::DoNotOptimize(bodies);
  }
}

void BM_SampleReadInThisProcess(benchmark::State& state) {
  ReadSample(state, [](const ReadSampleFile& s, std::vector<kern::BodyPtr>& out) {
    return kern::ReadExchangeFile(s.format, s.path, true, out);
  });
}
// Wall-clock time is used for this pair because the CPU time of this process would leave out the
// work done in the reader's process.
BENCHMARK(BM_SampleReadInThisProcess)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SampleReadInReaderProcess(benchmark::State& state) {
  // The path of the reader program is set before the first read needs it.
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  ReadSample(state, [](const ReadSampleFile& s, std::vector<kern::BodyPtr>& out) {
    return ReadInReaderProcess(s.format, s.path, true, out);
  });
}
BENCHMARK(BM_SampleReadInReaderProcess)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StlBinaryLibraryAlone(benchmark::State& state) {
  const std::vector<kern::StlTriangle>& facets = Facets();
  for (auto _ : state) {
    // The library writes a triangulation: building it is part of its road.
    const int count = static_cast<int>(facets.size());
    // Facets share no corners, so a million of them need three million nodes. The last argument
    // asks for no surface parameters.
    Handle(Poly_Triangulation) mesh = new Poly_Triangulation(count * 3, count, false);
    int node = 1;
    for (int i = 0; i < count; ++i) {
      const kern::StlTriangle& t = facets[static_cast<std::size_t>(i)];
      for (const kern::Pt& p : {t.a, t.b, t.c}) mesh->SetNode(node++, gp_Pnt(p.x, p.y, p.z));
      // The library numbers nodes and triangles from 1: facet 0 becomes triangle 1 on nodes 1, 2,
      // 3 and facet 1 becomes triangle 2 on nodes 4, 5, 6. This relies on the nodes having been
      // set in facet order.
      mesh->SetTriangle(i + 1, Poly_Triangle(3 * i + 1, 3 * i + 2, 3 * i + 3));
    }
    if (!RWStl::WriteBinary(mesh, OSD_Path(TempPath("zol_bench_library.stl").c_str()))) state.SkipWithError("write failed");
  }
  state.counters["facets"] = static_cast<double>(facets.size());
}
BENCHMARK(BM_StlBinaryLibraryAlone)->Unit(benchmark::kMillisecond);

void BM_StlBinaryKernelLayer(benchmark::State& state) {
  // The facets are made before the loop and handed over as they are, with no triangulation to
  // build.
  const std::vector<kern::StlTriangle>& facets = Facets();
  for (auto _ : state)
    if (!kern::WriteStl(facets, TempPath("zol_bench_layer.stl"), false).ok()) state.SkipWithError("write failed");
}
BENCHMARK(BM_StlBinaryKernelLayer)->Unit(benchmark::kMillisecond);

void BM_StlBinaryExportFilter(benchmark::State& state) {
  // Only the publishing matters here: the mesh document becomes the current one before the filter
  // exports.
  MeshDocument();
  zolSTLFilterC filter(nullptr, 0);
  filter.TextFormat = 0;
  FileSpec file(TempPath("zol_bench_filter.stl").c_str());
  for (auto _ : state)
    if (!filter.Export(file)) state.SkipWithError("export failed");
}
BENCHMARK(BM_StlBinaryExportFilter)->Unit(benchmark::kMillisecond);

struct Sample {
  const char* path;
  bool iges;
};

// Where the library's distribution leaves them: benchmarks of a sample that
// is missing say so.
constexpr Sample kSamples[] = {
    {"/usr/share/opencascade/data/iges/bearing.iges", true},
    {"/usr/share/opencascade/data/iges/hammer.iges", true},
    {"/usr/share/opencascade/data/step/screw.step", false},
    {"/usr/share/opencascade/data/step/linkrods.step", false},
};

// Opens the file only to learn whether it is there. On null the benchmark has already been marked
// as skipped, so the callers just return.
const Sample* SampleOf(benchmark::State& state) {
  const Sample& sample = kSamples[state.range(0)];
  // The label is the name after the last slash, such as "bearing.iges", so every path in the table
  // needs a slash.
  state.SetLabel(std::strrchr(sample.path, '/') + 1);
  if (std::FILE* f = std::fopen(sample.path, "rb")) {
    std::fclose(f);
    return &sample;
  }
  state.SkipWithError("sample file missing (package occt-misc)");
  return nullptr;
}

// The library's reader and transfer of the shapes, unmended (1) or each
// shape mended as the filters mend it (0): the least an import does.
void ReadSampleLibrary(benchmark::State& state, bool heal) {
  const Sample* sample = SampleOf(state);
  if (!sample) return;
  if (sample->iges)
    IGESControl_Controller::Init();
  else
    STEPControl_Controller::Init();
  for (auto _ : state) {
    // Both readers derive from XSControl_Reader, so the steps after this choice are written once.
    // A new reader in each pass keeps shapes of the pass before out of the count.
    std::unique_ptr<XSControl_Reader> reader;
    if (sample->iges)
      reader = std::make_unique<IGESControl_Reader>();
    else
      reader = std::make_unique<STEPControl_Reader>();
    if (reader->ReadFile(sample->path) != IFSelect_RetDone) return state.SkipWithError("read failed");
    reader->TransferRoots();
    // The library counts shapes from 1, so the last index is NbShapes itself.
    for (int i = 1; i <= reader->NbShapes(); ++i) {
      // With heal false the shape is taken as transferred; with heal true it goes through
      // ShapeFix_Shape first.
      if (!heal) {
        TopoDS_Shape shape = reader->Shape(i);
        benchmark::DoNotOptimize(shape);
        continue;
      }
      ShapeFix_Shape fix(reader->Shape(i));
      fix.Perform();
      TopoDS_Shape shape = fix.Shape();
      benchmark::DoNotOptimize(shape);
    }
  }
}
void BM_SampleReadLibraryHealed(benchmark::State& state) { ReadSampleLibrary(state, true); }
BENCHMARK(BM_SampleReadLibraryHealed)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
void BM_SampleReadLibraryRaw(benchmark::State& state) { ReadSampleLibrary(state, false); }
BENCHMARK(BM_SampleReadLibraryRaw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The kernel layer's readers alone, with the filters' healing: what the
// filters add is the placing of the bodies read.
void BM_SampleReadKernelLayer(benchmark::State& state) {
  const Sample* sample = SampleOf(state);
  if (!sample) return;
  // Starting the kernel ahead of the loop keeps its cost out of the first pass.
  kern::Start();
  for (auto _ : state) {
    std::vector<kern::BodyPtr> bodies;
    const kern::Outcome read = sample->iges ? kern::ReadIges(sample->path, {}, bodies)
                                            : kern::ReadStep(sample->path, {}, bodies);
    if (!read.ok()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bodies);
  }
}
BENCHMARK(BM_SampleReadKernelLayer)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SampleImportFilter(benchmark::State& state) {
  const Sample* sample = SampleOf(state);
  if (!sample) return;
  // An empty document is published so that the imports don't land among the plate or the mesh of
  // another benchmark.
  static bench::BenchDocument empty([] {});
  empty.Publish();
  SetReaderProgramPath(ZOL_STAGE_DIR "/bin/exchread");
  zolIGSFilterC iges;
  zolSTEPFilterC step(nullptr, 0);
  // Both filters get the same mode and have healing switched on, though only the one that fits the
  // sample is used, so IGES and STEP samples are imported on equal terms.
  iges.modeFlag = step.modeFlag = 1;
  iges.AutoHeal = step.AutoRepair = 1;
  FileSpec file(sample->path);
  for (auto _ : state) {
    // As in the plate's import, the entities added by a pass are removed off the clock, so each
    // pass starts from the same list.
    EntData* last = gEntList->LastEntity();
    if (!(sample->iges ? iges.Import(&file) : step.Import(&file))) return state.SkipWithError("import failed");
    state.PauseTiming();
    bench::RemoveEntitiesAfter(last);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SampleImportFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
