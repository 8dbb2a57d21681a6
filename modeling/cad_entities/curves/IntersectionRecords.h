#pragma once
// The rebuild of the hidden records that keep where entities meet: two
// bodies (construction type 51), a plane and a body or mesh (52), and a
// curve and a body (53). Each record's parents of its link kind are its
// inputs, its children of that kind the results; the new results take the
// old ones' place by the replacement mode in Options[0] (53 always one by
// one). A record without parents keeps what it has. One whose inputs are
// missing, or whose crossing could not be worked out, fails and keeps its
// results; a crossing that meets nothing removes them.
#include <cstdint>
#include <vector>

#include "cad_entities/core/ASurfTypes.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;

// Installs the rebuilds of types 51, 52 and 53 and of the imprint surface
// (type 60: RebuildImprintResult).
void InstallIntersectionRecordBuilders();

bool RebuildSurfSurfRecord(ASurfClass* record);
// The plane (a plane surface: origin its defining point 0, its normal) is
// parent 1, the solid, kernel surface or mesh parent 2.
bool RebuildPlaneCutRecord(ASurfClass* record);
// The surface and the curve are its parents (in either order); the
// results are points.
bool RebuildCurveSurfRecord(ASurfClass* record);

// The section of a mesh by the plane: one line of separate segments (its
// facets' crossings, two points each) appended to out, none when the plane
// misses it. False for an entity without facets.
bool SectionMeshByPlane(const Pt3D& planePoint, const Pt3D& planeNormal, EntData* mesh,
                        std::vector<EntData*>& out);
// Every point where the curve crosses or touches the body's faces, in order
// along the curve. False when either has no kernel form or the kernel fails.
bool CurveBodyCrossings(EntData* curve, EntData* body, std::vector<Pt3D>& out);
