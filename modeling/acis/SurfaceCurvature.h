#pragma once
// Principal curvatures of the surfaces of an entity's body, at points near
// it or at fractions of one face's parameter box.
#include <cstdint>

#include "math/pt3d.h"

class EntData;

// Marks a curvature entry that was not computed.
constexpr double kCurvatureNotComputed = 0.1234;
// A principal curvature of larger magnitude (a sharp apex) is given as 0.
constexpr double kCurvatureLimit = 1e12;

// For each point (from points, or else from floatPoints as x, y, z triples,
// all in model space) the two principal curvatures at its foot on the face
// of the body nearest to it, larger in magnitude first, into curvatures[2i] and
// [2i + 1]; signed against the surface's own normal. With normals, the
// cross product of the two principal directions there. Entries of points
// that could not be evaluated hold kCurvatureNotComputed. Nothing happens
// without points or without a body.
void SurfaceCurvatureAtPoints(EntData* entity, int count, double* curvatures, const Pt3D* points,
                              const float* floatPoints, Pt3D* normals);
// The principal curvatures (unclamped) of the face with the id at fractions
// of its parameter box. False without a body or such a face.
bool FaceCurvatureAt(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second);
// The same at the face's own surface parameters, as the ray test and the
// face evaluation give them.
bool FaceCurvaturesAtParam(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second);
// The same, with the unit direction in which the face curves least (along a
// cylinder's axis, round a torus's ring); (0, 0, 0) where no direction is
// told apart, as on a plane or a sphere. On a face that bends both ways (a
// saddle, as a torus's inside) the first is the curvature that bends away
// from the face's outside, round which a decal wraps, and the direction
// the other's.
bool FaceCurvaturesAtParam(EntData* entity, std::int32_t faceId, double u, double v, double* first, double* second,
                           Pt3D* straightest);
