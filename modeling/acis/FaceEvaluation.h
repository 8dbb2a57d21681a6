#pragma once
// Faces of bound bodies addressed by persistent id: their surface points,
// normals and parameter ranges; distances between entities; reversal.
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// A pair of parameters both above this value stands for fractions of the
// face's parameter range: 1000.5 is the middle, 1001 the upper end.
constexpr double kFaceFractionOffset = 1000;

// The surface point and the outward unit normal of the face at (u, v), in
// model space. 0 when the face is not found or has no normal there. Null
// outputs are skipped.
short EvaluateFaceAtParam(kern::Body* body, int faceId, double u, double v, Pt3D* point, Pt3D* normal);
// The same on the entity's body; 0 without one.
short EvaluateEntityFace(EntData* entity, int faceId, double u, double v, Pt3D* point, Pt3D* normal);
// The surface parameters of the point of the entity's face nearest to the
// given point, as EvaluateEntityFace takes them. 0 without the face.
short FindEntityFaceParams(EntData* entity, int faceId, const Pt3D& point, double* u, double* v);

// The parameter range of the face's surface (where the surface is unbounded,
// the face's own range). 0 when an output is missing, the entity has no body
// or the face is not found.
short GetFaceParamRange(EntData* entity, int faceId, double* uLow, double* uHigh, double* vLow, double* vHigh);

// The closest points of two entities' bodies and their distance; between two
// curves the points are refined by alternate projections. 0 when either has
// no body or the kernel fails.
short AcisEntityDistance(EntData* a, EntData* b, Pt3D* onA, Pt3D* onB, double* distance);

// Turns the body inside out; a failure is reported and answers 0.
short ReverseAcisBody(kern::Body* body);
// Reverses the entity's body when it is a body of faces; other kernel
// entities are not changed.
void ReverseAcisCurve(EntData* entity);
