#pragma once
// The reference the whole-list commands are measured against: one extents
// pass over the current list, the entities' own boxes made beforehand.
#include <benchmark/benchmark.h>

#include "cad_entities/core/ListExtents.h"
#include "linked_document.h"

namespace bench {

inline void MeasureListExtents(benchmark::State& state, const LinkedDocument& document) {
  for (EntData* e : document.entities) e->ComputeExtents(17);
  double box[6];
  for (auto _ : state) {
    GetEntityListExtents(1, &box[0], &box[1], &box[2], &box[3], &box[4], &box[5], 1);
    benchmark::DoNotOptimize(box);
  }
}

}  // namespace bench
