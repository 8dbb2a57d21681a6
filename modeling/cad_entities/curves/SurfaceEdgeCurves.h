#pragma once
// The curves that stand for the edges of a kernel surface: one kernel curve
// per edge of its body that carries an id, kept in the surface's edge
// curve list (owned there, in no entity list) and made again once the body
// changed. And the curve of one edge of any body, for the caller to keep.
#include <cstdint>
#include <memory>

#include "kernel/Body.h"

class ASurfClass;
class EntData;

// Fills the surface's edge curves from its body when they are missing or
// were made from another state of it; the number of curves it keeps (0
// without a body).
int FillSurfaceEdgeCurves(ASurfClass* surface);

// The surface's edge curve whose edgeId is the id, made on demand; null for
// an entity that is no kernel surface, an id of 0 or one of no edge.
EntData* FindSurfaceEdgeCurve(EntData* surface, std::int32_t edgeId);

// A new kernel curve over the whole edge with the id on the entity's body
// (a solid's or a surface's), keeping the id, in no list and linked to
// nothing; null when the entity has no body or no such edge.
std::unique_ptr<EntData> MakeBodyEdgeCurve(EntData* entity, std::int32_t edgeId);

// A new kernel curve over a copy of the edge, in no list, owned by its
// holder (its member mark set), at the display level, keeping the id when it
// is above 0; null when the edge cannot be copied.
std::unique_ptr<EntData> CurveOfKernelEdge(const kern::Ref& edge, std::int32_t id, std::uint8_t level);
