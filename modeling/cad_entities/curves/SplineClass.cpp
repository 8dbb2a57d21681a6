/*
 * Rebuilds and edits a chain of cubic Bezier spans whose state is split between Pts and slopes;
 * both must describe the same number of through points. The setters only fill these two, while the
 * editing methods change them and then call Regenerate, which derives automatic slopes, makes the
 * kernel edge and refreshes the display data. Breaking, cutting back and inserting share one path:
 * a point is turned into a parameter, SplitAt divides the span there, and TakePiece stores the
 * result. New splines are handed to the caller, except that breaking passes its two through global
 * pointers.
 */
#include "cad_entities/curves/SplineClass.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveFit.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "undo/UndoAction.h"

namespace {

// The initialiser runs when the program loads its statics, so the kernel services, the undo hook
// and the factory for this entity kind are in place without an explicit call.
const bool kSplineClassRegistered = [] {
  InstallCurveKernelServices();
  // Points put back by undo leave every slope to be derived anew.
  SetUndoPointsRestoredHook([](EntData* entity) {
    // The hook may be handed another kind of entity; the cast then gives null and nothing is done.
    if (auto* spline = dynamic_cast<SplineClass*>(entity)) {
      spline->SetAllSlopesAutomatic();
      spline->Regenerate();
    }
  });
  return RegisterEntityClass(EntKind::kSpline, []() -> EntData* { return new (std::nothrow) SplineClass; });
}();

constexpr double kSplineClassSamePoint = 1e-6;
constexpr double kNoNormal = 0.0001;
// Compared with the absolute cosine between two unit normals, so planes up to about 0.08 degrees
// apart count as parallel.
constexpr double kSplineClassParallel = 0.999999;
constexpr std::uint8_t kMovesWithSlopes = 5;

Pt3D Lerp(const Pt3D& a, const Pt3D& b, double u) { return a + u * (b - a); }

// A zero vector comes back as zero instead of dividing by zero, so a handle built from it
// collapses onto its through point.
Pt3D SplineClassUnit(const Pt3D& v) {
  const double l = v.Length();
  return l > 0 ? (1.0 / l) * v : Pt3D{};
}

// The tangent at A, B or C (which 1, 2, 3) of the circle through the three
// points, along the way from A through B to C; B - A when they are in line.
Pt3D CircleTangentAt(int which, const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  // This order of the factors makes the tangent run from A to C. For A (0,0), B (1,1), C (2,0) the
  // normal is (0,0,-1), the centre (1,0) and the tangent at B (1,0). Its length is the radius, so
  // callers scale it to unit length.
  const Pt3D cross = Pt3DCross(c - b, a - b);
  if (cross.Length() < 1e-12) return b - a;
  const Pt3D n = SplineClassUnit(cross);
  // Centre of the circle through the three points.
  const Pt3D u = a - c, v = b - c;
  const Pt3D uxv = Pt3DCross(u, v);
  // Zero only for points in line, which the test on the cross product has already turned away.
  const double denominator = 2 * Pt3DDot(uxv, uxv);
  const Pt3D centre = c + (1.0 / denominator) * Pt3DCross(Pt3DDot(u, u) * v - Pt3DDot(v, v) * u, uxv);
  const Pt3D& at = which == 1 ? a : which == 2 ? b : c;
  return Pt3DCross(n, at - centre);
}

// The clamped foot of the point on the curve: an end nearer than every
// perpendicular foot is the foot.
double SplineClassFootParam(CurveClass& curve, const Pt3D& point, Pt3D* foot) {
  // The foot must not be null, as it is read back below. The result is a parameter from 0 to 1
  // over the whole spline, and an end replaces the found foot only when it is strictly nearer.
  double t = 0;
  curve.ClosestPoint(0, point, foot, nullptr, &t);
  for (double end : {0.0, 1.0}) {
    Pt3D p;
    if (curve.Evaluate(0, end, &p, nullptr) && Pt3DDistance(p, point) < Pt3DDistance(*foot, point)) {
      *foot = p;
      t = end;
    }
  }
  return t;
}

bool SplineClassSame(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSplineClassSamePoint && std::fabs(a.y - b.y) <= kSplineClassSamePoint && std::fabs(a.z - b.z) <= kSplineClassSamePoint;
}

}  // namespace

SplineClass::SplineClass() { Header.SetKind(EntKind::kSpline); }

SplineClass::~SplineClass() {
  DeleteAcisEntity(kernelEntity);
  kernelEntity = nullptr;
}

// The caller owns the result. It is returned even when regeneration finds no curve, for instance
// when all the points coincide; null means bad input or no memory.
SplineClass* SplineClass::ConstructFromPoints(const Pt3D* points, int count) {
  if (!points || count < 2) return nullptr;
  auto* spline = new (std::nothrow) SplineClass;
  if (!spline) return nullptr;
  spline->Header.SetSubType(kUsual);
  spline->SetPoints(count, points, nullptr);
  spline->Regenerate();
  return spline;
}

// Without points the defining points stay and only the records are replaced. When records are
// given, there must be count of them.
void SplineClass::SetPoints(int count, const Pt3D* throughPoints, const SplineSlope* records) {
  if (count <= 0) return;
  if (throughPoints) {
    // The through points also fill the slope half as placeholders, so a slope has no direction
    // until its slope point is moved away.
    std::vector<Pt3D> all(throughPoints, throughPoints + count);
    all.insert(all.end(), throughPoints, throughPoints + count);
    AssignPoints(all.data(), 2 * count);
  }
  slopes.assign(static_cast<std::size_t>(count), SplineSlope{});
  if (records) std::copy(records, records + count, slopes.begin());
}

// Leaves the spline unregenerated. A zero vector keeps the slope point on its through point, and
// both handles there vanish.
void SplineClass::SetFromVectors(int count, const Pt3D* points, const Pt3D* vectors) {
  if (!points || !vectors || count < 2) return;
  SetPoints(count, points, nullptr);
  for (int i = 0; i < count; ++i) {
    double length = 0;
    // An end point has just one chord. Points at x = 0, 4 and 10 have chords 4 and 6, so the
    // lengths are 1.5625, 1.5625 and 2.34375.
    if (i == count - 1) {
      length = Pt3DDistance(points[i], points[i - 1]);
    } else {
      length = Pt3DDistance(points[i], points[i + 1]);
      if (i > 0) length = std::min(length, Pt3DDistance(points[i - 1], points[i]));
    }
    length *= 25.0 / 64.0;
    Pts[count + i] = points[i] + length * SplineClassUnit(vectors[i]);
    slopes[static_cast<std::size_t>(i)] = SplineSlope{SplineSlope::kSet, length};
  }
}

// Directions come from through points alone, so one slope never influences another. Mode 2 changes
// records only and leaves the slope points where they are.
void SplineClass::ComputeSlopes(short mode, const SplineSlope* records) {
  const int n = ThroughCount();
  if (slopes.empty() || !Pts || n < 2) return;
  if (mode == 2 && records) {
    std::copy(records, records + std::min<std::size_t>(slopes.size(), static_cast<std::size_t>(n)), slopes.begin());
    return;
  }
  if (mode != 1 || static_cast<int>(slopes.size()) < n) return;
  std::vector<Pt3D> direction(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Two points define no circle, so both take the chord's direction. With more, an inner point
    // uses its two neighbours, and an end point uses the circle through the three points nearest
    // that end.
    if (n == 2)
      direction[static_cast<std::size_t>(i)] = Pts[1] - Pts[0];
    else if (i == 0)
      direction[0] = CircleTangentAt(1, Pts[0], Pts[1], Pts[2]);
    else if (i == n - 1)
      direction[static_cast<std::size_t>(i)] = CircleTangentAt(3, Pts[n - 3], Pts[n - 2], Pts[n - 1]);
    else
      direction[static_cast<std::size_t>(i)] = CircleTangentAt(2, Pts[i - 1], Pts[i], Pts[i + 1]);
  }
  // No span arrives at the first point, so its incoming length is cleared even when its slope is
  // set.
  slopes[0].inLength = 0;
  for (int i = 0; i < n; ++i) {
    SplineSlope& record = slopes[static_cast<std::size_t>(i)];
    if (record.slopeKind != SplineSlope::kAutomatic) continue;
    // Each handle is a quarter of the chord on its own side: with points at x = 0, 4 and 10 the
    // middle one gets 1 in and 1.5 out. The last point has no outgoing span and borrows the chord
    // before it, since its slope point is still needed for the direction of the incoming handle.
    if (i > 0) record.inLength = Pt3DDistance(Pts[i], Pts[i - 1]) / 4;
    const double out = i + 1 < n ? Pt3DDistance(Pts[i], Pts[i + 1]) / 4 : Pt3DDistance(Pts[i], Pts[i - 1]) / 4;
    Pts[n + i] = Pts[i] + out * SplineClassUnit(direction[static_cast<std::size_t>(i)]);
  }
}

// The slope points themselves move only at the next ComputeSlopes in mode 1, which Regenerate runs
// for subtype kUsual.
void SplineClass::SetAllSlopesAutomatic() {
  for (SplineSlope& record : slopes) record.slopeKind = SplineSlope::kAutomatic;
}

short SplineClass::GetDefPoint(Pt3D* out, int i) const {
  const int n = ThroughCount();
  if (!out || !Pts || i < 0 || i >= n) return 0;
  *out = Pts[n + i];
  return 1;
}

// Both handles lie on one line through the point, which keeps the tangent direction continuous
// across a joint. For a point at x = 4, a slope point at x = 6 and length 1 the handle ends at x =
// 3.
Pt3D SplineClass::SlopeVector(const Pt3D& point, const Pt3D& slopePoint, double length) {
  return point - length * SplineClassUnit(slopePoint - point);
}

short SplineClass::GetPlaneNormal(Pt3D* out) const {
  const int n = ThroughCount();
  // The fallback is written to the output even when 0 is returned; it is the z axis when there is
  // no work plane.
  Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  short found = 0;
  if (Pts && n >= 2) {
    const Pt3D cross = Pt3DCross(Pts[n] - Pts[0], Pts[1] - Pts[0]);
    const double length = cross.Length();
    if (length >= kNoNormal) {
      normal = (1.0 / length) * cross;
      found = 1;
    }
  }
  if (out) *out = normal;
  return found;
}

// Gives 3(n-1)+1 control points and 3n+2 knots. Three through points yield 7 control points and
// the knots 0,0,0,0,1,1,1,2,2,2,2. The parameter runs from 0 to n-1, not from 0 to 1 as in
// ParamToSegment. The output is cleared even on failure.
bool SplineClass::BuildNurbData(NurbData* out) const {
  out->Clear();
  const int n = ThroughCount();
  if (!Pts || n < 2 || static_cast<int>(slopes.size()) < n) return false;
  out->degree = 3;
  out->controlPoints.push_back(Pts[0]);
  for (int i = 0; i + 1 < n; ++i) {
    out->controlPoints.push_back(Pts[n + i]);
    out->controlPoints.push_back(SlopeVector(Pts[i + 1], Pts[n + i + 1], slopes[static_cast<std::size_t>(i + 1)].inLength));
    out->controlPoints.push_back(Pts[i + 1]);
  }
  out->weights.assign(out->controlPoints.size(), 1.0);
  out->knots.assign(4, 0.0);
  // A triple inner knot in a cubic makes the curve pass through the joint and leaves each span a
  // Bezier segment of its own.
  for (int s = 1; s + 1 < n; ++s) out->knots.insert(out->knots.end(), 3, static_cast<double>(s));
  out->knots.insert(out->knots.end(), 4, static_cast<double>(n - 1));
  out->paramStart = 0;
  out->paramEnd = n - 1;
  return true;
}

// The order matters: parents are brought up to date first, then the slopes are derived, and only
// then is the edge built from them. On failure the spline keeps its former edge and its
// out-of-date state.
bool SplineClass::Regenerate() {
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  if (Header.SubType == kUsual) ComputeSlopes(1, nullptr);
  kern::BodyPtr edge, unused;
  if (!MakeAcisSplineEdge(this, 0, edge, unused) || !edge) {
    Log::Warning("spline " + std::to_string(Header.EntityId) + ": no curve through its points");
    return false;
  }
  // The old edge is given up only once a new one exists; release then passes ownership of the new
  // one to this spline.
  DeleteAcisEntity(kernelEntity);
  kernelEntity = edge.release();
  BuildDisplayPoints(0, 0, 0);
  ComputeExtents(17);
  LINK_MarkOutOfDate(0, this);
  // Cleared after the links are marked, so the spline itself ends up current whatever the marking
  // did. The render primitive was built for the former shape and is dropped.
  Header.OutOfDate = 0;
  LiPrimitiveDestroyChecked(&renderPrimitive);
  return true;
}

void SplineClass::Transform(XformRequest request) {
  const int n = ThroughCount();
  // With no references or no points there is nothing to pick out, so the request falls back to
  // moving the whole spline.
  if (request.mode == kXformReferencedPoints && (NumPointRefs <= 0 || !Pts || NumDefPts <= 0))
    request.mode = kXformAllPoints;
  if (request.mode == kXformReferencedPoints) {
    // Only the translation row is used for referenced points; any rotation or scale in the matrix
    // plays no part here.
    const Pt3D shift{request.xform.m[3][0], request.xform.m[3][1], request.xform.m[3][2]};
    // Flags instead of a walk over the references make a point that is referenced twice move once.
    // With three through points, moving point 1 also shifts its set slope point 4, unless 4 is
    // referenced itself and moves in its own turn.
    std::vector<bool> moved(static_cast<std::size_t>(NumDefPts), false);
    for (int i = 0; i < NumPointRefs; ++i)
      if (PointRefs[i].index >= 0 && PointRefs[i].index < NumDefPts) moved[static_cast<std::size_t>(PointRefs[i].index)] = true;
    const bool carries = Header.SubType == kUsual || Header.SubType == kMovesWithSlopes;
    for (int i = 0; i < NumDefPts; ++i) {
      if (!moved[static_cast<std::size_t>(i)]) continue;
      Pts[i] = Pts[i] + shift;
      // A set slope keeps its offset from its point.
      if (carries && i < n && static_cast<std::size_t>(i) < slopes.size() &&
          slopes[static_cast<std::size_t>(i)].slopeKind == SplineSlope::kSet && !moved[static_cast<std::size_t>(n + i)])
        Pts[n + i] = Pts[n + i] + shift;
    }
  } else if (Pts && NumDefPts > 0) {
    Xform3D::TransformPoints(NumDefPts, Pts, request.xform);
  }
  Regenerate();
  // Regenerate marks the links only when it succeeds, so this call also covers a failed rebuild.
  // Quiet mode leaves it out.
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* SplineClass::Copy(const Xform3D& xform) const {
  if (!Pts || NumDefPts <= 0) return nullptr;
  auto* copy = new (std::nothrow) SplineClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // The records must be in place before regeneration, because no edge is made with fewer records
  // than through points. The caller owns the copy.
  copy->slopes = slopes;
  copy->edgeId = edgeId;
  copy->Regenerate();
  return copy;
}

// Mode 0 reverses the points themselves, mode 1 is left to the base class, and other modes do
// nothing.
void SplineClass::ReverseDirection(short mode) {
  if (mode != 0) {
    if (mode == 1) CurveClass::ReverseDirection(mode);
    return;
  }
  const int n = ThroughCount();
  if (!Pts || n < 2 || static_cast<int>(slopes.size()) < n) return;
  // Each outgoing handle becomes the incoming one and the other way round,
  // so that set slopes keep the shape.
  std::vector<Pt3D> through(Pts, Pts + n), slopePoints(static_cast<std::size_t>(n));
  std::vector<SplineSlope> records(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const SplineSlope& old = slopes[static_cast<std::size_t>(i)];
    const double outLength = Pt3DDistance(Pts[n + i], Pts[i]);
    // The first point has incoming length 0, which would put its new slope point on the point and
    // lose the tangent, so the outgoing length stands in. Elsewhere, a point at x = 4 with its
    // slope point at 6 and incoming length 1 gets slope point 3 and incoming length 2.
    const double inLength = old.inLength > 0 ? old.inLength : outLength;
    slopePoints[static_cast<std::size_t>(i)] = SlopeVector(Pts[i], Pts[n + i], inLength);
    records[static_cast<std::size_t>(i)] = SplineSlope{old.slopeKind, outLength};
  }
  std::reverse(through.begin(), through.end());
  std::reverse(slopePoints.begin(), slopePoints.end());
  std::reverse(records.begin(), records.end());
  records[0].inLength = 0;
  through.insert(through.end(), slopePoints.begin(), slopePoints.end());
  AssignPoints(through.data(), 2 * n);
  slopes = records;
  Regenerate();
}

void SplineClass::ParamToSegment(double t, double* outLocal, short* outSpan) {
  const int spans = std::max(1, ThroughCount() - 1);
  double local = 0;
  int span = 0;
  if (t < 0.0001) {
    local = 0, span = 0;
  } else if (t > 0.999) {
    local = 1, span = spans - 1;
  } else {
    // The small addition puts a t that rounding left just short of a joint into the later span.
    // The local value can then be slightly negative, and the snapping below brings it to 0.
    span = std::min(spans - 1, static_cast<int>(spans * t + 1e-8));
    local = (t - static_cast<double>(span) / spans) * spans;
    if (local > 0.999) local = 1;
    if (local < 0.001) local = 0;
  }
  if (outLocal) *outLocal = local;
  if (outSpan) *outSpan = static_cast<short>(span);
}

// Divides one span by de Casteljau's construction, so the two parts trace the same curve. Results
// are appended, so both pieces must come in empty.
bool SplineClass::SplitAt(double t, Piece* first, Piece* second) const {
  const int n = ThroughCount();
  if (!Pts || n < 2 || static_cast<int>(slopes.size()) < n) return false;
  double u = 0;
  short k = 0;
  const_cast<SplineClass*>(this)->ParamToSegment(t, &u, &k);
  // A joint or an end snaps to local 0 or 1. Nothing is divided there, and breaking, cutting back
  // and inserting leave the spline unchanged.
  if (u <= 0 || u >= 1) return false;
  const Pt3D h = SlopeVector(Pts[k + 1], Pts[n + k + 1], slopes[static_cast<std::size_t>(k + 1)].inLength);
  // The first part's last span is P_k, a, d, x and the second part's first span is x, e, c, P_k+1.
  // In one coordinate, 0, 1, 3, 4 at u = 0.5 gives a = 0.5, b = 2, c = 3.5, d = 1.25, e = 2.75 and
  // x = 2.
  const Pt3D a = Lerp(Pts[k], Pts[n + k], u), b = Lerp(Pts[n + k], h, u), c = Lerp(h, Pts[k + 1], u);
  const Pt3D d = Lerp(a, b, u), e = Lerp(b, c, u), x = Lerp(d, e, u);
  for (int i = 0; i <= k; ++i) {
    first->through.push_back(Pts[i]);
    first->slopePoints.push_back(i == k ? a : Pts[n + i]);
    // Slopes are marked as set throughout, otherwise regeneration would derive the automatic ones
    // anew and bend the parts away from the original.
    first->records.push_back({SplineSlope::kSet, slopes[static_cast<std::size_t>(i)].inLength});
  }
  first->through.push_back(x);
  first->slopePoints.push_back(e);
  // Points d, x and e are in line, so slope point e with the length from x to d reproduces d as
  // the incoming handle.
  first->records.push_back({SplineSlope::kSet, Pt3DDistance(x, d)});
  second->through.push_back(x);
  second->slopePoints.push_back(e);
  second->records.push_back({SplineSlope::kSet, 0});
  for (int i = k + 1; i < n; ++i) {
    second->through.push_back(Pts[i]);
    second->slopePoints.push_back(Pts[n + i]);
    second->records.push_back(
        {SplineSlope::kSet, i == k + 1 ? Pt3DDistance(c, Pts[k + 1]) : slopes[static_cast<std::size_t>(i)].inLength});
  }
  return true;
}

// Points and records are replaced together to keep their counts equal; regeneration is left to the
// caller.
void SplineClass::TakePiece(const Piece& piece) {
  std::vector<Pt3D> all = piece.through;
  all.insert(all.end(), piece.slopePoints.begin(), piece.slopePoints.end());
  AssignPoints(all.data(), static_cast<int>(all.size()));
  slopes = piece.records;
}

void SplineClass::BreakAtPoint(int, double t, const Pt3D*) {
  // Cleared first, so that null tells the caller no piece was made. This spline itself is not
  // altered.
  gBreakPiece1 = gBreakPiece2 = nullptr;
  Piece first, second;
  if (!SplitAt(t, &first, &second)) return;
  EntData** targets[2] = {&gBreakPiece1, &gBreakPiece2};
  const Piece* parts[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    auto* piece = new (std::nothrow) SplineClass;
    if (!piece) return;
    piece->Header.SetSubType(kUsual);
    piece->TakePiece(*parts[i]);
    piece->Header.Pen = Header.Pen;
    piece->Regenerate();
    // A piece the list refuses is still owned here and is deleted. Without a list it is reached
    // through the global pointer alone.
    if (gEntList && !gEntList->Append(piece)) {
      delete piece;
      return;
    }
    *targets[i] = piece;
  }
}

// Cuts the spline back to the foot of the point: end 2 keeps the part before the foot, any other
// value the part after. A point beyond an end has that end as its foot, so nothing changes and 0
// is returned.
short SplineClass::ExtendToPoint(const Pt3D* point, short end) {
  if (!point) return 0;
  Pt3D foot;
  const double t = SplineClassFootParam(*this, *point, &foot);
  Piece first, second;
  if (!SplitAt(t, &first, &second)) return 0;
  const Piece& kept = end == 2 ? first : second;
  if (kept.through.size() < 2) return 0;
  Header.SetSubType(kUsual);
  TakePiece(kept);
  Regenerate();
  return 1;
}

short SplineClass::InsertPoint(const Pt3D* point) {
  if (!point) return 0;
  Pt3D foot;
  const double t = SplineClassFootParam(*this, *point, &foot);
  Piece first, second;
  if (!SplitAt(t, &first, &second)) return 0;
  // The two parts share the new point: the first keeps its incoming handle,
  // the second its outgoing one.
  Piece whole = first;
  // Both parts start from the same slope point at the split, and the new point's record comes from
  // the first part, so the joined list carries it once.
  whole.slopePoints.back() = second.slopePoints.front();
  whole.through.insert(whole.through.end(), second.through.begin() + 1, second.through.end());
  whole.slopePoints.insert(whole.slopePoints.end(), second.slopePoints.begin() + 1, second.slopePoints.end());
  whole.records.insert(whole.records.end(), second.records.begin() + 1, second.records.end());
  // Points away from the split keep their own kind of slope.
  const int k = static_cast<int>(first.through.size()) - 2;
  // The new point sits at k + 1, and it and its two neighbours stay set because the split
  // shortened their handles. With four points split in span 1, new indices 1 to 3 stay set, 0
  // takes its kind from old 0 and 4 from old 3.
  for (int i = 0; i < static_cast<int>(whole.records.size()); ++i) {
    const int old = i <= k ? i : i - 1;
    if (i != k && i != k + 1 && i != k + 2) whole.records[static_cast<std::size_t>(i)].slopeKind = slopes[static_cast<std::size_t>(old)].slopeKind;
  }
  TakePiece(whole);
  Regenerate();
  return 1;
}

short SplineClass::RemovePoint(const Pt3D* point) {
  const int n = ThroughCount();
  if (!point || !Pts || n <= 2 || static_cast<int>(slopes.size()) < n) return 0;
  for (int i = 0; i < n; ++i) {
    if (!SplineClassSame(Pts[i], *point)) continue;
    // Point, slope point and record share an index, so all three lose entry i. The copies are made
    // before AssignPoints replaces the array.
    std::vector<Pt3D> through(Pts, Pts + n), slopePoints(Pts + n, Pts + 2 * n);
    through.erase(through.begin() + i);
    slopePoints.erase(slopePoints.begin() + i);
    slopes.erase(slopes.begin() + i);
    through.insert(through.end(), slopePoints.begin(), slopePoints.end());
    AssignPoints(through.data(), static_cast<int>(through.size()));
    Regenerate();
    return 1;
  }
  return 0;
}

EntData* SplineClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) {
  if (!planePoint || !planeNormal || !Pts || NumDefPts < 4) return nullptr;
  const int n = ThroughCount();
  const Pt3D normal = SplineClassUnit(Pt3DCross(Pts[n] - Pts[0], Pts[1] - Pts[0]));
  // The normal is already of length 1 or 0, so this only turns away a spline whose first handle
  // and chord are in line.
  bool planar = normal.Length() > kNoNormal;
  for (int i = 0; planar && i < NumDefPts; ++i) planar = std::fabs(Pt3DDot(Pts[i] - Pts[0], normal)) < 1e-6;
  // The absolute value accepts normals that face opposite ways. A plane that is not parallel goes
  // to the fitted B-spline instead.
  if (planar && std::fabs(Pt3DDot(normal, SplineClassUnit(*planeNormal))) > kSplineClassParallel) {
    auto* projected = new (std::nothrow) SplineClass;
    if (!projected) return nullptr;
    std::vector<Pt3D> all(Pts, Pts + NumDefPts);
    const Pt3D unit = SplineClassUnit(*planeNormal);
    // Takes away the distance along the normal: onto the plane z = 5, (1,2,8) becomes (1,2,5). As
    // the planes are parallel, handles keep their lengths and the records can be copied as they
    // are.
    for (Pt3D& p : all) p = p - Pt3DDot(p - *planePoint, unit) * unit;
    projected->Header.SetSubType(Header.SubType);
    projected->AssignPoints(all.data(), static_cast<int>(all.size()));
    projected->slopes = slopes;
    projected->Regenerate();
    return projected;
  }
  (void)mode;
  BSplClass* fitted = nullptr;
  ProjectToPlaneFit(this, planePoint, planeNormal, &fitted);
  return fitted;
}

void SplineClass::DrawGeometry(short mode) {
  // The polyline is fitted to the view first, so that the base class draws the refined points.
  FitAdaptivePolylineToView(this);
  EntData::DrawGeometry(mode);
  const EntityDrawing& draw = GetEntityDrawing();
  const int n = ThroughCount();
  if ((Header.DisplayFlags & 0x01) && Pts) {
    for (int i = 0; i < n; ++i) {
      const Pt3D handle[2] = {Pts[i], Pts[n + i]};
      if (draw.polyline) draw.polyline(2, handle);
      if (draw.marker) draw.marker(Pts[n + i], mode);
    }
  }
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
  DrawTrimArrows();
}
