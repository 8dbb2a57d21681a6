#include "dimensions/AngularDimen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "acis/EdgeShapes.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenEdges.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr int kPlaceOver = 3, kPlaceUnder = 4;
// The extents flag that asks for view coordinates.
constexpr short kExtentsThroughView = 0x10;
constexpr short kStraightEdge = 1;

// The ray points: an end on the vertex is replaced by a point along its line.
void Rays(const Pt3D p[4], const Pt3D& v, Pt3D* r1, Pt3D* r3) {
  *r1 = (p[1] - v).Length() > 0.001 ? p[1] : v + (p[1] - p[0]);
  *r3 = (p[3] - v).Length() > 0.001 ? p[3] : v + (p[3] - p[2]);
}

// +1 left of the directed line a->b seen with the normal towards the viewer,
// -1 right, 0 on it.
int Side(const Pt3D& p, const Pt3D& a, const Pt3D& b, const Pt3D& normal) {
  const double s = Pt3DDot(Pt3DCross(b - a, p - a), normal);
  return s > 0 ? 1 : (s < 0 ? -1 : 0);
}

// The two ends of a linked entity that is a two-point line, or a solid's
// straight edge named by the id.
bool LineEnds(EntData* entity, std::int32_t edgeId, Pt3D* a, Pt3D* b) {
  if (!entity) return false;
  kern::Body** body = entity->KernelBodySlot();
  if (body && *body && edgeId != 0) {
    short type = 0;
    Pt3D d0, d1;
    double length = 0;
    int count = 0;
    return GetEdgeShape(entity, edgeId, &type, a, b, &d0, &d1, &length, &count) && type == kStraightEdge;
  }
  if (entity->Header.Kind != EntKind::kLine || !entity->HasPoints() || entity->NumDefPts != 2) return false;
  *a = entity->Pts[0], *b = entity->Pts[1];
  return true;
}

bool InsideBox(const Pt3D& q, const Pt3D box[5]) {
  const Pt3D ex = box[3] - box[0], ey = box[1] - box[0];
  const double w = ex.Length(), h = ey.Length();
  const Pt3D rel = q - box[0];
  const double x = w > 0 ? Pt3DDot(rel, DimUnit(ex)) : 0, y = h > 0 ? Pt3DDot(rel, DimUnit(ey)) : 0;
  return x >= 0 && x <= w && y >= 0 && y <= h;
}

}  // namespace

AngularDimen::AngularDimen() { Header.SetSubType(kSubtype); }

AngularDimen::AngularDimen(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kSubtype);
  if (style.DimFlags & DimFlag::kProportional) Header.SetBits(EntBits::kProportional);
  else Header.ClearBits(EntBits::kProportional);
}

AngularDimen::~AngularDimen() = default;

bool AngularDimen::Vertex(const Pt3D p[4], Pt3D* out) { return DimLinesMeet(p[0], p[1], p[2], p[3], 0.0001, out); }

Pt3D AngularDimen::RotationAxis(const DimenClass& d) {
  const Pt3D a = DimUnit(d.Style.ZAxis);
  return (d.Style.DimFlags & kClockwise) ? -1.0 * a : a;
}

double AngularDimen::Measure(const DimenClass& d, Pt3D* rays) {
  if (!d.HasPoints() || d.NumDefPts < 4) return 0;
  Pt3D v, r1, r3;
  if (!Vertex(d.Pts, &v)) return 0;
  Rays(d.Pts, v, &r1, &r3);
  double a = Pt3DAngleDegrees(r1, v, r3, RotationAxis(d));
  if (a > 180) a = 360 - a;
  if (rays) {
    std::copy(d.Pts, d.Pts + d.NumDefPts, rays);
    rays[1] = r1, rays[3] = r3;
  }
  return a;
}

bool AngularDimen::ResolveLinkedLines(const DimenClass& d, Pt3D points[4]) {
  EntData *first = nullptr, *second = nullptr;
  FindMeasuredCurves(&d, &first, &second);
  Pt3D p[4];
  if (!LineEnds(first, d.EdgeId1, &p[0], &p[1]) || !LineEnds(second, d.EdgeId2, &p[2], &p[3])) return false;
  std::copy(p, p + 4, points);
  return true;
}

bool AngularDimen::SetupLines(DimenClass& d, EntData* first, EntData* second, const Pt3D& pick, Pt3D p[4],
                              bool updateFlags) {
  if (first && second && first->Header.Kind == EntKind::kLine && second->Header.Kind == EntKind::kLine &&
      first->HasPoints() && second->HasPoints() && first->NumDefPts >= 2 && second->NumDefPts >= 2) {
    p[0] = first->Pts[0], p[1] = first->Pts[1], p[2] = second->Pts[0], p[3] = second->Pts[1];
  }
  if (d.Links && !ResolveLinkedLines(d, p)) return false;
  const Pt3D n = DimUnit(d.Style.ZAxis);
  for (int i = 1; i < 4; ++i) Pt3DProjectToPlane(&p[i], p[i], n, p[0]);
  Pt3D v;
  if (!Vertex(p, &v)) return false;
  std::int16_t& flags = d.Style.DimFlags;
  if (updateFlags) flags = static_cast<std::int16_t>(flags & ~(kClockwise | kSwapped | kSecondReversed | kFirstReversed));
  auto set = [&](std::int16_t bit) {
    if (updateFlags) flags = static_cast<std::int16_t>(flags | bit);
  };
  if (Pt3DDot(Pt3DCross(DimUnit(p[1] - p[0]), DimUnit(p[3] - p[2])), n) < 0) {
    std::swap(p[0], p[2]), std::swap(p[1], p[3]);
    set(kSwapped);
  }
  const int s1 = Side(pick, p[0], p[1], n), s2 = Side(pick, p[2], p[3], n);
  if (s1 != 0 && s2 != 0) {
    if (s1 > 0 && s2 > 0) {
      std::swap(p[0], p[1]);
      set(kFirstReversed);
    } else if (s1 < 0 && s2 > 0) {
      std::swap(p[0], p[1]), std::swap(p[2], p[3]);
      set(kFirstReversed), set(kSecondReversed);
    } else if (s1 < 0 && s2 < 0) {
      std::swap(p[2], p[3]);
      set(kSecondReversed);
    }
  }
  if (updateFlags && Pt3DDot(Pt3DCross(DimUnit(p[1] - p[0]), DimUnit(p[3] - p[2])), n) < 0) set(kClockwise);
  return true;
}

void AngularDimen::CompletePoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts != 4) return;
  Pt3D v, r1, r3;
  if (!Vertex(d.Pts, &v)) return;
  Rays(d.Pts, v, &r1, &r3);
  const double half = 0.5 * Measure(d);
  // The ray point stands in for an end on the vertex, and the turn follows
  // the measured sense, so that the point lies inside the measured angle.
  const Pt3D g = DimUnit(r1 - v);
  const double reach = std::max((d.Pts[1] - v).Length(), (d.Pts[3] - v).Length());
  const Pt3D s = v + (reach + d.Style.ExtensionGap + d.Style.FirstOffset) * g;
  const Pt3D mid = Pt3DRotatedAbout(s, v, RotationAxis(d), half);
  Pt3D points[6] = {d.Pts[0], d.Pts[1], d.Pts[2], d.Pts[3], mid, mid};
  d.AssignPoints(points, 6);
}

int AngularDimen::Regenerate(DimenClass& d, bool full) {
  if (full && d.HasPoints()) {
    EntData *first = nullptr, *second = nullptr;
    FindMeasuredCurves(&d, &first, &second);
    if (first && second && d.NumDefPts >= 6) {
      Pt3D copy[4] = {d.Pts[0], d.Pts[1], d.Pts[2], d.Pts[3]};
      if (SetupLines(d, first, second, d.Pts[5], copy, true)) std::copy(copy, copy + 4, d.Pts);
    }
    const Pt3D n = DimUnit(d.Style.ZAxis);
    for (int i = 1; i < d.NumDefPts; ++i) Pt3DProjectToPlane(&d.Pts[i], d.Pts[i], n, d.Pts[0]);
    if (d.Style.StandardCode >= 6 && d.Style.StandardCode <= 8) {
      d.Style.StandardCode = 1;
      d.Style.DimFlags = static_cast<std::int16_t>(d.Style.DimFlags & ~DimFlag::kStackedFraction);
    }
    if (d.NumDefPts == 4) CompletePoints(d);
  }
  d.BuildValueText();
  PlaceText(d);
  return 1;
}

void AngularDimen::PlaceText(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 5) return;
  const Pt3D p0 = d.Pts[0], p4 = d.Pts[4], n = d.Style.ZAxis;
  Pt3D v;
  const bool vertex = Vertex(d.Pts, &v);
  const int placement = d.Style.TextPlacement;
  double angle = 0;
  if ((placement == kPlaceOver || placement == kPlaceUnder) && vertex)
    angle = Pt3DPlaneAngle(DimUnit(Pt3DCross(n, DimUnit(p4 - v))));
  SetDimTextAngle(d, angle);

  Pt3D C[5], B[5];
  if (d.TextBox(0x01, C)) {
    const double w = (C[3] - C[0]).Length();
    Pt3D h = (p4 - (w / 2) * d.Style.XAxis) - DimMid(C[0], C[1]);
    if (placement == kPlaceUnder) {
      BuildDisplayPoints(d);
      if (d.DispPts && d.NumDispPts > 0) {
        const double a = (Pt3D(&d.DispPts[0]) - p0).Length(), b = (h - p0).Length();
        h = p0 + (b + 2.25 * (a - b)) * DimUnit(h - p0);
      }
    }
    d.MoveItems(-1, h);
  }
  if (d.GetItem(DimenClass::kSlotValue) && d.GetItem(DimenClass::kSlotSuffix) &&
      DimItemBox(d, DimenClass::kSlotValue, B)) {
    const double w5 = DimItemWidth(d, DimenClass::kSlotSuffix);
    d.GetItem(DimenClass::kSlotSuffix)->Own.Style.angle = d.GetItem(DimenClass::kSlotValue)->GetAngle();
    PlaceDimItem(d, DimenClass::kSlotSuffix, B[3]);
    d.MoveItems(-1, (w5 / 2) * DimUnit(B[0] - B[3]));
    if (d.ItemText(DimenClass::kSlotSuffix).find("\\P") != std::string::npos)
      d.MoveItems(DimenClass::kSlotSuffix, B[0] - B[3]);
  }
  if (d.GetItem(DimenClass::kSlotPrefix) && DimItemBox(d, DimenClass::kSlotValue, B)) {
    const double w6 = DimItemWidth(d, DimenClass::kSlotPrefix);
    const Pt3D right = DimUnit(B[3] - B[0]);
    d.GetItem(DimenClass::kSlotPrefix)->Own.Style.angle = d.GetItem(DimenClass::kSlotValue)->GetAngle();
    PlaceDimItem(d, DimenClass::kSlotPrefix, B[0] - w6 * right);
    d.MoveItems(-1, (w6 / 2) * right);
    if (d.ItemText(DimenClass::kSlotPrefix).find("\\P") != std::string::npos)
      d.MoveItems(DimenClass::kSlotPrefix, B[0] - B[3]);
  }
}

void AngularDimen::BuildDisplayPoints(DimenClass& d) {
  Pt3D v;
  if (!d.HasPoints() || d.NumDefPts < 5 || !Vertex(d.Pts, &v)) {
    d.AssignDisplayPoints(nullptr, kDispPolyline, 0);
    d.DimLinePts[0] = Pt3D{0, 0, 0};
    return;
  }
  std::vector<Pt3D> rays(static_cast<std::size_t>(d.NumDefPts));
  const double a = Measure(d, rays.data());
  const Pt3D r1 = rays[1], r3 = rays[3], p4 = d.Pts[4], axis = RotationAxis(d);
  const int n = a > 270 ? 120 : a > 180 ? 90 : a > 90 ? 60 : 30;
  const double radius = (p4 - v).Length();
  std::vector<Pt3D> points;
  points.reserve(static_cast<std::size_t>(2 * n));
  auto arc = [&](const Pt3D& start, const Pt3D& about, double sweep) {
    Xform3D step;
    Xform3DRotation(v, about, sweep / (n - 1), &step);
    Pt3D q = start;
    for (int i = 0; i < n; ++i) {
      points.push_back(q);
      Xform3D::TransformPoint(&q, q, step);
    }
  };
  arc(v + radius * DimUnit(r1 - d.Pts[0]), axis, a);
  const double toArcPoint = Pt3DAngleDegrees(r1, v, p4, axis);
  int extension = 0;
  if (a < toArcPoint && toArcPoint < 180) {
    extension = 1;
    arc(v + radius * DimUnit(r3 - d.Pts[2]), axis, Pt3DAngleDegrees(r3, v, p4, axis));
  } else if (toArcPoint > a && toArcPoint > 180) {
    extension = 2;
    arc(v + radius * DimUnit(r1 - d.Pts[0]), -1.0 * axis, Pt3DAngleDegrees(p4, v, r1, axis));
  }
  d.DimLinePts[0] = Pt3D{static_cast<double>(n), static_cast<double>(extension), 0};
  d.AssignDisplayPoints(points.data(), kDispPolyline, static_cast<int>(points.size()));
  const Pt3D u1 = DimUnit(r1 - v), u3 = DimUnit(r3 - v);
  d.WitnessPts[0] = d.Pts[1] + d.Style.ExtensionGap * u1;
  d.WitnessPts[1] = v + (radius + d.Style.ExtensionOver) * u1;
  d.WitnessPts[2] = d.Pts[3] + d.Style.ExtensionGap * u3;
  d.WitnessPts[3] = v + (radius + d.Style.ExtensionOver) * u3;
}

int AngularDimen::ArcCount(const DimenClass& d) {
  const int n = static_cast<int>(d.DimLinePts[0].x);
  return d.DispPts && n >= 2 && n <= d.NumDispPts ? n : 0;
}

int AngularDimen::ExtensionCase(const DimenClass& d) {
  const int n = ArcCount(d);
  return n && d.NumDispPts >= 2 * n ? static_cast<int>(d.DimLinePts[0].y) : 0;
}

void AngularDimen::StoreArcPick(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 6 || !d.DispPts || d.NumDispPts < 7) return;
  d.Pts[5] = Pt3D(&d.DispPts[6]);
}

void AngularDimen::Transform(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  const int count = d.HasPoints() ? d.NumDefPts : 0;
  std::vector<bool> referenced(static_cast<std::size_t>(count), false);
  for (int i = 0; i < d.NumPointRefs; ++i)
    if (d.PointRefs[i].index >= 0 && d.PointRefs[i].index < count)
      referenced[static_cast<std::size_t>(d.PointRefs[i].index)] = true;
  const bool all = count > 0 && std::all_of(referenced.begin(), referenced.end(), [](bool b) { return b; });
  if (all || (d.Header.BitFlags & EntBits::kSelectedByAll)) mode = kXformAllPoints;
  if (mode == kXformReferencedPoints) {
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    const bool any = std::any_of(referenced.begin(), referenced.end(), [](bool b) { return b; });
    if (!any && count > 4) d.Pts[4] = d.Pts[4] + shift;
    for (int i = 0; any && i < count; ++i)
      if (referenced[static_cast<std::size_t>(i)]) d.Pts[i] = d.Pts[i] + shift;
  } else {
    if (count > 0) Xform3D::TransformPoints(count, d.Pts, request.xform);
    d.TurnPlane(request.xform);
    d.TransformTexts(request);
  }
  d.Regenerate();
}

void AngularDimen::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  const int n = ArcCount(d);
  auto push = [&](EntData* e) {
    if (e) list.push_back(e);
  };
  if (n) {
    std::vector<Pt3D> arc;
    for (int i = 0; i < n; ++i) arc.emplace_back(&d.DispPts[i]);
    push(MakeDimPolyline(d, arc.data(), n));
    push(MakeDimLine(d, arc[0], arc[1], true));
    push(MakeDimLine(d, arc[static_cast<std::size_t>(n - 1)], arc[static_cast<std::size_t>(n - 2)], true));
  }
  if (d.Style.WitnessStart) push(MakeDimLine(d, d.WitnessPts[0], d.WitnessPts[1], false));
  if (d.Style.WitnessEnd) push(MakeDimLine(d, d.WitnessPts[2], d.WitnessPts[3], false));
}

const DimTypeOps& AngularDimen::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) {
      const int done = Regenerate(d, true);
      BuildDisplayPoints(d);
      return done;
    };
    o.buildDisplayPoints = [](DimenClass& d, int level) {
      if (level != 900) Regenerate(d, false);
      BuildDisplayPoints(d);
    };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    // The witness lines reach back to the measured lines, beyond the arc.
    o.addExtents = [](const DimenClass& d, Pt3D& min, Pt3D& max, short flags) {
      if (!d.DispPts || d.NumDispPts <= 0) return;
      for (int i = 0; i < 4; ++i) {
        if (!(i < 2 ? d.Style.WitnessStart : d.Style.WitnessEnd)) continue;
        Pt3D p = d.WitnessPts[static_cast<std::size_t>(i)];
        if (flags & kExtentsThroughView) ViewClass::Project(gCurView, 1, &p, 0);
        min.x = std::min(min.x, p.x), min.y = std::min(min.y, p.y), min.z = std::min(min.z, p.z);
        max.x = std::max(max.x, p.x), max.y = std::max(max.y, p.y), max.z = std::max(max.z, p.z);
      }
    };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    o.measure = [](const DimenClass& d) { return Measure(d); };
    return o;
  }();
  return ops;
}

// Whether the segment from a to b of an angular arc is drawn: both ends lie
// outside the value text's box in the dimension plane.
bool AngularArcSegmentShown(const Pt3D& a, const Pt3D& b, const Pt3D box[5]) {
  return !InsideBox(a, box) && !InsideBox(b, box);
}
