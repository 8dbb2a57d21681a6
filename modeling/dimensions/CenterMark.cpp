/*
 * Lays out a centre mark from one centre point, a radius, an extension and the two axes kept in
 * the dimension's style. Regenerating first takes the centre from the linked circle, then derives
 * thirteen display points, which exploding joins into lines through kSegments. Ops hands these
 * steps to the dimension code as a table of functions that work on a plain DimenClass.
 */
#include "dimensions/CenterMark.h"

#include <cmath>

#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "drafting/AuxViewSourceCurve.h"

namespace {

constexpr std::uint8_t kLinkMeasured = 11;
constexpr int kLineSubtypeViewEdge = 2;

EntData* MarkedCircle(const DimenClass& d) {
  EntData* circle = nullptr;
  // A deleted circle counts as no link: the mark then keeps its last centre and obeys transforms
  // again.
  if (!LINK_GetPLink(d.Links, kLinkMeasured, 1, &circle) || !circle || circle->Header.Deleted) return nullptr;
  return circle;
}

}  // namespace

CenterMark::CenterMark() {
  Header.SetSubType(kSubtype);
  Style.NextOffset = 1.0;
}

CenterMark::CenterMark(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kSubtype);
  if (style.DimFlags & DimFlag::kProportional) Header.SetBits(EntBits::kProportional);
  else Header.ClearBits(EntBits::kProportional);
  Style.NextOffset = 1.0;
}

CenterMark::~CenterMark() = default;

void CenterMark::SetExtension(DimenClass& d, double length, bool raw) {
  const double s = raw ? 1.0 : EntityOwnerScale(&d, nullptr);
  // A scale near zero cannot be divided by, so the extension stays as it was. Otherwise a length
  // of -3 at owner scale 2 is stored as 1.5.
  if (std::abs(s) < 1e-12) return;
  d.Style.NextOffset = std::abs(length / s);
}

double CenterMark::GetExtension(const DimenClass& d, bool raw) {
  return d.Style.NextOffset * (raw ? 1.0 : EntityOwnerScale(&d, nullptr));
}

int CenterMark::Reattach(DimenClass& d) {
  EntData* marked = MarkedCircle(d);
  if (!marked) return 1;
  Pt3D centre;
  bool found = false;
  if (auto* circle = dynamic_cast<CircleClass*>(marked)) {
    Pt3D x, z;
    circle->GetCenter(&centre);
    circle->GetXAxis(&x);
    circle->GetNormal(&z);
    d.Style.FirstOffset = circle->GetRadius();
    d.Style.XAxis = x, d.Style.ZAxis = z;
    d.Style.YAxis = Pt3DCross(z, x);
    found = true;
  } else if (marked->Header.Kind == EntKind::kLine && marked->Header.SubType == kLineSubtypeViewEdge) {
    double radius = 0, sweep = 0;
    Pt3D normal;
    // An edge in a view supplies no X axis, so only the normal is replaced and the X and Y axes
    // stay as they were.
    if (AuxViewSourceEdgeData(marked, &centre, &radius, &normal, &sweep) == kAuxViewCircularEdge) {
      d.Style.FirstOffset = radius;
      d.Style.ZAxis = normal;
      found = true;
    }
  }
  // Without a centre to take the mark keeps the one it has.
  if (found) d.AssignPoints(&centre, 1);
  return 1;
}

void CenterMark::BuildDisplayPoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 1) {
    d.AssignDisplayPoints(nullptr, kDispSegments, 0);
    return;
  }
  const Pt3D c = d.Pts[0], x = DimUnit(d.Style.XAxis), y = DimUnit(d.Style.YAxis);
  const double r = d.Style.FirstOffset, m = GetExtension(d, true);
  // With radius 10 and extension 1 the reaches are 0.5, 1.5 and 11: the cross spans 0.5 to each
  // side, and each dash runs from 1.5 to 11.
  const double reach[3] = {0.05 * r, 0.15 * r, r + m};
  Pt3D points[kDisplayPoints];
  points[0] = c;
  for (int k = 0; k < 3; ++k) {
    // Each round of four goes +X, -Y, -X, +Y; kSegments relies on this order, so that 5 and 9
    // bound the +X dash.
    points[1 + 4 * k] = c + reach[k] * x;
    points[2 + 4 * k] = c - reach[k] * y;
    points[3 + 4 * k] = c - reach[k] * x;
    points[4 + 4 * k] = c + reach[k] * y;
  }
  d.AssignDisplayPoints(points, kDispSegments, kDisplayPoints);
}

void CenterMark::Transform(DimenClass& d, const XformRequest& request) {
  if (MarkedCircle(d)) return;
  if (d.HasPoints() && d.NumDefPts > 0) Xform3D::TransformPoints(1, d.Pts, request.xform);
  d.TurnPlane(request.xform);
  // Comes last because the display points depend on the moved centre and the turned axes.
  d.Regenerate();
}

void CenterMark::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  DimenClass& mark = const_cast<DimenClass&>(d);
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) BuildDisplayPoints(mark);
  // Still too few points after the rebuild means the mark has no centre, and nothing is added to
  // the list.
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return;
  for (const auto& s : kSegments)
    if (EntData* line = MakeDimLine(d, Pt3D(&d.DispPts[s[0]]), Pt3D(&d.DispPts[s[1]]), false)) list.push_back(line);
}

const DimTypeOps& CenterMark::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) {
      Reattach(d);
      BuildDisplayPoints(d);
      return 1;
    };
    o.buildDisplayPoints = [](DimenClass& d, int) { BuildDisplayPoints(d); };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    return o;
  }();
  return ops;
}
