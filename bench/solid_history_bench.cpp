// Walking long solid histories and recording the faces a feature created,
// beside the plain link steps and id listing they cannot do without.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisFacetBodies.h"
#include "acis/AcisKernel.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureTopology.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

constexpr int kStates = 10000;
constexpr int kFaces = 20000;
// Starts at 0, 97, 194 and so on up to 9991, which makes 104 starting states spread over the whole
// chain.
constexpr int kStride = 97;  // states walked from per iteration

// A straight history in which states[0] is the root and states[9999] the top, each state linked to
// the one after it.
struct Chain {
  std::vector<SolidClass*> states;
  Chain() {
    for (int i = 0; i < kStates; ++i) {
      auto* s = new SolidClass;
      s->Header.SetSubType(200);
      // The one face id of a state equals its index, which lets BM_FeatureState ask for id i from
      // states[i].
      s->data.faceIds = {i};
      if (!states.empty()) LINK_AddLink(states.back(), s, 49, 0, 4);
      states.push_back(s);
    }
  }
  ~Chain() {
    // All links are taken off before the first delete; doing both in one loop would free states
    // that their neighbours are still linked to.
    for (SolidClass* s : states) LINK_RemoveLinks(s, false, false);
    for (SolidClass* s : states) delete s;
  }
};

// Built at first use and shared by the three walking benchmarks, so its cost falls outside their
// loops and they all walk the same chain.
Chain& TheChain() {
  static Chain chain;
  return chain;
}

// As many link steps back and forth as the lookups take.
void BM_PlainLinkSteps(benchmark::State& state) {
  Chain& c = TheChain();
  for (auto _ : state)
    for (int i = 0; i < kStates; i += kStride) {
      EntData* at = c.states[i];
      EntData* next = nullptr;
      while (LINK_GetFlaggedPLink(at, 1, &next)) at = next;
      // Goes back to the starting state before walking the other way. From states[97] that is 97
      // steps to the root and 9902 to the top, so each start costs 9999 steps wherever it lies.
      at = c.states[i];
      while (GetSplitPiece(at, 1, &next, true)) at = next;
      benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_PlainLinkSteps)->Unit(benchmark::kMillisecond);

void BM_RootAndTop(benchmark::State& state) {
  Chain& c = TheChain();
  for (auto _ : state)
    for (int i = 0; i < kStates; i += kStride) {
      benchmark::DoNotOptimize(FindRootSolid(c.states[i]));
      benchmark::DoNotOptimize(FindTopSolid(c.states[i], 0, 0));
    }
}
BENCHMARK(BM_RootAndTop)->Unit(benchmark::kMillisecond);

// The id sits in the state walked from: the walk runs from the root to it.
void BM_FeatureState(benchmark::State& state) {
  Chain& c = TheChain();
  for (auto _ : state)
    for (int i = 0; i < kStates; i += kStride) {
      EntData* out = nullptr;
      benchmark::DoNotOptimize(FindFeatureSolid(c.states[i], i, &out, 1));
    }
}
BENCHMARK(BM_FeatureState)->Unit(benchmark::kMillisecond);

// The parent has the even ids 0, 2, 4 and so on. The child keeps the parent's id where i is odd
// and gets a new odd one where i is even: it starts 1, 2, 5, 6. Half of its 20,000 faces are
// therefore new.
struct FacePair {
  SolidClass parent, child;
  FacePair() {
    for (int i = 0; i < kFaces; ++i) {
      parent.data.faceIds.push_back(2 * i);
      child.data.faceIds.push_back(i % 2 ? 2 * i : 2 * i + 1);
    }
    LINK_AddLink(&parent, &child, 49, 0, 4);
  }
  // Runs before the two members are destroyed, so neither goes away while still linked.
  ~FacePair() { LINK_RemoveLinks(&child, false, false); }
};

void BM_ListBothFaceIdSets(benchmark::State& state) {
  FacePair p;
  for (auto _ : state) {
    // Copying both lists stands for the least work any comparison of the two sets has to do, the
    // floor for BM_RecordFeatureFaces.
    std::vector<std::int32_t> a(p.child.data.faceIds), b(p.parent.data.faceIds);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_ListBothFaceIdSets)->Unit(benchmark::kMillisecond);

void BM_RecordFeatureFaces(benchmark::State& state) {
  FacePair p;
  for (auto _ : state) {
    RecordFeatureFaces(&p.child);
    benchmark::DoNotOptimize(p.child.data.idsB.data());
  }
}
BENCHMARK(BM_RecordFeatureFaces)->Unit(benchmark::kMillisecond);

// The same on kernel bodies: a sheet sewn from a 100 x 100 grid of
// quadrilaterals (20,000 triangular faces) and a copy of it with new ids.
struct BodyPair {
  SolidClass parent, child;
  BodyPair() {
    KernelStart();
    constexpr int kGrid = 100;
    std::vector<DPt3D> points;
    for (int y = 0; y <= kGrid; ++y)
      for (int x = 0; x <= kGrid; ++x) points.push_back(DPt3D(static_cast<float>(x), static_cast<float>(y), 0.0f));
    std::vector<std::array<int, 4>> quads;
    for (int y = 0; y < kGrid; ++y)
      for (int x = 0; x < kGrid; ++x) {
        // A row holds 101 points, so the corner above a is a + 101. The first quad is 0, 1, 102,
        // 101, which goes round its outline without crossing; the 10,000 quads become two
        // triangles each.
        const int a = y * (kGrid + 1) + x;
        quads.push_back({a, a + 1, a + kGrid + 2, a + kGrid + 1});
      }
    MeshFacets mesh;
    mesh.vertices = points.data();
    mesh.vertexCount = static_cast<int>(points.size());
    // Each std::array of four ints is laid out like a plain int[4], so the vector can be read as
    // rows of indices. The mesh only borrows points and quads, which must stay alive and unchanged
    // until BodyFromFacets returns.
    mesh.facets = reinterpret_cast<const int(*)[4]>(quads.data());
    mesh.facetCount = static_cast<int>(quads.size());
    BodyFromFacets(mesh, &parent);
    // The copy needs the finished parent body, so it follows BodyFromFacets.
    CopyAcisEntity(&parent, &child, 1);
    LINK_AddLink(&parent, &child, 49, 0, 4);
  }
  ~BodyPair() { LINK_RemoveLinks(&child, false, false); }
};

// Sewing 20,000 faces is done once, and the listing and recording benchmarks then work on the same
// pair.
BodyPair& TheBodies() {
  static BodyPair pair;
  return pair;
}

void BM_ListBothBodiesFaceIds(benchmark::State& state) {
  BodyPair& p = TheBodies();
  for (auto _ : state) {
    std::vector<int> a, b;
    GetEntityTopologyIds(&p.child, kIdFaces, a);
    GetEntityTopologyIds(&p.parent, kIdFaces, b);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  // Listed once more after the loop, so that the reported face count adds nothing to the timing.
  std::vector<int> faces;
  GetEntityTopologyIds(&p.child, kIdFaces, faces);
  state.counters["faces"] = static_cast<double>(faces.size());
}
BENCHMARK(BM_ListBothBodiesFaceIds)->Unit(benchmark::kMillisecond);

void BM_RecordFeatureFacesOfBodies(benchmark::State& state) {
  BodyPair& p = TheBodies();
  for (auto _ : state) {
    RecordFeatureFaces(&p.child);
    benchmark::DoNotOptimize(p.child.data.idsB.data());
  }
}
BENCHMARK(BM_RecordFeatureFacesOfBodies)->Unit(benchmark::kMillisecond);

}  // namespace
