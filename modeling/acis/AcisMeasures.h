#pragma once
// Measures of bound bodies: areas, volumes, mass properties, planar section
// properties, point tests, closedness and topology counts.
#include <cstdint>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// Volume, centroid, inertia tensor (Ixx, Iyy, Izz, Iyz, Izx, Ixy, about the
// centroid), principal moments and axes, and the accuracy reached.
struct MassPropertiesRecord {
  double volume = 0;
  double centroid[3] = {};
  double ixx = 0, iyy = 0, izz = 0, iyz = 0, izx = 0, ixy = 0;
  double principalMoments[3] = {};
  double principalAxes[3][3] = {};
  double accuracy = 0;
};

struct PlanarPropertiesRecord {
  double area = 0;
  double centroid[3] = {};
  double moments[2] = {};
  double axes[2][3] = {};
  double perimeter = 0;
  // Only the area is known (a region that is not flat): the centroid,
  // moments and axes are zero, not measured.
  bool areaOnly = false;
};

// Topology kinds counted by CountAcisTopology.
enum : std::int16_t {
  kCountLumps = 1, kCountShells, kCountLoops, kCountFaces, kCountWires, kCountEdges, kCountCoedges,
  kCountVertices, kCountTolerantEdges, kCountTolerantCoedges, kCountTolerantVertices
};

// Surface area; the out value is 0 first and stays 0 on failure.
short GetEntityArea(EntData* entity, double* area);
// Volume of a body; -1 in the out value on failure.
short GetAcisBodyVolume(kern::Body* body, double* volume);
// 1 when every edge lies on two or more face uses.
short IsClosedAcisBody(kern::Body* body, std::int16_t highlight);
// The closed test of the entity's body; with an out pointer its volume too.
short IsEntityBodyClosed(EntData* entity, double* volume);
// Reports a kernel failure; the record is written only on success.
short GetEntityMassProperties(EntData* entity, MassPropertiesRecord* out);
// Section properties of the entity's first face: planar faces get every
// field, other faces their area and perimeter only.
short GetPlanarRegionProperties(EntData* entity, const Pt3D* normal, PlanarPropertiesRecord* out);
// Sum of the lengths of the body's edges.
double GetAcisEntityPerimeter(kern::Body* body);
// 1 when the point lies inside or on the entity's body; 0 when it lies off
// it, and for an entity without a body.
short AcisEntityContainsPoint(Pt3D point, EntData* entity);
// Number of items of the kind; 0 without a body or for an unknown kind.
int CountAcisTopology(EntData* entity, std::int16_t kind);
// 1 with both counts; 0 (counts untouched) without a body.
short CountFacesAndEdges(EntData* entity, int* faces, int* edges);
