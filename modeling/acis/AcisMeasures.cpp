#include "acis/AcisMeasures.h"

#include <algorithm>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "kernel/MassProps.h"
#include "kernel/FacetBodies.h"
#include "kernel/Measure.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

constexpr double kAccuracy = 0.001;

}  // namespace

short GetEntityArea(EntData* entity, double* area) {
  if (area) *area = 0.0;
  kern::Body* body = GetAcisEntity(entity);
  double value = 0;
  if (!body || !kern::Area(*body, kAccuracy, value).ok()) return 0;
  if (area) *area = value;
  return 1;
}

short GetAcisBodyVolume(kern::Body* body, double* volume) {
  if (volume) *volume = -1.0;
  double value = 0;
  if (!body || !kern::Volume(*body, kAccuracy, value).ok()) return 0;
  if (volume) *volume = value;
  return 1;
}

short IsClosedAcisBody(kern::Body* body, std::int16_t /*highlight*/) {
  return body && kern::IsClosed(*body) ? 1 : 0;
}

short IsEntityBodyClosed(EntData* entity, double* volume) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const short closed = IsClosedAcisBody(body, 0);
  if (volume) GetAcisBodyVolume(body, volume);
  return closed;
}

short GetEntityMassProperties(EntData* entity, MassPropertiesRecord* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out) return 0;
  kern::MassProps props;
  const kern::Outcome outcome = kern::MassProperties(*body, kAccuracy, props);
  if (!outcome.ok()) {
    AcisReportOutcome(outcome, entity, nullptr);
    return 0;
  }
  MassPropertiesRecord r;
  r.volume = props.volume;
  r.centroid[0] = props.centroid.x;
  r.centroid[1] = props.centroid.y;
  r.centroid[2] = props.centroid.z;
  r.ixx = props.inertia[0][0];
  r.iyy = props.inertia[1][1];
  r.izz = props.inertia[2][2];
  r.iyz = props.inertia[1][2];
  r.izx = props.inertia[2][0];
  r.ixy = props.inertia[0][1];
  for (int i = 0; i < 3; ++i) {
    r.principalMoments[i] = props.principalMoments[i];
    r.principalAxes[i][0] = props.principalAxes[i].x;
    r.principalAxes[i][1] = props.principalAxes[i].y;
    r.principalAxes[i][2] = props.principalAxes[i].z;
  }
  r.accuracy = props.accuracy;
  *out = r;
  return 1;
}

double GetAcisEntityPerimeter(kern::Body* body) {
  if (!body) return 0.0;
  double total = 0;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    double length = 0;
    if (kern::EdgeLength(edge, length).ok()) total += length;
  }
  return total;
}

short GetPlanarRegionProperties(EntData* entity, const Pt3D* /*normal*/, PlanarPropertiesRecord* out) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || !out) return 0;
  // A body with faces gives the region of all of them; a closed flat curve
  // the region it bounds.
  kern::BodyPtr covered;
  if (kern::Faces(*body).empty()) {
    if (!kern::CoverPlanarWire(*body, covered).ok()) return 0;
    body = covered.get();
  }
  const std::vector<kern::Ref> faces = kern::Faces(*body);
  if (faces.empty()) return 0;
  PlanarPropertiesRecord r;
  kern::PlanarProps props;
  if (kern::PlanarRegionProperties(faces, kAccuracy, props).ok()) {
    r.area = props.area;
    r.centroid[0] = props.centroid.x;
    r.centroid[1] = props.centroid.y;
    r.centroid[2] = props.centroid.z;
    for (int i = 0; i < 2; ++i) {
      r.moments[i] = props.moments[i];
      r.axes[i][0] = props.axes[i].x;
      r.axes[i][1] = props.axes[i].y;
      r.axes[i][2] = props.axes[i].z;
    }
  } else {
    // Not flat: the area of every face, and nothing else.
    for (const kern::Ref& face : faces) {
      double area = 0;
      if (!kern::Area(face, kAccuracy, area).ok()) return 0;
      r.area += area;
    }
    r.areaOnly = true;
  }
  // The perimeter: the edges on the region's boundary, which bound one of
  // its faces only (an edge between two of them lies inside).
  for (const kern::Ref& edge : kern::Edges(*body)) {
    if (kern::EdgeFaces(edge).size() != 1) continue;
    double length = 0;
    if (kern::EdgeLength(edge, length).ok()) r.perimeter += length;
  }
  *out = r;
  return 1;
}

short AcisEntityContainsPoint(Pt3D point, EntData* entity) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  kern::PointRelation relation;
  if (!kern::Classify(*body, {point.x, point.y, point.z}, 1e-6, relation).ok()) return 0;
  return relation == kern::PointRelation::Outside ? 0 : 1;
}

int CountAcisTopology(EntData* entity, std::int16_t kind) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  switch (kind) {
    case kCountLumps: return static_cast<int>(kern::Lumps(*body).size());
    case kCountShells: return static_cast<int>(kern::Shells(*body).size());
    case kCountLoops: return kern::LoopCount(*body);
    case kCountFaces: return static_cast<int>(kern::Faces(*body).size());
    case kCountWires: return static_cast<int>(kern::Wires(*body).size());
    case kCountEdges: return static_cast<int>(kern::Edges(*body).size());
    case kCountCoedges: return kern::CoedgeCount(*body);
    case kCountVertices: return static_cast<int>(kern::Vertices(*body).size());
    // Items with their own tolerance are not kept apart in this kernel.
    case kCountTolerantEdges:
    case kCountTolerantCoedges:
    case kCountTolerantVertices: return 0;
    default: return 0;
  }
}

short CountFacesAndEdges(EntData* entity, int* faces, int* edges) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  if (faces) *faces = static_cast<int>(kern::Faces(*body).size());
  if (edges) *edges = static_cast<int>(kern::Edges(*body).size());
  return 1;
}
