#pragma once
// The curve of one edge of a body: a curve entity standing for the edge and
// following it, or a free curve entity copied from it.
#include <cstdint>

class EntData;

// Link from a body to a curve made from one of its edges.
inline constexpr std::uint8_t LINK_EDGE_SURF = 65;

// A new kernel curve entity (subtype 1) over the whole edge with the id on
// the entity's body, owned, keeping the edge's id and linked from the
// entity with LINK_EDGE_SURF. It is not listed: the caller appends it or
// unlinks and deletes it. Null when the entity has no such edge.
EntData* EdgeCurveFromEntity(EntData* entity, std::int32_t edgeId);

// A curve of a solid (kind 4, brought up to date first) or kernel surface
// (kind 15) edge as EdgeCurveFromEntity makes it, regenerated. Null for other
// kinds or without such an edge.
EntData* MakeSolidEdgeCurve(EntData* entity, std::int32_t edgeId);

// A new curve entity of the kind that best stands for the edge with the id
// on the entity's body (EdgeToCurveEntity, a B-spline entity where a spline
// edge allows one), at the entity's display level, in *out; it is linked to
// nothing and listed nowhere. 1 when made; 0 (nothing made) without a body
// or such an edge.
short CurveEntityFromEdgeId(EntData* entity, std::int32_t edgeId, EntData** out);
