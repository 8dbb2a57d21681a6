// Where a section view cuts and looks from: the cut plane of each segment
// of the cut line and the camera that looks at the cut face.
#include <cmath>

#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "drafting/views/AuxViewSection.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kAuxViewSectionFrameEyeDistance = 500.0;
constexpr double kInclinedEyeDistance = 300.0;
constexpr double kSamePoint = 1e-6;

bool SamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint &&
         std::fabs(a.z - b.z) <= kSamePoint;
}

Pt3D Unit(const Pt3D& v) {
  Pt3D u;
  Pt3DScaleTo(&u, v, 1.0);
  return u;
}

// The test is on the squared length, so a vector counts as usable when it is longer than 1e-12.
bool Usable(const Pt3D& v) { return Pt3DDot(v, v) > 1e-24; }

// The parent camera's screen axes in model space.
void ScreenAxes(const ViewClass* camera, Pt3D* x, Pt3D* y, Pt3D* z) {
  // The images of the origin and of two unit points are subtracted so that the camera's own
  // position drops out and only directions remain. z comes from the cross product, which keeps the
  // three axes right-handed.
  Pt3D o, px, py;
  ViewClass::TransformPoint(camera, 0, 0, 0, &o.x, &o.y, &o.z);
  ViewClass::TransformPoint(camera, 1, 0, 0, &px.x, &px.y, &px.z);
  ViewClass::TransformPoint(camera, 0, 1, 0, &py.x, &py.y, &py.z);
  *x = Unit(px - o);
  *y = Unit(py - o);
  *z = Unit(Pt3DCross(*x, *y));
}

// A nonzero tolerance type on the annotation serves as the mark that the view looks the other way.
// Any entity that is not a DimenClass, and null, counts as not reversed.
bool Reversed(const EntData* annotation) {
  const auto* label = dynamic_cast<const DimenClass*>(annotation);
  return label && label->Style.ToleranceType != 0;
}

}  // namespace

AuxViewClass* ViewParent(const AuxViewClass& view) {
  EntData* first = nullptr;
  if (!LINK_GetPLink(view.Links, LINK_AUXVIEW_PARENT, 1, &first) || !first || first->Header.Deleted) return nullptr;
  return dynamic_cast<AuxViewClass*>(first);
}

EntData* ViewAnnotation(const AuxViewClass& view) {
  for (const LinkRecord* r = view.Links; r; r = r->next)
    if (r->kind == LINK_AUXVIEW_DIMENSION && r->other && !r->other->Header.Deleted &&
        r->other->Header.Kind == EntKind::kDimension)
      return r->other;
  return nullptr;
}

// Points 0 and 1 of the view are not part of the cut line: segment k runs from Pts[k + 2] to Pts[k
// + 3], so k = 1 needs five points. The view can gain points here even when the result is false.
bool ComputeSectionFrame(const AuxViewClass& parent, AuxViewClass& view, int k, SectionFrame* frame) {
  if (!frame || !parent.data.Camera || !view.Pts || k < 0) return false;
  Pt3D X, Y, Z;
  ScreenAxes(parent.data.Camera, &X, &Y, &Z);
  const EntData* annotation = ViewAnnotation(view);
  Pt3D start;
  bool flip = false;
  // The annotation's point wins over the view's own, and only an annotation can set flip.
  if (annotation && annotation->Pts && annotation->NumDefPts > k) {
    start = annotation->Pts[k];
    flip = Reversed(annotation);
  } else if (view.NumDefPts > k + 2) {
    start = view.Pts[k + 2];
  } else {
    return false;
  }
  const std::int16_t orientation = view.data.CutOrientation;
  // A view with only two points gets a cut line one unit long through start, along Y for
  // orientation 0 and along X for 1. That makes four points, enough for k = 0 alone.
  if (view.NumDefPts == 2 && (orientation == 0 || orientation == 1)) {
    const Pt3D points[4] = {view.Pts[0], view.Pts[1], start, start + (orientation == 0 ? Y : X)};
    view.AssignPoints(points, 4);
  }
  if (view.NumDefPts < k + 4) return false;
  const Pt3D cut = view.Pts[k + 3] - view.Pts[k + 2];
  // The parent looks along -Z: the normal points to the side the camera
  // looks from, and the solids behind the plane are kept.
  const Pt3D across = Pt3DCross(-1.0 * Z, cut);
  // A cut of no length, or one parallel to the parent's line of sight, gives no plane.
  if (!Usable(cut) || !Usable(across)) return false;
  Pt3D n = Unit(across);
  Pt3D eye, up;
  // With the cut along +Y, -Z x Y is X, so the normal already points to the eye. Flip turns both
  // together.
  if (orientation == 0) {
    eye = kAuxViewSectionFrameEyeDistance * X;
    up = Y;
    if (flip) {
      n = -1.0 * n;
      eye = -1.0 * eye;
    }
  } else if (orientation == 1) {
    // With the cut along +X, -Z x X is -Y, so the normal is negated once to face an eye on the +Y
    // side.
    eye = kAuxViewSectionFrameEyeDistance * Y;
    up = -1.0 * Z;
    n = -1.0 * n;
    if (flip) {
      n = -1.0 * n;
      eye = -1.0 * eye;
      up = -1.0 * up;
    }
  } else {
    // The normal is flipped first because the eye and the up direction are both derived from it.
    if (flip) n = -1.0 * n;
    eye = kInclinedEyeDistance * n;
    up = FoldLineUp(*parent.data.Camera, view.Pts[k + 2], view.Pts[k + 3], -1.0 * n);
  }
  frame->planePoint = start;
  frame->planeNormal = n;
  frame->eye = eye;
  frame->target = Pt3D(0, 0, 0);
  frame->up = up;
  return true;
}

// Angle is read as well as written: it enters with the caller's value and leaves with the new
// turn. From 0, a right-angled corner gives 180 - (90 + 0) = 90, while a straight one gives 0 and
// returns false. The early returns leave it untouched; the later ones have already changed it.
bool AlignedSegmentTurn(const Pt3D* points, int count, int k, double* angle, Xform3D* turn) {
  if (!points || !angle || !turn || k < 1 || k + 3 >= count) return false;
  const Pt3D& before = points[k + 1];
  const Pt3D& corner = points[k + 2];
  const Pt3D& after = points[k + 3];
  if (SamePoint(before, corner) || SamePoint(after, corner)) return false;
  const Pt3D in = before - corner, out = after - corner;
  // The angle between the two segments at the corner, 0 to 180.
  const double between = Pt3DAngleDegrees(before, corner, after, Pt3DCross(in, out));
  *angle = 180.0 - (between + *angle);
  if (std::fabs(*angle) < 1e-9) return false;
  Pt3D axis;
  Pt3DPlaneNormal(&axis, before, corner, after);
  if (!Usable(axis)) return false;
  Xform3DRotation(corner, -1.0 * axis, *angle, turn);
  return true;
}
