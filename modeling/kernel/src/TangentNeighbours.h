#pragma once
// Neighbouring faces that meet along the edges they share, tangentially,
// at an angle or folded onto each other, or only at the corners they
// share, and nowhere else, shown by points spread over both.
#include <TopoDS_Shape.hxx>

#include <utility>
#include <vector>

namespace kern::detail {

// The pairs of the shape's faces that share edges (each bounding just the
// two, the faces on either side, as in a closed shell), meet along them
// tangentially or at an angle, and at points spread over both faces come
// no nearer each other than those edges allow; the tangent pairs one of
// which, sampled far finer than the other, curls away from the edges too
// soon for that to show and lies all on one side of the other's surface;
// the pairs folded onto each other along them (their normals opposite,
// one lying against the other beside the edges, where the library's
// intersection can take minutes) the finer sampled of which lies all on
// one side of the other's surface;
// and the pairs that share only corners, where each leaves the corner on
// its own side of a plane parting the two, and that come no nearer each
// other elsewhere than the corners allow. A pair it cannot show so is left
// out, as is a pair of planes, cylinders, cones, spheres or tori (which the
// library intersects in closed form): where one of two such faces is
// free-form, their intersection (the edges or corners they share) is what
// the library's face/face intersection finds at great cost.
std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> ApartNeighbours(const TopoDS_Shape& shape);

}  // namespace kern::detail
