/*
 * Produces cross-sections between two rails, one for a given position v. BuildTwoRailSections
 * fetches the three inputs, checks that the profile touches the rails, leaves the reversal flags
 * in the SectionContext and hands one generator to SampleWith. A generator reads the rails and the
 * profile from that context and returns a new entity, or null when no section can be made at v.
 * General profiles are placed by a chain of transforms; circles and ellipses are built afresh from
 * the two rail points.
 */
#include "cad_entities/curves/TwoRailSections.h"

#include <cmath>
#include <new>

#include "acis/FaceEvaluation.h"
#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveKernelServices.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/SectionBuilders.h"
#include "cad_entities/curves/SectionSampling.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/Xform3D.h"

namespace {

// The limits are distances except kFarEnd, which is a curve parameter. Touching a rail (0.001) is
// judged more loosely than lying on its end (0.0001), so a profile 0.0005 off a rail's end passes
// the check but does not reverse that rail.
constexpr double kTwoRailSectionsTouch = 0.001;
constexpr double kTwoRailSectionsAtEnd = 0.0001;
constexpr double kFarEnd = 0.999;
constexpr double kTwoRailSectionsMeet = 1e-6;
constexpr double kMissRail = 0.01;

struct TwoRailSectionsFoot {
  Pt3D point;
  double param = 0;
  double distance = 0;
};

// False means the entity is not a CurveClass; SpanPoints relies on that to fall back to evaluating
// the rail at v.
bool TwoRailSectionsFootOn(EntData* curve, const Pt3D& p, TwoRailSectionsFoot* foot) {
  auto* own = dynamic_cast<CurveClass*>(curve);
  if (!own) return false;
  foot->param = 0;
  own->ClosestPoint(0, p, &foot->point, nullptr, &foot->param);
  foot->distance = Pt3DDistance(p, foot->point);
  return true;
}

bool IsFullCircle(EntData* entity) {
  auto* circle = dynamic_cast<CircleClass*>(entity);
  return circle && IsFullSweep(circle->GetAngle());
}

// The sweep is compared in degrees with a little slack: 0 to 360 counts as full, 0 to 359.99 does
// not.
EllipseClass* FullEllipse(EntData* entity) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  return ellipse && std::fabs(ellipse->GetEndAngle() - ellipse->GetStartAngle()) > 359.999 ? ellipse : nullptr;
}

// An entity that is not a CurveClass gets the z axis.
Pt3D ProfileNormal(EntData* profile) {
  Pt3D point, normal{0, 0, 1};
  if (auto* curve = dynamic_cast<CurveClass*>(profile)) curve->GetPlane(&point, &normal);
  return normal;
}

Xform3D TwoRailSectionsMove(const Pt3D& by) { return Xform3D().Translate(by.x, by.y, by.z); }

// The result applies first and then second, so nested calls read from the inside out in the order
// the steps happen.
Xform3D Then(const Xform3D& first, const Xform3D& second) { return Xform3D::Multiply(first, second); }

// The turn about the centre that takes direction a onto direction b.
Xform3D TurnAbout(const Pt3D& centre, const Pt3D& a, const Pt3D& b) {
  return Then(Then(TwoRailSectionsMove(-1.0 * centre), Xform3D::FromAxes(a.Normalized(), b.Normalized())), TwoRailSectionsMove(centre));
}

Pt3D Mapped(const Pt3D& p, const Xform3D& xf) {
  Pt3D out;
  Xform3D::ApplyToPoint(&out, xf, p);
  return out;
}

Pt3D TwoRailSectionsAt(EntData* curve, double t) {
  Pt3D p, tangent;
  CurveClass::Evaluate(curve, t, 2, &p, &tangent);
  return p;
}

EntData* TwoRailSectionsPointAt(const Pt3D& p) { return PointClass::ConstructAt(p); }

// The plane normal of a section spanning a to b: the chord in the plane,
// the rail tangent made perpendicular to the chord as its normal.
Pt3D SpanNormal(const Pt3D& a, const Pt3D& b, const Pt3D& tangent) {
  const Pt3D d = b - a;
  return Pt3DCross(Pt3DCross(d, tangent), d).Normalized();
}

// The two points are opposite ends of a diameter and must differ, or the x axis would have no
// direction; the callers return a point section before that happens. The x axis runs from the
// centre to a, which ties the orientation of successive circles to rail 1. The caller owns the
// circle.
EntData* DiameterCircle(const Pt3D& a, const Pt3D& b, const Pt3D& normal) {
  auto* circle = new (std::nothrow) CircleClass;
  if (!circle) return nullptr;
  circle->Header.SetSubType(CircleSubType::kDiameter);
  const Pt3D points[2] = {a, b};
  circle->AssignPoints(points, 2);
  circle->SetAngle(360);
  circle->SetNormalWithAxis(normal);
  const Pt3D xAxis = (a - 0.5 * (a + b)).Normalized();
  circle->SetXAxis(&xAxis);
  if (!circle->Regenerate()) {
    delete circle;
    return nullptr;
  }
  return circle;
}

// Rail 1's point and tangent at v, and the closest point of rail 2 to it
// (rail 2's point at v when there is none).
bool SpanPoints(double v, SectionContext* context, Pt3D* a, Pt3D* ta, Pt3D* b) {
  // Rail 2 is met at its closest point rather than at v, so the two rails need not be parametrised
  // alike.
  if (!EvaluateRail(context->inputs[0], false, v, a, ta)) return false;
  TwoRailSectionsFoot foot;
  if (TwoRailSectionsFootOn(context->inputs[1], *a, &foot)) {
    *b = foot.point;
    return true;
  }
  Pt3D tb;
  return EvaluateRail(context->inputs[1], false, v, b, &tb);
}

// The profile copied through the transform, or null.
EntData* TwoRailSectionsPlaced(EntData* profile, const Xform3D& xf) { return profile->Copy(xf); }

}  // namespace

bool EvaluateRail(EntData* curve, bool byLength, double t, Pt3D* point, Pt3D* tangent) {
  // Without byLength t is the curve's own parameter. Otherwise the length is measured on each call
  // and t scales it: t = 0.25 on a curve 40 long gives the point at distance 10.
  if (!byLength) return CurveClass::Evaluate(curve, t, 2, point, tangent);
  double length = 0, param = 0;
  if (!CurveEntityLength(curve, 0, &length, 0, 1)) return false;
  return CurvePointAtDistance(curve, 0, length * t, &param, point, tangent) != 0;
}

RailReversal CheckTwoRailProfile(EntData* rail1, EntData* rail2, EntData* profile) {
  RailReversal out;
  if (!rail1 || !rail2 || !profile) return out;
  // A full circle passes without any distance test and with both flags 0, so its rails are
  // followed forwards.
  if (IsFullCircle(profile)) {
    out.ok = true;
    return out;
  }
  double d1 = 0, d2 = 0;
  if (!AcisEntityDistance(profile, rail1, nullptr, nullptr, &d1) ||
      !AcisEntityDistance(profile, rail2, nullptr, nullptr, &d2))
    return out;
  // Written as a negated "within", the test also refuses a distance that is not a number.
  if (!(d1 <= kTwoRailSectionsTouch && d2 <= kTwoRailSectionsTouch)) return out;
  const Pt3D p0 = TwoRailSectionsAt(profile, 0), p1 = TwoRailSectionsAt(profile, 1);
  TwoRailSectionsFoot r1p0, r2p0, r1p1, r2p1;
  // Both profile ends are projected onto both rails because the profile may start on either one.
  if (!TwoRailSectionsFootOn(rail1, p0, &r1p0) || !TwoRailSectionsFootOn(rail2, p0, &r2p0) || !TwoRailSectionsFootOn(rail1, p1, &r1p1) ||
      !TwoRailSectionsFootOn(rail2, p1, &r2p1))
    return out;
  const auto farEnd = [](const TwoRailSectionsFoot& f) { return f.distance < kTwoRailSectionsAtEnd && f.param > kFarEnd; };
  // Each flag tells of its own rail, whichever rail the profile starts on.
  const bool startsOnRail1 = r1p0.distance < kTwoRailSectionsTouch;
  // If the profile starts on rail 1, its start is judged against rail 1 and its end against rail
  // 2; otherwise the pairs swap. A foot at parameter 1 and distance 0 sets the flag to 1.0.
  out.rail1 = farEnd(startsOnRail1 ? r1p0 : r1p1) ? 1.0 : 0.0;
  out.rail2 = farEnd(startsOnRail1 ? r2p1 : r2p0) ? 1.0 : 0.0;
  out.ok = true;
  return out;
}

EntData* TwoRailSection(double v, SectionContext* context) {
  EntData* rail1 = context->inputs[0];
  EntData* rail2 = context->inputs[1];
  EntData* profile = context->inputs[2];
  if (IsFullCircle(profile)) return TwoRailCircleSection(v, context);
  if (FullEllipse(profile)) return TwoRailEllipseSection(v, context);
  Pt3D n = ProfileNormal(profile);
  Pt3D a0, t0, b0, tb, a, ta, b;
  if (!EvaluateRail(rail1, false, 0, &a0, &t0) || !EvaluateRail(rail2, false, 0, &b0, &tb)) return nullptr;
  // Besides giving the point section, this keeps the divisor of the scale below away from zero.
  if (Pt3DDistance(a0, b0) < kTwoRailSectionsMeet) return TwoRailSectionsPointAt(a0);
  if (!EvaluateRail(rail1, false, v, &a, &ta) || !EvaluateRail(rail2, false, v, &b, &tb)) return nullptr;
  t0 = t0.Normalized();
  ta = ta.Normalized();
  n = n.Normalized();
  // The profile's normal may point either way; facing it along the rail keeps FromAxes from
  // turning the profile over.
  if (Pt3DDot(n, t0) < 0) n = -1.0 * n;
  // Rail points 10 apart at the start and 15 apart at v scale the profile by 1.5.
  const double scale = Pt3DDistance(a, b) / Pt3DDistance(a0, b0);
  // Moving a0 to the origin first makes it the fixed point of the scaling and the turn, so it
  // lands exactly on a.
  const Xform3D placed = Then(Then(Then(TwoRailSectionsMove(-1.0 * a0), Xform3D().ScaleUniform(scale)), Xform3D::FromAxes(n, ta)),
                              TwoRailSectionsMove(a));
  // The placed copy has its plane turned with rail 1 but need not reach rail 2. The profile point
  // nearest rail 2's start is followed through the placement to p, and a second turn about a
  // swings p towards b without moving a.
  TwoRailSectionsFoot onProfile;
  if (!TwoRailSectionsFootOn(profile, b0, &onProfile)) return nullptr;
  const Pt3D p = Mapped(TwoRailSectionsAt(profile, onProfile.param), placed);
  EntData* section = TwoRailSectionsPlaced(profile, Then(placed, TurnAbout(a, p - a, b - a)));
  if (!section) return nullptr;
  // Either end may be the one on rail 2, since the profile can start on either rail; a copy that
  // reaches b with neither is deleted here.
  if (Pt3DDistance(TwoRailSectionsAt(section, 1), b) <= kMissRail || Pt3DDistance(TwoRailSectionsAt(section, 0), b) <= kMissRail) return section;
  delete section;
  return nullptr;
}

EntData* TwoRailArcLengthSection(double v, SectionContext* context) {
  EntData* rail1 = context->inputs[0];
  EntData* rail2 = context->inputs[1];
  EntData* profile = context->inputs[2];
  double pa = v, a0Param = 0, pb = v, b0Param = 0;
  // The flags are 0.0 or 1.0 held as doubles, hence the threshold. On a reversed rail v = 0.25
  // becomes the fraction 0.75 and the reference point moves to fraction 1, where the profile lies.
  if (context->value1 > 0.1) pa = 1 - v, a0Param = 1;
  if (context->value2 > 0.1) pb = 1 - v, b0Param = 1;
  if (IsFullCircle(profile)) return TwoRailArcLengthCircleSection(v, context);
  Pt3D n = ProfileNormal(profile);
  Pt3D a, ta, b, tb, a0, t0, b0;
  if (!EvaluateRail(rail1, true, pa, &a, &ta) || !EvaluateRail(rail2, true, pb, &b, &tb) ||
      !EvaluateRail(rail1, true, a0Param, &a0, &t0) || !EvaluateRail(rail2, true, b0Param, &b0, &tb))
    return nullptr;
  // The feet on the profile, not the rail points themselves, serve as reference for scale and
  // placement, so the small allowed gap between profile and rail does not enter the scale.
  TwoRailSectionsFoot s0, s1;
  if (!TwoRailSectionsFootOn(profile, a0, &s0) || !TwoRailSectionsFootOn(profile, b0, &s1)) return nullptr;
  if (Pt3DDistance(a, b) < kTwoRailSectionsMeet) return TwoRailSectionsPointAt(a);
  // The scale below divides by this distance.
  if (Pt3DDistance(s0.point, s1.point) < kTwoRailSectionsMeet) return nullptr;
  ta = ta.Normalized();
  n = n.Normalized();
  if (Pt3DDot(n, t0) < 0) n = -1.0 * n;
  const Pt3D d = (a - b).Normalized();
  // The normal's target is already perpendicular to the chord, whereas TwoRailSection aims at the
  // rail tangent itself. The sign of d does not matter, as it enters twice.
  const Pt3D y = Pt3DCross(Pt3DCross(d, ta), d).Normalized();
  const double scale = Pt3DDistance(a, b) / Pt3DDistance(s0.point, s1.point);
  const Xform3D placed =
      Then(Then(Then(TwoRailSectionsMove(-1.0 * s0.point), Xform3D().ScaleUniform(scale)), Xform3D::FromAxes(n, y)), TwoRailSectionsMove(a));
  const Pt3D p = Mapped(TwoRailSectionsAt(profile, s1.param), placed);
  EntData* section = TwoRailSectionsPlaced(profile, Then(placed, TurnAbout(a, p - a, b - a)));
  if (!section) return nullptr;
  double miss = 0;
  // The section is dropped when a distance was measured and is too large; when the measurement
  // itself fails, it is kept.
  if (AcisEntityDistance(rail2, section, nullptr, nullptr, &miss) && miss > kTwoRailSectionsTouch) {
    delete section;
    return nullptr;
  }
  return section;
}

EntData* TwoRailCircleSection(double v, SectionContext* context) {
  Pt3D a, ta, b;
  if (!SpanPoints(v, context, &a, &ta, &b)) return nullptr;
  if (Pt3DDistance(a, b) < kTwoRailSectionsMeet) return TwoRailSectionsPointAt(a);
  return DiameterCircle(a, b, SpanNormal(a, b, ta));
}

EntData* TwoRailEllipseSection(double v, SectionContext* context) {
  auto* profile = FullEllipse(context->inputs[2]);
  Pt3D a, ta, b;
  // The radius check protects the ratio of minor to major radius below.
  if (!profile || profile->GetMajorRadius() <= 0 || !SpanPoints(v, context, &a, &ta, &b)) return nullptr;
  if (Pt3DDistance(a, b) < kTwoRailSectionsMeet) return TwoRailSectionsPointAt(a);
  Pt3D major, centre;
  // The span becomes the full major axis: points 10 apart give a major vector of length 5, and a
  // profile with radii 4 and 2 keeps its ratio 0.5.
  Pt3DScaleTo(&major, b - a, Pt3DDistance(a, b) / 2);
  Pt3DLerp(0.5, a, b, &centre);
  const Pt3D n = SpanNormal(a, b, ta);
  const double normal[3] = {n.x, n.y, n.z};
  EntData* section = nullptr;
  MakeEllipseCurve(&section, centre, normal, major, profile->GetMinorRadius() / profile->GetMajorRadius(), 0, 0);
  return section;
}

EntData* TwoRailArcLengthCircleSection(double v, SectionContext* context) {
  Pt3D a, ta, b, tb;
  // Both points sit at the same fraction of their own rail's length; no closest point is sought as
  // in SpanPoints.
  if (!EvaluateRail(context->inputs[0], true, v, &a, &ta) || !EvaluateRail(context->inputs[1], true, v, &b, &tb))
    return nullptr;
  if (Pt3DDistance(a, b) < kTwoRailSectionsMeet) return TwoRailSectionsPointAt(a);
  return DiameterCircle(a, b, SpanNormal(a, b, ta.Normalized()));
}

bool BuildTwoRailSections(ASurfClass* surface, SectionSet* set) {
  SectionContext context;
  if (!FetchSectionInputs(surface, LINK_SWEEP_SURF, 3, &context)) return false;
  const RailReversal reversal = CheckTwoRailProfile(context.inputs[0], context.inputs[1], context.inputs[2]);
  if (!reversal.ok) {
    const LocalString text(kProfileOffRailsText), title(kTwoRailSweepTitle);
    // A text missing from the language file is shown empty.
    ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str());
    return false;
  }
  context.value1 = reversal.rail1;
  context.value2 = reversal.rail2;
  context.tolerance = kDefaultSectionTolerance;
  // True tells that the sampling ran, not that it produced sections; the caller has to look at the
  // count in the set.
  SampleWith(set, &context, surface->Options[0] == 1 ? TwoRailArcLengthSection : TwoRailSection);
  return true;
}
