#pragma once
// An elliptical blend or a bevel along a closed flat edge whose distance
// across the face in the edge's plane passes a bend of the edge tighter
// than itself, beside a face that need not run straight away from the
// edge: each section is measured on that face at its own place. What the
// section reaches round the corner, behind the other face's contact and
// across the face in the plane, lies outside the material of a convex edge
// and inside that of a concave one.
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include <functional>

#include "kernel/Outcome.h"

namespace kern::detail {

// The other face's contact for the section at the edge's parameter, and
// the face's outward normal there; false where the face does not reach.
using SideContact = std::function<bool(double parameter, gp_Pnt& contact, gp_Dir& normal)>;

struct SideBlend {
  TopoDS_Edge edge;
  gp_Dir binormal;   // the normal of the edge's plane
  double sense = 1;  // +1 when the face in the plane lies towards binormal x tangent
  double flat = 0;   // the distance across the face in the plane
  bool bevel = false;  // the chord between the contacts, not the quarter ellipse
  SideContact contact;
};

// The region such a blend takes: the union of its sections, creased where
// the sections of two stretches of the edge meet (see CreasedSweep.h).
// Fails with NotDone, saying why, where the sections would fold, a section
// and its partner across a crease do not end on the cut alike, or the edge
// kinks where it closes.
Outcome SidePastBend(const SideBlend& blend, TopoDS_Shape& out);

}  // namespace kern::detail
