#pragma once
// Surface entities for the NURBS library's tests: a record's net as the
// entity-level data, and an entity's face read back with short knots.
#include "cad_entities/surfaces/NurbSurfData.h"
#include "cad_entities/surfaces/nurbs/NurbSurfEntity.h"
#include "cad_entities/surfaces/nurbs/tests/nurb_test_records.h"

namespace nurbtest {

inline NurbSurfData Data(const NurbSurfRec& net) {
  NurbSurfData data;
  data.rationalU = data.rationalV = static_cast<std::int16_t>(net.rational);
  data.countU = net.UCount();
  data.countV = net.VCount();
  data.degreeU = static_cast<std::int16_t>(net.u.degree);
  data.degreeV = static_cast<std::int16_t>(net.v.degree);
  data.knotsU = nurbtest::Full(net.u.knots);
  data.knotsV = nurbtest::Full(net.v.knots);
  data.knotCountU = static_cast<int>(data.knotsU.size());
  data.knotCountV = static_cast<int>(data.knotsV.size());
  for (int i = 0; i < net.UCount(); ++i)
    for (int j = 0; j < net.VCount(); ++j) {
      data.controlPoints.push_back(net.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
      data.weights.push_back(net.weightRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
  return data;
}

// The entity's face as a record with short knots.
inline NurbSurfRec Read(EntData* surface) {
  NurbSurfRec record;
  NurbSurfWords words;
  EXPECT_EQ(NURB_SurfaceFromEntity(surface, -1, record, nullptr, &words), 1);
  int stripped = 0;
  NURB_StripEndKnots(record.u.degree, record.UCount(), record.u.knots, record.u.flags, &stripped);
  NURB_StripEndKnots(record.v.degree, record.VCount(), record.v.knots, record.v.flags, &stripped);
  return record;
}

}  // namespace nurbtest
