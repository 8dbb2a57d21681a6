#pragma once
// Rounding the edges of a body, and the edge questions the rounding tools
// ask: the faces' normals along an edge and the tangent-continuous chain an
// edge belongs to.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// One rounded edge: a constant radius, or a radius running linearly from
// startRadius to endRadius along the chain of tangent edges the edge lies in,
// startRadius at the end of the chain the edge's own start looks back to,
// evenly along the chain's length (along one edge alone, as the library
// runs it: flat at both ends).
struct FilletEdge {
  Ref edge;
  double startRadius = 0;
  double endRadius = 0;
};

// Rounds the edges of the body (tangent-continuous neighbours are rounded
// with them) into a new body; the body is unchanged. Ids, colours and sides
// are carried: unchanged and trimmed faces and edges keep theirs, an edge the
// rounding made anew takes the id of the input edge that bounded the same two
// faces and whose curve passes through its middle; the rounding faces get
// none. While the absolute resolution is above its default the rounding works
// to the relaxed tolerances. A failure names a culprit edge where it can.
// The user's interrupt ends it with err::Interrupted.
Outcome Fillet(const Body& body, const std::vector<FilletEdge>& edges, BodyPtr& out);

// The normals of the edge's first two faces at the point of the edge's curve
// at a fraction of its own parameter range (0 start, 1 end), as the surfaces
// give them: the faces' senses are not applied. A seam gives its face's
// normal twice. NotDone for an edge with fewer than two faces.
Outcome EdgeFaceNormals(const Ref& edge, double fraction, Pt& first, Pt& second);

// The edges joined to the edge with a continuous tangent, the edge included,
// in order along the chain; a closed chain starts with the edge. Edges meet
// smoothly when their tangents at the shared vertex differ by less than
// 0.01 radians; where several would continue a chain, the straightest does.
Outcome SmoothChain(const Ref& edge, std::vector<Ref>& chain);

}  // namespace kern
