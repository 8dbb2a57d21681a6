#pragma once
// A loft through any number of open or closed sections, tangent to the
// faces of the sections that ask for tangency.
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <functional>
#include <vector>

#include "kernel/Outcome.h"

namespace kern::detail {

struct TangentSection {
  TopoDS_Wire wire;
  // For each edge of the wire (in the wire's order), the face the loft
  // leaves it tangent to; null faces ask for no tangency there.
  std::vector<TopoDS_Face> faces;
  double weight = 1;
  // Leave (or, at the last section, enter) along the face's outward normal
  // (against it at the last) instead of across the section in the face's
  // tangent plane.
  bool alongNormal = false;
  // When set, the loft's derivative across the sections at each point of
  // this one (given with the wire's own running direction there: a unit
  // tangent, or at a corner of sections matched edge to edge the mean of
  // its edges' unit tangents), in place of any face's.
  std::function<gp_Vec(const gp_Pnt&, const gp_Vec&)> leave;
  // A point section, at the first or the last place only, in place of the
  // wire: the loft closes on it. Its `leave` is given the neighbouring
  // section's point that runs into it, with that point's tangent.
  bool isPoint = false;
  gp_Pnt point;
};

// The surface runs through every section: across the sections it is made of
// cubic spans, one between each pair of neighbouring sections, that leave a
// section with tangency along its face's tangent plane at right angles to
// the section, with the magnitude of its weight times the mean chord to its
// neighbours (sections without tangency take the direction between their
// neighbours). Along the sections it interpolates points spread evenly by
// length, so it meets each section within a small fraction of the modelling
// tolerance. Every section must be open, or every one closed; closed
// sections are turned and aligned to the previous one so the loft does not
// twist. An end may be a point, where the loft closes (the loft's derivative
// there is its `leave`, or else the parabola into its neighbour's).
Outcome TangentLoftFace(const std::vector<TangentSection>& sections, TopoDS_Face& out);

}  // namespace kern::detail
