#pragma once
// The union of a bevel's triangles round a flat closed edge (convex, or a
// pocket's floor, where the union is the fill) where the distance stays
// level about the tightest place of every bend it passes and falls beyond.
#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include <functional>
#include <utility>
#include <vector>

#include "kernel/Outcome.h"
#include "kernel/src/CreasedSweep.h"

namespace kern::detail {

// While one lives, LevelPastBend lofts every crease through the ordinary
// count of sections, even one whose triangles at its level stretch's ends
// are cut very near their centres (lofted through more where none lives).
class OrdinaryCloseFolds {
 public:
  OrdinaryCloseFolds();
  ~OrdinaryCloseFolds();
  OrdinaryCloseFolds(const OrdinaryCloseFolds&) = delete;
  OrdinaryCloseFolds& operator=(const OrdinaryCloseFolds&) = delete;
};
// How many creases LevelPastBend has lofted through more than the ordinary
// count of sections on this thread.
int CloseFoldsLofted();

// The triangles cut where the edge stops being the nearest to them (an
// ordinary crease about each bend, made by the creased sweep without
// depths), fused with the parts of the triangles past the centres of their
// bends that stand out beyond it (the tongue past the level stretch, with
// its walls over the curve of centres). sweep is the bevel's creased sweep
// with depths; back gives the parts past the centres, their tops apart
// from the triangles' (so that no faces of the two pieces coincide). Each
// part starts a thousandth of its bend's radius past where it first stands
// out of the crease (short of it the two agree to the fourth order in the
// feet's angle about the bend's tightest place, which no fuse takes), or
// past its centre where it stands out from there: under-reaching the union
// by a notch of about that size. Where the distance stays level out to
// where the triangles stop passing their centres (a tongue's end), the
// level triangles beyond it reach past the bend's axis deeper than the
// crease, whose triangles across the axis there have fallen: beyond (a
// quad of each such part, from its start out to between the distance and
// its cut, leaning back at its start) gives those parts from a thousandth
// of their radius past where they stand out, out to where the triangles
// stop reaching the axis below the flat face, swept as a third piece;
// beyondMade says so. A tongue whose parts all start past the distance
// (wholly above the flat face: the level stretch runs on so far past the
// tongue's ends that the triangles across the bend reach over the rest)
// takes nothing and is left out; so is one whose parts all start within a
// hundredth of the distance and which takes (taken: the volume of a piece
// across the flat face from the triangles' tops) under a billionth of the
// crease's volume. Fails with NotDone, saying folding, where
// some bend's distance is not level about its tightest place, no tongue
// stands out of the crease, no piece is left to fuse, or the pieces (fused
// scaled up to a distance of 2 where less: fused at a fifth of the tests'
// oval as they were, their faces' wires came apart) do not make one solid
// that passes the check.
// bounds: each tongue's box (with its pieces beyond), in which any crossing
// of its faces with the crease's lies. pits: the tightest places of the
// bends whose level stretch is so short that the crease's triangles there
// are all cut about the centres of their bends, where their long sides
// fold over each other (the crease's fitted faces fold there too): a pit
// is to be taken at each.
Outcome LevelPastBend(const CreaseSweep& sweep, const std::vector<std::pair<double, double>>& law,
                      const CreaseSection& triangle, const CreaseBack& back, const CreaseBackTo& beyond,
                      const std::function<double(const TopoDS_Shape&)>& taken, double tolerance, const char* folding,
                      TopoDS_Shape& out, std::vector<Bnd_Box>& bounds, bool& beyondMade, std::vector<double>& pits);

}  // namespace kern::detail
