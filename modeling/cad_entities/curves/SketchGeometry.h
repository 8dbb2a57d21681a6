#pragma once
// What the sketch queries ask of curve and solid geometry: where a
// constraint touches a curve, the solid edges a sketch's constraints and
// dimensions rest on, the sketch's profile, and copies of its constraints.
#include <cstdint>

#include "cad_entities/core/SketchLinks.h"
#include "math/pt3d.h"

// Key points: -4 the centre of a circle or of an ellipse arc, -1 start, -2
// a line's midpoint, -3 end, a defining-point index, else -10.
constexpr std::int32_t kKeyPointStart = -1;
constexpr std::int32_t kKeyPointMiddle = -2;
constexpr std::int32_t kKeyPointEnd = -3;
constexpr std::int32_t kKeyPointCentre = -4;
constexpr std::int32_t kKeyPointElsewhere = -10;
std::int32_t KeyPointCode(EntData* entity, const Pt3D& point);

// The last display edge curve of the solid that stands for the edge id;
// null for anything but a solid or when none does.
EntData* FindSolidEdge(EntData* solid, std::int32_t edgeId);
// A curve, point or surface end is itself; a solid end is the solid's edge
// curve of the edge id the dimension keeps for that end (1 or 2); anything
// else is null. isEdge tells whether a solid edge was asked for.
EntData* ResolveDimensionEnd(EntData* dimension, EntData* geometry, int end, bool* isEdge);
// The edge id a dimension keeps for its end 1 or 2; the dimensions' library
// installs it. Without it, or for anything but a dimension, 0 (no edge).
using DimensionEdgeIdReader = std::int32_t (*)(const EntData* dimension, int end);
void SetDimensionEdgeIdReader(DimensionEdgeIdReader reader);
// The solid edges the live dimensions of the sketch and of the listed
// entities measure; a null sketch beeps and gathers from the list alone.
void CollectSketchDimensionEdges(EntityList& list, EntData* sketch);
// The solid edges the live constraints of the listed entities tie.
void CollectConstraintEdges(EntityList& list);
// The sketch's members, and with withEdges the solid edges its dimensions
// and constraints rest on; true when a sketch was found.
bool CollectSketchContents(EntData* entity, EntityList& list, bool withEdges);
// The sketch's live, solid-lined member curves off construction layers,
// ordered end to end; those the ordering could not place follow.
void GetLinkedProfileCurves(EntData* sketch, EntityList& list);
// Copies the coincidences among the originals onto the copies and links each
// to the copies of its geometries; the count made, 0 when the lists differ
// in length.
int CopySketchConstraints(const EntityList& originals, const EntityList& copies, EntityList& out);
