/*
 * Keeps a B-spline as one array of defining points plus a few settings, and derives the kernel
 * edge, the display points and the extents from them. Regenerate is the hub: edits, transforms,
 * copies and reversals change the points or settings first and then call it, and it rebuilds the
 * edge through RemakeEdge. Through points and slope points share the array, so an edit that
 * changes the number of points has to keep SlopeStart and slopeStatus in step with it. Picking and
 * extents lend the base class a shortened view of the array and put the real one back afterwards.
 */
#include "cad_entities/curves/BSplClass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/HermiteSpline.h"
#include "kernel/NurbsCurve.h"

namespace {

// Takes the slopes as vectors relative to the end points, while the curve stores slope points as
// positions. A zero vector leaves that end automatic, in which case the curve is first built free
// so that the slope slot is filled before the final regeneration. Null when the points or the
// kernel give no curve.
EntData* WithSlopes(const Pt3D* points, int count, const Pt3D& start, const Pt3D& end) {
  std::unique_ptr<BSplClass> made;
  if (start.Length() > 0 && end.Length() > 0) {
    // Both slopes are given: the free curve would be built, faceted and
    // then thrown away.
    made.reset(BSplClass::ThroughPoints(points, count));
    if (!made) return nullptr;
  } else {
    BSplClass* curve = nullptr;
    if (!BSplClass::ToBSpline(points, count, &curve) || !curve) return nullptr;
    made.reset(curve);
  }
  // Repeated points were dropped: the slopes follow the points kept.
  const int n = made->NumDefPts - 2;
  made->slopeStatus.assign(2, 0);
  // With 4 points kept, n is 4: slot 4 becomes Pts[0] + start and slot 5 becomes Pts[3] + end.
  // Status 1 stops UpdateAutoSlopes from overwriting them.
  if (start.Length() > 0) made->Pts[n] = made->Pts[0] + start, made->slopeStatus[0] = 1;
  if (end.Length() > 0) made->Pts[n + 1] = made->Pts[n - 1] + end, made->slopeStatus[1] = 1;
  return made->Regenerate() ? made.release() : nullptr;
}

// Exists for the side effects of its initializer, which runs during static initialization: it
// hooks up the kernel services, the slope builder and the factory for this entity kind.
const bool kBSplClassRegistered = [] {
  InstallCurveKernelServices();
  EntApiBSplineBuilders builders;
  builders.withSlopes = WithSlopes;
  SetEntApiBSplineBuilders(builders);
  return RegisterEntityClass(EntKind::kBSpline, []() -> EntData* { return new (std::nothrow) BSplClass; });
}();

constexpr double kBSplClassSamePoint = 1e-6;

// Compares each axis on its own, so the tolerance is a box: points 0.9e-6 apart on all three axes
// count as the same although their distance is about 1.56e-6.
bool BSplClassSamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) < kBSplClassSamePoint && std::fabs(a.y - b.y) < kBSplClassSamePoint && std::fabs(a.z - b.z) < kBSplClassSamePoint;
}


std::string BSplClassDescribe(const EntData& curve) { return "B-spline " + std::to_string(curve.Header.EntityId); }

}  // namespace

BSplClass::BSplClass() {
  Header.SetKind(EntKind::kBSpline);
  Header.SetSubType(BSplSubType::kThrough);
}

BSplClass::~BSplClass() {
  DeleteAcisEntity(kernelEntity);
  kernelEntity = nullptr;
}

// Returns null for no points or a subtype outside 1 to 4. The caller owns the result.
BSplClass* BSplClass::ConstructFromPoints(const Pt3D* points, int count, std::uint8_t subType) {
  if (!points || count <= 0 || subType < BSplSubType::kThrough || subType > BSplSubType::kThroughWithSlopes)
    return nullptr;
  auto* curve = new (std::nothrow) BSplClass;
  if (!curve) return nullptr;
  curve->Header.SetSubType(subType);
  std::vector<Pt3D> all(points, points + count);
  // The slope slots start out on the end points, as slopes of zero length: A, B, C is stored as A,
  // B, C, A, C.
  if (subType != BSplSubType::kControlPoints) {
    all.push_back(points[0]);
    all.push_back(points[count - 1]);
  }
  curve->AssignPoints(all.data(), static_cast<int>(all.size()));
  return curve;
}

// The knots and weights are taken as given; whether they fit the points is checked at build time
// in BuildNurbData.
BSplClass* BSplClass::ConstructFromControlData(short degree, const std::vector<Pt3D>& controlPoints,
                                               const std::vector<double>* weights, const std::vector<double>& knots) {
  if (controlPoints.empty()) return nullptr;
  auto* curve = new (std::nothrow) BSplClass;
  if (!curve) return nullptr;
  curve->Header.SetSubType(BSplSubType::kControlPoints);
  curve->AssignPoints(controlPoints.data(), static_cast<int>(controlPoints.size()));
  curve->degree = degree;
  curve->knots = knots;
  if (weights) curve->weights = *weights;
  curve->S4 = kStoredKnots;
  return curve;
}

namespace {

// The points without consecutive repeats.
std::vector<Pt3D> DistinctRun(const Pt3D* points, int count) {
  // Each point is compared with the last one kept, not with its neighbour in the input, so a slow
  // drift is not swallowed: of x = 0, 0.6e-6 and 1.2e-6 the first and third stay. A closed run
  // keeps its equal first and last points, as they are not consecutive.
  std::vector<Pt3D> through;
  for (int i = 0; i < count; ++i)
    if (through.empty() || !BSplClassSamePoint(through.back(), points[i])) through.push_back(points[i]);
  return through;
}

// A new through-points curve of the distinct points, its slope slots free.
BSplClass* NewThrough(const std::vector<Pt3D>& through) {
  BSplClass* curve = BSplClass::ConstructFromPoints(through.data(), static_cast<int>(through.size()), BSplSubType::kThrough);
  if (!curve) return nullptr;
  // The start slope slot follows directly after the through points, so its index equals their
  // number.
  curve->SlopeStart = static_cast<std::int16_t>(through.size());
  if (curve->slopeStatus.size() < 2) curve->slopeStatus.assign(2, 0);
  return curve;
}

}  // namespace

BSplClass* BSplClass::ThroughPoints(const Pt3D* points, int count) {
  if (!points || count < 2) return nullptr;
  const std::vector<Pt3D> through = DistinctRun(points, count);
  return through.size() < 2 ? nullptr : NewThrough(through);
}

short BSplClass::ToBSpline(const Pt3D* points, int count, BSplClass** inOut) {
  if (!inOut || !points || count < 2) return 0;
  std::vector<Pt3D> through = DistinctRun(points, count);
  if (through.size() < 2) return 0;
  BSplClass* curve = *inOut;
  const bool made = curve == nullptr;
  if (made) {
    curve = ConstructFromPoints(through.data(), static_cast<int>(through.size()), BSplSubType::kThrough);
    if (!curve) return 0;
  } else {
    // The old slope points are read before AssignPoints replaces the array. They are carried over
    // as positions, not as directions; a curve without them gets the new end points instead.
    const int n = curve->NumDefPts;
    const Pt3D startSlope = curve->Pts && n >= 2 ? curve->Pts[n - 2] : through.front();
    const Pt3D endSlope = curve->Pts && n >= 2 ? curve->Pts[n - 1] : through.back();
    through.push_back(startSlope);
    through.push_back(endSlope);
    curve->AssignPoints(through.data(), static_cast<int>(through.size()));
    // Cut back to the through points alone, because the size gives SlopeStart below.
    through.resize(through.size() - 2);
  }
  curve->SlopeStart = static_cast<std::int16_t>(through.size());
  if (curve->slopeStatus.size() < 2) curve->slopeStatus.assign(2, 0);
  const bool built = curve->Regenerate();
  // Only a curve made here is deleted on failure. A curve passed in belongs to the caller and
  // stays, already holding the new points.
  if (!built && made) {
    delete curve;
    return 0;
  }
  *inOut = curve;
  return built ? 1 : 0;
}

BSplClass* BSplClass::FromKernelCurve(EntData* curve) {
  NurbData form;
  if (!curve || !CurveEntityToNurbData(curve, &form, 1)) return nullptr;
  BSplClass* made =
      ConstructFromControlData(form.degree, form.controlPoints, form.rational ? &form.weights : nullptr, form.knots);
  if (made && !made->Regenerate()) {
    delete made;
    return nullptr;
  }
  return made;
}

// ---- the kernel build

bool BSplClass::BuildNurbData(NurbData* out) const {
  out->Clear();
  const int n = NumDefPts;
  if (!Pts || n <= 0) return false;
  switch (Header.SubType) {
    case BSplSubType::kBezierChain: {
      // With n = 9 there are (9 - 3) / 3 = 2 segments on 7 control points, and the knots become 0
      // 0 0 0, 1 1 1, 2 2 2 2: 11 of them, as a cubic on 7 points needs. The triple inner knots
      // make the curve pass through each joint.
      const int segments = (n - 3) / 3;
      if (segments < 1) return false;
      out->degree = 3;
      out->controlPoints.assign(Pts, Pts + 3 * segments + 1);
      out->weights.assign(out->controlPoints.size(), 1.0);
      out->knots.assign(4, 0.0);
      for (int s = 1; s < segments; ++s) out->knots.insert(out->knots.end(), 3, static_cast<double>(s));
      out->knots.insert(out->knots.end(), 4, static_cast<double>(segments));
      break;
    }
    case BSplSubType::kControlPoints: {
      out->controlPoints.assign(Pts, Pts + n);
      // A stored form that passes the check leaves the switch here. Otherwise the lines below must
      // overwrite degree, weights, knots and the rational flag, since the attempt has already
      // written them to out.
      if (S4 == kStoredKnots) {
        out->degree = degree;
        out->knots = knots;
        out->rational = weights.empty() ? 0 : 1;
        out->weights = weights.empty() ? std::vector<double>(static_cast<std::size_t>(n), 1.0) : weights;
        const std::string problem = NurbDataProblem(*out);
        if (problem.empty()) break;
        // The stored form does not fit the points: the curve falls back to
        // the uniform cubic, and the stored data is kept.
        if (!(DisplayMethod & 1)) Log::Warning(BSplClassDescribe(*this) + ": stored knots not used, " + problem);
      }
      if (n < 2) return false;
      // Two points give a line of degree 1, three a degree 2 curve, four or more a cubic.
      out->degree = static_cast<std::int16_t>(std::min(3, n - 1));
      out->rational = 0;
      out->weights.assign(static_cast<std::size_t>(n), 1.0);
      out->knots = NurbData::ClampedUniformKnots(n, out->degree);
      break;
    }
    case BSplSubType::kThroughWithSlopes: {
      const int through = n / 2;
      if (through < 2) return false;
      std::vector<Pt3D> tangents;
      // Doubles the way to the slope point: a point at x = 0 with its slope point at x = 1 gets a
      // tangent of length 2. AddPointWithSlope relies on this scale.
      for (int i = 0; i < through; ++i) tangents.push_back(2.0 * (Pts[through + i] - Pts[i]));
      if (!FillQuinticHermiteCurve(Pts, tangents.data(), through, out)) return false;
      break;
    }
    default:
      return false;
  }
  // An end of 0 is taken as no range set yet; the range then runs from the first knot to the last,
  // 0 to 2 for a chain of two segments.
  if (out->paramEnd == 0 && !out->knots.empty()) {
    out->paramStart = out->knots.front();
    out->paramEnd = out->knots.back();
  }
  return true;
}

// Builds the new edge completely before touching the old one, so a failed build leaves the curve
// with the edge it had. The kernel's reason is at hand only on the NURBS path of subtype 4.
bool BSplClass::RemakeEdge() {
  kern::BodyPtr edge, unused;
  std::string why;
  if (Header.SubType == BSplSubType::kThroughWithSlopes) {
    // The form the curve keeps its own edge in.
    NurbData form;
    if (BuildNurbData(&form)) MakeNurbDataEdge(form, edge, &why);
  } else if (const CurveEdgeBuilder build = CurveEdgeBuilderFor(this)) {
    build(this, 0, edge, unused);
  }
  if (!edge) {
    if (!(DisplayMethod & 1)) Log::Warning(BSplClassDescribe(*this) + ": the kernel made no curve" + (why.empty() ? "" : ": " + why));
    return false;
  }
  DeleteAcisEntity(kernelEntity);
  kernelEntity = edge.release();
  return true;
}

// Resets both slopes to automatic. For subtype 1 with 7 points SlopeStart is 5 and there are 2
// statuses; for subtype 4 with 8 points it is 4 and there are 4. At least two entries are made, so
// that the start and end status can be indexed.
void BSplClass::InitSlopeStatus() {
  const int n = NumDefPts;
  SlopeStart = static_cast<std::int16_t>(Header.SubType == BSplSubType::kThrough ? n - 2 : n / 2);
  slopeStatus.assign(static_cast<std::size_t>(std::max(2, n - SlopeStart)), 0);
}

void BSplClass::SetStatus(int which, std::uint8_t value) {
  if (slopeStatus.size() < 2) slopeStatus.resize(2, 0);
  slopeStatus[static_cast<std::size_t>(which)] = value;
}

// Moves the slope points of automatic ends onto the tangents of the curve just built, so it must
// run after RemakeEdge. It changes the stored points only and does not build the edge again.
void BSplClass::UpdateAutoSlopes() {
  const int n = NumDefPts;
  if (Header.SubType != BSplSubType::kThrough || SlopeStart == 0 || !Pts || n < 4) return;
  Pt3D p, t;
  // The slope point lies a third of the end chord away from the curve's end: with a first chord of
  // length 3 and a tangent along x, it is 1 unit further in x. A tangent of zero length has no
  // direction, so the slot stays as it was.
  if (Status(0) == 0 && Evaluate(0, 0.0, &p, &t) && t.Length() > 0)
    Pts[n - 2] = p + (Pt3DDistance(Pts[0], Pts[1]) / 3) * t.Normalized();
  if (Status(1) == 0 && Evaluate(0, 1.0, &p, &t) && t.Length() > 0)
    Pts[n - 1] = p + (Pt3DDistance(Pts[n - 4], Pts[n - 3]) / 3) * t.Normalized();
}

// The order matters: parents are brought up to date first, the slope statuses must exist before
// the edge is built, and the automatic slopes, display points and extents are derived from the new
// edge. On a failed build the display points and the out-of-date flag stay, and bit 0 of
// DisplayMethod records the failure.
bool BSplClass::Regenerate() {
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  if (Header.SubType != BSplSubType::kControlPoints && (slopeStatus.empty() || SlopeStart == 0)) InitSlopeStatus();
  const bool built = RemakeEdge();
  if (built) {
    DisplayMethod &= static_cast<std::uint8_t>(~1u);
    UpdateAutoSlopes();
    if (S4 != kDrawRebuild) LINK_MarkOutOfDate(0, this);
    BuildDisplayPoints(1, 0, 0);
    ComputeExtents(17);
    Header.OutOfDate = 0;
  } else {
    DisplayMethod |= 1;
  }
  // Dropped on failure too, so that no render data made before this call outlives it.
  LiPrimitiveDestroyChecked(&renderPrimitive);
  return built;
}

// ---- display and picking

short BSplClass::GetDisplayResolution() const {
  // Counted in long, because 100 * n passes the range of a short from 328 points on.
  const long n = NumDefPts;
  long segments = 10;
  const int level = Header.DisplayLevel;
  if (n <= 100) {
    switch (level) {
      case 1: segments = 25; break;
      case 2: segments = 50; break;
      case 3: segments = 75; break;
      case 4: segments = 100 * n; break;
      case 5: segments = 100; break;
      default: break;
    }
  } else {
    switch (level) {
      case 1: segments = n; break;
      case 2: segments = 5 * n; break;
      case 3: segments = 10 * n; break;
      case 4: segments = 100 * n; break;
      case 5: segments = 20 * n; break;
      default: break;
    }
  }
  // Level 4 with 30 points gives 3000; with 50 points it would give 5000 and is held at 3998.
  return segments <= 0 || segments >= 4000 ? 3998 : static_cast<short>(segments);
}

// Slope and control points can lie far off the curve, so they widen the box only when they are
// displayed or when there are no display points to measure.
void BSplClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  const bool withPoints = (Header.DisplayFlags & 0x01) || NumDispPts <= 0;
  if (NumDispPts > 0) {
    // The display points without the defining points.
    const std::int32_t kept = NumDefPts;
    // The base class is shown a curve without defining points; the count must be restored before
    // the loop below, which runs over it.
    NumDefPts = 0;
    EntData::GetExtents(flags, min, max);
    NumDefPts = kept;
  }
  // Merges into the values min and max already hold. When there are no display points the base
  // call was skipped, and these are the caller's own values.
  if (withPoints && min && max)
    for (int i = 0; Pts && i < NumDefPts; ++i) {
      min->x = std::min(min->x, Pts[i].x), min->y = std::min(min->y, Pts[i].y), min->z = std::min(min->z, Pts[i].z);
      max->x = std::max(max->x, Pts[i].x), max->y = std::max(max->y, Pts[i].y), max->z = std::max(max->z, Pts[i].z);
    }
}

// Narrows what the base class can hit by shortening NumDefPts for the call. With the handles
// displayed, all points are offered as they are. Both the count and the swapped point must be
// restored before returning, since they are the curve's real data.
short BSplClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  const int n = NumDefPts;
  if ((Header.DisplayFlags & 0x01) || !Pts || n <= 0) return EntData::Pick(request, rect, record);
  // Hidden handles cannot be picked.
  int offered = n;
  switch (Header.SubType) {
    case BSplSubType::kThroughWithSlopes: offered = n / 2; break;
    case BSplSubType::kThrough: offered = std::max(0, n - 2); break;
    // Only the two ends of a control-point curve are offered. The base class reads the first
    // points of the array, so the last control point stands in at index 1 during the call.
    case BSplSubType::kControlPoints: offered = std::min(n, 2); break;
    default: break;
  }
  const Pt3D second = n >= 2 ? Pts[1] : Pt3D{};
  const bool swapped = Header.SubType == BSplSubType::kControlPoints && n > 2;
  if (swapped) Pts[1] = Pts[n - 1];
  NumDefPts = offered;
  const short hit = EntData::Pick(request, rect, record);
  NumDefPts = n;
  if (swapped) {
    Pts[1] = second;
    // The end offered in second place is the last control point.
    if (record && record->HitCount > 0 && record->Kind == 1) {
      // With 6 control points, a hit on index 1 is really the last point and is reported as index
      // 5.
      std::int32_t& last = record->Hits[static_cast<std::size_t>(record->HitCount - 1)];
      if (last == 1) last = n - 1;
    }
  }
  return hit;
}

void BSplClass::DrawGeometry(short mode) {
  if (NumDispPts <= 0 && Pts && NumDefPts > 0 && !(DisplayMethod & 1)) {
    const std::int16_t kept = S4;
    S4 = kDrawRebuild;
    Regenerate();
    S4 = kept;
  }
  FitAdaptivePolylineToView(this);
  if (NumDispPts > 0) EntData::DrawGeometry(mode);
  const auto polyline = GetEntityDrawing().polyline;
  const int n = NumDefPts;
  if ((Header.DisplayFlags & 0x01) && polyline && Pts && n >= 2) {
    const auto stroke = [&](const Pt3D& a, const Pt3D& b) {
      const Pt3D s[2] = {a, b};
      polyline(2, s);
    };
    switch (Header.SubType) {
      case BSplSubType::kThrough:
        // Joins the first and last through points to their slope points: with n = 6 these are the
        // pairs 0 and 4, and 3 and 5.
        if (n >= 4) stroke(Pts[0], Pts[n - 2]), stroke(Pts[n - 3], Pts[n - 1]);
        break;
      case BSplSubType::kControlPoints:
        polyline(n, Pts);
        break;
      case BSplSubType::kThroughWithSlopes:
        for (int i = 0; i < n / 2; ++i) stroke(Pts[i], Pts[n / 2 + i]);
        break;
      default:
        break;
    }
  }
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
  if (trimArrowsOn) DrawTrimArrows();
}

// ---- transforms, copies, reversal

void BSplClass::Transform(XformRequest request) {
  const int n = NumDefPts;
  // Without point references there is nothing to pick out, so the whole curve is transformed
  // instead.
  if (request.mode == kXformReferencedPoints && (NumPointRefs <= 0 || !Pts || n <= 0)) request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    // Referenced points are only translated: the last row of the matrix is the shift, and its
    // other rows are not used here.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    // Flags rather than a direct move, so that a point referenced twice still shifts once.
    std::vector<bool> moved(static_cast<std::size_t>(n), false);
    for (int i = 0; i < NumPointRefs; ++i)
      if (PointRefs[i].index >= 0 && PointRefs[i].index < n) moved[static_cast<std::size_t>(PointRefs[i].index)] = true;
    // Slope points are positions, so they have to follow their through point or the slope would
    // change. One that is itself referenced is skipped here and shifted by the loop below, which
    // keeps it from moving twice.
    const auto carry = [&](int from, int to) {
      if (from >= 0 && to >= 0 && to < n && moved[static_cast<std::size_t>(from)] && !moved[static_cast<std::size_t>(to)])
        Pts[to] = Pts[to] + shift;
    };
    if (Header.SubType == BSplSubType::kThrough && n >= 4) {
      if (SlopeStart == 0 || slopeStatus.empty()) InitSlopeStatus();
      // Moving a slope point by hand makes that slope the user's own, and UpdateAutoSlopes then
      // leaves it alone.
      for (int i = SlopeStart; i < n && i - SlopeStart < 2; ++i)
        if (moved[static_cast<std::size_t>(i)]) SetStatus(i - SlopeStart, 1);
      carry(0, n - 2);
      carry(n - 3, n - 1);
    } else if (Header.SubType == BSplSubType::kThroughWithSlopes) {
      for (int i = 0; i < n / 2; ++i) carry(i, i + n / 2);
    }
    for (int i = 0; i < n; ++i)
      if (moved[static_cast<std::size_t>(i)]) Pts[i] = Pts[i] + shift;
  } else if (Pts && n > 0) {
    Xform3D::TransformPoints(n, Pts, request.xform);
  }
  Regenerate();
  // Regenerate marks the dependants only after a successful build; this call reaches them after a
  // failed one as well.
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

// Leaves out the points, the kernel edge and the display data. A new field that shapes the curve
// has to be added here, or copies lose it.
void BSplClass::CopyFieldsTo(BSplClass* target) const {
  target->SlopeStart = SlopeStart;
  target->slopeStatus = slopeStatus;
  target->S1 = S1, target->S2 = S2, target->S3 = S3, target->S4 = S4;
  target->R1 = R1, target->R2 = R2, target->R3 = R3, target->R4 = R4, target->R5 = R5, target->R6 = R6, target->R7 = R7;
  target->ReverseNormals = ReverseNormals;
  target->DisplayMethod = DisplayMethod;
  target->degree = degree;
  target->knots = knots;
  target->weights = weights;
  target->edgeId = edgeId;
}

EntData* BSplClass::Copy(const Xform3D& xform) const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  auto* copy = new (std::nothrow) BSplClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // Must come before Regenerate, because S4, the knots, the weights and the slope data steer the
  // build. The copy is returned even if that build fails, with bit 0 of its DisplayMethod set.
  CopyFieldsTo(copy);
  copy->Regenerate();
  return copy;
}

// Mode 0 reverses the defining data itself, mode 1 is left to the base class, and other modes do
// nothing.
void BSplClass::ReverseDirection(short mode) {
  if (mode != 0) {
    if (mode == 1) CurveClass::ReverseDirection(mode);
    return;
  }
  const int n = NumDefPts;
  if (!Pts || n <= 0) return;
  switch (Header.SubType) {
    case BSplSubType::kControlPoints:
      std::reverse(Pts, Pts + n);
      if (S4 == kStoredKnots) {
        // The stored knots run the other way too, or the shape would change.
        NurbData form;
        form.knots = knots;
        form.Reverse();
        knots = form.knots;
        std::reverse(weights.begin(), weights.end());
      }
      break;
    case BSplSubType::kThroughWithSlopes: {
      const int half = n / 2;
      // Mirrors each slope point through its own point, which turns the tangent round: a point at
      // x = 1 with its slope point at x = 2 gets it at x = 0. Reversing both halves afterwards
      // keeps point i paired with slope i.
      for (int i = 0; i < half; ++i) Pts[half + i] = 2.0 * Pts[i] - Pts[half + i];
      std::reverse(Pts, Pts + half);
      std::reverse(Pts + half, Pts + 2 * half);
      break;
    }
    default: {
      if (n < 4) return;
      // Reverses all but the two slope slots, then swaps those and mirrors them about the new
      // ends. The mirroring reads Pts[0] and Pts[n - 3], so it must follow the reversal. The
      // statuses swap as well, or a slope set by the user would become automatic.
      std::reverse(Pts, Pts + n - 2);
      std::swap(Pts[n - 2], Pts[n - 1]);
      Pts[n - 2] = 2.0 * Pts[0] - Pts[n - 2];
      Pts[n - 1] = 2.0 * Pts[n - 3] - Pts[n - 1];
      if (slopeStatus.size() >= 2) std::swap(slopeStatus[0], slopeStatus[1]);
      break;
    }
  }
  Regenerate();
}

// ---- editing

double BSplClass::NearestChordLength(int index) const {
  const int through = Header.SubType == BSplSubType::kThrough ? NumDefPts - 2 : NumDefPts / 2;
  if (!Pts || index < 0 || index >= through || through < 2) return 0;
  if (index == 0) return Pt3DDistance(Pts[0], Pts[1]);
  if (index == through - 1) return Pt3DDistance(Pts[index], Pts[index - 1]);
  return std::min(Pt3DDistance(Pts[index], Pts[index - 1]), Pt3DDistance(Pts[index], Pts[index + 1]));
}

// Takes the index of the slope point in the array, not 0 or 1; other indices free nothing, though
// the regeneration still runs if asked for.
void BSplClass::FreeSlope(short slopeIndex, short regenerate) {
  if (slopeIndex == SlopeStart) SetStatus(0, 0);
  if (slopeIndex == SlopeStart + 1) SetStatus(1, 0);
  if (regenerate) Regenerate();
}

void BSplClass::AddPoint(const Pt3D* point) {
  if (!point) return;
  switch (Header.SubType) {
    case BSplSubType::kThrough: AddThroughPoint(*point); break;
    case BSplSubType::kControlPoints: AddControlPoint(*point); break;
    case BSplSubType::kThroughWithSlopes: AddPointWithSlope(*point); break;
    default: break;
  }
}

void BSplClass::RemovePoint(const Pt3D* point) {
  if (!point) return;
  switch (Header.SubType) {
    case BSplSubType::kThrough: RemoveThroughPoint(*point); break;
    case BSplSubType::kControlPoints: RemoveControlPoint(*point); break;
    case BSplSubType::kThroughWithSlopes: RemovePointWithSlope(*point); break;
    default: break;
  }
}

void BSplClass::AddThroughPoint(const Pt3D& point) {
  const int n = NumDefPts;
  if (!Pts || n < 4) return;
  Pt3D foot;
  double t = 0;
  // Uses the curve as it stands, so it has to come before the points are replaced.
  ClosestPoint(0, point, &foot, nullptr, &t);
  const int through = n - 2;
  for (int i = 0; i < through; ++i)
    if (BSplClassSamePoint(Pts[i], point)) {
      Regenerate();
      return;
    }
  // The new point goes behind the last through point whose parameter lies below t: with points at
  // 0, 0.4 and 1 and t = 0.6 it is inserted at index 2. A foot at or beyond an end makes the point
  // the new end.
  int at = through;  // inserted before this index
  if (t <= 0) {
    at = 0;
  } else if (t < 1) {
    at = 1;
    for (int i = 0; i < through; ++i) {
      double ti = 0;
      Pt3D f;
      ClosestPoint(0, Pts[i], &f, nullptr, &ti);
      if (ti < t) at = i + 1;
    }
  }
  std::vector<Pt3D> all(Pts, Pts + n);
  all.insert(all.begin() + at, point);
  // A new end point makes the old slope there meaningless, so it turns automatic and is placed
  // again by the regeneration.
  if (at == 0) SetStatus(0, 0);
  if (at == through) SetStatus(1, 0);
  AssignPoints(all.data(), static_cast<int>(all.size()));
  SlopeStart = static_cast<std::int16_t>(SlopeStart + 1);
  Regenerate();
}

// Looks for the nearest leg of the control polygon that the point projects onto. On legs
// (0,0)-(4,0)-(4,4) the point (3,1) has u = 0.75 and u = 0.25, both at distance 1; the strict
// comparison keeps the first leg, so it goes in at index 1. If no leg qualifies, it is added at
// the nearer end.
void BSplClass::AddControlPoint(const Pt3D& point) {
  const int n = NumDefPts;
  if (!Pts || n < 1) return;
  double best = 1e7;
  int after = -1;
  for (int i = 0; i + 1 < n; ++i) {
    const Pt3D leg = Pts[i + 1] - Pts[i];
    const double len2 = leg.x * leg.x + leg.y * leg.y + leg.z * leg.z;
    // Repeated control points make a leg of zero length, which would divide by zero below.
    if (len2 <= 0) continue;
    const Pt3D rel = point - Pts[i];
    const double u = (rel.x * leg.x + rel.y * leg.y + rel.z * leg.z) / len2;
    if (u < 0 || u > 1) continue;
    const double d = Pt3DDistance(point, Pts[i] + u * leg);
    if (d < best) best = d, after = i;
  }
  std::vector<Pt3D> all(Pts, Pts + n);
  if (after >= 0)
    all.insert(all.begin() + after + 1, point);
  else if (Pt3DDistance(point, Pts[n - 1]) > Pt3DDistance(point, Pts[0]))
    all.insert(all.begin(), point);
  else
    all.push_back(point);
  // The stored knots and weights belong to the old number of points, so the curve becomes the
  // uniform cubic.
  S4 = 0;
  AssignPoints(all.data(), static_cast<int>(all.size()));
  Regenerate();
}

void BSplClass::AddPointWithSlope(const Pt3D& point) {
  const int n = NumDefPts;
  const int half = n / 2;
  if (!Pts || half < 2) return;
  for (int i = 0; i < half; ++i)
    if (BSplClassSamePoint(Pts[i], point)) {
      Regenerate();
      return;
    }
  Pt3D foot, tangent;
  double t = 0;
  ClosestPoint(0, point, &foot, &tangent, &t);
  int at = half;
  double d = 0;
  if (t <= 0) {
    at = 0;
    d = Pt3DDistance(point, Pts[0]);
  } else if (t >= 1) {
    d = Pt3DDistance(point, Pts[half - 1]);
  } else {
    at = 1;
    for (int i = 0; i < half; ++i) {
      double ti = 0;
      Pt3D f;
      ClosestPoint(0, Pts[i], &f, nullptr, &ti);
      if (ti >= t) break;
      at = i + 1;
    }
    // An inner foot must not create a new end point; half is at least 2 here, so the range is
    // never empty.
    at = std::clamp(at, 1, half - 1);
    d = std::min(Pt3DDistance(point, Pts[at - 1]), Pt3DDistance(point, Pts[at]));
  }
  // The slope point lies a fifth of the distance to the nearer neighbour along the tangent at the
  // foot: with d = 5 it is 1 unit away, which the build doubles to a tangent of length 2. Without
  // a tangent it falls on the point itself.
  const Pt3D slope = point + (d / 5) * (tangent.Length() > 0 ? tangent.Normalized() : Pt3D{});
  std::vector<Pt3D> through(Pts, Pts + half), slopes(Pts + half, Pts + 2 * half);
  through.insert(through.begin() + at, point);
  // The same index in both halves keeps each point paired with its slope.
  slopes.insert(slopes.begin() + at, slope);
  through.insert(through.end(), slopes.begin(), slopes.end());
  AssignPoints(through.data(), static_cast<int>(through.size()));
  InitSlopeStatus();
  Regenerate();
}

void BSplClass::RemoveThroughPoint(const Pt3D& point) {
  const int n = NumDefPts;
  // At least three through points plus the two slopes are needed, so that two through points
  // remain.
  if (!Pts || n < 5) return;
  const int through = n - 2;
  for (int i = 0; i < through; ++i) {
    if (!BSplClassSamePoint(Pts[i], point)) continue;
    if (i == 0) SetStatus(0, 0);
    if (i == through - 1) SetStatus(1, 0);
    std::vector<Pt3D> all(Pts, Pts + n);
    all.erase(all.begin() + i);
    AssignPoints(all.data(), static_cast<int>(all.size()));
    SlopeStart = static_cast<std::int16_t>(SlopeStart - 1);
    Regenerate();
    return;
  }
}

void BSplClass::RemoveControlPoint(const Pt3D& point) {
  const int n = NumDefPts;
  // Four points with equal middle ones are the padded form of three, made below; nothing more is
  // removed from it.
  if (!Pts || n < 4 || (n < 5 && BSplClassSamePoint(Pts[1], Pts[2]))) return;
  std::vector<Pt3D> kept;
  for (int i = 0; i < n; ++i)
    if (!BSplClassSamePoint(Pts[i], point)) kept.push_back(Pts[i]);
  if (static_cast<int>(kept.size()) == n) return;
  if (kept.size() < 2) return;  // nothing left that makes a curve: unchanged
  // Repeats points to get back to four, so that the curve stays cubic: A, B becomes A, A, B, B and
  // A, B, C becomes A, B, B, C.
  if (kept.size() == 2) kept = {kept[0], kept[0], kept[1], kept[1]};
  if (kept.size() == 3) kept = {kept[0], kept[1], kept[1], kept[2]};
  S4 = 0;
  AssignPoints(kept.data(), static_cast<int>(kept.size()));
  Regenerate();
}

void BSplClass::RemovePointWithSlope(const Pt3D& point) {
  const int n = NumDefPts;
  const int half = n / 2;
  if (!Pts || n < 6) return;
  for (int i = 0; i < half; ++i) {
    // Picking either the through point or its slope point removes the pair; only the first match
    // goes.
    if (!BSplClassSamePoint(Pts[i], point) && !BSplClassSamePoint(Pts[half + i], point)) continue;
    std::vector<Pt3D> through(Pts, Pts + half), slopes(Pts + half, Pts + 2 * half);
    through.erase(through.begin() + i);
    slopes.erase(slopes.begin() + i);
    through.insert(through.end(), slopes.begin(), slopes.end());
    AssignPoints(through.data(), static_cast<int>(through.size()));
    InitSlopeStatus();
    Regenerate();
    return;
  }
}
