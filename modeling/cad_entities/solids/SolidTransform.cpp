// Moving, turning, scaling and mirroring a solid: the frame and points
// follow the transform, the body is transformed in the kernel, and a
// primitive is rebuilt only when its sizes cannot follow the transform.
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidDerivedRebuilds.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "cad_entities/core/CurveClass.h"

namespace {

constexpr short kTypeScale = 4;
constexpr short kTypeMirror = 8;

// The linear part applied to a direction, not normalised.
Pt3D Linear(const Xform3D& xf, const Pt3D& d) {
  return {d.x * xf.m[0][0] + d.y * xf.m[1][0] + d.z * xf.m[2][0],
          d.x * xf.m[0][1] + d.y * xf.m[1][1] + d.z * xf.m[2][1],
          d.x * xf.m[0][2] + d.y * xf.m[1][2] + d.z * xf.m[2][2]};
}

bool MirrorKeepsAxesFromNormal(int subtype) {
  switch (subtype) {
    case 120: case 130: case 132: case 135: case 140: case 150: case 160: case 162: return true;
    default: return false;
  }
}

bool IsMirror(const Xform3D& xf) { return xf.GetType() == kTypeMirror || xf.Determinant3() < 0; }

// A turn and a shift only: the linear part keeps lengths and handedness.
bool IsRigid(const Xform3D& xf) {
  if (IsMirror(xf)) return false;
  for (const Pt3D& axis : {Pt3D{1, 0, 0}, Pt3D{0, 1, 0}, Pt3D{0, 0, 1}})
    if (std::abs(Linear(xf, axis).Length() - 1) > 1e-9) return false;
  return std::abs(xf.Determinant3() - 1) <= 1e-9;
}

// A scale whose factors along the three world axes differ.
bool IsUnevenScale(const Xform3D& xf) {
  const double a = std::abs(xf.m[0][0]), b = std::abs(xf.m[1][1]), c = std::abs(xf.m[2][2]);
  const double big = std::max(a, std::max(b, c));
  return xf.GetType() == kTypeScale && (std::abs(a - b) > 1e-12 * big || std::abs(a - c) > 1e-12 * big);
}

// The factor by which lengths along the unit direction change, when the
// transform keeps the direction (up to sign); -1 otherwise.
double FactorAlong(const Xform3D& xf, const Pt3D& unit) {
  const Pt3D w = Linear(xf, unit);
  const double f = w.Length();
  if (f <= 0) return -1;
  return Pt3DCross(w, unit).Length() <= 1e-9 * f ? f : -1;
}

// The lengths a uniform scale multiplies, by subtype.
void ScaleLengths(SolidData& d, int subtype, double s) {
  auto scale = [&](std::initializer_list<int> indexes) {
    for (int i : indexes) d.params[static_cast<std::size_t>(i)] *= s;
  };
  switch (subtype) {
    case 100: case 101: scale({0}); break;
    case 120: case 121: case 163: case 164: scale({0, 1, 2}); break;
    case 140: case 141: scale({0, 2, 3}); break;
    case 160: case 161: scale({0, 3}); break;
    case 130: case 131: case 135: case 136: case 150: case 151: scale({0, 1}); break;
    default: break;
  }
}

// Sizes stored per frame axis follow an uneven scale that keeps the frame's
// axes; false when the subtype's sizes cannot follow it.
bool ScalePerFrameAxis(SolidClass* s, const Xform3D& xf) {
  const int subtype = s->Header.SubType;
  const bool perAxis = subtype == 120 || subtype == 121 || subtype == 163 || subtype == 164;
  const bool fromPoints = subtype == 122 || subtype == 165;
  if (!perAxis && !fromPoints) return false;
  Pt3D axes[3] = {s->data.xDir, s->data.yDir, Pt3DCross(s->data.xDir, s->data.yDir)};
  double factors[3];
  for (int i = 0; i < 3; ++i) {
    if (!axes[i].Normalize()) return false;
    factors[i] = FactorAlong(xf, axes[i]);
    if (factors[i] < 0) return false;
  }
  if (perAxis)
    for (int i = 0; i < 3; ++i) s->data.params[static_cast<std::size_t>(i)] *= factors[i];
  return true;
}

// Whether the new height point lies on the line from the corner through
// the old one (within 0.0001), away from the corner.
bool SlidesAlongHeight(const Pt3D& corner, const Pt3D& old, const Pt3D& moved) {
  Pt3D foot;
  const double t = Pt3DFootOnLine(moved, corner, old, &foot);
  return Pt3DDistance(moved, foot) <= 0.0001 && std::abs(t) >= 0.00001;
}

}  // namespace

void SolidClass::Transform(XformRequest request) {
  LiPrimitiveListDestroy(data.renderFacePrimitives);
  const Xform3D& xf = request.xform;
  if (request.mode == kXformReferencedPoints) {
    bool pointsOnly = NumPointRefs > 0 && Pts && NumDefPts > 0;
    for (int i = 0; i < NumPointRefs && pointsOnly; ++i)
      if (PointRefs[i].kind != 1) pointsOnly = false;
    if (pointsOnly) {
      const Pt3D shift{xf.m[3][0], xf.m[3][1], xf.m[3][2]};
      const bool heightPoint = Header.SubType == 122 || Header.SubType == 165;
      for (int i = 0; i < NumPointRefs; ++i) {
        const int index = PointRefs[i].index;
        if (index < 0 || index >= NumDefPts) continue;
        const Pt3D moved = Pts[index] + shift;
        // The height point of a block or ellipsoid on its base only slides
        // along its line from the second corner.
        if (heightPoint && index == 2 && NumDefPts > 2 && !SlidesAlongHeight(Pts[1], Pts[2], moved)) continue;
        Pts[index] = moved;
      }
      Rebuild();
      LINK_MarkOutOfDate(0, this);
      return;
    }
    request.mode = kXformAllPoints;
  }
  const int subtype = Header.SubType;
  const bool mirror = IsMirror(xf);
  // The frame.
  if (mirror && MirrorKeepsAxesFromNormal(subtype) && Pts && NumDefPts > 0) {
    const Pt3D p = Pts[0];
    Pt3D n = Pt3DCross(data.xDir, data.yDir);
    n.Normalize();
    Pt3D a, b;
    Xform3D::TransformPoint(&a, p, xf);
    Xform3D::TransformPoint(&b, p + n, xf);
    Pt3DAxesFromDirection(b - a, &data.xDir, &data.yDir);
  } else {
    Pt3D axes[2] = {data.xDir, data.yDir};
    Xform3D::TransformDirections(2, axes, xf);
    data.xDir = axes[0];
    data.yDir = axes[1];
  }
  if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, xf);
  if (data.body) TransformAcisEntity(data.body, xf);
  // Sketches drawn on the faces turn with them; their rebuild then finds
  // them in place.
  if (IsRigid(xf)) CarrySketchesOnSolid(this, xf);
  const bool primitive = IsPrimitive(this);
  bool rebuild = mirror && primitive;
  if (xf.GetType() == kTypeScale) {
    if (!IsUnevenScale(xf)) {
      ScaleLengths(data, subtype, std::abs(xf.GetScale()));
    } else if (primitive) {
      // Sizes that follow the frame's axes are scaled axis by axis; any
      // other primitive keeps the scaled body as a body solid.
      if (ScalePerFrameAxis(this, xf)) rebuild = true;
      else Header.SetSubType(kSolidSubtypeBodySolid);
    }
  }
  if (!rebuild) {
    // The body moved in the kernel, keeping its ids: only what was derived
    // from it is made again, on demand.
    ClearDisplayLists();
    data.displayState = SolidData::kDisplayStale;
    delete Extents;
    Extents = nullptr;
    LINK_MarkOutOfDate(0, this);
    return;
  }
  Rebuild();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}
