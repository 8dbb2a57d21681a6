#pragma once
// Regularised booleans. Like the kernel calls they replace, they consume the
// tool: on success the result takes the blank's place (the blank's address,
// tag and colour stay) and the tool is emptied. On failure both are unchanged.
// Attributes are carried from both inputs, the blank's winning where an item
// of the result came from both. While the absolute resolution is above its
// default the operations treat items that close as one (relaxed tolerance).
// The user's interrupt (kernel/Interrupt.h) ends them with err::Interrupted.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

Outcome Unite(Body& tool, Body& blank);
Outcome Subtract(Body& tool, Body& blank);   // blank minus tool
// The union of bodies that only touch, along faces or parts of faces that
// lie on one another (a fill cut to lie outside the body it joins): their
// faces are not intersected, which the booleans may get wrong where faces
// meet tangentially. Shared takes the faces that lie on one another as one
// (quicker and less general). Bodies that overlap give a wrong result.
Outcome UniteTouching(Body& tool, Body& blank, bool shared = false);
// The blank less a tool that meets its faces only along edges of both, or
// where faces lie on one another (a region whose contacts are split into the
// blank's faces first): faces are not intersected. A tool crossing a face of
// the blank elsewhere gives a wrong result.
Outcome SubtractTouching(Body& tool, Body& blank);
Outcome Intersect(Body& tool, Body& blank);

// Moves the lumps of `moving` into `receiving` without any boolean; moving
// is emptied. Both are unchanged on failure.
Outcome Combine(Body& moving, Body& receiving);

// Splits the space the two bodies fill into its cells (the pieces of a
// non-regularised union): a minus b, their common part and b minus a, each
// connected region one body, with the inputs' attributes carried. The inputs
// are not changed; pieces are appended in the kernel's order.
Outcome Cells(const Body& a, const Body& b, std::vector<BodyPtr>& pieces);

// The number of edges of the curves where the two bodies' boundaries meet;
// 0 when they do not meet.
Outcome SliceEdgeCount(const Body& a, const Body& b, int& count);

// Each lump of the body (a solid, or a free shell, face, wire or edge) as a
// body of its own, attributes carried, appended in kernel order.
Outcome SeparateLumps(const Body& body, std::vector<BodyPtr>& pieces);

// True when the edge touches or crosses the body (within the resolution).
Outcome EdgeMeetsBody(const Ref& edge, const Body& body, bool& meets);

}  // namespace kern
