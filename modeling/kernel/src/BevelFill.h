#pragma once
// What a bevel's region adds at a concave edge.
#include <Bnd_Box.hxx>
#include <TopoDS_Edge.hxx>

#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// The parts of the region's pieces that fill the corner along the edge:
// the region reaches back past both faces into the body, so that none of
// its sides lies on a face; where the body is thinner than that, what it
// reaches out to beyond the body lies apart from the corner and is not
// part of the fill. The pieces become the lumps of the fill that meet the
// edge, or meet those that do. Fails with NotDone when none is left. With
// apart, the lumps left out go there (where there are none, the region adds
// to the body just what the lumps add; else the region less them does).
Outcome CornerFill(std::vector<BodyPtr>& pieces, const Body& body, const TopoDS_Edge& edge,
                   std::vector<BodyPtr>* apart = nullptr);

// The box that holds the lumps closely.
Bnd_Box LumpsBox(const std::vector<BodyPtr>& lumps);

// The region less the lumps apart from the fill (the fill's lumps in the
// box fill, both as CornerFill leaves them): where a box about the lumps
// apart, grown a little into the body, stays clear of the fill, the region
// less that box (its planes cut the region cheaply, where the lumps' own
// faces lie on the region's); else the region less the lumps themselves.
Outcome RegionLessApart(Body& region, const std::vector<BodyPtr>& apart, const Bnd_Box& fill);

}  // namespace kern::detail
