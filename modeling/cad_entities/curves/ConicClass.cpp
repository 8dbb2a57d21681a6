/*
 * Keeps a conic arc's shape data, kernel edge and display points in step with its defining points.
 * Regenerate drives the work: it updates the parents, derives the shape by subtype, remakes the
 * edge, and then refreshes the display and extents. Evaluate computes the arc directly from the
 * end points, the slope control and the weight taken from Rho, and also serves as the fallback for
 * display when the kernel gives no points. Setters only store values, so a changed conic needs a
 * Regenerate before its edge and display agree with it.
 */
#include "cad_entities/curves/ConicClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/Memory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "cad_entities/curves/CurveDataBlock.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/NurbData.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kDegenerateDirection = 0.0001;
constexpr double kLinesMeet = 0.0001;
constexpr int kDashes = 12;

// The variable exists for its initializer, which registers the class during static initialization,
// after the kernel services are installed. The factory returns null when memory runs out.
const bool kConicClassRegistered = [] {
  InstallCurveKernelServices();
  return RegisterEntityClass(EntKind::kConic, []() -> EntData* { return new (std::nothrow) ConicClass; });
}();

// Where the line through p along d meets the line through q along e; false
// for parallel lines and for lines that pass each other.
bool LinesMeet(const Pt3D& p, const Pt3D& d, const Pt3D& q, const Pt3D& e, Pt3D* out) {
  // Finds the nearest point on each line to the other. For p (0,0,0), d (1,0,0), q (4,2,0), e
  // (0,1,0): den is 1, s is 4 and u is -2, and both points are (4,0,0).
  const Pt3D w = p - q;
  const double a = Pt3DDot(d, d), b = Pt3DDot(d, e), c = Pt3DDot(e, e);
  const double dw = Pt3DDot(d, w), ew = Pt3DDot(e, w);
  const double den = a * c - b * b;
  // den is the squared sine of the angle between the lines times a * c, so the limit is a sine of
  // about 1e-6 whatever the lengths of d and e. The negated comparison also turns away NaN.
  if (!(den > 1e-12 * a * c) || a <= 0 || c <= 0) return false;
  const double s = (b * ew - c * dw) / den, u = (a * ew - b * dw) / den;
  const Pt3D onFirst = p + s * d, onSecond = q + u * e;
  if (!(Pt3DDistance(onFirst, onSecond) <= kLinesMeet)) return false;
  *out = 0.5 * (onFirst + onSecond);
  return true;
}

}  // namespace

// ---- construction and accessors

ConicClass::ConicClass() {
  Header.SetKind(EntKind::kConic);
  // Without a work plane the axis stays at its default (1,0,0).
  if (gWorkPlane) Data.XAxis = gWorkPlane->GetXAxis();
}

// The accessors accept null and then do nothing; the getters hand back the pointer they were
// given.
Pt3D* ConicClass::GetSlopeControl(Pt3D* out) const {
  if (out) *out = Data.SlopeControl;
  return out;
}
void ConicClass::SetSlopeControl(const Pt3D* p) {
  if (p) Data.SlopeControl = *p;
}
Pt3D* ConicClass::GetShoulder(Pt3D* out) const {
  if (out) *out = Data.Shoulder;
  return out;
}
void ConicClass::SetShoulder(const Pt3D* p) {
  if (p) Data.Shoulder = *p;
}
Pt3D* ConicClass::GetXAxis(Pt3D* out) const {
  if (out) *out = Data.XAxis;
  return out;
}
void ConicClass::SetXAxis(const Pt3D* p) {
  if (p) Data.XAxis = *p;
}
void ConicClass::CopyDataFrom(const ConicClass* other) {
  if (other) Data = other->Data;
}
void ConicClass::SetData(const void* block) {
  // The block must hold a whole ConicData, and the struct must stay trivially copyable for this
  // byte copy to be valid.
  if (block) std::memcpy(static_cast<void*>(&Data), block, sizeof Data);
}

bool ConicClass::Weight(double* w) const {
  const double r = Data.Rho;
  // The open range keeps the weight positive and the divisor nonzero: Rho 0.6 gives 0.25, 0.75
  // gives 1 and 0.9 gives 4.
  if (!(r > 0.5 && r < 1)) return false;
  *w = (2 * r - 1) / (2 - 2 * r);
  return std::isfinite(*w) && *w > 0;
}

// ---- regeneration

bool ConicClass::DeriveFromPoints() {
  const int n = Pts ? NumDefPts : 0;
  ConicData& d = Data;
  switch (Header.SubType) {
    case ConicSubType::kTwoPoints: {
      if (n < 2) return false;
      const Pt3D& a = Pts[0];
      const Pt3D& b = Pts[1];
      // The normal of the plane through the chord and the X axis; it vanishes when the chord runs
      // along the axis, and then no apex exists.
      const Pt3D across = Pt3DCross(b - a, d.XAxis);
      if (!(across.Length() > kDegenerateDirection)) return false;
      // Crossing with the axis again gives the direction in that plane at right angles to the
      // axis. For A (0,0,0), B (4,2,0) and axis (1,0,0), across is (0,0,-2), endTangent is
      // (0,-2,0) and the apex is (4,0,0). With Rho 0.75 the shoulder is then (3,0.5,0).
      const Pt3D endTangent = Pt3DCross(across, d.XAxis);
      if (!(endTangent.Length() > kDegenerateDirection)) return false;
      Pt3D c;
      if (!LinesMeet(a, d.XAxis, b, endTangent, &c)) return false;
      d.SlopeControl = c;
      ConicShoulderPoint(&d.Shoulder, d.Rho, &a, &b, &c);
      return true;
    }
    case ConicSubType::kThreePoints:
      if (n < 3) return false;
      d.SlopeControl = Pts[2];
      ConicShoulderPoint(&d.Shoulder, d.Rho, &Pts[0], &Pts[1], &Pts[2]);
      return true;
    case ConicSubType::kFourPoints:
      if (n < 4) return false;
      d.Shoulder = Pts[3];
      d.SlopeControl = Pts[2];
      // Shoulder and slope control are stored first because RhoFromShoulder takes no arguments and
      // works from them.
      d.Rho = RhoFromShoulder();
      return true;
    default:
      // Any other subtype keeps its stored shape and needs only its two ends.
      return n >= 2;
  }
}

bool ConicClass::RemakeEdge() {
  kern::BodyPtr edge, unused;
  // The new edge is made before the old one is deleted, so a failure leaves the conic with the
  // edge it had.
  if (!MakeAcisConicEdge(this, 0, edge, unused) || !edge) return false;
  DeleteAcisEntity(kernelEntity);
  kernelEntity = edge.release();
  return true;
}

bool ConicClass::Regenerate() {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  // Parents come first, so that the shape is not derived from points that are about to change.
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  // Points whose tangents do not meet keep the last shape, edge and display.
  const ConicData kept = Data;
  // The derivation may already have changed Data when the edge fails, hence the restore from the
  // saved block. The edge is built from this conic, so the two calls cannot be swapped.
  if (!DeriveFromPoints() || !RemakeEdge()) {
    Data = kept;
    return false;
  }
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  // Cleared last, once the marking through the links is done.
  Header.SetOutOfDate(0);
  return true;
}

// ---- evaluation and display

short ConicClass::Evaluate(short, double t, Pt3D* outPoint, Pt3D* outTangent) {
  // Any finite t is accepted, also outside 0 to 1. For A (0,0,0), C (4,0,0), B (4,2,0) and weight
  // 1, t = 0.5 gives (3,0.5,0), the shoulder point for Rho 0.75.
  double w = 0;
  if (!std::isfinite(t) || !Pts || NumDefPts < 2 || !Weight(&w)) return 0;
  const Pt3D& a = Pts[0];
  const Pt3D& b = Pts[1];
  const Pt3D& c = Data.SlopeControl;
  const double u = 1 - t;
  const Pt3D n = (u * u) * a + (2 * t * u * w) * c + (t * t) * b;
  const double m = u * u + 2 * t * u * w + t * t;
  // With a positive weight the divisor cannot vanish between 0 and 1, but beyond the ends of a
  // hyperbolic arc it can.
  if (!(std::fabs(m) > 1e-300)) return 0;
  const Pt3D p = (1 / m) * n;
  if (outPoint) *outPoint = p;
  if (outTangent) {
    // The quotient rule, reusing the point p. The tangent is not normalized: at t = 0 it is 2w(C -
    // A).
    const Pt3D dn = (-2 * u) * a + (2 * (1 - 2 * t) * w) * c + (2 * t) * b;
    const double dm = -2 * u + 2 * (1 - 2 * t) * w + 2 * t;
    *outTangent = (1 / m) * (dn - dm * p);
  }
  return 1;
}

void ConicClass::BuildDisplayPoints(short, short, short) {
  // The points of the kernel's faceter when the conic has an edge, else
  // the display resolution's samples of its own shape.
  if (BuildCurveDisplayPoints(this) == 1 && DispPts && NumDispPts > 0) return;
  // At least two samples keep n - 1 from being zero. Five samples fall at 0, 0.25, 0.5, 0.75 and
  // 1, and one failed sample drops the whole set.
  const int n = std::max<int>(2, GetDisplayResolution());
  std::vector<Pt3D> points(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    if (!Evaluate(0, static_cast<double>(i) / (n - 1), &points[static_cast<std::size_t>(i)], nullptr)) return;
  AssignDisplayPoints(points.data(), kDispPolyline, n);
}

void ConicClass::DrawGeometry(short mode) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  FitAdaptivePolylineToView(this);
  EntData::DrawGeometry(mode);
  const auto s = Header.SubType;
  const auto polyline = GetEntityDrawing().polyline;
  // Only the subtypes whose apex is itself a defining point show the control lines.
  if ((s == ConicSubType::kThreePoints || s == ConicSubType::kFourPoints) && (Header.DisplayFlags & 0x01) &&
      polyline && Pts && NumDefPts >= 2) {
    // The two control lines, dashed, in the pen the curve was drawn with.
    for (const Pt3D& from : {Pts[0], Pts[1]}) {
      const Pt3D to = Data.SlopeControl;
      for (int k = 0; k < kDashes; ++k) {
        // Twelve dashes and eleven gaps divide the line into 23 equal parts: the first dash covers
        // 0 to 1/23 and the last 22/23 to 1, so both ends are drawn.
        const double t0 = static_cast<double>(2 * k) / (2 * kDashes - 1);
        const double t1 = static_cast<double>(2 * k + 1) / (2 * kDashes - 1);
        const Pt3D dash[2] = {from + t0 * (to - from), from + t1 * (to - from)};
        polyline(2, dash);
      }
    }
  }
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
}

// ---- transform and copy

void ConicClass::Transform(XformRequest request) {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  // Without references or points to move, the request falls back to transforming the whole conic.
  if (request.mode == kXformReferencedPoints && (!PointRefs || NumPointRefs <= 0 || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  const Xform3D& m = request.xform;
  if (request.mode == kXformReferencedPoints) {
    // Only the translation row of the matrix is used, and only the referenced points move;
    // Regenerate then derives the shape from them.
    const Pt3D shift{m.m[3][0], m.m[3][1], m.m[3][2]};
    for (int k = 0; k < NumPointRefs; ++k) {
      const int i = PointRefs[k].index;
      if (i >= 0 && i < NumDefPts) Pts[i] = Pts[i] + shift;
    }
  } else {
    if (Pts) Xform3D::TransformPoints(NumDefPts, Pts, m);
    // The stored shape moves with the points, so it still fits them if the regeneration below
    // fails and keeps it.
    Xform3D::TransformPoints(1, &Data.Shoulder, m);
    Xform3D::TransformPoints(1, &Data.SlopeControl, m);
    Xform3D::TransformDirections(1, &Data.XAxis, m);
  }
  Regenerate();
  // Regenerate marks the links only when it succeeds; this call also covers a failed one, unless
  // the request is quiet.
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* ConicClass::Copy(const Xform3D& xform) const {
  // The callback adds the conic's own block, which the shared curve copy knows nothing about.
  return CopyCurveEntity(*this, xform, [this](ConicClass& copy) { copy.Data = Data; });
}

// ---- undo

short ConicClass::RestoreData(EntData* entity, const void* block) {
  auto* conic = dynamic_cast<ConicClass*>(entity);
  // A null entity fails the cast, so the header is not read through it. The block is only put back
  // here; nothing is regenerated.
  if (!conic || !block || entity->Header.Kind != EntKind::kConic) return 0;
  conic->SetData(block);
  return 1;
}

void ConicClass::UndoAction(int command, long data) {
  if (command != 6) {
    CurveClass::UndoAction(command, data);
    return;
  }
  // Rho of the first two subtypes lives only in the block.
  CurveDataUndo<ConicClass, ConicData, &ConicClass::GetData>::Record(this);
  // The base class is called with command 1, not 6, once the conic's block has been recorded.
  CurveClass::UndoAction(1, data);
}
