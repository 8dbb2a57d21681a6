#pragma once
// Projected curves: the trace a curve leaves on a surface or solid when it
// is moved along a direction, found by imprinting it on a copy of the
// target's body and reading back the edges the imprint made.
#include "math/pt3d.h"
#include "kernel/Body.h"

class ASurfClass;
class EntData;
class zolList;

// How a tool is imprinted on its target (the integer part of RealParams[0]
// of a projected-curve surface).
namespace ProjectionMethod {
constexpr int kProject = 1;    // the tool's wire projected along the direction
constexpr int kSweptCut = 2;   // the tool swept along it, kept up to where it enters the target
constexpr int kSweptFace = 3;  // as kProject, only the new edges in one face kept
}  // namespace ProjectionMethod

inline constexpr double kProjectionReach = 200.0;
inline constexpr int kPullSamples = 50;

// The curve imprinted on a copy of the target's body along the direction by
// the surface's method (face id IntParams[1] for kSweptFace), each edge the
// imprint made (one without a persistent id) appended to out as a curve
// entity (the caller owns them). A direction shorter than 1e-7 pulls the
// curve onto the target instead (ClosestPointSpline). The target is not
// changed. 1 when it ran to the end (also with no new edge), else 0.
short ProjectCurveToSurfaceEntity(ASurfClass* surface, EntData* curve, EntData* target, const double direction[3],
                                  zolList* out);

// A copy of the target's body with the tool imprinted by the method; an
// untouched copy when the method's kernel steps fail or the method is
// unknown; null when the target has no body.
kern::BodyPtr ImprintToolOnTarget(EntData* target, EntData* tool, const Pt3D& direction, int faceId, int method);

// A B-spline through the points of the target's faces nearest to
// kPullSamples points along the curve. 1 with the new entity in *out (the
// caller owns it); 0 when fewer than two points were found.
short ClosestPointSpline(EntData* curve, EntData* target, EntData** out);
// The same onto the body's face with the id (-1: onto any face).
short PulledSpline(EntData* curve, kern::Body* body, int faceId, EntData** out);
