#pragma once
// Curves that lie on, or run beside, a surface or solid entity, fitted with
// the curve fitting engine: a curve given in a surface's parameter space
// carried onto the surface, a curve offset along a surface (optionally
// turned about its tangent), a pair of strip curves just above and below a
// curve on a surface, an edge curve offset across its face, and a curve
// projected onto an entity's faces. Every curve made is regenerated, in no
// list and no undo group: the caller owns it. Results are 1 with the
// curve(s), 0 without.
#include <cstdint>

#include "math/pt3d.h"

class BSplClass;
class CurveClass;
class EntData;
struct CurveFitParams;

// The curve whose points are the surface's points at the (x, y) of the
// parameter-space curve's points, read as fractions of the face's parameter
// box. With straight set (a planar surface and a line) the answer is the
// line between the surface points of the curve's ends, not fitted.
short FitCurveOnSurface(EntData* surface, EntData* uvCurve, short straight, CurveClass** out);
// The curve at distance from the curve across it along the surface, turned
// by angle degrees about the curve's tangent; isoMode set offsets along the
// surface's parameter direction that runs most across the curve.
short FitSurfaceOffset(EntData* surface, EntData* curve, double angle, double distance, short isoMode,
                       BSplClass** out);
// Two curves 0.01 beside the curve, turned +1 and -1 degree about its
// tangent. 0 when either fails; out[0] may then hold the first.
short FitSurfaceOffsetPair(EntData* surface, EntData* curve, BSplClass* out[2]);
// The curve at distance from the edge curve measured along the entity's
// surface: along the face's iso-parameter curves when the edge lies on a
// parameter boundary, else along plane sections across the edge.
short SurfaceDistanceFit(EntData* entity, EntData* edgeCurve, double distance, BSplClass** out);
// The curve of the closest points on the entity's faces; *out null until
// a curve is made.
short FitProjectionOntoFaces(EntData* entity, EntData* curve, BSplClass** out);

// The line between the surface points at the parameter-space curve's ends;
// null when the surface cannot be evaluated there. Not regenerated.
EntData* SurfaceUVLine(EntData* surface, EntData* uvCurve);

// Which end of the face's iso-parameter curves an edge on the face's
// parameter boundary lies at, from the fractions of the face parameters of
// a point on it: u 0 gives 1, u 1 gives -1, v 0 gives 2 and v 1 gives -2
// (v replacing u); 0 off the boundary.
int BoundaryCode(double uFraction, double vFraction);

// The point functions of the fits.
short SurfaceUVPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outNormal);
short SurfaceOffsetPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);
short DistanceAcrossFacePointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);
short FacesProjectionPointFn(double t, CurveFitParams* params, Pt3D* outPoint, Pt3D* outTangent);
