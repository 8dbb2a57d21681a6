#pragma once
// Kernel surface queries on entities. The face descriptions answer through
// acis/FeatureQueries.h; edges found by shape are in acis/EdgeShapes.h.
#include <cstdint>

#include "math/pt3d.h"

class EntData;
namespace kern {
struct Ref;
}

// The point and outward unit normal of the first face of the entity's body
// at (u, v); with fractional set, u and v are fractions of the face's
// parameter box. False without a body, a face or a normal there.
bool EvaluateSurfaceEntity(EntData* entity, double u, double v, Pt3D* point, Pt3D* normal, short fractional);
// The closest point on the entity's faces (of two equally near, the earlier
// in kernel order) and the first derivatives of that face's surface along u
// and v there, all in model space. The given outputs are cleared first;
// false when no face is found.
bool ProjectPointToSurfaceEntity(EntData* entity, const Pt3D& point, Pt3D* foot, Pt3D* derivativeU,
                                 Pt3D* derivativeV);
// Face frame codes: 0 no body or no such face, 1 plane, 2 cone or cylinder,
// 3 sphere, 4 torus, 5 any other surface. Point and direction are in model
// space (see kern::FaceFrame); the two reals are cleared and carry nothing.
// The body's face count is stored when asked for. Face id -1 names the
// first face in kernel order.
short GetFaceReferenceFrame(EntData* entity, std::int32_t faceId, Pt3D* point, Pt3D* direction, double* real1,
                            double* real2, int* faceCount);
// The id of the face's first edge, and the face across it: 1 when the edge
// has a face on its other side (its id then in neighbourId), else 0 with
// the edge id still given.
short FaceEdgeNeighbour(EntData* entity, std::int32_t faceId, std::int32_t* edgeId, std::int32_t* neighbourId);
// 1 when the body has more than one loop, or when a corner of its first
// face's parameter box lies off the face's edges; the loop count is stored
// when asked for.
short IsSurfaceTrimmed(EntData* entity, int* loopCount);
// 1 when the surface point at (u, v) lies within 0.001 of one of the face's
// edge curves, taken whole.
short ParamPointOnFaceBoundary(const kern::Ref& face, double u, double v);
// 1 and the number of faces of the entity's body; 0 without a body.
short CountBodyFaces(EntData* entity, int* count);
