#include "kernel/src/BlendPastBend.h"

#include <algorithm>
#include <cmath>

#include "kernel/src/BlendMessages.h"
#include "kernel/src/CreaseSectionWire.h"
#include "kernel/src/CreasedSweep.h"
#include "kernel/src/QuarterEllipse.h"

namespace kern::detail {

namespace {

// Sections lofted along each stretch of the edge: the library's lofts
// through quarter ellipses stray with the count (by 1e-4 of the volume at
// 48 or 96); at 64 the blends keep within about 1e-7 of theirs.
constexpr int kPastBendSections = 64;

}  // namespace

Outcome BlendPastBend(const BendBlend& blend, TopoDS_Shape& out) {
  const bool leftFlat = std::fabs(blend.leftBinormal) < 1e-9, rightFlat = std::fabs(blend.rightBinormal) < 1e-9;
  if (!blend.convex || leftFlat == rightFlat) return Fail(err::NotDone, kBlendSectionsFold);
  const double sense = (leftFlat ? blend.leftNormal : blend.rightNormal) > 0 ? 1 : -1;
  // The other leg's share along the normal towards the bend, and across.
  const double otherNormal = sense * (leftFlat ? blend.rightNormal : blend.leftNormal);
  const double otherBinormal = leftFlat ? blend.rightBinormal : blend.leftBinormal;
  const double flat = leftFlat ? blend.left : blend.right, other = leftFlat ? blend.right : blend.left;
  // A leg leaning towards the bend takes the arc's share along the normal
  // back up to its contact's, which the sweep keeps short of every bend's
  // centre and so of every cut.
  const double reach = 0.5 * std::max(flat, other);
  const double up = otherBinormal > 0 ? -1 : 1;
  const CreaseSection section = [&](const CreasePlace& place, double cut, std::optional<TopoDS_Edge>* cutEdge) {
    const gp_Vec l(place.normal), b(blend.binormal);
    const gp_Vec r = l * otherNormal + b * otherBinormal, lift = b * (up * reach);
    const gp_Pnt onFlat = place.at.Translated(l * flat), onOther = place.at.Translated(r * other);
    // The quarter ellipse from the flat contact to the other, trimmed where
    // it crosses the cut (its share along the normal falls from the flat
    // contact's to below every cut).
    Handle(Geom_BezierCurve) arc = QuarterEllipse(onFlat, place.at, onOther);
    if (cut < flat * (1 - 1e-12)) {
      const auto share = [&](double u) { return gp_Vec(place.at, arc->Value(u)).Dot(l); };
      double lo = 0, hi = 1;
      for (int k = 0; k < 60; ++k) {
        const double half = (lo + hi) / 2;
        (share(half) > cut ? lo : hi) = half;
      }
      arc->Segment((lo + hi) / 2, 1);
    }
    return SectionRoundTheCorner(place, arc, reach, lift, cutEdge);
  };
  // The sections' contacts on the flat face are their cuts where they do
  // not crease; sections cut short of them all along would take the face.
  CreaseSweep sweep{blend.edge, blend.binormal, sense, flat, otherNormal * other};
  sweep.sections = kPastBendSections;
  // An open edge's blend ends at its end sections, as an ordinary one does.
  sweep.creasedEnd = kBlendOpenAtBend;
  if (!SomeCutPasses(sweep, 2 * flat, flat * (1 + 1e-3)))
    return Fail(err::NotDone, "The blend would take the whole face inside its edge.");
  return CreasedSweepSolid(sweep, section, 1e-6 * std::max(1.0, flat), out);
}

}  // namespace kern::detail
