#pragma once
// What the solid tools' tests pick and measure on bound solids: the volume of
// a solid's body, the id of the edge whose middle lies at a point, and the
// pick record of one edge or face hit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntPick.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"

namespace zoltest {

// -1 without a body.
inline double Volume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

inline int EdgeIdAt(EntData* e, const kern::Pt& middle) {
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(e))) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok() && std::hypot(p.x - middle.x, p.y - middle.y, p.z - middle.z) < 1e-6)
      return GetTopologyId(edge);
  }
  ADD_FAILURE() << "no edge there";
  return -1;
}

inline PickRecord Pick(EntData* entity, std::uint8_t kind, int hit, const Pt3D& at = {}) {
  PickRecord r;
  r.Entity = entity;
  r.Kind = kind;
  r.Hits[0] = hit;
  r.HitCount = 1;
  r.HitPoints[0] = at;
  return r;
}

}  // namespace zoltest
