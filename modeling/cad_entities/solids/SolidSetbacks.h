#pragma once
// Corners of blended edges set back along their edges: the vertices shared
// by two or more blended edges, and the blended body with those corners
// closed by patches at the setback.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

// The vertices of the edges' body where two or more of the edges meet, in
// the body's order; none for an empty list.
std::vector<kern::Ref> MarkSharedVertices(const std::vector<kern::Ref>& edges);

// The blended body (the edges of `sharp` rounded, or bevelled when not
// rounded) with each vertex of `sharp` where two or more of the edges meet
// at an angle set back by the setback along its edges; the body is
// replaced on success and kept on failure. Nothing changes without such a
// vertex.
kern::Outcome SetBackSharedCorners(const kern::Body& sharp, const std::vector<kern::Ref>& edges, double setback,
                                   bool rounded, kern::BodyPtr& blended);
