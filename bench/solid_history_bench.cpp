// Walking long solid histories and recording the faces a feature created,
// beside the plain link steps and id listing they cannot do without.
#include <benchmark/benchmark.h>

#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureTopology.h"
#include "cad_entities/solids/SolidHistory.h"

namespace {

constexpr int kStates = 10000;
constexpr int kFaces = 20000;
constexpr int kStride = 97;  // states walked from per iteration

struct Chain {
  std::vector<SolidClass*> states;
  Chain() {
    for (int i = 0; i < kStates; ++i) {
      auto* s = new SolidClass;
      s->Header.SetSubType(200);
      s->data.faceIds = {i};
      if (!states.empty()) LINK_AddLink(states.back(), s, 49, 0, 4);
      states.push_back(s);
    }
  }
  ~Chain() {
    for (SolidClass* s : states) LINK_RemoveLinks(s, false, false);
    for (SolidClass* s : states) delete s;
  }
};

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

struct FacePair {
  SolidClass parent, child;
  FacePair() {
    for (int i = 0; i < kFaces; ++i) {
      parent.data.faceIds.push_back(2 * i);
      child.data.faceIds.push_back(i % 2 ? 2 * i : 2 * i + 1);
    }
    LINK_AddLink(&parent, &child, 49, 0, 4);
  }
  ~FacePair() { LINK_RemoveLinks(&child, false, false); }
};

void BM_ListBothFaceIdSets(benchmark::State& state) {
  FacePair p;
  for (auto _ : state) {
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

}  // namespace
