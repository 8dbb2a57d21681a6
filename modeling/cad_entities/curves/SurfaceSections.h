#pragma once
// Curves taken from kernel-backed entities: iso-parameter curves of faces,
// plane sections, and the crossing of the sheets two curves sweep, as new
// unlisted curve entities the caller owns.
#include <vector>

#include "base/zolList.h"
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// The iso-parameter curve of a face (faceId -1: the first face) at the
// fraction t of the face's parameter box, one curve per piece inside the
// face, at display level 2, appended to out: code +-1 runs along u (v held
// at t), +-2 along v (u held at t). 1 when the kernel made the iso line
// (it may have no piece inside the face); 0 for any other code, a missing
// face or a kernel failure.
short FaceIsoCurves(EntData* entity, int faceId, short code, double t, zolList* out);

// The edges where the plane cuts the entity's body, appended to out as
// curves at the entity's display level (kernel curves for spline edges),
// each marked with the face it lies on (CopySliceFaceIds). The number made.
// The tolerance is the kernel's own; the body is not changed.
int SliceEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, double tolerance,
                       zolList* out);
// The same for the edges where the two entities' bodies meet, at the first
// one's display level and marked with the first body's faces. A plane
// surface without a body takes part as a disk reaching across the other
// body (radius at least 20). Neither body is changed. 0 for the same entity
// twice or a missing operand; a failed slice is reported and gives 0.
int SliceEntityByEntity(EntData* first, EntData* second, double tolerance, zolList* out);
// Both slices again, telling a slice that meets nothing (true, no curves)
// from one that could not be made: a missing body or a kernel failure
// (false).
bool SectionEntityByPlane(EntData* entity, const Pt3D& planePoint, const Pt3D& planeNormal, zolList* out);
bool SectionEntityByEntity(EntData* first, EntData* second, zolList* out);

// The curve where the sheet swept by the first curve along the first
// vector meets the sheet swept by the second along the second vector, at the
// first curve's display level, in *out (the first piece when they meet in
// several). The tolerance is the kernel's own. 1 when a curve was made.
short SliceSweptCurves(EntData* first, EntData* second, Pt3D firstVector, Pt3D secondVector, double tolerance,
                       EntData** out);

// Marks the curves made from a slice's edges, one per edge in order from
// curves[firstCurve] on, with the id of the first face of the sliced body
// (in kernel order) whose region's box meets the edge and whose surface
// carries it: the id goes to edgeId and firstFaceId. Nothing is marked when
// there are not as many such curves as edges.
void CopySliceFaceIds(const std::vector<kern::BodyPtr>& graph, kern::Body& sliced, zolList* curves, int firstCurve);
// 1 when six points evenly along the edge's curve lie within 0.0001 of the
// face's surface (all of it, not only the face's region), else 0.
short EdgeLiesOnFace(const kern::Ref& edge, const kern::Ref& face);
