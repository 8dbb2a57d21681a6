#pragma once
// Kernel curve and surface queries on entities. The edge and face
// descriptions answer through acis/FeatureQueries.h.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// The point and outward unit normal of the first face of the entity's body
// at (u, v); with fractional set, u and v are fractions of the face's
// parameter box. False without a body, a face or a normal there.
bool EvaluateSurfaceEntity(EntData* entity, double u, double v, Pt3D* point, Pt3D* normal, short fractional);
// The closest point on the entity's faces and the surface's first
// derivatives along u and v there. False when no face is found.
bool ProjectPointToSurfaceEntity(EntData* entity, const Pt3D& point, Pt3D* foot, Pt3D* derivativeU,
                                 Pt3D* derivativeV);
std::int32_t FindEdgeIdByShape(EntData* entity, short curveType, const Pt3D& start, const Pt3D& end,
                               const Pt3D& startTangent, const Pt3D& endTangent, double length);
bool GetEdgeShape(EntData* entity, std::int32_t edgeId, short* curveType, Pt3D* start, Pt3D* end,
                  Pt3D* startTangent, Pt3D* endTangent, double* length, int* edgeCount);
bool GetFaceFirstEdgeAndNeighbour(EntData* entity, std::int32_t faceId, std::int32_t* firstEdge,
                                  std::int32_t* neighbour);
// The face's kind, 0 when not found.
short GetFaceReferenceFrame(EntData* entity, std::int32_t faceId, Pt3D* point, Pt3D* direction, double* size1,
                            double* size2, int* faceCount);
