/*
 * Implements the line entity, whose shape is its array of defining points; the subtype decides
 * whether they are read as one polyline, as separate pairs or as two ends about a centre. After a
 * change of points Regenerate has to run: it restores the centre, recomputes the extents and drops
 * the kernel, snap and render data made from the old points. Evaluating and measuring share a
 * parameter from 0 to 1 along the walk through all points, gaps included. Offsetting, projecting,
 * breaking and splitting leave this line's points alone and build new entities.
 */
#include "cad_entities/curves/LineClass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveGeometry.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/PointClass.h"
#include "math/Pt3DGeometry.h"

namespace {

// Serves both as a distance between points and, when breaking, as a margin on the parameter from 0
// to 1.
constexpr double kEnd = 0.0001;
constexpr double kLineClassSamePoint = 1e-6;
// A cosine: above it the line is within about 0.0026 degrees of the plane's normal.
constexpr double kPerpendicular = 0.999999999;

// Runs while the program's static data are set up, so lines can be created by kind without an
// explicit install call.
const bool kLineClassRegistered = [] {
  InstallCurveKernelServices();
  return RegisterEntityClass(EntKind::kLine, []() -> EntData* { return LineClass::ConstructEmpty(); });
}();

// The normal must have unit length; otherwise the shift is scaled by its square and misses the
// plane.
Pt3D ProjectOnPlane(const Pt3D& p, const Pt3D& planePoint, const Pt3D& normal) {
  return p - Pt3DDot(p - planePoint, normal) * normal;
}

// The segment whose foot of the point lies inside it and is nearest (ties
// keep the earlier); -1 when none.
int NearestSegment(const Pt3D* pts, int n, const Pt3D& point, double start, Pt3D* foot, double* distance) {
  // The start value is an upper limit: a foot at that distance or farther is not taken. A point
  // outside a corner may have no foot inside either segment, so -1 is possible even close to the
  // line. The foot is then left unset and the distance returns the limit.
  int best = -1;
  double bestDistance = start;
  for (int k = 0; k + 1 < n; ++k) {
    const double u = LineFootParam(point, pts[k], pts[k + 1]);
    if (u < 0 || u > 1) continue;
    const Pt3D f = LinePoint(pts[k], pts[k + 1], u);
    const double d = Pt3DDistance(f, point);
    if (d < bestDistance) best = k, bestDistance = d, *foot = f;
  }
  if (distance) *distance = bestDistance;
  return best;
}

// Whether a segment counts in the length of a line of the subtype.
bool SegmentCounts(std::uint8_t subType, int segment) {
  if (subType == LineSubType::kPolyline) return true;
  // Points go in pairs: segments 0, 2 and 4 are drawn lines, while 1 and 3 are the gaps between
  // them.
  if (subType == LineSubType::kSegments) return segment % 2 == 0;
  return segment == 0;
}

// Pieces of 0.0001 or shorter are not made, so a split at an end adds no degenerate line.
bool MakeSegmentLine(const Pt3D& a, const Pt3D& b, zolList* list) {
  if (Pt3DDistance(a, b) <= kEnd) return false;
  LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
  if (!line) return false;
  list->Add(line);
  return true;
}

// The given point itself, not its foot, becomes the shared end, so the pieces bend slightly if it
// lies off the line. The list is changed only when both pieces exist.
bool SplitPolylineAtPoint(const Pt3D& s, const Pt3D* pts, int count, zolList* list) {
  Pt3D foot;
  const int b = NearestSegment(pts, count, s, 1e6, &foot, nullptr);
  if (b < 0) return false;
  // Each piece is built one point too long on the cut side, and that point is then overwritten.
  // With five points cut in segment 2, the first piece takes points 0 to 3 and the second 2 to 4;
  // point 3 and point 2 become the cut.
  auto* first = new (std::nothrow) LineClass(pts, b + 2);
  auto* second = new (std::nothrow) LineClass(pts + b, count - b);
  // The constructor cannot return a failure, so a short point count is how a failed allocation of
  // the points shows.
  if (!first || !second || first->NumDefPts != b + 2 || second->NumDefPts != count - b) {
    delete first;
    delete second;
    return false;
  }
  first->Pts[b + 1] = s;
  second->Pts[0] = s;
  first->Regenerate();
  second->Regenerate();
  list->Add(first);
  list->Add(second);
  return true;
}

}  // namespace

// ---- construction

LineClass::LineClass(const Pt3D* points, int count) {
  Header.SetKind(EntKind::kLine);
  Header.SetSubType(LineSubType::kPolyline);
  AssignPoints(points, count);
  Regenerate();
}

LineClass* LineClass::ConstructFromTwoPoints(const Pt3D& a, const Pt3D& b) {
  const Pt3D points[2] = {a, b};
  return new (std::nothrow) LineClass(points, 2);
}

LineClass* LineClass::ConstructEmpty() {
  auto* line = new (std::nothrow) LineClass;
  if (!line) return nullptr;
  line->Header.SetKind(EntKind::kLine);
  line->Header.SetSubType(LineSubType::kPolyline);
  return line;
}

LineClass* CreateLineEntity(const Pt3D* points, int count) {
  // The count is stored as a 16-bit value: larger counts are refused, not cut.
  if (!points || count < 2 || count > std::numeric_limits<std::int16_t>::max() || !gEntList) return nullptr;
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) return nullptr;
  // The line joins the list while still empty; if the list refuses it, nothing else knows it and
  // it can be deleted at once.
  if (!gEntList->Append(line)) {
    delete line;
    return nullptr;
  }
  line->AssignPoints(points, count);
  line->Regenerate();
  return line;
}

// ---- entity operations

int LineClass::GetNumDefPoints() const {
  // A midpoint line stores its centre as a third point. Reporting two keeps the centre out of
  // every walk along the segments, where it would count as a stretch back from the second end.
  if (Header.SubType == LineSubType::kMidpoint && NumDefPts == 3) return 2;
  return NumDefPts;
}

void LineClass::GetExtents(short flags, Pt3D* min, Pt3D* max) {
  if (!min || !max || !Pts) return;
  // Only the first two points of a construction line count towards its extents.
  const int n = Header.SubType == LineSubType::kConstruction ? std::min(2, static_cast<int>(NumDefPts)) : GetNumDefPoints();
  Pt3DListBounds(Pts, n, 0, flags, min, max);
}

void LineClass::Transform(XformRequest request) {
  if (Header.SubType != LineSubType::kMidpoint || NumDefPts != 3 || !Pts) {
    EntData::Transform(request);
    return;
  }
  // The centre is read before anything moves, because the mirrored end is built from it.
  const Pt3D centre = Pts[2];
  if (NumPointRefs == 1 && PointRefs) {
    // A single referenced point means that only this point is being moved. Moving one end mirrors
    // the other about the fixed centre: with the centre at (5, 0) and an end moved to (8, 2), the
    // other goes to (2, -2). Moving the centre carries the whole line.
    const int i = PointRefs[0].index;
    if (i == 0 || i == 1) {
      Xform3D::TransformPoints(1, &Pts[i], request.xform);
      Pts[1 - i] = centre + (centre - Pts[i]);
    } else if (i == 2) {
      Xform3D::TransformPoints(3, Pts, request.xform);
    }
  } else {
    // The centre can be left out, as Regenerate below computes it again from the two moved ends.
    Xform3D::TransformPoints(2, Pts, request.xform);
  }
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}

EntData* LineClass::Copy(const Xform3D& xform) const {
  const int n = GetNumDefPoints();
  if (!Pts || n <= 0) return nullptr;
  LineClass* copy = ConstructEmpty();
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  copy->edgeId = edgeId;
  copy->Regenerate();
  return copy;
}

short LineClass::Pick(const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!request || !rect || !record) return 0;
  // A line keeps no display points: its defining points are what is tested,
  // the segments only when the request asks for geometry (pairs only for
  // separate segments).
  const short found = PickEntPoints(this, request, rect, record);
  // A hit on a point wins over a hit on a segment, so the ends remain pickable where both lie in
  // the rectangle.
  if (found) return found;
  if (!request->PickGeometry) return 0;
  return PickEntSegments(this, request, rect, record);
}

bool LineClass::Regenerate() {
  if (Header.SubType == LineSubType::kMidpoint && Pts && NumDefPts >= 2) {
    // The ends are copied to a local array first, since assigning replaces the very array they
    // come from. The centre is made anew each time, so it cannot drift from the ends.
    const Pt3D ends[3] = {Pts[0], Pts[1], 0.5 * (Pts[0] + Pts[1])};
    AssignPoints(ends, 3);
  }
  // When the parents cannot be updated, this stops before the cached data are dropped, and the
  // line's own out-of-date mark is not cleared.
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  // The kernel form was built from the earlier points and would no longer match them.
  ReleaseKernelEntity();
  ComputeExtents(17);
  // The drafting assistant offers the line's new points from the next snap
  // on (moved points keep their array, so nothing else drops the old ones).
  DropSnapCache(this);
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  LiPrimitiveDestroyChecked(&renderPrimitive);
  return true;
}

void LineClass::DrawGeometry(short mode) {
  EntData::DrawGeometry(mode);
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
  if (trimArrowsOn) DrawTrimArrows();
}

// ---- curve operations

short LineClass::Evaluate(short, double t, Pt3D* outPoint, Pt3D* outTangent) {
  // The parameter is a fraction of the walked length, not of the point count. For points at x = 0,
  // 2 and 10, t = 0.5 aims at 5, which is 3 / 8 into the second segment, so the result is x = 5.
  // Values outside 0 to 1 give the end points, and a single point gives a zero tangent.
  const int n = GetNumDefPoints();
  if (!Pts || n <= 0) return 0;
  Pt3D point = Pts[0];
  Pt3D tangent = n > 1 ? UnitVector(Pts[1] - Pts[0]) : Pt3D{};
  double walk = 0;
  for (int i = 0; i + 1 < n; ++i) walk += Pt3DDistance(Pts[i], Pts[i + 1]);
  if (t >= 1 && n > 1) {
    point = Pts[n - 1];
    tangent = UnitVector(Pts[n - 1] - Pts[n - 2]);
  } else if (t > 0 && walk > 0) {
    // Every consecutive segment is walked, the gaps of a segment set too.
    const double target = t * walk;
    double before = 0;
    for (int i = 0; i + 1 < n; ++i) {
      const double segment = Pt3DDistance(Pts[i], Pts[i + 1]);
      // Segments of no length are passed over, as they would divide by zero. The last segment
      // takes whatever remains, so rounding in the sum cannot leave the target unplaced.
      if (segment > 0 && (before + segment > target || i + 2 == n)) {
        point = LinePoint(Pts[i], Pts[i + 1], std::min(1.0, (target - before) / segment));
        tangent = UnitVector(Pts[i + 1] - Pts[i]);
        break;
      }
      before += segment;
    }
  }
  if (outPoint) *outPoint = point;
  if (outTangent) *outTangent = tangent;
  return 1;
}

double LineClass::GetTotalLength() const { return const_cast<LineClass*>(this)->GetLength(0, 1); }

// The limits may come in either order and are cut to 0 to 1. They are fractions of the whole walk,
// while gaps add nothing to the result. Separate segments at x = 0 to 4 and 6 to 10 walk 10 but
// measure 8; from 0.5 to 1 they measure 4.
double LineClass::GetLength(double t0, double t1) {
  const int n = GetNumDefPoints();
  if (!Pts || n < 2) return 0;
  if (t0 > t1) std::swap(t0, t1);
  t0 = std::clamp(t0, 0.0, 1.0);
  t1 = std::clamp(t1, 0.0, 1.0);
  double walk = 0;
  for (int i = 0; i + 1 < n; ++i) walk += Pt3DDistance(Pts[i], Pts[i + 1]);
  const double from = t0 * walk, to = t1 * walk;
  double before = 0, length = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const double segment = Pt3DDistance(Pts[i], Pts[i + 1]);
    // The overlap of the wanted range with this segment; the outer limit of zero drops segments
    // that lie wholly outside.
    if (SegmentCounts(Header.SubType, i)) length += std::max(0.0, std::min(to, before + segment) - std::max(from, before));
    before += segment;
  }
  return length;
}

// In modes 1, 3 and 4 a pick point sets the side. Mode 3 keeps the given distance, while 1 and 4
// take the distance from the line to the pick. In other modes, or without a pick, the distance is
// used as it stands, positive to the left about the normal.
EntData* LineClass::MakeOffset(short mode, int, int, double d, const Pt3D* normal, const Pt3D* pickPoint) {
  const int n = GetNumDefPoints();
  if (!normal || !Pts || n < 2) return nullptr;
  if ((mode == 1 || mode == 3 || mode == 4) && pickPoint) {
    Pt3D foot, tangent;
    double param = mode == 4 ? -10.0 : 0.0;
    ClosestPoint(mode == 4 ? 1 : 0, *pickPoint, &foot, &tangent, &param);
    if (mode != 3) d = Pt3DDistance(*pickPoint, foot);
    // Normal cross tangent points to the left of the running direction, so a negative product
    // means that the pick lies on the right and the distance has to turn.
    if (Pt3DDot(Pt3DCross(*normal, tangent), *pickPoint - foot) < 0) d = -d;
  }
  LineClass* line = ConstructEmpty();
  if (!line) return nullptr;
  line->Header.SetSubType(Header.SubType);
  line->AssignPoints(Pts, n);
  // The offset below writes n points into the new array, so its size has to be certain first.
  if (line->NumDefPts != n) {
    delete line;
    return nullptr;
  }
  OffsetPolylinePoints(Pts, n, *normal, d, line->Pts);
  line->Regenerate();
  return line;
}

// Shifts each segment sideways and puts each inner point where the shifted neighbours cross. For
// (0,0), (10,0), (10,10) with the normal along z and distance 1, the result is (0,1), (9,1),
// (9,10). The output must be an array apart from the input, because original points are still read
// after earlier results are written.
void OffsetPolylinePoints(const Pt3D* pts, int n, const Pt3D& normal, double d, Pt3D* out) {
  if (!pts || !out || n < 2) return;
  std::vector<Pt3D> shift(static_cast<std::size_t>(n - 1));
  for (int k = 0; k + 1 < n; ++k) shift[static_cast<std::size_t>(k)] = d * UnitVector(Pt3DCross(normal, pts[k + 1] - pts[k]));
  out[0] = pts[0] + shift[0];
  for (int j = 1; j + 1 < n; ++j) {
    // The crossing of the two offset lines; parallel ones keep the earlier
    // segment's offset start.
    const Pt3D a0 = pts[j - 1] + shift[static_cast<std::size_t>(j - 1)];
    const Pt3D da = pts[j] - pts[j - 1];
    const Pt3D b0 = pts[j] + shift[static_cast<std::size_t>(j)];
    const Pt3D db = pts[j + 1] - pts[j];
    const Pt3D c = Pt3DCross(da, db);
    const double cc = Pt3DDot(c, c);
    // Compares the squared sine of the angle with 1e-24, so the test does not depend on the
    // segments' lengths. It also catches a segment of no length, which would make the division
    // below fail.
    if (cc <= 1e-24 * Pt3DDot(da, da) * Pt3DDot(db, db)) {
      out[j] = a0;
      continue;
    }
    const double s = Pt3DDot(Pt3DCross(b0 - a0, db), c) / cc;
    out[j] = a0 + s * da;
  }
  out[n - 1] = pts[n - 1] + shift[static_cast<std::size_t>(n - 2)];
}

short LineClass::ExtendToPoint(const Pt3D* point, short end) {
  const int n = GetNumDefPoints();
  if (!point || !Pts || n < 2) return 0;
  if (n == 2) {
    const Pt3D foot = LinePoint(Pts[0], Pts[1], LineFootParam(*point, Pts[0], Pts[1]));
    // The foot may lie on either side of the end, so a two-point line is shortened here as well as
    // lengthened. An end value of 2 means the last point, any other value the first.
    Pts[end == 2 ? 1 : 0] = foot;
  } else {
    const double d0 = Pt3DDistance(Pts[0], *point);
    const double dn = Pt3DDistance(Pts[n - 1], *point);
    Pt3D foot;
    double distance = 0;
    const int b = NearestSegment(Pts, n, *point, 1e12, &foot, &distance);
    // A point past the requested end lengthens the end segment rather than
    // cutting the line at a vertex nearer to it.
    const bool pastEnd = end == 2 ? LineFootParam(*point, Pts[n - 2], Pts[n - 1]) > 1 : LineFootParam(*point, Pts[0], Pts[1]) < 0;
    // Without a foot inside any segment there is nowhere to cut, so that case is handled like a
    // point past the end.
    if (b < 0 || pastEnd) {
      // The requested end moves along its own segment's line to the foot.
      if (end == 2)
        Pts[n - 1] = LinePoint(Pts[n - 2], Pts[n - 1], LineFootParam(*point, Pts[n - 2], Pts[n - 1]));
      else
        Pts[0] = LinePoint(Pts[0], Pts[1], LineFootParam(*point, Pts[0], Pts[1]));
    } else if (b == 0 && std::fabs(distance - d0) < kEnd) {
      // The nearest foot practically coincides with the first point. That point slides along its
      // segment, whichever end was asked for, as a cut here would leave almost nothing on one
      // side.
      Pts[0] = LinePoint(Pts[0], Pts[1], LineFootParam(*point, Pts[0], Pts[1]));
    } else if (b == n - 2 && std::fabs(distance - dn) < kEnd) {
      Pts[n - 1] = LinePoint(Pts[n - 2], Pts[n - 1], LineFootParam(*point, Pts[n - 2], Pts[n - 1]));
    } else if (end == 2) {
      // With five points and the foot in segment 2, moving the last end keeps points 0, 1 and 2
      // and adds the foot. Moving the first end instead gives the foot followed by points 3 and 4.
      std::vector<Pt3D> kept(Pts, Pts + b + 1);
      kept.push_back(foot);
      AssignPoints(kept.data(), static_cast<int>(kept.size()));
    } else {
      std::vector<Pt3D> kept{foot};
      kept.insert(kept.end(), Pts + b + 1, Pts + n);
      AssignPoints(kept.data(), static_cast<int>(kept.size()));
    }
  }
  Regenerate();
  return 1;
}

EntData* LineClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* givenNormal, short) {
  const int n = GetNumDefPoints();
  // Besides missing data this refuses a normal of zero length, which could not be made a unit
  // vector.
  if (!planePoint || !givenNormal || !Pts || n < 1 || !(givenNormal->Length() > 0)) return nullptr;
  const Pt3D unit = givenNormal->Normalized();
  const Pt3D* planeNormal = &unit;
  // Tested only for two points: a longer line seen edge-on still becomes a line, possibly with
  // points that coincide. The absolute value lets the line run either way along the normal.
  if (n == 2 && std::fabs(Pt3DDot(UnitVector(Pts[1] - Pts[0]), *planeNormal)) > kPerpendicular) {
    // A line standing on the plane projects to a point.
    PointClass* point = PointClass::ConstructAt(ProjectOnPlane(Pts[0], *planePoint, *planeNormal));
    if (point) point->edgeId = edgeId;
    return point;
  }
  std::vector<Pt3D> projected(Pts, Pts + n);
  for (Pt3D& p : projected) p = ProjectOnPlane(p, *planePoint, *planeNormal);
  LineClass* line = ConstructEmpty();
  if (!line) return nullptr;
  EntHeader::InitForCopy(&Header, &line->Header);
  line->Header.SetSubType(Header.SubType);
  line->edgeId = edgeId;
  line->AssignPoints(projected.data(), n);
  if (line->NumDefPts != n) {
    delete line;
    return nullptr;
  }
  line->Regenerate();
  return line;
}

// The pieces are returned through the two globals; this line itself is neither changed nor
// removed. The parameter only rules out breaks at the ends, while the place of the cut comes from
// the point.
void LineClass::BreakAtPoint(int, double t, const Pt3D* point) {
  // Cleared before any test, so after a break that did nothing the caller finds null and not the
  // pieces of an earlier one.
  gBreakPiece1 = gBreakPiece2 = nullptr;
  const int n = GetNumDefPoints();
  if (!point || !Pts || n < 2 || t < kEnd || t > 1 - kEnd) return;
  std::vector<Pt3D> first, second;
  if (n == 2) {
    const Pt3D foot = LinePoint(Pts[0], Pts[1], LineFootParam(*point, Pts[0], Pts[1]));
    first = {Pts[0], foot};
    second = {foot, Pts[1]};
  } else {
    Pt3D foot;
    const int b = NearestSegment(Pts, n, *point, 1e12, &foot, nullptr);
    if (b < 0) return;
    first.assign(Pts, Pts + b + 1);
    first.push_back(foot);
    second.push_back(foot);
    second.insert(second.end(), Pts + b + 1, Pts + n);
  }
  // Both pieces or none: a piece is only listed once its partner exists.
  LineClass* pieces[2] = {CreateLineEntity(first.data(), static_cast<int>(first.size())), nullptr};
  if (pieces[0]) pieces[1] = CreateLineEntity(second.data(), static_cast<int>(second.size()));
  if (!pieces[0] || !pieces[1]) {
    // The piece has to leave the list before it is deleted, or the list would keep a pointer to
    // freed memory.
    if (pieces[0] && gEntList) gEntList->RemoveEnt(pieces[0]);
    delete pieces[0];
    return;
  }
  for (LineClass* piece : pieces) {
    // A cut at a vertex puts the foot on top of that vertex, which leaves a doubled point in one
    // of the pieces.
    piece->RemoveDuplicatePoints();
    piece->Header.Pen = Header.Pen;
    piece->Regenerate();
  }
  gBreakPiece1 = pieces[0];
  gBreakPiece2 = pieces[1];
}

void LineClass::RemoveDuplicatePoints() {
  if (!Pts || NumDefPts < 2) return;
  std::vector<Pt3D> kept{Pts[0]};
  // Each point is compared with the last one kept, not with its neighbour. For x = 0, 0.0000008
  // and 0.0000016 the second is dropped but the third stays, so a run of tiny steps cannot vanish
  // as a whole.
  for (int i = 1; i < NumDefPts; ++i) {
    const Pt3D& a = kept.back();
    const Pt3D& b = Pts[i];
    if (std::fabs(a.x - b.x) <= kLineClassSamePoint && std::fabs(a.y - b.y) <= kLineClassSamePoint && std::fabs(a.z - b.z) <= kLineClassSamePoint)
      continue;
    kept.push_back(b);
  }
  if (static_cast<int>(kept.size()) != NumDefPts) AssignPoints(kept.data(), static_cast<int>(kept.size()));
}

void LineClass::SplitAtPoints(const Pt3D* s, short count, zolList* out) {
  const int n = GetNumDefPoints();
  if (!s || !out || !Pts || n < 2) return;
  // One or two cut points are handled; any other count adds nothing to the list.
  if (count == 1) {
    if (n < 3) {
      MakeSegmentLine(Pts[0], s[0], out);
      MakeSegmentLine(s[0], Pts[1], out);
    } else {
      SplitPolylineAtPoint(s[0], Pts, n, out);
    }
    return;
  }
  if (count != 2) return;
  if (n < 3) {
    // The points must come in order along the line, the first nearer to its start; the three
    // pieces are laid end to end without sorting them.
    MakeSegmentLine(Pts[0], s[0], out);
    MakeSegmentLine(s[0], s[1], out);
    MakeSegmentLine(s[1], Pts[1], out);
    return;
  }
  zolList first;
  if (!SplitPolylineAtPoint(s[0], Pts, n, &first) || first.Count() != 2) {
    // The pieces are in no entity list yet, so they have to be deleted by hand.
    for (int i = 0; i < first.Count(); ++i) delete static_cast<EntData*>(first.Get(i));
    return;
  }
  for (int i = 0; i < 2; ++i) {
    auto* piece = static_cast<LineClass*>(first.Get(i));
    zolList again;
    // The second point is tried on both pieces. A piece in which it has a foot is replaced by two
    // parts, and one in which it has none is passed on whole. When it falls on one piece only, the
    // result is three lines.
    if (SplitPolylineAtPoint(s[1], piece->Pts, piece->GetNumDefPoints(), &again)) {
      for (int j = 0; j < again.Count(); ++j) out->Add(again.Get(j));
      // Its parts hold copies of its points, so the piece is no longer needed.
      delete piece;
    } else {
      out->Add(piece);
    }
  }
}

// A midpoint line grows equally both ways about its centre: centre x = 5 and length 6 give ends at
// 2 and 8. Otherwise only the second point moves, and later points stay where they are. Links are
// marked out of date, but the extents follow only with the next Regenerate.
void LineClass::SetLength(double length) {
  if (!Pts || NumDefPts < 2) return;
  if (Header.SubType == LineSubType::kMidpoint && NumDefPts == 3) {
    const Pt3D c = Pts[2];
    const Pt3D d = UnitVector(Pts[1] - c);
    Pts[1] = c + (length / 2) * d;
    Pts[0] = c - (length / 2) * d;
  } else if ((Pts[1] - Pts[0]).Length() >= 1e-14) {
    Pts[1] = Pts[0] + length * UnitVector(Pts[1] - Pts[0]);
  }
  LINK_MarkOutOfDate(0, this);
}

// Measures the first segment in the work plane, from its x axis towards normal cross x axis; any
// part of the segment along the normal has no effect. Without a work plane the world's x and y
// axes serve.
double LineClass::GetAngle() const {
  if (!Pts || NumDefPts < 2) return 0;
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = Pt3DCross(normal, xAxis);
  const Pt3D v = Pts[1] - Pts[0];
  double degrees = std::atan2(Pt3DDot(v, yAxis), Pt3DDot(v, xAxis)) * 180.0 / M_PI;
  // The arctangent runs from -180 to 180, so -90 becomes 270.
  if (degrees < 0) degrees += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which is folded back to 0 to keep the
  // result below 360.
  return degrees >= 360.0 ? 0.0 : degrees;
}

void LineClass::SetAngle(double degrees) {
  if (!Pts || NumDefPts < 2) return;
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  const Pt3D xAxis = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  const Pt3D yAxis = Pt3DCross(normal, xAxis);
  const double radians = degrees * M_PI / 180.0;
  // The direction lies wholly in the work plane, so a line that leaned out of it is laid into it.
  // Without a work plane 90 degrees gives (0, 1, 0).
  const Pt3D direction = std::cos(radians) * xAxis + std::sin(radians) * yAxis;
  double length = GetTotalLength();
  if (Header.SubType == LineSubType::kMidpoint && NumDefPts == 3) {
    // The centre stays fixed and both ends turn about it; other lines turn about their first
    // point.
    const Pt3D c = Pts[2];
    Pts[1] = c + (length / 2) * direction;
    Pts[0] = c - (length / 2) * direction;
  } else {
    if (length == 0) length = Pt3DDistance(Pts[0], Pts[1]);
    Pts[1] = Pts[0] + length * direction;
  }
  LINK_MarkOutOfDate(0, this);
}
