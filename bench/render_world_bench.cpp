// A render world taking 1,000 facet meshes of 1,000 triangles each and
// being reset, against making and destroying the same kit meshes directly
// in the same run. The world should stay within 1.2 times the kit alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "math/FacetRecord.h"
#include "renderkit/LiKit.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

constexpr int kMeshes = 1000;
// A mesh has 26 x 21 = 546 points and 25 x 20 x 2 = 1,000 triangles. One more point than squares
// is needed along each side.
constexpr int kColumns = 26, kRows = 21;  // 25 x 20 squares of two triangles

// The same triangles are held twice: as facet records for the world, and as face sizes with a flat
// index list for the kit. Both must describe the same faces in the same order for the two times to
// be comparable.
struct Grid {
  std::vector<float> points, normals;  // three per point
  std::vector<FacetRecord> facets;
  std::vector<std::int32_t> sizes, indices;
};

// Built on the first call and constant afterwards, so the raw pointers that both benchmarks take
// into its vectors stay valid. Both fetch it before their timed loops.
const Grid& TheGrid() {
  static const Grid grid = [] {
    Grid g;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        g.points.insert(g.points.end(), {static_cast<float>(c), static_cast<float>(r), 0.01f * static_cast<float>(c * r)});
        g.normals.insert(g.normals.end(), {0.0f, 0.0f, 1.0f});
      }
    for (int r = 0; r + 1 < kRows; ++r)
      for (int c = 0; c + 1 < kColumns; ++c) {
        // The corners of one square; r = 1, c = 2 gives a = 28, b = 29, d = 54, e = 55. The two
        // triangles share the diagonal a-e and wind the same way.
        const int a = r * kColumns + c, b = a + 1, d = a + kColumns, e = d + 1;
        for (const auto& t : {std::array<int, 3>{a, b, e}, std::array<int, 3>{a, e, d}}) {
          FacetRecord f;
          f.vertex[0] = t[0];
          f.vertex[1] = t[1];
          f.vertex[2] = t[2];
          g.facets.push_back(f);
          g.indices.insert(g.indices.end(), t.begin(), t.end());
          g.sizes.push_back(3);
        }
      }
    return g;
  }();
  return grid;
}

// Has to run before the world is constructed, so that the folder variables are already in place.
// The static flag keeps a repeated benchmark call from wiping the tree again.
void UseTemporaryFolders() {
  static const bool set = [] {
    const std::string root = std::string(P_tmpdir) + "/zol_bench_render_world/";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "install/bin");
    setenv("ZOL_PROGRAM_DIR", (root + "install/bin/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "user/").c_str(), 1);
    setenv("ZOL_COMMON_DATA_DIR", (root + "common/").c_str(), 1);
    return true;
  }();
  static_cast<void>(set);
}

void BM_KitMeshesMadeAndDestroyed(benchmark::State& state) {
  const Grid& g = TheGrid();
  const std::int32_t points = kColumns * kRows;
  LiVertexData data[2];
  data[0].kind = LI_DATA_POSITION;
  data[0].data.type = LI_TYPE_pSFLOAT;
  data[0].data.cp = g.points.data();
  data[1].kind = LI_DATA_NORMAL;
  data[1].data.type = LI_TYPE_pSFLOAT;
  data[1].data.cp = g.normals.data();
  std::vector<LiPrimitive> made(kMeshes);
  for (auto _ : state) {
    // All 1,000 meshes exist together before the first is destroyed, matching the other benchmark,
    // which resets only after its last mesh is added.
    for (LiPrimitive& p : made)
      p = LiPrimitiveCreateMesh(points, 2, data, static_cast<std::int32_t>(g.sizes.size()), g.sizes.data(),
                                g.indices.data());
    for (LiPrimitive p : made) LiPrimitiveDestroy(p);
  }
  state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_KitMeshesMadeAndDestroyed)->Unit(benchmark::kMillisecond);

void BM_WorldMeshesAddedAndReset(benchmark::State& state) {
  UseTemporaryFolders();
  const Grid& g = TheGrid();
  const std::int32_t points = kColumns * kRows;
  // Views the flat floats as rows of three: row i begins at float 3 * i.
  const auto* p = reinterpret_cast<const float(*)[3]>(g.points.data());
  const auto* n = reinterpret_cast<const float(*)[3]>(g.normals.data());
  zolRenderWorld world;
  const RenderSwitches switches;
  for (auto _ : state) {
    for (int i = 0; i < kMeshes; ++i)
      world.AddTriFacetMesh(g.facets.data(), static_cast<std::int32_t>(g.facets.size()), p, points, n, points, nullptr,
                            switches);
    // Timed on purpose, as the counterpart of the kit loop's destroy calls.
    world.ResetWorld();
  }
  state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_WorldMeshesAddedAndReset)->Unit(benchmark::kMillisecond);

}  // namespace
