#pragma once
// Extents of bound bodies and every change of their placement: move,
// rotate, scale (uniform or per axis), mirror and any Xform3D. Face and edge
// ids are kept by every change.
#include <cstdint>

#include "kernel/Body.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;

// Widens min and max by the model box of the entity's body (nothing for an
// entity without a body). Flag bit 4 projects the corners through the
// current view. 1 when the box was added.
short AddAcisEntityBounds(EntData* entity, std::int16_t flags, Pt3D* min, Pt3D* max);
// A hundredth of the diagonal of the body's box; 1.0 without a body.
double AcisBodySizeTolerance(kern::Body* body);

short MoveAcisEntity(EntData* entity, Pt3D offset);
short MoveKernelEntity(kern::Body* body, double dx, double dy, double dz);
// Moves a body of exactly four vertices (a rectangular sheet) so that the
// middle of its diagonals lies on the point. 1 when moved; 0 for another vertex count, or (reported) when the
// kernel cannot move it.
short CentreEntityAt(kern::Body* body, double x, double y, double z);
// Rotation by degrees about the axis through the centre.
short RotateAcisEntity(EntData* entity, Pt3D centre, Pt3D axis, double degrees);
// Scaling of type 4: the cached scale for x, M[1][1] for y, M[2][2] for z,
// about the cached origin. Unequal factors make a new body through the
// per-axis scale, bound in place of the old one.
short ScaleAcisEntity(EntData* entity, const Xform3D& xform);
// Mirror in the plane; a normal shorter than 0.0001 applies the fallback.
short MirrorAcisEntity(EntData* entity, Pt3D point, Pt3D normal, const Xform3D& fallback);
// Applies the whole transform, scale and shear included; a singular one is
// refused and reported.
short TransformAcisEntity(kern::Body* body, const Xform3D& xform);
// The same on the entity's body, with progress and kernel interrupts held
// off for the duration.
short TransformEntityAcis(EntData* entity, const Xform3D& xform);
// Folds the body's placement into its geometry. 1 when there is a body.
short ResetAcisBodyTransform(EntData* entity);
// The diagonal is exactly one of the three single-axis mirrors.
bool IsAxisMirrorMatrix(const Xform3D& xform);

// A new body: the body scaled by the factors about the centre. The input is
// unchanged; failures are reported. 1 on success.
short ScaleBodyNonUniform(kern::Body* body, kern::BodyPtr& out, Pt3D centre, double fx, double fy, double fz);

// The kernel map of an Xform3D (points are row vectors, translation in the
// fourth row).
kern::Xform KernelXform(const Xform3D& xform);
