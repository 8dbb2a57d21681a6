// The scene build of 500 solids of 200 faces, half of them with colours on
// their faces, handed to a render world with their materials, against the
// same facet meshes added to a world without materials in the same run.
// The hand-over should stay within 1.5 times the bare meshes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/core/CurveClass.h"
#include "math/FaceList.h"
#include "rurarivadev/zolRenderWorld.h"

namespace {

// Two benchmarks feed the same Model to a zolRenderWorld by different routes. The bare one
// flattens each face record into float arrays and adds it as a mesh with UseMaterials off, while
// the other passes whole solids to AddObject with gEntList pointing at the model's list. Both set
// up the temporary folders before building their world and count 500 * 200 = 100,000 faces per
// iteration, so their item rates compare directly.
constexpr int kSolids = 500;
constexpr int kFaces = 200;

// The static's initialiser runs once per process, so the second benchmark finds the folders
// already made and the variables already set.
void UseTemporaryFolders() {
  static const bool set = [] {
    const std::string root = std::string(P_tmpdir) + "/zol_bench_scene_handover/";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "install/bin");
    for (const char* where : {"install/RurarIvadev/Materials/", "common/RurarIvadev/Materials/"}) {
      std::filesystem::create_directories(root + where);
      std::ofstream(root + where + "None.twm")
          << "[Material]\r\nCategory=Default\r\nName=None\r\n[Color]\r\nClass=Color\r\nType=plain\r\nUseEntityColor=\r\n"
             "[Reflectance]\r\nClass=Reflectance\r\nType=plastic\r\n";
    }
    setenv("ZOL_PROGRAM_DIR", (root + "install/bin/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "user/").c_str(), 1);
    setenv("ZOL_COMMON_DATA_DIR", (root + "common/").c_str(), 1);
    return true;
  }();
  static_cast<void>(set);
}

// One solid's facets: a row of square faces of two triangles each.
std::unique_ptr<FaceListClass> Faces(int solid) {
  auto faces = std::make_unique<FaceListClass>();
  for (int id = 1; id <= kFaces; ++id) {
    // The returned index addresses this face in the calls below. Face 1 of solid 0 spans (1,0) to
    // (2,1); neighbours repeat their shared corners, so every face has four vertices of its own.
    const std::size_t at = faces->AppendFace(id, 4, 4, 2);
    const float x = static_cast<float>(id), y = static_cast<float>(solid);
    for (auto [dx, dy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
      faces->AddVertexAt(at, x + dx, y + dy, 0);
      faces->AddNormalAt(at, 0, 0, 1);
    }
    // Indices count from 0 within the face, and -1 fills the unused fourth slot. Both triangles
    // run counterclockwise seen from +z, agreeing with the normal. Vertices and normals were added
    // in step, so one index array serves for both.
    const int a[4] = {0, 1, 2, -1}, b[4] = {0, 2, 3, -1};
    faces->AddFacetAt(at, a, a);
    faces->AddFacetAt(at, b, b);
  }
  return faces;
}

// The list and the vector hold the same pointers; the vector frees nothing, and the entities are
// left to the list's DeleteAll.
struct Model {
  EntListClass list;
  std::vector<SolidClass*> solids;
  Model() {
    for (int i = 0; i < kSolids; ++i) {
      auto* s = new SolidClass;
      s->data.faceList.TakeFaces(Faces(i));
      s->SetColor(RGBColor{120, 140, 160});
      // Odd solids get an entry for every face, with red cycling through 40, 80, 120 and 0.
      if (i % 2)
        for (int id = 1; id <= kFaces; ++id)
          s->data.faceColors[id] = RGBColor{static_cast<std::uint8_t>(40 * (id % 4)), 90, 200};
      list.Append(s);
      solids.push_back(s);
    }
  }
  ~Model() { list.DeleteAll(); }
};

void BM_BareFacetMeshes(benchmark::State& state) {
  UseTemporaryFolders();
  Model model;
  zolRenderWorld world;
  world.UseMaterials = 0;
  const RenderSwitches switches;
  std::vector<float> points, normals;
  for (auto _ : state) {
    for (SolidClass* s : model.solids)
      for (const FaceRecord& f : s->data.faceList.Faces()->Faces()) {
        points.clear();
        normals.clear();
        for (const DPt3D& p : f.vertices) points.insert(points.end(), {p.x, p.y, p.z});
        for (const DPt3D& n : f.normals) normals.insert(normals.end(), {n.x, n.y, n.z});
        // The 12 floats gathered above are viewed as 4 rows of 3. The literal 4 must match the
        // vertex count given in Faces.
        world.AddTriFacetMesh(f.facets.data(), static_cast<std::int32_t>(f.facets.size()),
                              reinterpret_cast<const float(*)[3]>(points.data()), 4,
                              reinterpret_cast<const float(*)[3]>(normals.data()), 4, nullptr, switches);
      }
    // Timed here as in the other benchmark, and it keeps meshes from piling up across iterations.
    world.ResetWorld();
  }
  state.SetItemsProcessed(state.iterations() * kSolids * kFaces);
}
BENCHMARK(BM_BareFacetMeshes)->Unit(benchmark::kMillisecond);

void BM_SolidsHandedOver(benchmark::State& state) {
  UseTemporaryFolders();
  Model model;
  EntListClass* saved = gEntList;
  gEntList = &model.list;
  zolRenderWorld world;
  std::size_t materials = 0;
  for (auto _ : state) {
    for (SolidClass* s : model.solids) world.AddObject(s, nullptr, nullptr);
    // Read while the world is still filled, before the reset below.
    materials = world.SceneMaterials.size();
    world.ResetWorld();
  }
  state.counters["scene materials"] = static_cast<double>(materials);
  state.SetItemsProcessed(state.iterations() * kSolids * kFaces);
  world.ResetWorld();
  for (SolidClass* s : model.solids) LiPrimitiveListDestroy(s->data.renderFacePrimitives);
  gEntList = saved;
}
BENCHMARK(BM_SolidsHandedOver)->Unit(benchmark::kMillisecond);

}  // namespace
