#pragma once
// Kernel wires and covered faces of the curves that profile and path
// features are made from.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// Link kinds of profile features and their composite polygons.
inline constexpr std::uint8_t LINK_POLYGON = 27;
inline constexpr std::uint8_t LINK_SOLID_SWEEP_PATH = 30;
inline constexpr std::uint8_t LINK_SOLID_EXTRUDE_VEC = 31;
inline constexpr std::uint8_t LINK_SOLID_LATHE_AXIS = 32;
inline constexpr std::uint8_t LINK_ORIGIN_MARKER = 72;
// A composite polygon (kind 7) is the polygon of this subtype; its members
// are the curves linked to it with LINK_POLYGON.
inline constexpr std::uint8_t kCompositePolygonSubtype = 6;

// A wire of straight edges through the points (closed: back to the first).
kern::BodyPtr MakePolylineWire(const std::vector<Pt3D>& points, bool closed);

// The planar face the closed wire bounds, facing the normal (a zero normal
// leaves the face as the wire makes it); null when the wire cannot be covered.
kern::BodyPtr CoverProfileWire(const kern::Body* wire, const Pt3D& normal);

// The start point and unit start tangent of the path body.
bool PathStartFrame(const kern::Body* path, Pt3D* point, Pt3D* tangent);

// Moves the profile so that the reference point lands on the path's start
// and, for a planar profile, turns its normal (taken the way the tangent
// runs) onto the start tangent by the shortest rotation. False when the
// kernel refuses the move.
bool PlaceProfileOnPath(kern::Body& profile, const Pt3D& normal, bool planar, const Pt3D& start, const Pt3D& tangent,
                        const Pt3D& reference);
// The centre of the body's box; the origin when it has none.
Pt3D BodyBoxCentre(const kern::Body& body);

// The unit normal of a planar profile entity's plane from its wire's
// vertices; false when they do not span one plane.
bool ProfilePlaneNormal(EntData* profile, Pt3D* normal);

// Covers the curves (joined end to end into one flat, closed outline) with a
// planar sheet given to the target; the sheet's number of edges, or 0 after
// one report with the target untouched.
short CoverCurvesToSheet(const std::vector<EntData*>& curves, EntData* target);
