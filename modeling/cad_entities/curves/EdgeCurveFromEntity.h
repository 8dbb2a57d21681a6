#pragma once
// The curve of one edge of a body, as a curve entity standing for the edge.
#include <cstdint>

class EntData;

// Link from a body to a curve made from one of its edges.
inline constexpr std::uint8_t LINK_EDGE_SURF = 65;

// A new kernel curve entity (subtype 1) over the whole edge with the id on
// the entity's body, owned, keeping the edge's id and linked from the
// entity with LINK_EDGE_SURF. It is not listed: the caller appends it or
// unlinks and deletes it. Null when the entity has no such edge.
EntData* EdgeCurveFromEntity(EntData* entity, std::int32_t edgeId);
