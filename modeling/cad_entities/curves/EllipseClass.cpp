/*
 * Keeps an ellipse or elliptic arc as a centre, two axes, two radii and two angles in degrees,
 * next to the defining points from which some subtypes derive that description. Regenerate takes
 * the description from the points, checks it, squares the axes, drops the old kernel edge and
 * rebuilds the display points. The radius and centre setters therefore move the defining points
 * along with the data, so that both still agree at the next regeneration. Evaluate and
 * PointAtAngle work from the description alone.
 */
#include "cad_entities/curves/EllipseClass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/Memory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/CurveDisplayPoints.h"
#include "cad_entities/curves/CurveDataBlock.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "kernel/Isolines.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr double kEllipseClassDegToRad = std::numbers::pi / 180.0;
// The radius setters ignore values smaller than this and keep the former radius.
constexpr double kZeroRadius = 1e-8;
// Regenerate refuses radii below this, and sweeps (in degrees) below the next constant.
constexpr double kEllipseClassSmallestRadius = 1e-6;
constexpr double kSmallestSweep = 1e-6;

// A nonzero arc takes first as the centre and second as a corner; zero takes both as opposite
// corners. The axes are set before Regenerate because two points alone do not tell along which
// directions the box is measured.
EntData* FromCorners(std::int16_t arc, const Pt3D& first, const Pt3D& second, double start, double end,
                     const Pt3D& xAxis, const Pt3D& yAxis) {
  std::unique_ptr<EllipseClass> ellipse(new (std::nothrow) EllipseClass);
  if (!ellipse) return nullptr;
  ellipse->Header.SetSubType(arc ? EllipseSubType::kCentreCorner : EllipseSubType::kDiagonal);
  ellipse->SetXAxis(&xAxis);
  ellipse->SetYAxis(&yAxis);
  ellipse->SetStartAngle(start);
  ellipse->SetEndAngle(end);
  const Pt3D points[2] = {first, second};
  ellipse->AssignPoints(points, 2);
  if (ellipse->NumDefPts != 2 || !ellipse->Regenerate()) return nullptr;
  return ellipse.release();
}

EntData* FromAxis(const Pt3D& centre, const Pt3D& axisEnd, double ratio, double start, double end) {
  const Pt3D major = axisEnd - centre;
  // Written as a negated comparison so that NaN is refused as well as zero. With centre (0, 0, 0),
  // axisEnd (3, 4, 0) and ratio 0.5, the radii come out as 5 and 2.5.
  if (!(major.Length() > 0) || !(ratio > 0)) return nullptr;
  std::unique_ptr<EllipseClass> ellipse(
      new (std::nothrow) EllipseClass(centre, major, Pt3D{0, 0, 1}, major.Length(), ratio, start, end, 2));
  return ellipse && ellipse->HasShape() ? ellipse.release() : nullptr;
}

// The lambda runs during static initialisation; the constant exists for that side effect, which
// installs the builders and registers the class.
const bool kEllipseClassRegistered = [] {
  InstallCurveKernelServices();
  EntApiEllipseBuilders builders;
  builders.fromCorners = FromCorners;
  builders.fromAxis = FromAxis;
  SetEntApiEllipseBuilders(builders);
  return RegisterEntityClass(EntKind::kEllipse, []() -> EntData* { return new (std::nothrow) EllipseClass; });
}();

Pt3D EllipseClassScaledTo(const Pt3D& v, double length) {
  Pt3D out;
  Pt3DScaleTo(&out, v, length);
  return out;
}

bool EllipseClassFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }


// How much the matrix stretches a direction (row vectors times the matrix).
double Stretch(const Xform3D& m, const Pt3D& v) {
  // Only the upper three rows are used, so a translation has no influence. A matrix whose first
  // row is (2, 0, 0) stretches the X direction by 2. A zero vector gives 0, which Transform does
  // not accept as a factor.
  const Pt3D out{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                 v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                 v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
  const double length = v.Length();
  return length > 0 ? out.Length() / length : 0;
}

}  // namespace

// ---- construction

EllipseClass::EllipseClass() {
  Header.SetKind(EntKind::kEllipse);
  if (gWorkPlane) {
    Data.XAxis = gWorkPlane->GetXAxis();
    Data.YAxis = gWorkPlane->GetYAxis();
  }
}

EllipseClass::EllipseClass(Pt3D centre, Pt3D majorAxis, Pt3D normal, double ratio, double startAngle,
                           double endAngle, char level)
    : EllipseClass(centre, majorAxis, normal, majorAxis.Length(), ratio, startAngle, endAngle, level) {}

EllipseClass::EllipseClass(Pt3D centre, Pt3D xDirection, Pt3D normal, double majorRadius, double ratio,
                           double startAngle, double endAngle, char level)
    : EllipseClass() {
  // The subtype has to be set before the radius setters run, as they choose by it which points to
  // move. In this subtype the one point gives just the centre, so axes and radii live in Data
  // alone.
  Header.SetSubType(EllipseSubType::kCentreOnly);
  Header.DisplayLevel = static_cast<std::uint8_t>(level);
  Data.Center = centre;
  const Pt3D n = normal.Normalized();
  Data.XAxis = xDirection.Normalized();
  // The cross product makes Y perpendicular to X even when the given normal is not: normal (0, 0,
  // 1) and X (1, 0, 0) give Y (0, 1, 0).
  Data.YAxis = Pt3DCross(n, Data.XAxis).Normalized();
  Data.StartAngle = startAngle;
  Data.EndAngle = endAngle;
  SetMajorRadius(majorRadius);
  // Uses the stored major radius, not the argument, so the ratio still holds if SetMajorRadius
  // ignored a tiny value.
  SetMinorRadius(Data.MajorRadius * ratio);
  AssignPoints(&centre, 1);
  Regenerate();
}

EllipseClass* EllipseClass::ConstructFromAxes(const Pt3D& centre, const Pt3D& xDirection, const Pt3D& normal,
                                              double radius, double ratio, double startAngle, double endAngle,
                                              char level) {
  const auto finite = [](const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  if (!finite(centre) || !finite(xDirection) || !finite(normal) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle) || !(radius > 0) || !std::isfinite(radius) || !(ratio > 0) || !(ratio <= 1))
    return nullptr;
  const double x = xDirection.Length(), n = normal.Length();
  // The cross product's length is the product of both lengths and the sine of the angle between
  // them. Scaling the limit by x and n thus tests the angle alone, whatever the lengths of the
  // vectors, and refuses parallel ones, which span no plane.
  if (!(x > 0) || !(n > 0) || Pt3DCross(xDirection, normal).Length() <= 1e-12 * x * n) return nullptr;
  return new EllipseClass(centre, xDirection, normal, radius, ratio, startAngle, endAngle, level);
}

// ---- accessors

Pt3D* EllipseClass::GetCenter(Pt3D* out) const {
  if (out) *out = Data.Center;
  return out;
}
Pt3D* EllipseClass::GetXAxis(Pt3D* out) const {
  if (out) *out = Data.XAxis;
  return out;
}
Pt3D* EllipseClass::GetYAxis(Pt3D* out) const {
  if (out) *out = Data.YAxis;
  return out;
}
void EllipseClass::SetXAxis(const Pt3D* axis) {
  if (axis) Data.XAxis = *axis;
}
void EllipseClass::SetYAxis(const Pt3D* axis) {
  if (axis) Data.YAxis = *axis;
}
void EllipseClass::SetAxes(const Pt3D* pair) {
  if (!pair) return;
  Data.XAxis = pair[0];
  Data.YAxis = pair[1];
}
Pt3D* EllipseClass::GetNormal(Pt3D* out) const {
  // Not normalised, unlike the normal from GetGeometry: its length is 1 only while the axes are
  // perpendicular unit vectors, which Regenerate establishes but SetXAxis and SetYAxis do not
  // check.
  if (out) *out = Pt3DCross(Data.XAxis, Data.YAxis);
  return out;
}

short EllipseClass::GetGeometry(Pt3D* centre, Pt3D* normal, Pt3D* xAxis, double* major, double* minor) const {
  if (centre) *centre = Data.Center;
  if (normal) *normal = Pt3DCross(Data.XAxis, Data.YAxis).Normalized();
  if (xAxis) *xAxis = Data.XAxis;
  if (major) *major = Data.MajorRadius;
  if (minor) *minor = Data.MinorRadius;
  return 1;
}

Pt3D* EllipseClass::GetMajorAxisEnd(Pt3D* out) const {
  if (out) *out = Data.Center + EllipseClassScaledTo(Data.XAxis, Data.MajorRadius);
  return out;
}

Pt3D* EllipseClass::GetEndPoint(Pt3D* out) {
  if (out) Evaluate(0, 1, out, nullptr);
  return out;
}

void EllipseClass::CopyDataFrom(const EllipseClass* other) {
  if (other) Data = other->Data;
}

void EllipseClass::SetData(const void* block) {
  // Copies as many bytes as Data has, so the block must hold a complete EllipseData. Neither the
  // defining points nor the display follow until the caller regenerates.
  if (block) std::memcpy(static_cast<void*>(&Data), block, sizeof Data);
}

Pt3D EllipseClass::PointAtAngle(double degrees) const {
  const double p = degrees * kEllipseClassDegToRad;
  // The angle is the ellipse's parameter, not the polar angle: with radii 2 and 1, 45 degrees
  // gives 1.414 along X and 0.707 along Y.
  return Data.Center + (Data.MajorRadius * std::cos(p)) * Data.XAxis + (Data.MinorRadius * std::sin(p)) * Data.YAxis;
}

double EllipseClass::ParametricAngleOf(const Pt3D& point) const {
  const Pt3D d = point - Data.Center;
  const double a = Data.MajorRadius, b = Data.MinorRadius;
  // Undoes PointAtAngle by dividing each component by its radius; a zero radius is replaced by 1
  // to avoid dividing by zero. Any offset along the normal drops out.
  const double x = Pt3DDot(d, Data.XAxis) / (a != 0 ? a : 1), y = Pt3DDot(d, Data.YAxis) / (b != 0 ? b : 1);
  double p = std::atan2(y, x) / kEllipseClassDegToRad;
  if (p < 0) p += 360;
  // A tiny negative angle plus 360 can round to exactly 360, so this keeps the result in [0, 360).
  return p >= 360 ? 0 : p;
}

// ---- setters that move the defining points

void EllipseClass::SetMajorRadius(double a) {
  if (std::fabs(a) < kZeroRadius) return;
  Data.MajorRadius = a;
  const double b = Data.MinorRadius;
  const Pt3D c = Data.Center, x = Data.XAxis, y = Data.YAxis;
  // Zero without a point array, so the cases below change just the stored radius when their points
  // are not there yet.
  const int n = Pts ? NumDefPts : 0;
  Pt3D foot;
  switch (Header.SubType) {
    case EllipseSubType::kDiagonal:
      if (n < 2) break;
      // The foot lies on the line through the first corner along Y, so the step from it to the
      // second corner is the box's full width. Corners (0, 0) and (4, 2) with a = 3 give the foot
      // (0, 2), the new corner (6, 2) and the centre (3, 1).
      Pt3DFootOnLine(Pts[1], Pts[0], Pts[0] + y, &foot);
      Pts[1] = foot + EllipseClassScaledTo(Pts[1] - foot, 2 * a);
      Data.Center = 0.5 * (Pts[0] + Pts[1]);
      break;
    case EllipseSubType::kCentreSideCorner:
      if (n < 3) break;
      Pts[0] = c;
      // The points describe the rhombus around the ellipse, whose corners lie at sqrt(2) times the
      // radii along the axes. This one is the middle of a side, where the side touches the
      // ellipse; radii 2 and 1 put it at (1.414, -0.707) and the corner at (2.828, 0).
      Pts[1] = c + EllipseClassScaledTo(x, a / std::numbers::sqrt2) - EllipseClassScaledTo(y, b / std::numbers::sqrt2);
      Pts[2] = c + EllipseClassScaledTo(x, std::numbers::sqrt2 * a);
      break;
    case EllipseSubType::kThreeCorners:
      if (n < 3) break;
      // Three successive corners of the same rhombus, on the +Y, -X and -Y sides of the centre.
      Pts[0] = c + EllipseClassScaledTo(y, std::numbers::sqrt2 * b);
      Pts[1] = c - EllipseClassScaledTo(x, std::numbers::sqrt2 * a);
      Pts[2] = c - EllipseClassScaledTo(y, std::numbers::sqrt2 * b);
      break;
    case EllipseSubType::kCentreCorner:
      if (n < 2) break;
      // Splits the corner's offset from the centre into its X and Y parts, sets the X part to a
      // and keeps the Y part. With the centre at the origin, corner (4, 2) and a = 3 give (3, 2).
      Pt3DFootOnLine(Pts[1], c, c + x, &foot);
      Pts[1] = c + EllipseClassScaledTo(foot - c, a) + (Pts[1] - foot);
      break;
    default:
      break;
  }
}

void EllipseClass::SetMinorRadius(double b) {
  if (std::fabs(b) < kZeroRadius) return;
  Data.MinorRadius = b;
  const Pt3D c = Data.Center, x = Data.XAxis;
  const int n = Pts ? NumDefPts : 0;
  Pt3D foot;
  switch (Header.SubType) {
    case EllipseSubType::kDiagonal:
      if (n < 2) break;
      // Here the foot is on the X line, so the height of the box is what changes: corners (0, 0)
      // and (4, 2) with b = 3 give (4, 6) and the centre (2, 3).
      Pt3DFootOnLine(Pts[1], Pts[0], Pts[0] + x, &foot);
      Pts[1] = foot + EllipseClassScaledTo(Pts[1] - foot, 2 * b);
      Data.Center = 0.5 * (Pts[0] + Pts[1]);
      break;
    // SetMajorRadius lays out all three points from both radii, and the new minor radius is
    // already stored by now.
    case EllipseSubType::kCentreSideCorner:
    case EllipseSubType::kThreeCorners:
      // The same rhombus as for the major radius.
      SetMajorRadius(Data.MajorRadius);
      break;
    case EllipseSubType::kCentreCorner:
      if (n < 2) break;
      Pt3DFootOnLine(Pts[1], c, c + x, &foot);
      Pts[1] = foot + EllipseClassScaledTo(Pts[1] - foot, b);
      break;
    default:
      break;
  }
}

void EllipseClass::SetCenter(const Pt3D* centre) {
  if (!centre) return;
  // Taken while Data.Center still holds the old centre. Points other than the centre shift by this
  // amount, so size and direction stay the same.
  const Pt3D d = *centre - Data.Center;
  const int n = Pts ? NumDefPts : 0;
  switch (Header.SubType) {
    case EllipseSubType::kDiagonal:
      for (int i = 0; i < 2 && i < n; ++i) Pts[i] = Pts[i] + d;
      break;
    case EllipseSubType::kCentreSideCorner:
      if (n > 0) Pts[0] = *centre;
      for (int i = 1; i < 3 && i < n; ++i) Pts[i] = Pts[i] + d;
      break;
    case EllipseSubType::kThreeCorners:
      for (int i = 0; i < 3 && i < n; ++i) Pts[i] = Pts[i] + d;
      break;
    case EllipseSubType::kCentreOnly:
      if (n > 0) Pts[0] = *centre;
      break;
    case EllipseSubType::kCentreCorner:
      if (n > 0) Pts[0] = *centre;
      if (n > 1) Pts[1] = Pts[1] + d;
      break;
    default:
      break;
  }
  Data.Center = *centre;
}

// The caller's array needs room for five points, since an arc that starts at or before 0 and ends
// at or past 360 can reach all five angles tested below.
void EllipseClass::GetQuadrantPoints(Pt3D* out, short* count) {
  if (!out || !count) return;
  *count = 0;
  const Pt3D c = Data.Center;
  const Pt3D v[5] = {c + EllipseClassScaledTo(Data.XAxis, Data.MajorRadius), c + EllipseClassScaledTo(Data.YAxis, Data.MinorRadius),
                     c - EllipseClassScaledTo(Data.XAxis, Data.MajorRadius), c - EllipseClassScaledTo(Data.YAxis, Data.MinorRadius),
                     c + EllipseClassScaledTo(Data.XAxis, Data.MajorRadius)};
  auto onCurve = [&](const Pt3D& p) {
    // Starts as p, so that there is a usable point if ClosestPoint writes none.
    Pt3D foot = p;
    ClosestPoint(0, p, &foot, nullptr, nullptr);
    return foot;
  };
  const double s = Data.StartAngle, e = Data.EndAngle;
  // A whole ellipse is handled apart because 0 and 360 degrees are the same point, which the loop
  // below would list twice.
  if (s == 0 && e == 360) {
    for (int k = 0; k < 4; ++k) out[k] = onCurve(v[k]);
    *count = 4;
    return;
  }
  // The fifth vertex repeats the first at 360 degrees, for arcs such as 300 to 360. An arc from 45
  // to 200 gives the points at 90 and 180.
  for (int k = 0; k <= 4; ++k)
    if (s <= 90.0 * k && 90.0 * k <= e) out[(*count)++] = onCurve(v[k]);
}

// ---- regeneration and the kernel edge

bool EllipseClass::RemakeEdge() {
  kern::BodyPtr edge, unused;
  // The new edge is made before the old one is deleted, so a failure leaves kernelEntity as it
  // was.
  if (!MakeAcisEllipseEdge(this, 0, edge, unused) || !edge) return false;
  DeleteAcisEntity(kernelEntity);
  kernelEntity = edge.release();
  return true;
}

bool EllipseClass::Regenerate() {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  // A description that cannot make an ellipse is refused and the last one
  // kept, with its edge and display.
  const EllipseData kept = Data;
  bool sound = UpdateFromPoints(0) != 0;
  EllipseData& d = Data;
  if (sound) {
    const Pt3D x = d.XAxis.Normalized();
    // The normal comes from both axes and Y is then rebuilt from the normal and X, so a skewed Y
    // is squared while X keeps its direction: X (1, 0, 0) with Y (1, 1, 0) ends with Y (0, 1, 0).
    const Pt3D n = Pt3DCross(x, d.YAxis).Normalized();
    // A normalised vector has length 1, so 0.5 leaves ample room for rounding while a zero or NaN
    // length fails. Parallel axes are caught through the length of n.
    sound = x.Length() > 0.5 && n.Length() > 0.5 && EllipseClassFinite(d.Center) && std::isfinite(d.MajorRadius) &&
            std::isfinite(d.MinorRadius) && std::fabs(d.MajorRadius) >= kEllipseClassSmallestRadius &&
            std::fabs(d.MinorRadius) >= kEllipseClassSmallestRadius && std::isfinite(d.StartAngle) &&
            std::isfinite(d.EndAngle) && std::fabs(d.EndAngle - d.StartAngle) >= kSmallestSweep;
    if (sound) {
      d.XAxis = x;
      d.YAxis = Pt3DCross(n, x).Normalized();
    }
  }
  if (!sound) {
    Data = kept;
    return false;
  }
  // The edge of the old description goes; the new one is made when first
  // asked for (MakeKernelEdge): the display needs none.
  ReleaseKernelEntity();
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  // Its own flag is cleared last, once the dependent entities have been marked and the new state
  // is complete.
  Header.SetOutOfDate(0);
  return true;
}

// ---- evaluation, display

short EllipseClass::Evaluate(short, double t, Pt3D* outPoint, Pt3D* outTangent) {
  // Maps t from 0 to 1 onto the angles from start to end: on an arc from 0 to 90, t = 0.5 is 45
  // degrees. A t outside that range is not clamped and runs on along the ellipse.
  if (!std::isfinite(t)) return 0;
  const double s = IsWhole() ? 0 : Data.StartAngle;
  const double sweep = IsWhole() ? 360 : Data.EndAngle - Data.StartAngle;
  const double p = (s + t * sweep) * kEllipseClassDegToRad;
  const double a = Data.MajorRadius, b = Data.MinorRadius;
  const double c = std::cos(p), sn = std::sin(p);
  if (outPoint) *outPoint = Data.Center + (a * c) * Data.XAxis + (b * sn) * Data.YAxis;
  // This is the derivative by t, hence the factor of the sweep in radians; its length is not 1.
  if (outTangent) *outTangent = (sweep * kEllipseClassDegToRad) * ((-a * sn) * Data.XAxis + (b * c) * Data.YAxis);
  return 1;
}

void EllipseClass::BuildDisplayPoints(short, short, short) {
  // The points faceted from its shape (from its edge when it is sampled by
  // length), else the display resolution's samples of its shape.
  if (BuildCurveDisplayPoints(this) == 1 && DispPts && NumDispPts > 0) return;
  // At least two samples, which also keeps n - 1 below from being zero.
  const int n = std::max<int>(2, GetDisplayResolution());
  std::vector<Pt3D> points(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    Evaluate(0, static_cast<double>(i) / (n - 1), &points[static_cast<std::size_t>(i)], nullptr);
  // Sine and cosine at 360 degrees differ from those at 0 by rounding, so the first point is
  // copied to close the polyline exactly.
  if (IsWhole()) points.back() = points.front();
  AssignDisplayPoints(points.data(), kDispPolyline, n);
}

void EllipseClass::DrawGeometry(short mode) {
  if (!DispPts || NumDispPts <= 0) BuildDisplayPoints(2, 0, 0);
  FitAdaptivePolylineToView(this);
  EntData::DrawGeometry(mode);
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
  if (trimArrowsOn) DrawTrimArrows();
}

// ---- transform, copy, pick

void EllipseClass::Transform(XformRequest request) {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  // Moving referenced points needs both references and points; without them the whole ellipse is
  // transformed instead.
  if (request.mode == kXformReferencedPoints && (!PointRefs || NumPointRefs <= 0 || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  const Xform3D& m = request.xform;
  if (request.mode == kXformReferencedPoints) {
    // Points are row vectors, so the fourth row holds the translation. It is the one part of the
    // matrix used in this mode, and the shape follows when Regenerate reads the moved points.
    const Pt3D shift{m.m[3][0], m.m[3][1], m.m[3][2]};
    for (int k = 0; k < NumPointRefs; ++k) {
      const int i = PointRefs[k].index;
      if (i >= 0 && i < NumDefPts) Pts[i] = Pts[i] + shift;
    }
  } else {
    // Both factors must be measured before the axes themselves are transformed a few lines below.
    const double sx = Stretch(m, Data.XAxis), sy = Stretch(m, Data.YAxis);
    if (Pts) Xform3D::TransformPoints(NumDefPts, Pts, m);
    Xform3D::TransformPoints(1, &Data.Center, m);
    Xform3D::TransformDirections(1, &Data.XAxis, m);
    Xform3D::TransformDirections(1, &Data.YAxis, m);
    const auto s = Header.SubType;
    if (m.GetType() == XformType::kScale) {
      // The points are already scaled here, and the setter brings them to the same place: corners
      // (0, 0) and (4, 2) scaled by 2 are (0, 0) and (8, 4), and setting the radius from 2 to 4
      // keeps the width at 8.
      SetMajorRadius(Data.MajorRadius * m.GetScale());
      SetMinorRadius(Data.MinorRadius * m.GetScale());
    } else if ((s == EllipseSubType::kStored || s == EllipseSubType::kCentreOnly) && std::isfinite(sx) &&
               std::isfinite(sy) && sx > 0 && sy > 0) {
      // Nothing derives these radii again from points.
      Data.MajorRadius *= sx;
      Data.MinorRadius *= sy;
    }
  }
  Regenerate();
  // Regenerate marks the dependent entities only when it succeeds, so this call reaches them after
  // a refusal too.
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* EllipseClass::Copy(const Xform3D& xform) const {
  return CopyCurveEntity(*this, xform, [this](EllipseClass& copy) { copy.Data = Data; });
}

short EllipseClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  const short hit = EntData::Pick(request, rect, record);
  if (!hit || !record || Header.DisplayFlags != 0 || record->Kind != 1) return hit;
  // Some of the hidden defining points alone do not pick the ellipse.
  const auto s = Header.SubType;
  // The largest number of hit points that is still too few: a two-point subtype needs both, the
  // others more than two. With three corners, hits on two of them are dropped and hits on all
  // three stand.
  const int most = s == EllipseSubType::kDiagonal || s == EllipseSubType::kCentreCorner ? 1 : 2;
  if (record->HitCount < 1 || record->HitCount > most) return hit;
  // The record is emptied along with the refusal, so that no point index of the dropped hit
  // remains in it.
  for (auto& index : record->Hits) index = -1;
  record->HitCount = 0;
  return 0;
}

// ---- undo

short EllipseClass::RestoreData(EntData* entity, const void* block) {
  auto* ellipse = dynamic_cast<EllipseClass*>(entity);
  // The cast alone does not settle it: the kind in the header must agree before the block is
  // copied over Data.
  if (!ellipse || !block || entity->Header.Kind != EntKind::kEllipse) return 0;
  ellipse->SetData(block);
  return 1;
}

void EllipseClass::UndoAction(int command, long data) {
  // Only command 6 is treated here; it records the description and then goes to the base class as
  // command 1, while the other commands pass through unchanged.
  if (command != 6) {
    CurveClass::UndoAction(command, data);
    return;
  }
  // The description first (a centre-only ellipse keeps its radii nowhere
  // else), then the defining points.
  CurveDataUndo<EllipseClass, EllipseData, &EllipseClass::GetData>::Record(this);
  CurveClass::UndoAction(1, data);
}
