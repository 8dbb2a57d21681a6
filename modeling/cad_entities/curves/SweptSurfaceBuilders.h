#pragma once
// The construction surfaces made by moving a profile: a revolution about an
// axis (type 12), a tube along a curve (20) or along a linked path (32), a
// profile swept along a path (21) and curves extruded along a vector (28).
// Each builder makes a two-sided sheet and binds it in place of the
// surface's body (ids kept); on any failure the old body stays. Kernel
// failures are reported.
#include <cstdint>
#include <vector>

#include "cad_entities/core/ASurfTypes.h"
#include "kernel/Body.h"
#include "math/pt3d.h"

class ASurfClass;
class EntData;

// A circle of radius RealParams[0] across the start of the path, swept along
// it. 1 when the surface got a new body, else 0 (also for a radius of 0 or
// less).
short TubeAlongCurve(EntData* path, ASurfClass* surface);
// The curves joined into one wire, or failing that each curve on its own,
// swept along XAxis scaled to the length RealParams[0]; the pieces
// of separate curves are united. A single entry that gives no kernel edge
// (a polygon, a group) is swept through its wire.
short ExtrudeCurves(const std::vector<EntData*>& curves, ASurfClass* surface);
// The edge bodies swept one by one along the vector and united in one pass;
// edges that cannot be swept are left out. 1 when any sheet was made and
// united (a failed union is reported).
short ExtrudeEdgesSeparately(const std::vector<kern::BodyPtr>& edges, Pt3D vector, ASurfClass* surface);
// The tube of RealParams[0] along the first LINK_TUBE_SURF parent, made as a
// path sweep of a circle across the path's start.
short TubeAlongLinkedPath(ASurfClass* surface);
// The profile swept along the path (the origin, when given, is the point of
// the profile that follows the path): the option sweep when Options[0] or
// Options[1] is set (Options[1] 2 sweeps up to the third
// LINK_SWEEP_SURF parent), else the plain sweep.
short SweepProfileAlongPath(EntData* profile, EntData* path, ASurfClass* surface, std::int16_t passThrough,
                            const Pt3D* origin = nullptr);
// The profile turned about the axis from defining point 0 towards point 1
// by RealParams[0] degrees; refused (with a message) when the axis crosses
// the profile.
short RevolveProfile(EntData* profile, ASurfClass* surface);
// 1 when the axis through the two points meets the profile at most at its
// ends (groups always pass); else the message is shown and 0.
short AxisClearOfProfile(EntData* profile, Pt3D axis0, Pt3D axis1);
// The full circle of the radius across the path's start, facing along the
// path's tangent there; null when the path cannot be evaluated.
EntData* MakeTubeProfileCircle(EntData* path, double parameter, double radius);
// The sweep along a path without options: taken when the path has more
// than one edge or when forced. 1 when the surface got the sheet.
short SweepWithDefaultOptions(const kern::Body& profile, kern::Body& path, ASurfClass* surface, bool force);

// The copies of the profile's wire placed for a sweep along the path: the
// origin, or without one its box centre, moved to the path's start and a planar profile turned to face
// along the start tangent; modes 1 and 2 leave it where it lies. Empty when
// the profile gives no wire or cannot be moved.
std::vector<kern::BodyPtr> PlaceProfileAtPathStart(std::int16_t mode, EntData* profile, Pt3D start, Pt3D tangent,
                                                   const kern::Body& path, std::int16_t passThrough,
                                                   const Pt3D* origin = nullptr);
// The sweep with the surface's options: twist RealParams[0] and draft
// RealParams[1] degrees, rigid when Options[0] is 2, up to the body of
// sweepTo when Options[1] is 2, the stretch of the path between the
// defining points 0 and 1 when Options[1] is 3. Binds the sheet (or the
// solid with the solid flag) to the surface; the kernel's outcome.
kern::Outcome SweepWithSurfaceOptions(const kern::Body& profile, const kern::Body& path, ASurfClass* surface,
                                      EntData* sweepTo, bool solid);

// The builders by construction type, in the form the surface's rebuild
// table takes them. The inputs are the surface's parents of the type's
// link kind (LINK_SOR_SURF, LINK_TUBE_SURF, LINK_SWEEP_SURF: profile, path,
// sweep-to body; the curves of an extrusion), or its LINK_PROFILE parents
// when it has no link of that kind. The sweep along a path takes the
// origin from its first LINK_ORIGIN_MARKER parent, and a surface with two
// defining points first moves them onto the path at RealParams[4] and [5].
using SweptSurfaceBuilder = bool (*)(ASurfClass* surface);
void InstallSweptSurfaceBuilders(void (*install)(std::uint8_t type, SweptSurfaceBuilder builder));
