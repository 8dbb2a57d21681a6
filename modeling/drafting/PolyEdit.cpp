// Regeneration, transforms and the questions other parts ask of a polygon:
// its sizes, its outline on a plane, the nearest outline point and the
// curves that stand for it.
#include <cmath>
#include <new>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/PolyClass.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kSameSide = 0.99;
constexpr double kPolyEditFar = 1e12;

Pt3D ScaledTo(const Pt3D& v, double length) {
  const double l = v.Length();
  if (l <= 0.0) return Pt3D{0, 0, 0};
  return (length / l) * v;
}

// factor × the distance from `from` to the foot of `to` on the line along
// the axis, negative when the foot lies on the axis's other side.
double SignedSide(const Pt3D& from, const Pt3D& to, const Pt3D& axis, double factor) {
  Pt3D foot;
  Pt3DFootOnLine(to, from, from + axis, &foot);
  const Pt3D d = foot - from;
  const double length = d.Length();
  if (length <= 0.0) return 0.0;
  const double size = factor * length;
  return Pt3DDot((1.0 / length) * d, axis.Normalized()) < kSameSide ? -size : size;
}

std::vector<Pt3D> DisplayOutline(const EntData& e) {
  std::vector<Pt3D> out;
  if (!e.DispPts) return out;
  out.reserve(static_cast<std::size_t>(e.NumDispPts));
  for (int i = 0; i < e.NumDispPts; ++i) out.emplace_back(&e.DispPts[i]);
  return out;
}

}  // namespace

bool PolyClass::Regenerate() {
  const std::uint8_t subtype = Header.SubType;
  const bool enough2 = Pts && NumDefPts >= 2, enough3 = Pts && NumDefPts >= 3;
  switch (subtype) {
    case kSubtypeAlongCurves:
      if (!RegatherFromCurves()) return false;
      break;
    case kSubtypeCentreRect:
    case kSubtypeCornerRect:
      if (enough2) {
        const double f = subtype == kSubtypeCentreRect ? 2.0 : 1.0;
        Own.Width = SignedSide(Pts[0], Pts[1], Own.XAxis, f);
        Own.Height = SignedSide(Pts[0], Pts[1], Own.YAxis, f);
      }
      break;
    case kSubtypeCentreRect3:
    case kSubtypeCornerRect3:
      if (enough3) {
        const double f = subtype == kSubtypeCentreRect3 ? 2.0 : 1.0;
        const Pt3D side = Pts[1] - Pts[0];
        if (side.Length() > 0.0) {
          const Pt3D n = Pt3DCross(Own.XAxis, Own.YAxis);
          Own.XAxis = side.Normalized();
          Own.YAxis = Pt3DCross(n, Own.XAxis).Normalized();
        }
        Own.Width = f * side.Length();
        Own.Height = SignedSide(Pts[1], Pts[2], Own.YAxis, f);
      }
      break;
    default: break;
  }
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(0x11);
  Header.OutOfDate = 0;
  LINK_MarkOutOfDate(0, this);
  return true;
}

void PolyClass::Transform(XformRequest request) {
  if (request.mode == kXformReferencedPoints && (NumPointRefs <= 0 || !PointRefs || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    auto valid = [&](int i) { return PointRefs[i].index >= 0 && PointRefs[i].index < NumDefPts; };
    if (Header.SubType == kSubtypePoints || Header.SubType == kSubtypeAlongCurves) {
      for (int i = 0; i < NumPointRefs; ++i)
        if (valid(i)) Pts[PointRefs[i].index] += shift;
    } else if (NumPointRefs == 1 && valid(0)) {
      Pts[PointRefs[0].index] += shift;
    } else {
      request.mode = kXformAllPoints;
    }
  }
  if (request.mode != kXformReferencedPoints) {
    if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
    Pt3D axes[2] = {Own.XAxis, Own.YAxis};
    Xform3D::TransformDirections(2, axes, request.xform);
    Own.XAxis = axes[0].Normalized();
    Own.YAxis = axes[1].Normalized();
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

void PolyClass::Relink(bool recordUndo, bool reduce) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  const std::vector<Pt3D> outline = DisplayOutline(*this);
  EntData::Relink(recordUndo, reduce);
  if (recordUndo) {
    UndoAction(6, 0);
    UndoAction(5, 10);
  }
  // Without links the polygon keeps the shape it has now, as points.
  if (!outline.empty()) AssignPoints(outline.data(), static_cast<int>(outline.size()));
  Header.SubType = kSubtypePoints;
  Regenerate();
}

int PolyClass::SetWidth(double width) {
  Own.Width = width;
  const Pt3D a = ScaledTo(Own.XAxis, Own.Width), b = ScaledTo(Own.YAxis, Own.Height);
  switch (Header.SubType) {
    case kSubtypeCentreRect:
      if (Pts && NumDefPts >= 2) Pts[1] = Pts[0] + 0.5 * a + 0.5 * b;
      break;
    case kSubtypeCornerRect:
      if (Pts && NumDefPts >= 2) Pts[1] = Pts[0] + a + b;
      break;
    case kSubtypeCentreRect3:
      if (Pts && NumDefPts >= 3) {
        Pts[1] = Pts[0] + 0.5 * a;
        Pts[2] = Pts[1] + 0.5 * b;
      }
      break;
    case kSubtypeCornerRect3:
      if (Pts && NumDefPts >= 3) {
        Pts[1] = Pts[0] + a;
        Pts[2] = Pts[1] + b;
      }
      break;
    default: break;
  }
  return 1;
}

int PolyClass::SetHeight(double height) {
  Own.Height = height;
  return SetWidth(Own.Width);
}

std::vector<Pt3D> PolyClass::GetPlanarPoints(const Pt3D* normal) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  std::vector<Pt3D> out = DisplayOutline(*this);
  if (out.empty() && Pts && NumDefPts > 0) out.assign(Pts, Pts + NumDefPts);
  if (out.empty()) return out;
  const Pt3D n = normal ? *normal : GetNormal();
  if (n.Length() <= 0.0) return out;
  const Pt3D origin = out.front();
  for (Pt3D& p : out) Pt3DProjectToPlane(&p, Pt3D(p), n.Normalized(), origin);
  return out;
}

int PolyClass::ClosestOutlinePoint(const Pt3D& point, Pt3D* foot, Pt3D* direction, double* t) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  Pt3D bestFoot{0, 0, 0}, bestDirection{1, 0, 0};
  double bestT = 0.0, best = kPolyEditFar;
  for (int i = 0; DispPts && i + 1 < NumDispPts; ++i) {
    const Pt3D a(&DispPts[i]), b(&DispPts[i + 1]);
    Pt3D f;
    const double s = Pt3DFootOnLine(point, a, b, &f);
    if (!(s >= 0.0 && s <= 1.0)) continue;
    const double d = (point - f).Length();
    if (d < best) {
      best = d;
      bestFoot = f;
      bestDirection = b - a;
      bestT = s;
    }
  }
  if (foot) *foot = bestFoot;
  if (direction) *direction = bestDirection;
  if (t) *t = bestT;
  return 1;
}

int PolyClass::ToCurves(std::vector<EntData*>* out) {
  if (!out) return 1;
  if (Header.SubType == kSubtypeAlongCurves) {
    const Xform3D identity;
    for (EntData* curve : LinkedCurves())
      if (EntData* copy = curve->Copy(identity)) out->push_back(copy);
    return 1;
  }
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  for (int i = 0; DispPts && i + 1 < NumDispPts; ++i) {
    LineClass* line = LineClass::ConstructEmpty();
    if (!line) continue;
    const Pt3D ends[2] = {Pt3D(&DispPts[i]), Pt3D(&DispPts[i + 1])};
    line->AssignPoints(ends, 2);
    line->Header.Pen = Header.Pen;
    line->Header.LayerId = Header.LayerId;
    line->Regenerate();
    out->push_back(line);
  }
  return 1;
}

PolyClass* PolyClass::CopyAsPointPolygon() const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  auto* copy = new (std::nothrow) PolyClass;
  if (!copy) return nullptr;
  const Xform3D identity;
  if (!CopyCommonData(*this, copy, identity) || copy->NumDefPts != NumDefPts) {
    delete copy;
    return nullptr;
  }
  copy->Own = Own;
  copy->Header.SubType = kSubtypePoints;
  copy->Regenerate();
  return copy;
}
