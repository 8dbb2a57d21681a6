#include "kernel/src/BlendFillPastBend.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "kernel/src/BlendMessages.h"
#include "kernel/src/CreaseSectionWire.h"
#include "kernel/src/CreasedSweep.h"
#include "kernel/src/QuarterEllipse.h"

namespace kern::detail {

namespace {

// As for the region a convex edge loses: the library's lofts through
// quarter ellipses keep within about 1e-7 of their volume at this count.
constexpr int kFillSections = 64;

// The legs of the fill's section in the frame of the edge: the flat leg
// along the normal towards the bend, the other's shares along the normal
// and the plane's normal, their distances, and how far the section reaches
// back into the material past the corner.
struct FillLegs {
  gp_Dir binormal;
  double otherNormal = 0, otherBinormal = 0;
  double flat = 0, other = 0, reach = 0;
};

// The section at a place cut at the distance cut along its normal: the
// quarter ellipse trimmed at the cut, closed round the corner under both
// faces (the convex blend's wire, lifted to the side away from the other
// leg).
TopoDS_Wire FillSection(const FillLegs& legs, const CreasePlace& place, double cut,
                        std::optional<TopoDS_Edge>* cutEdge) {
  const gp_Vec l(place.normal), b(legs.binormal);
  const gp_Vec r = l * legs.otherNormal + b * legs.otherBinormal;
  // Under the flat face: across the edge's plane away from the other leg.
  const gp_Vec under = b * (legs.otherBinormal > 0 ? -legs.reach : legs.reach);
  const gp_Pnt onFlat = place.at.Translated(l * legs.flat), onOther = place.at.Translated(r * legs.other);
  Handle(Geom_BezierCurve) arc = QuarterEllipse(onFlat, place.at, onOther);
  if (cut < legs.flat * (1 - 1e-12)) {
    // The arc's share along the normal falls all the way to the other face.
    double lo = 0, hi = 1;
    for (int k = 0; k < 60; ++k) {
      const double half = (lo + hi) / 2;
      (gp_Vec(place.at, arc->Value(half)).Dot(l) > cut ? lo : hi) = half;
    }
    arc->Segment((lo + hi) / 2, 1);
  }
  return SectionRoundTheCorner(place, arc, legs.reach, under, cutEdge);
}

}  // namespace

Outcome BlendFillPastBend(const BendBlend& blend, TopoDS_Shape& out) {
  const bool leftFlat = std::fabs(blend.leftBinormal) < 1e-9, rightFlat = std::fabs(blend.rightBinormal) < 1e-9;
  if (blend.convex || leftFlat == rightFlat) return Fail(err::NotDone, kBlendSectionsFold);
  const double sense = (leftFlat ? blend.leftNormal : blend.rightNormal) > 0 ? 1 : -1;
  FillLegs legs;
  legs.binormal = blend.binormal;
  legs.otherNormal = sense * (leftFlat ? blend.rightNormal : blend.leftNormal);
  legs.otherBinormal = leftFlat ? blend.rightBinormal : blend.leftBinormal;
  legs.flat = leftFlat ? blend.left : blend.right;
  legs.other = leftFlat ? blend.right : blend.left;
  legs.reach = 0.5 * std::max(legs.flat, legs.other);
  // A face overhanging the bend would take the arc back under the cut.
  if (legs.otherNormal > 1e-9) return Fail(err::NotDone, kBlendSectionsFold);
  CreaseSweep sweep{blend.edge, blend.binormal, sense, legs.flat, legs.otherNormal * legs.other};
  sweep.sections = kFillSections;
  sweep.failed = "The blend's fill could not be made.";
  sweep.creasedEnd = kBlendOpenAtBend;
  // The sections' contacts on the flat face are their cuts where they do
  // not crease; sections cut short of them all along would fill the face.
  if (!SomeCutPasses(sweep, 2 * legs.flat, legs.flat * (1 + 1e-3)))
    return Fail(err::NotDone, "The blend would fill the whole face inside its edge.");
  const CreaseSection section = [&](const CreasePlace& place, double cut, std::optional<TopoDS_Edge>* cutEdge) {
    return FillSection(legs, place, cut, cutEdge);
  };
  return CreasedSweepSolid(sweep, section, 1e-6 * std::max(1.0, legs.flat), out);
}

}  // namespace kern::detail
