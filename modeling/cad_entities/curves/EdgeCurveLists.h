#pragma once
// Curve entities for every edge of a kernel body, each tagged with the ids
// of its edge and of the faces beside it, and silhouette curves of its faces
// seen from an eye point. The curves are appended to lists the caller owns.
#include <cstdint>

#include "base/zolList.h"
#include "kernel/Body.h"
#include "math/pt3d.h"

class CurveClass;
class EntData;

// Which faces give silhouettes: none, only cones, spheres and tori (any
// value but these two), or every face.
namespace SilhouetteFaces {
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kCurved = 1;
constexpr std::uint8_t kAll = 2;
}  // namespace SilhouetteFaces

// With edgeCurves, one curve per edge of the body in kernel order (a
// B-spline entity where a spline edge allows one when convert is set, else
// a kernel curve), its edgeId, firstFaceId and secondFaceId the ids of the
// edge and of its first two faces (-1 for an item without an id, 0 for a
// face it lacks). With silhouetteCurves, a selector and both points, the
// silhouette curves of the faces seen from eye towards target, each with
// firstFaceId the id of its face. 0 without a body, else 1.
short AcisEntityToCurves(kern::Body* body, short convert, std::uint8_t displayLevel, std::uint8_t silhouettes,
                         const Pt3D* eye, const Pt3D* target, zolList* edgeCurves, zolList* silhouetteCurves);
// Sets the curve's firstFaceId and secondFaceId to the ids of the edge's
// first two faces, as above.
void SetEdgeFaceIds(CurveClass* curve, const kern::Ref& edge);
// The curve of one edge, tagged as above, appended to out; nothing when the
// edge gives no curve.
void EdgeCurveWithIds(const kern::Ref& edge, short mode, std::uint8_t displayLevel, zolList* out);
// AcisEntityToCurves on the entity's body at its display level; every curve
// in the given lists (those there before too) then takes the entity's pen,
// layer, flags and display level. 0 without a body.
short EntityEdgesToCurves(EntData* entity, short convert, std::uint8_t silhouettes, const Pt3D* eye,
                          const Pt3D* target, zolList* edgeCurves, zolList* silhouetteCurves);
// The silhouette curves of every face of the entity's body seen from eye
// towards target, at display level 2, untagged. 0 without a body.
short SilhouetteCurves(EntData* entity, const Pt3D& eye, const Pt3D& target, zolList* out);
