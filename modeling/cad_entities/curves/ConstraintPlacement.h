#pragma once
// Where a constraint between two geometries acts on them, and the making of
// constraints: each is appended to the current list, linked from its
// geometries, regenerated and recorded as made in the open undo group. A
// geometry given as a solid stands for its edge with the constraint's hit
// index.
#include <cstdint>

#include "cad_entities/core/SketchLinks.h"
#include "math/pt3d.h"

class DCMClass;

// A parameter this close to an end of its curve is taken as that end.
constexpr double kEndSnap = 0.015;
// How near explicit tangents and perpendiculars must touch.
constexpr double kTouchTolerance = 0.005;

// The work plane's X axis (x) or Y axis; the world's without a work plane.
Pt3D WorkPlaneAxis(bool x);
// The solid's edge with that id, else the entity itself.
EntData* ResolveGeometry(EntData* entity, std::int32_t hit);

// 1 when no live constraint of the code links a (and b when given), else 0.
int ConstraintAllowed(EntData* a, EntData* b, std::int16_t code);

// Sets ParamA, ParamB and the key points of the constraint from where a and
// b touch (or come closest, or lie nearest to the points given). 0 when the
// geometries do not qualify: a must be a curve, point or surface and b a
// curve or surface (anything when a is a point), and surfaces must touch.
int ContactParameters(DCMClass* constraint, EntData* a, EntData* b, const Pt3D* pa, const Pt3D* pb,
                      double tolerance);

// Appends, links from the geometries (null ones left out), regenerates and
// records the constraint; with draw it is then selected and drawn when
// visible. Null (the constraint deleted) when the list refuses it.
DCMClass* AddConstraint(DCMClass* constraint, std::initializer_list<EntData*> geometry, bool draw);

DCMClass* CreateTangent(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB);
// Lines to each other, else a curve to a line.
DCMClass* CreatePerpendicular(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB);
DCMClass* CreateConcentric(EntData* a, EntData* b, std::int32_t hitA, std::int32_t hitB);
// Linked from the axis, a and b; not recorded or drawn here.
DCMClass* CreateSymmetric(EntData* axis, EntData* a, EntData* b, std::int32_t hitAxis, std::int32_t hitB);
// At the points picked on each (parameters given win); not drawn. 0 when
// refused or when the constraint is not visible.
int CreateCoincident(EntData* a, EntData* b, const Pt3D& pa, const Pt3D& pb, const double* ta, const double* tb,
                     std::int32_t hitA, std::int32_t hitB);
DCMClass* CreateCoincidentAuto(EntData* a, EntData* b, double tolerance);

// A horizontal (vertical) constraint along the work plane's X (Y) axis,
// unless the entity has one already; null then.
DCMClass* ApplyHorizontal(EntData* entity);
DCMClass* ApplyVertical(EntData* entity);
