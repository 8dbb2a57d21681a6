#pragma once
// A bevel along a flat curved edge whose distance passes a bend of the edge
// tighter than itself.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>

#include <optional>
#include <utility>
#include <vector>

#include "kernel/Outcome.h"
#include "kernel/src/SectionHeld.h"

namespace kern::detail {

// The bevel's legs in the frame that runs along the edge: the curve's
// normal in its plane (binormal x tangent) and the plane's normal.
struct BendBevel {
  TopoDS_Edge edge;
  gp_Dir binormal;
  double leftNormal = 0, leftBinormal = 0, rightNormal = 0, rightBinormal = 0;
  bool convex = true;
};

// True when a triangle of the bevel (law: edge parameter, distance; rising)
// reaches past the centre of the edge's bend somewhere: the sweep of the
// triangles folds there.
bool BevelFolds(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law);

// The region such a bevel takes: the union of its triangles, creased where
// the triangles of two stretches of the edge meet. Each triangle is cut
// where the edge stops being the nearest to it (what is cut off lies in a
// nearer triangle); where two stretches meet, their triangles are taken in
// pairs whose cuts coincide, so that the stretches' lofted sides sew into
// one closed solid without the cuts. At a concave edge the same region is
// the fill. An open edge's bevel ends at its end triangles, as an ordinary
// bevel does. Made along an edge that bends all one way, with a leg in the
// edge's plane towards the bend, whose ends lie clear of the creases and
// whose distance keeps one value through each crease (elsewhere the
// triangles follow the law, lofted in pieces between its points, and round
// a closed edge end as they start); fails with NotDone, saying why,
// otherwise (where the distance changes through a crease, a triangle's
// deeper neighbour across it need not be cut where it cuts the triangle, so
// that the stretches do not pair up; past an end in a crease the triangles
// across it would be cut where none beyond the end takes over). Where the
// distance falls away either side of a bend it passes, the triangles' parts
// past the centre of the bend reach deepest about it: the union is then a
// sheet of the triangles from the edge, a tongue of those parts, and walls
// between the two standing on the curve of the bend's centres, with a pit
// a five-hundredth of the bend's radius wide where the walls meet at the
// tightest place (over-reaching the union by about its radius cubed);
// where the distance falls so slowly that the parts born at a wall's end
// run under the triangles from the edge before their tips, each part ends
// where the triangles past the wall's end cut it. A
// peak off the tightest place, short of it by triangles past their centres,
// is refused saying to move it there, whichever part of the union failed
// (the tongue's sweep, its crossing check, or the first sweep itself).
// Where the distance instead stays
// level about the tightest place of every bend it passes before falling
// (along a convex edge or a pocket's floor), the triangles about the bend
// meet as an ordinary crease and the tongue stands only past them: the two
// are made apart and fused (LevelPastBend.h).
// fineJoin, when given, says whether the union holds faces so close that it
// is joined to the body at a tenth of the swept resolution; levelBend,
// whether it was made as a bend held level.
Outcome BevelPastBend(const BendBevel& bevel, const std::vector<std::pair<double, double>>& law, TopoDS_Shape& out,
                      bool* fineJoin = nullptr, bool* levelBend = nullptr);

// What the bevel's triangles (law as BevelPastBend takes it) hold of the
// material together, worked out from them alone (see HeldAcrossCreases;
// along an open edge only the most, the least nought); none where they
// cannot be measured.
std::optional<HeldBounds> BevelPastBendHolds(const BendBevel& bevel,
                                             const std::vector<std::pair<double, double>>& law);

// True for BevelPastBend's refusals of a distance that changes through a
// crease or steps at a closed edge's seam, or of an open edge ending in a
// crease: no other construction may take them.
bool RefusedPastBend(const Outcome& outcome);

}  // namespace kern::detail
