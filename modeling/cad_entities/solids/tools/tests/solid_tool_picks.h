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
#include "kernel/MassProps.h"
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

// The area of the level face whose centre lies at the height (the last such
// face); -1 when there is none.
inline double LevelFaceArea(EntData* e, double z) {
  double area = -1;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(e))) {
    kern::PlanarProps props;
    if (kern::PlanarFaceProperties(face, 1e-9, props).ok() && std::abs(props.centroid.z - z) < 1e-9) area = props.area;
  }
  return area;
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
