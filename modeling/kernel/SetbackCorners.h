#pragma once
// Corners of blended edges set back along their edges: where blended edges
// meet at a vertex, each blend stops at the setback from the vertex and one
// patch closes the corner between the blends' ends and the faces.
#include <string>
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The blended body (the edges of `sharp` rounded or bevelled, as Fillet or
// Chamfer made it) with its corners set back: at each vertex of `sharp`
// where two or more of the edges meet (other than two that only continue
// each other) each blend is cut across at the setback along its edge from
// the vertex, each face between two edges loses the corner inside a
// conic from one blend's contact (or the sharp edge's cut) to the next's,
// tangent to the contacts, and a patch filled between those cuts and
// conics meets the blends tangentially (within 1e-4 radians) and, for
// rounded edges, the faces too. Where one of three edges stays sharp the
// patch creases along a curve running on from it; where more stay sharp
// (or one of more than three, bevelled), it runs round the corner and
// only touches a face between two sharp edges. The bodies are
// unchanged; the result carries the blended body's ids (the patches get
// none), and is a copy of it where no such corner is found. BadArgument
// for a setback not above 0 or an edge of another body; NotDone, saying
// why, where a corner cannot be set back so (the setback too short for the
// blends' own corner, or longer than an edge at the vertex, a rounded
// corner with more than two edges left sharp between blended ones, or a
// patch that would not be sound or tangent). A rounded corner of more
// than three edges creases on from an edge left sharp between two blended
// ones, along a chord across the corner to the point of the loop farthest
// from it or to a second such edge, the patch on either side of it its
// own. Faces at the
// corner may be curved: the conic on a curved face is drawn in its
// parameters. Given `kept`, such a corner does not end the work:
// it keeps the blends' own corner, and kept receives where it is and why.
struct KeptCorner {
  Pt at;
  std::string why;
};
Outcome SetBackCorners(const Body& sharp, const Body& blended, const std::vector<Ref>& edges, double setback,
                       bool rounded, BodyPtr& out, std::vector<KeptCorner>* kept = nullptr);

}  // namespace kern
