#pragma once
// One record of a feature list: the parameters of one element a feature acts
// on (an edge or face, keyed by its persistent id in featureId).
#include <cstdint>

struct SolidFeature {
  double value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;
  std::int32_t featureId = -1;
  std::int32_t int1 = -1, int2 = -1, int3 = -1, int4 = -1;  // int3 and int4: the ids of an edge's two faces
  std::int16_t short1 = 0, short2 = 0;
};
