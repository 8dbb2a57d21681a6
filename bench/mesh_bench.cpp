// Meshes and the entity-building interface at importer sizes: a million
// triangles appended one by one against filling plain arrays of that size,
// the mesh record saved and loaded in both stream forms (MB/s, to compare
// with the native file's rate), and 100,000 entities handed over to the
// document against appending them to the entity list directly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// Synthetic triangles and bare entities are generated from a running index, so that compared
// benchmarks work on equal input. Corners feeds the append loop, the plain arrays and the one
// shared mesh that the save and load benchmarks stream through a temporary file. The two list
// benchmarks build their entities with the clock stopped and time just the transfer into an entity
// list.
constexpr int kTriangles = 1000000;
constexpr int kEntities = 100000;

// Lays the triangles out on a grid 1,000 wide: i = 1002 gives x = 2, y = 1 and a first height of
// 0.1, as 1002 % 7 is 1. The legs are one unit long in x and y, so no triangle is degenerate and
// its normal can be normalized.
void Corners(int i, Pt3D out[3]) {
  const double x = i % 1000, y = i / 1000;
  out[0] = {x, y, 0.1 * (i % 7)};
  out[1] = {x + 1, y, 0.2};
  out[2] = {x, y + 1, 0.3};
}

void BM_AddTriangle(benchmark::State& state) {
  for (auto _ : state) {
    // Constructed inside the loop, so each iteration starts from an empty mesh and pays for its
    // growth and destruction as well.
    MeshClass mesh;
    Pt3D t[3];
    for (int i = 0; i < kTriangles; ++i) {
      Corners(i, t);
      mesh.AddTriangle(t);
    }
    benchmark::DoNotOptimize(mesh.Data.NumFaces);
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}

// The same corners and normals stored into arrays sized in advance.
void BM_FillPlainArrays(benchmark::State& state) {
  for (auto _ : state) {
    // Allocated within the timed loop, as the mesh is in BM_AddTriangle, but in one step for each
    // array.
    std::vector<DPt3D> vertices(3 * static_cast<std::size_t>(kTriangles));
    std::vector<DPt3D> normals(3 * static_cast<std::size_t>(kTriangles));
    std::vector<MeshFace> faces(static_cast<std::size_t>(kTriangles));
    Pt3D t[3];
    for (int i = 0; i < kTriangles; ++i) {
      Corners(i, t);
      Pt3D n = Pt3DCross(t[1] - t[0], t[2] - t[0]).Normalized();
      for (int k = 0; k < 3; ++k) {
        vertices[3 * static_cast<std::size_t>(i) + k].FromDouble(t[k]);
        normals[3 * static_cast<std::size_t>(i) + k].FromDouble(n);
        // Triangles share no vertices: triangle 2 owns slots 6, 7 and 8. The largest index is
        // 2,999,999, well within an int.
        faces[static_cast<std::size_t>(i)].vertex[k] = 3 * i + k;
        faces[static_cast<std::size_t>(i)].normal[k] = 3 * i + k;
      }
    }
    benchmark::DoNotOptimize(faces.data());
  }
  state.SetItemsProcessed(state.iterations() * kTriangles);
}

// Built on the first call and kept until the process ends. Both callers reach it before their
// timed loop, so the million appends are not counted in a save or load time.
MeshClass& BigMesh() {
  static MeshClass* mesh = [] {
    auto* m = new MeshClass;
    Pt3D t[3];
    for (int i = 0; i < kTriangles; ++i) {
      Corners(i, t);
      m->AddTriangle(t);
    }
    return m;
  }();
  return *mesh;
}

std::string PathFor(short kind) {
  return std::string(P_tmpdir) + (kind == kModelStreamText ? "/zol_bench_mesh.txt" : "/zol_bench_mesh.bin");
}

void BM_SaveMesh(benchmark::State& state) {
  const auto kind = static_cast<short>(state.range(0));
  MeshClass& mesh = BigMesh();
  long bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(PathFor(kind).c_str(), "w+b");
    // The call takes no stream, so the level is state shared between saves and loads. It is reset
    // before each one so that none starts at a level left by the one before.
    ModelTextResetLevel();
    mesh.SaveData(file, kind, 10);
    // The file was truncated on opening, so the position after the save is the size of the record.
    // It has to be read before the file is closed.
    bytes = std::ftell(file);
    std::fclose(file);
  }
  // kIsRate divides the total by the elapsed time, hence the multiplication by the iterations:
  // 80,000,000 bytes saved 10 times in 2 seconds show as 400.
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_LoadMesh(benchmark::State& state) {
  const auto kind = static_cast<short>(state.range(0));
  {
    // The load benchmark writes its own input, untimed, so it also works when a filter runs it
    // without the save benchmark.
    std::FILE* file = std::fopen(PathFor(kind).c_str(), "w+b");
    ModelTextResetLevel();
    BigMesh().SaveData(file, kind, 10);
    std::fclose(file);
  }
  long bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::fopen(PathFor(kind).c_str(), "rb");
    ModelTextResetLevel();
    MeshClass loaded;
    // SkipWithError marks the run as failed but does not return, so the file is still closed
    // below.
    if (loaded.LoadData(file, kind) != kEntKeep) state.SkipWithError("the mesh did not load");
    bytes = std::ftell(file);
    std::fclose(file);
  }
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
  std::remove(PathFor(kind).c_str());
}

// Returns raw pointers from new; the vector does not free them, so the caller has to pass them on
// to a list.
std::vector<EntData*> MakeEntities() {
  std::vector<EntData*> made;
  made.reserve(kEntities);
  for (int i = 0; i < kEntities; ++i) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kUnclassed);
    e->TagId = i;
    made.push_back(e);
  }
  return made;
}

void BM_AppendDirectly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EntListClass list;
    std::vector<EntData*> made = MakeEntities();
    state.ResumeTiming();
    for (EntData* e : made) list.Append(e);
    state.PauseTiming();
    // Emptied while the clock is stopped. The list's own destructor runs after timing resumes, and
    // by then has no entities left to deal with.
    list.DeleteAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_HandOver(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EntListClass list;
    // AddToModel is given no target list, so the current list must be set before the hand-over. It
    // is cleared again before the local list goes out of scope, which would leave the global
    // dangling.
    gEntList = &list;
    std::vector<EntData*> made = MakeEntities();
    zolList* build = nullptr;
    EntApi::NewList(&build);
    for (EntData* e : made) EntApi::AddToList(build, e);
    state.ResumeTiming();
    // Only this call is timed; filling the build list came before. It takes the address of the
    // pointer and may change it, so DeleteList is given the value as it stands afterwards.
    EntApi::AddToModel(&build, 0, 1);
    state.PauseTiming();
    EntApi::DeleteList(build);
    list.DeleteAll();
    gEntList = nullptr;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}

}  // namespace

BENCHMARK(BM_AddTriangle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPlainArrays)->Unit(benchmark::kMillisecond);
// The argument is the stream form that the benchmark reads back with state.range(0), so binary and
// text are reported as separate runs.
BENCHMARK(BM_SaveMesh)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMesh)->Arg(kModelStreamBinary)->Arg(kModelStreamText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendDirectly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);
