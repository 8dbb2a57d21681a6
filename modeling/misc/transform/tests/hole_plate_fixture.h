#pragma once
// A 40 x 40 x 10 plate with one through hole of radius 1, and where a
// solid's holes are: the faces whose middle lies on a hole's radius.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Booleans.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace zoltest {

inline constexpr double kPlateVolume = 40 * 40 * 10;
inline constexpr double kHoleVolume = std::numbers::pi * 1 * 1 * 10;

// Drills the hole at (x, y) through the plate (a block from z 0 to 10) and
// numbers its faces afresh.
inline void DrillHole(SolidClass* plate, double x, double y) {
  kern::BodyPtr tool;
  EXPECT_TRUE(kern::CylinderCone({x, y, -1}, {x, y, 11}, 1, 1, 1, nullptr, tool).ok());
  EXPECT_TRUE(kern::Subtract(*tool, *GetAcisEntity(plate)).ok());
  AssignEntityIds(GetAcisEntity(plate), 1);
}

// The ids of the faces whose middle lies within the hole radius of (x, y).
inline std::vector<int> HoleFaces(EntData* solid, double x, double y) {
  std::vector<int> ids;
  kern::Body* body = GetAcisEntity(solid);
  if (!body) return ids;
  for (const kern::Ref& face : kern::Faces(*body)) {
    const int id = GetTopologyId(face);
    Pt3D p;
    if (!EvaluateFaceAtParam(body, id, 1000.5, 1000.5, &p, nullptr)) continue;
    if (std::hypot(p.x - x, p.y - y) < 1.01) ids.push_back(id);
  }
  return ids;
}

inline double BodyVolume(EntData* solid) {
  double v = -1;
  kern::Body* body = GetAcisEntity(solid);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

}  // namespace zoltest
