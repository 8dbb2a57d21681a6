#pragma once
// The wire of a section swept by CreasedSweepSolid whose inner curve runs
// from the cut to the other face's contact.
#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Vec.hxx>

#include <optional>

#include "kernel/src/CreasedSweep.h"

namespace kern::detail {

// Down the cut from the lift above it to the curve's start, along the curve
// to its end (the other contact), back from there along the normal by
// reach, up to the lift behind the edge and along it to the cut: round the
// corner clear of the faces. The cut's edge comes first.
TopoDS_Wire SectionRoundTheCorner(const CreasePlace& place, const Handle(Geom_Curve)& inner, double reach,
                                  const gp_Vec& lift, std::optional<TopoDS_Edge>* cutEdge);

}  // namespace kern::detail
