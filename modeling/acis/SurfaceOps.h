#pragma once
// Kernel surface queries on entities. The face descriptions answer through
// acis/FeatureQueries.h; edges found by shape are in acis/EdgeShapes.h.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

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
bool GetFaceFirstEdgeAndNeighbour(EntData* entity, std::int32_t faceId, std::int32_t* firstEdge,
                                  std::int32_t* neighbour);
// The face's kind, 0 when not found.
short GetFaceReferenceFrame(EntData* entity, std::int32_t faceId, Pt3D* point, Pt3D* direction, double* size1,
                            double* size2, int* faceCount);
