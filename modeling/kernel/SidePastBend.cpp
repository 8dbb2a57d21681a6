#include "kernel/src/SidePastBend.h"

#include <BRepAdaptor_Curve.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_TrimmedCurve.hxx>

#include <algorithm>
#include <cmath>

#include "kernel/src/CreaseSectionWire.h"
#include "kernel/src/CreasedSweep.h"
#include "kernel/src/QuarterEllipse.h"

namespace kern::detail {

namespace {

const char* const kBeyond = "A blend distance reaches past the face beside the edge.";
const char* const kCurved = "The faces curve too much for an elliptical blend of these distances.";
const char* const kKinked =
    "A blend can pass a bend of its edge only where the edge runs on smoothly through the point where it closes.";
const char* const kUnpaired =
    "The blend's sections past a bend of its edge do not meet where they crease: the face beside the edge leaves it "
    "differently on either side of the crease.";

// Places along the edge at which the other face's contacts and the creases
// are measured before the sweep.
constexpr int kPastSideSamples = 72;

// Sections lofted along each stretch of the edge (as for the sections of
// faces that run straight away from it).
constexpr int kSideSections = 64;

// Why a section could not be made, out of the sweep.
struct Unmade {
  const char* text;
};

// The section's curve from the contact on the face in the plane to the
// other face's, cut where its share along the normal falls to the cut.
class SectionCurve {
 public:
  SectionCurve(const SideBlend& blend, const CreasePlace& place, double cut) : l_(place.normal) {
    const gp_Vec b(blend.binormal);
    gp_Dir otherNormal;
    if (!blend.contact(place.t, onOther_, otherNormal)) throw Unmade{kBeyond};
    const gp_Pnt onFlat = place.at.Translated(l_ * blend.flat);
    const auto share = [&](const gp_Pnt& q) { return gp_Vec(place.at, q).Dot(l_); };
    if (blend.bevel) {
      curve_ = GC_MakeSegment(onFlat, onOther_).Value();
    } else {
      // The pole: where the other face's tangent at its contact, in the
      // plane across the edge, meets the face in the plane.
      gp_Vec tangent = l_.Crossed(b).Crossed(gp_Vec(otherNormal));
      if (tangent.Magnitude() < 1e-9) throw Unmade{kCurved};
      tangent.Normalize();
      const double rise = tangent.Dot(b);
      if (std::fabs(rise) < 1e-9) throw Unmade{kCurved};
      const gp_Pnt pole = onOther_.Translated(tangent * (-gp_Vec(place.at, onOther_).Dot(b) / rise));
      if (!(share(pole) < blend.flat) || gp_Vec(onOther_, pole).Dot(gp_Vec(onOther_, place.at)) <= 0)
        throw Unmade{kCurved};
      curve_ = QuarterEllipse(onFlat, pole, onOther_);
    }
    // Its share falls from the flat contact's past the other's, which lies
    // short of every cut.
    if (cut < blend.flat * (1 - 1e-12)) {
      double lo = curve_->FirstParameter(), hi = curve_->LastParameter();
      for (int k = 0; k < 60; ++k) {
        const double half = (lo + hi) / 2;
        (share(curve_->Value(half)) > cut ? lo : hi) = half;
      }
      curve_ = new Geom_TrimmedCurve(curve_, (lo + hi) / 2, curve_->LastParameter());
    }
  }

  const Handle(Geom_Curve)& Curve() const { return curve_; }
  gp_Pnt OnCut() const { return curve_->Value(curve_->FirstParameter()); }

 private:
  gp_Vec l_;
  gp_Pnt onOther_;
  Handle(Geom_Curve) curve_;
};

}  // namespace

Outcome SidePastBend(const SideBlend& blend, TopoDS_Shape& out) {
  const gp_Vec b(blend.binormal);
  const double flat = blend.flat;
  CreaseSweep sweep{blend.edge, blend.binormal, blend.sense, flat, 0};
  sweep.sections = kSideSections;
  // How far the other face's contacts reach along the normal, and which way
  // the other face leaves the edge's plane.
  BRepAdaptor_Curve curve(blend.edge);
  const double first = curve.FirstParameter(), period = curve.LastParameter() - first;
  // A corner where the edge closes, however slight, is nearer than any cut
  // to the sections beside it.
  if (!(curve.DN(first, 1).Angle(curve.DN(first + period, 1)) < 1e-9)) return Fail(err::NotDone, kKinked);
  double across = -HUGE_VAL, other = 0, below = 0;
  for (int k = 0; k < kPastSideSamples; ++k) {
    const CreasePlace place = CreasePlaceAt(sweep, first + period * k / kPastSideSamples);
    gp_Pnt onOther;
    gp_Dir normal;
    if (!blend.contact(place.t, onOther, normal)) return Fail(err::NotDone, kBeyond);
    const gp_Vec to(place.at, onOther);
    across = std::max(across, to.Dot(gp_Vec(place.normal)));
    other = std::max(other, to.Magnitude());
    below += to.Dot(b);
  }
  sweep.across = across;
  if (!SomeCutPasses(sweep, 2 * flat, flat * (1 + 1e-3)))
    return Fail(err::NotDone, "The blend would take the whole face inside its edge.");
  const double tolerance = 1e-6 * std::max(1.0, flat);
  const double up = below > 0 ? -1 : 1, reach = 0.5 * std::max(flat, other);
  try {
    // Where two stretches crease, a section and its partner are cut alike
    // and must end on the cut at one point, or their stretches would not
    // meet there.
    for (int k = 0; k < kPastSideSamples; ++k) {
      double partner = 0;
      const double t = first + period * k / kPastSideSamples, cut = CreaseCut(sweep, t, flat, partner);
      if (!(cut < flat)) continue;
      const gp_Pnt here = SectionCurve(blend, CreasePlaceAt(sweep, t), cut).OnCut();
      const gp_Pnt there = SectionCurve(blend, CreasePlaceAt(sweep, partner), cut).OnCut();
      if (here.Distance(there) > tolerance) return Fail(err::NotDone, kUnpaired);
    }
    const CreaseSection section = [&](const CreasePlace& place, double cut, std::optional<TopoDS_Edge>* cutEdge) {
      // Round the corner clear of the region: behind the other contact and
      // beyond the face in the plane.
      return SectionRoundTheCorner(place, SectionCurve(blend, place, cut).Curve(), reach, b * (up * reach), cutEdge);
    };
    return CreasedSweepSolid(sweep, section, tolerance, out);
  } catch (const Unmade& unmade) {
    return Fail(err::NotDone, unmade.text);
  }
}

}  // namespace kern::detail
