#pragma once
// Sweeps whose profile narrows (or widens) as it goes: the profile is
// offset in its own plane by the distance swept times the tangent of the
// draft, placed at stations along the way and lofted through.
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>

#include "kernel/Outcome.h"

namespace kern::detail {

// The planar face turned about the axis by the angle (radians, less than a
// full turn); the distance swept is the path of the face's centroid.
Outcome DraftedRevolveShape(const TopoDS_Face& profile, const gp_Ax1& axis, double angle, double draft,
                            TopoDS_Shape& out);
// The planar face swept along the spine, its plane carried with the
// spine's tangent; a straight spine along the face's normal makes the
// exact drafted prism.
Outcome DraftedPathShape(const TopoDS_Face& profile, const TopoDS_Wire& spine, double draft, TopoDS_Shape& out);

}  // namespace kern::detail
