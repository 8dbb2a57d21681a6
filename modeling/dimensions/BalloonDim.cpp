#include "dimensions/BalloonDim.h"

#include <cmath>
#include <new>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleGeometry.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/DimTypeOps.h"

namespace {

constexpr int kHalfCirclePoints = 20;

double Size(const DimenClass& d) { return d.Style.FirstOffset; }

bool IsSplit(const DimenClass& d) {
  return d.Header.SubType == BalloonDim::kSplitCircle || d.Header.SubType == BalloonDim::kSplitSquare;
}

struct Corners {
  Pt3D ul, ur, lr, ll, centre;
};

Corners BoxCorners(const DimenClass& d) {
  const Pt3D x = DimUnit(d.Style.XAxis);
  Corners c;
  c.ul = Pt3D(&d.DispPts[3]), c.lr = Pt3D(&d.DispPts[4]);
  c.ur = DimFoot(c.lr, c.ul, c.ul + x);
  c.ll = DimFoot(c.ul, c.lr, c.lr + x);
  c.centre = DimMid(c.ul, c.lr);
  return c;
}

Pt3D Along(const Pt3D& a, const Pt3D& b, double f) { return a + f * (b - a); }

}  // namespace

BalloonDim::BalloonDim() { Header.SetSubType(kCircle); }

BalloonDim::BalloonDim(const DimStyle& style) : DimenClass(style) {
  Header.SetSubType(kCircle);
  if (style.DimFlags & DimFlag::kProportional) Header.SetBits(EntBits::kProportional);
  else Header.ClearBits(EntBits::kProportional);
}

BalloonDim::~BalloonDim() = default;

BalloonDim::Box BalloonDim::ComputeBox(const DimenClass& d) {
  Box box;
  if (!d.HasPoints() || d.NumDefPts < 2) return box;
  const Pt3D x = DimUnit(d.Style.XAxis), y = DimUnit(d.Style.YAxis), p1 = d.Pts[1];
  const Pt3D dir = DimUnit(p1 - d.Pts[0]);
  const double t = Pt3DDot(dir, x), u = Pt3DDot(dir, y), s = Size(d), r = s / 2, g = d.Style.ArrowLeader;
  const double big = std::abs(g);
  box.side = t;
  const int subtype = d.Header.SubType;
  auto around = [&](const Pt3D& c) {
    box.upperLeft = c - r * x + r * y;
    box.lowerRight = c + r * x - r * y;
    box.landing = p1;
  };
  if (big < 0.001 && (subtype == kCircle || subtype == kSplitCircle)) {
    around(p1 + r * dir);
    return box;
  }
  if (big < 0.001 && subtype == kObround) {
    Pt3D c = p1 + (0.3 * s) * dir;
    if (std::abs(t) >= 1e-8) c = c + (t > 0 ? 0.2 * s : -0.2 * s) * x;
    around(c);
    return box;
  }
  const Pt3D b = t >= 0 ? p1 + g * x : p1 - g * x;
  box.landing = b;
  auto right = [&] { box.upperLeft = b + r * y, box.lowerRight = b + s * x - r * y; };
  auto left = [&] { box.upperLeft = b - s * x + r * y, box.lowerRight = b - r * y; };
  constexpr double kExact = 1e-12;
  if (std::abs(t - 1) < kExact && std::abs(u) < kExact) right();
  else if (std::abs(t + 1) < kExact && std::abs(u) < kExact) left();
  else if (t >= 0 && u >= 0) {
    if (big < 0.001) box.upperLeft = b - r * x + s * y, box.lowerRight = b + r * x;
    else right();
  } else if (t >= 0) {
    if (big >= 0.001) right();
    else box.upperLeft = b - r * x, box.lowerRight = b + r * x - s * y;
  } else {
    left();
  }
  return box;
}

void BalloonDim::BuildDisplayPoints(DimenClass& d) {
  if (!d.HasPoints() || d.NumDefPts < 2) {
    d.AssignDisplayPoints(nullptr, kDispPolyline, 0);
    return;
  }
  const Box box = ComputeBox(d);
  Pt3D landing = box.landing;
  if (IsSplit(d)) {
    const Pt3D x = DimUnit(d.Style.XAxis);
    landing = d.Style.ArrowLeader > 0 ? landing + (box.side >= 0 ? Size(d) : -Size(d)) * x : d.Pts[1];
  }
  const Pt3D points[kDisplayPoints] = {d.Pts[0], d.Pts[1], landing, box.upperLeft, box.lowerRight};
  d.AssignDisplayPoints(points, kDispPolyline, kDisplayPoints);
}

void BalloonDim::LayoutTexts(DimenClass& d) {
  TextClass* item = d.GetItem(kSlotValue);
  if (!item || !d.HasPoints() || d.NumDefPts < 2) return;
  const Box box = ComputeBox(d);
  const Pt3D x = DimUnit(d.Style.XAxis), y = DimUnit(d.Style.YAxis);
  const Pt3D c = DimMid(box.upperLeft, box.lowerRight), b = box.landing;
  const double w0 = item->MeasureWidth();
  double ascent = 0, descent = 0;
  double h0 = item->SplitAscentDescent(&ascent, &descent, true);
  switch (d.Header.SubType) {
    case kCircle:
    case kTriangleUp:
    case kTriangleDown:
    // Centred in the octagon wherever its box lies from the landing.
    case kOctagon: PlaceDimItem(d, kSlotValue, c - (h0 / 2) * y - (w0 / 2) * x); break;
    case kSquare:
    case kObround: PlaceDimItem(d, kSlotValue, c - (ascent / 2) * y - (w0 / 2) * x); break;
    case kSplitCircle:
    case kSplitSquare:
      if (d.GetItem(kSlotUpper)) {
        const double w1 = DimItemWidth(d, kSlotUpper), h1 = DimItemSize(d, kSlotUpper);
        PlaceDimItem(d, kSlotValue, c - (w0 / 2) * x + (0.1 * h0) * y);
        PlaceDimItem(d, kSlotUpper, c - (0.9 * h1) * y - (w1 / 2) * x);
      }
      break;
    case kTextOnly:
      h0 = item->GetSize(true);
      if (box.side >= 0) PlaceDimItem(d, kSlotValue, b - (0.92 * h0 / 2) * y + (0.05 * w0) * x);
      else PlaceDimItem(d, kSlotValue, b - (0.92 * h0 / 2) * y - (1.05 * w0) * x);
      break;
    default: break;
  }
}

int BalloonDim::Regenerate(DimenClass& d) {
  EntData* linked = nullptr;
  if (d.HasPoints() && d.NumDefPts >= 2 && LINK_GetPLink(d.Links, LINK_DIMENSION, 1, &linked) && linked &&
      !linked->Header.Deleted && linked->HasCurveBlock() == 1) {
    if (auto* curve = dynamic_cast<CurveClass*>(linked)) {
      const Pt3D leader = d.Pts[1] - d.Pts[0];
      Pt3D foot = d.Pts[0], tangent;
      double t = 0;
      curve->ClosestPoint(0, d.Pts[0], &foot, &tangent, &t);
      d.Pts[0] = foot;
      d.Pts[1] = foot + leader;
    }
  }
  LayoutTexts(d);
  BuildDisplayPoints(d);
  return 1;
}

void BalloonDim::MovePoint(DimenClass& d, int index, const Pt3D& offset) {
  if (!d.HasPoints() || index < 0 || index >= d.NumDefPts) return;
  d.Pts[index] = d.Pts[index] + offset;
}

void BalloonDim::Transform(DimenClass& d, const XformRequest& request) {
  short mode = request.mode;
  const int n = d.HasPoints() ? d.NumDefPts : 0;
  if (mode == kXformReferencedPoints && ((n > 0 && d.NumPointRefs == n) || (d.Header.BitFlags & EntBits::kSelectedByAll)))
    mode = kXformAllPoints;
  if (mode == kXformReferencedPoints) {
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    if (d.NumPointRefs <= 0) MovePoint(d, 1, shift);
    for (int i = 0; i < d.NumPointRefs; ++i) MovePoint(d, d.PointRefs[i].index, shift);
  } else {
    if (n > 0) Xform3D::TransformPoints(n, d.Pts, request.xform);
    d.TurnPlane(request.xform);
    d.TransformTexts(request);
  }
  d.Regenerate();
}

BalloonDim::Shape BalloonDim::ShapeOf(const DimenClass& d) {
  Shape shape;
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return shape;
  const Corners c = BoxCorners(d);
  const Pt3D x = DimUnit(d.Style.XAxis), landing(&d.DispPts[2]);
  const double r = (c.ul - c.centre).Length() / 1.4142135;
  const bool landed = std::abs(d.Style.ArrowLeader) >= 0.0001;
  const bool leftward = Pt3DDot(Pt3D(&d.DispPts[1]) - Pt3D(&d.DispPts[0]), x) < 0;
  auto divider = [&] {
    if (!landed) shape.lines.push_back({c.centre - r * x, c.centre + r * x});
  };
  switch (d.Header.SubType) {
    case kCircle:
    case kSplitCircle:
      shape.hasCircle = true, shape.centre = c.centre, shape.radius = r;
      if (d.Header.SubType == kSplitCircle) divider();
      break;
    case kSquare:
    case kSplitSquare:
      shape.lines.push_back({c.ul, c.ur, c.lr, c.ll, c.ul});
      if (d.Header.SubType == kSplitSquare) divider();
      break;
    case kTriangleUp: {
      const Pt3D top = DimMid(c.ul, c.ur);
      if (d.Style.ArrowLeader > 0) shape.lines.push_back({landing, DimMid(top, leftward ? c.lr : c.ll)});
      shape.lines.push_back({top, c.lr, c.ll, top});
      break;
    }
    case kTriangleDown: {
      const Pt3D bottom = DimMid(c.ll, c.lr);
      shape.lines.push_back({landing, DimMid(leftward ? c.ur : c.ul, bottom)});
      shape.lines.push_back({c.ul, c.ur, bottom, c.ul});
      break;
    }
    case kOctagon: {
      const Pt3D sides[5] = {c.ul, c.ur, c.lr, c.ll, c.ul};
      std::vector<Pt3D> outline;
      for (int i = 0; i < 4; ++i)
        outline.push_back(Along(sides[i], sides[i + 1], 1.0 / 3)), outline.push_back(Along(sides[i], sides[i + 1], 2.0 / 3));
      outline.push_back(outline.front());
      shape.lines.push_back(outline);
      break;
    }
    case kObround: {
      const Pt3D l1 = Along(c.ul, c.ll, 0.2), l2 = Along(c.ul, c.ll, 0.8);
      const Pt3D m1 = Along(c.ur, c.lr, 0.2), m2 = Along(c.ur, c.lr, 0.8);
      const Pt3D a1 = Along(l1, m1, 0.3), a2 = Along(l1, m1, 0.7), b1 = Along(l2, m2, 0.3), b2 = Along(l2, m2, 0.7);
      shape.lines.push_back({a1, a2});
      shape.lines.push_back({b1, b2});
      const Pt3D normal = DimUnit(d.Style.ZAxis);
      for (const auto& [from, to] : {std::pair{a2, b2}, std::pair{b1, a1}}) {
        std::vector<Pt3D> arc(kHalfCirclePoints);
        const Pt3D centre = DimMid(from, to);
        ArcPointsFromStart(&centre, &from, kHalfCirclePoints, -180.0, normal, arc.data());
        shape.lines.push_back(arc);
      }
      break;
    }
    default: break;
  }
  return shape;
}

void BalloonDim::Explode(const DimenClass& d, std::vector<EntData*>& list) {
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) BuildDisplayPoints(const_cast<DimenClass&>(d));
  if (!d.DispPts || d.NumDispPts < kDisplayPoints) return;
  const Pt3D tip(&d.DispPts[0]), elbow(&d.DispPts[1]), landing(&d.DispPts[2]);
  if (EntData* line = MakeDimLine(d, tip, elbow, true)) list.push_back(line);
  if (EntData* line = MakeDimLine(d, elbow, landing, false)) list.push_back(line);
  const Shape shape = ShapeOf(d);
  if (shape.hasCircle) {
    if (CircleClass* circle = CircleClass::ConstructCenterRadius(shape.centre, shape.radius, DimUnit(d.Style.ZAxis))) {
      CopyEntityData(&d, circle);
      list.push_back(circle);
    }
  }
  const int subtype = d.Header.SubType;
  for (const auto& points : shape.lines) {
    if (subtype == kSquare || subtype == kSplitSquare) {
      if (points.size() == 5) {
        for (int i = 0; i < 4; ++i)
          if (EntData* line = MakeDimLine(d, points[i], points[i + 1], false)) list.push_back(line);
        continue;
      }
    }
    if (EntData* line = MakeDimPolyline(d, points.data(), static_cast<int>(points.size()))) list.push_back(line);
  }
}

const DimTypeOps& BalloonDim::Ops() {
  static const DimTypeOps ops = [] {
    DimTypeOps o;
    o.regenerate = [](DimenClass& d) { return Regenerate(d); };
    o.buildDisplayPoints = [](DimenClass& d, int level) {
      if (level != 900) Regenerate(d);
      else BuildDisplayPoints(d);
    };
    o.transform = [](DimenClass& d, const XformRequest& r) { Transform(d, r); };
    o.explode = [](const DimenClass& d, std::vector<EntData*>& list) { Explode(d, list); };
    return o;
  }();
  return ops;
}
