/*
 * Supplies the operations that the curve kinds share: evaluation, closest point, length, offset,
 * splitting, projection and on-screen marks. Points and lines are partly worked out here from
 * their defining points; the rest goes through the functions in CurveKernelHooksTable, each tested
 * for presence before its call. Kernel calls other than release run inside WithoutEscPolling.
 * Transform and Regenerate drop the kernel edge and the render primitive first, as both belong to
 * the old shape. The static functions at the end take any entity and ask either the class itself
 * or the hooks installed for its kind.
 */
#include "cad_entities/core/CurveClass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "base/Log.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/core/CurveGeometry.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SnapCache.h"
#include "cad_entities/core/UndoRecorder.h"
#include "display/view/View.h"
#include "preferences/DisplayPrefs.h"
#include "renderkit/LiKit.h"

// Results of the last BreakAtPoint, which clears both before it starts. The pieces belong to
// gEntList, so they must not be deleted through these pointers.
EntData* gBreakPiece1 = nullptr;
EntData* gBreakPiece2 = nullptr;

namespace {

constexpr double kOnCurve = 0.00001;
// Passed in through ioParam of ClosestPoint, this lifts the clamp to the curve's ends even in mode
// 0.
constexpr double kUnclampMarker = -10.0;
constexpr double kOffTangent = 0.01;
// Least cosine between two plane normals that count as parallel, an angle of about 0.08 degrees.
constexpr double kParallelPlanes = 0.999999;
constexpr int kTrimMarks = 10;
constexpr double kTrimMarkShare = 0.04;

// Built at the first call, so that Install works even during static initialisation. A second
// Install for the same kind replaces the first entry.
std::map<int, CurveHooks>& CurveClassTable() {
  static std::map<int, CurveHooks> table;
  return table;
}

// Null when nothing is installed for the kind. std::map keeps its nodes in place, so the pointer
// stays good when further kinds are added.
const CurveHooks* HooksOf(const EntData* entity) {
  if (!entity || CurveClassTable().empty()) return nullptr;
  const auto found = CurveClassTable().find(entity->Header.Kind);
  return found == CurveClassTable().end() ? nullptr : &found->second;
}

void DrawStroke(const Pt3D& a, const Pt3D& b) {
  if (const auto draw = GetEntityDrawing().polyline) {
    const Pt3D stroke[2] = {a, b};
    draw(2, stroke);
  }
}

}  // namespace

CurveKernelHooks& CurveKernelHooksTable() {
  static CurveKernelHooks table;
  return table;
}

// Clears the caller's handle as well, so that a second call on it does nothing.
void LiPrimitiveDestroyChecked(void** primitive) {
  if (!primitive || !*primitive) return;
  // The kit answers an error for a handle it no longer holds (its session
  // stopped first), which leaves nothing to free.
  LiPrimitiveDestroy(static_cast<LiPrimitive>(*primitive));
  *primitive = nullptr;
}

void LiPrimitiveListDestroy(std::vector<void*>& primitives) {
  for (void*& p : primitives) LiPrimitiveDestroyChecked(&p);
  primitives.clear();
}

CurveClass::CurveClass() {
  // The curve kinds share one display record; the concrete class sets its
  // kind afterwards.
  Header.DisplayLevel = gDisplayPrefs ? static_cast<std::uint8_t>(gDisplayPrefs->GetResolution(1)) : 2;
}

CurveClass::~CurveClass() {
  ReleaseKernelEntity();
  LiPrimitiveDestroyChecked(&renderPrimitive);
}

void CurveClass::ReleaseKernelEntity() {
  if (!kernelEntity) return;
  if (const auto release = CurveKernelHooksTable().release) {
    release(this);
  } else {
    // Only the kernel bridge binds edges; without it there is nothing to free.
    Log::Warning("CurveClass: a kernel edge is bound while the kernel bridge is absent");
  }
  kernelEntity = nullptr;
}

template <typename F>
auto CurveClass::WithoutEscPolling(F call) -> decltype(call()) {
  // Restored on every path, whatever the kernel answers.
  struct Restore {
    // Reads the flag before the constructor body clears it. A nested call reads 0 and puts 0 back,
    // so polling returns only when the outermost call ends.
    std::uint8_t poll = globals ? globals->EscapePollEnabled : 0;
    Restore() {
      if (globals) globals->EscapePollEnabled = 0;
    }
    ~Restore() {
      if (globals) globals->EscapePollEnabled = poll;
    }
  } restore;
  return call();
}

// ---- entity operations

void CurveClass::UndoAction(int command, long data) {
  // Commands 1 to 15 are accepted, and 6 is recorded as 1 below.
  if (command <= 0 || command >= 16) {
    AssertFailed("UNDO_MIN_ACTION_TYPE < cmd && cmd < UNDO_MAX_ACTION_TYPE", __FILE__, __LINE__);
    return;
  }
  // A curve's own data is its points.
  RecordCommonUndo(this, command == 6 ? 1 : command, data);
}

void CurveClass::SetDisplayLevel(short level) {
  EntData::SetDisplayLevel(level);
  BuildDisplayPoints(0, 0, 0);
}

// Facets the curve again through the kernel; points and lines need none of this and return at
// once. Only mode 2 also refreshes the extents and drops the snap points. SetDisplayLevel passes
// 0, as a new display level leaves the geometry alone.
void CurveClass::BuildDisplayPoints(short mode, short, short) {
  if (Header.Kind == EntKind::kPoint || Header.Kind == EntKind::kLine) return;
  if (const auto facet = CurveKernelHooksTable().facet) WithoutEscPolling([&] { return facet(this); });
  if (mode != 2) return;
  ComputeExtents(17);
  // The drafting assistant takes the curve's snap points afresh at its next
  // search.
  DropSnapCache(this);
}

// The edge and the primitive describe the curve where it was, so both are released before the base
// class applies the transform.
void CurveClass::Transform(XformRequest request) {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  ReleaseKernelEntity();
  EntData::Transform(request);
}

bool CurveClass::Regenerate() {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  ReleaseKernelEntity();
  return EntData::Regenerate();
}

short CurveClass::WriteCurveBlock(ModelStream* stream, short mode, short) const {
  return WriteCurveBlockFields(stream, mode, edgeId);
}

short CurveClass::ReadCurveBlock(ModelStream* stream, short mode) {
  return ReadCurveBlockFields(stream, mode, &edgeId);
}

// ---- curve operations

short CurveClass::Evaluate(short, double t, Pt3D* outPoint, Pt3D* outTangent) {
  // A point has no direction, so the X axis stands in as its tangent.
  if (Header.Kind == EntKind::kPoint) {
    if (!Pts || NumDefPts <= 0) return 0;
    if (outPoint) *outPoint = Pts[0];
    if (outTangent) *outTangent = Pt3D{1, 0, 0};
    return 1;
  }
  const auto evaluate = CurveKernelHooksTable().evaluate;
  if (!evaluate) return 0;
  return WithoutEscPolling([&] { return evaluate(this, t, outPoint, outTangent, nullptr); }) ? 1 : 0;
}

// Finds the foot of a point on a line entity, which may be a single segment, separate segments
// (subtype 2) or a connected chain. Mode 0 keeps the foot between the ends. For the first two
// forms 0 means that an end stands in for the foot, while the chain answers 1 even at an end. With
// no points it answers 0 and leaves the outputs untouched; foot, direction and param must not be
// null.
short CurveClass::LineClosestPoint(short mode, const Pt3D& point, Pt3D* foot, Pt3D* direction, double* param) {
  const bool clamp = mode == 0;
  const int n = GetNumDefPoints();
  if (!Pts || n <= 0) return 0;
  if (n == 1) {
    *foot = Pts[0];
    *direction = Pt3D{1, 0, 0};
    *param = 0;
    return 1;
  }
  if (n == 2) {
    // From (0,0,0) to (10,0,0), the point (12,3,0) gives u = 1.2. Mode 0 then answers the end with
    // param 1 and result 0; otherwise the foot is (12,0,0) with param 1.2 and result 1.
    const double u = LineFootParam(point, Pts[0], Pts[1]);
    *direction = UnitVector(Pts[1] - Pts[0]);
    if (clamp && u < 0) {
      *foot = Pts[0], *param = 0;
      return 0;
    }
    if (clamp && u > 1) {
      *foot = Pts[1], *param = 1;
      return 0;
    }
    *foot = LinePoint(Pts[0], Pts[1], u);
    *param = u;
    return 1;
  }
  // The points are taken in pairs, 0 and 1, 2 and 3, and so on, so the gaps between pairs are no
  // part of the curve. The param answered is the position within the winning segment, not along
  // the whole entity.
  if (Header.SubType == 2) {
    double best = 200000.0;
    bool found = false;
    double u = 0;
    for (int i = 0; i + 1 < n; i += 2) {
      const double s = LineFootParam(point, Pts[i], Pts[i + 1]);
      if (s < 0 || s > 1) continue;
      const Pt3D f = LinePoint(Pts[i], Pts[i + 1], s);
      const double d = Pt3DDistance(f, point);
      if (d < best) {
        best = d, found = true, u = s;
        *foot = f;
        *direction = UnitVector(Pts[i + 1] - Pts[i]);
      }
    }
    if (!found) {
      // No segment has the foot inside it: the nearer end.
      const bool first = Pt3DDistance(point, Pts[0]) <= Pt3DDistance(point, Pts[n - 1]);
      *foot = first ? Pts[0] : Pts[n - 1];
      *direction = first ? UnitVector(Pts[1] - Pts[0]) : UnitVector(Pts[n - 1] - Pts[n - 2]);
      *param = first ? 0 : 1;
      return 0;
    }
    *param = u;
    if (clamp && u < 0) return *foot = Pts[0], *param = 0, 0;
    if (clamp && u > 1) return *foot = Pts[n - 1], *param = 1, 0;
    return 1;
  }
  // In a chain each segment's foot is held between its own ends and the nearest one wins. The
  // comparison is strict, so at a shared corner the earlier segment is kept.
  double best = 1e12;
  int k = 0;
  Pt3D bestFoot = Pts[0];
  for (int i = 0; i + 1 < n; ++i) {
    const double s = std::clamp(LineFootParam(point, Pts[i], Pts[i + 1]), 0.0, 1.0);
    const Pt3D f = LinePoint(Pts[i], Pts[i + 1], s);
    const double d = Pt3DDistance(f, point);
    if (d < best) best = d, k = i, bestFoot = f;
  }
  // Without the clamp, a nearest spot at the start of the chain may mean that the point lies
  // before it, so the first segment is extended backwards. Param then counts in lengths of that
  // segment and may be negative. The next block does the same at the far end, where 1.2 means a
  // fifth of the last segment beyond it.
  if (!clamp && k == 0 && std::fabs(best - Pt3DDistance(point, Pts[0])) < 0.0001) {
    const double u = LineFootParam(point, Pts[0], Pts[1]);
    *foot = LinePoint(Pts[0], Pts[1], u);
    *param = u;
    *direction = UnitVector(Pts[1] - Pts[0]);
    return 1;
  }
  if (!clamp && k == n - 2 && std::fabs(best - Pt3DDistance(point, Pts[n - 1])) < 0.0001) {
    const double u = LineFootParam(point, Pts[n - 2], Pts[n - 1]);
    *foot = LinePoint(Pts[n - 2], Pts[n - 1], u);
    *param = u;
    *direction = UnitVector(Pts[n - 1] - Pts[n - 2]);
    return 1;
  }
  // Param is the share of the whole length: with segments of 3 and 6 and a foot 2 into the second,
  // it is (3 + 2) / 9, about 0.56. The total comes from the kernel's length hook; without it the
  // total is 0 and param is set to 0, which avoids the division.
  double before = 0;
  for (int i = 0; i < k; ++i) before += Pt3DDistance(Pts[i], Pts[i + 1]);
  const double total = GetLength(0, 1);
  *foot = bestFoot;
  *param = total > 0.0001 ? (before + Pt3DDistance(Pts[k], bestFoot)) / total : 0;
  // The segment's direction where the foot sits on its start.
  *direction = UnitVector(Pt3DDistance(Pts[k], bestFoot) > 0 ? bestFoot - Pts[k] : Pts[k + 1] - Pts[k]);
  return 1;
}

// Answers 1 for a foot on the curve and 0 where an end was taken or nothing was found. In the
// second case the outputs stay untouched, as the early returns skip them. ioParam is read before
// it is written, so it must hold a value on entry.
short CurveClass::ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) {
  Pt3D foot, tangent;
  double param = 0;
  bool clamp = mode == 0;
  if (ioParam && *ioParam == kUnclampMarker) clamp = false;
  short result = 0;
  if (Header.Kind == EntKind::kPoint) {
    if (!Pts || NumDefPts <= 0) return 0;
    foot = Pts[0], tangent = Pt3D{1, 0, 0}, param = 0, result = 1;
  } else if (Header.Kind == EntKind::kLine) {
    result = LineClosestPoint(clamp ? 0 : 1, point, &foot, &tangent, &param);
  } else {
    const auto closest = CurveKernelHooksTable().closestPoint;
    const bool ok = closest && WithoutEscPolling([&] { return closest(this, point, &foot, &tangent, &param); });
    if (!ok) return 0;
    result = 1;
    // The kernel may place the foot beyond an end. A param of 1.3 becomes 1 and is evaluated
    // again, so that foot and tangent belong to that end.
    if (clamp && (param < 0 || param > 1)) {
      param = param < 0 ? 0 : 1;
      Evaluate(0, param, &foot, &tangent);
      result = 0;
    }
  }
  // Beyond the far end the answer is 0 with or without the clamp, but before the start only with
  // it: unclamped, -0.2 keeps 1 and 1.2 gives 0. The foot and param are still handed out.
  if (param > 1 || (clamp && param < 0)) result = 0;
  if (outPoint) *outPoint = foot;
  if (outTangent) *outTangent = tangent;
  if (ioParam) *ioParam = param;
  return result;
}

// Splits the curve at the point and adds the pieces to the entity list; this curve itself is not
// removed here.
void CurveClass::BreakAtPoint(int, double, const Pt3D* point) {
  gBreakPiece1 = gBreakPiece2 = nullptr;
  const auto split = CurveKernelHooksTable().split;
  if (!point || !split) return;
  EntData* first = nullptr;
  EntData* second = nullptr;
  if (!WithoutEscPolling([&] { return split(this, *point, &first, &second); })) return;
  for (EntData* piece : {first, second}) {
    if (!piece) continue;
    // The list owns a piece once it has taken it, and a refused piece is deleted here. The result
    // slots fill in order, so if only the second piece is taken it lands in gBreakPiece1.
    if (!gEntList || !gEntList->Append(piece)) {
      delete piece;
      continue;
    }
    piece->Regenerate();
    (gBreakPiece1 ? gBreakPiece2 : gBreakPiece1) = piece;
  }
}

// The length between two parameters. 0 is also the answer when the hook is absent or fails, so it
// does not prove that the curve has no length.
double CurveClass::GetLength(double t0, double t1) {
  if (Header.Kind == EntKind::kPoint) return 0;
  const auto length = CurveKernelHooksTable().length;
  double out = 0;
  if (!length || !WithoutEscPolling([&] { return length(this, t0, t1, &out); })) return 0;
  return out;
}

short CurveClass::PointAtDistance(double distance, Pt3D* outPoint, Pt3D* outTangent, double* outParam) {
  Pt3D point, tangent;
  double param = 0;
  if (distance == 0) {
    Evaluate(0, 0, &point, &tangent);
  } else if (Header.Kind == EntKind::kLine) {
    const int n = GetNumDefPoints();
    double sum = 0;
    bool found = false;
    for (int i = 0; Pts && i + 1 < n; ++i) {
      const double segment = Pt3DDistance(Pts[i], Pts[i + 1]);
      sum += segment;
      if (sum >= distance && segment > 0) {
        // With segments of 3 and 6 and a distance of 5, the sum reaches 9 at the second segment
        // and f is (5 - 3) / 6, a third of the way along it. Segments without length are passed
        // over, which keeps the division valid. ClosestPoint then turns the spot into the entity's
        // own param and tangent.
        const double f = (distance - (sum - segment)) / segment;
        ClosestPoint(0, LinePoint(Pts[i], Pts[i + 1], f), &point, &tangent, &param);
        found = true;
        break;
      }
    }
    // A distance beyond the last segment stops at the end of the line, with param 1.
    if (!found) {
      param = 1;
      Evaluate(0, 1, &point, &tangent);
    }
  } else {
    const auto atLength = CurveKernelHooksTable().paramAtLength;
    if (atLength && WithoutEscPolling([&] { return atLength(this, distance, &param); }))
      Evaluate(0, param, &point, &tangent);
  }
  if (outPoint) *outPoint = point;
  if (outTangent) *outTangent = tangent;
  if (outParam) *outParam = param;
  return 1;
}

EntData* CurveClass::MakeOffset(short mode, int, int, double distance, const Pt3D* normal, const Pt3D* pickPoint) {
  if (!normal) return nullptr;
  // Mode 1 measures the distance from the pick and mode 3 keeps the given one; in both the pick
  // decides the side. In any other mode, or without a pick, the signed distance is used as it
  // comes.
  if ((mode == 1 || mode == 3) && pickPoint) {
    Pt3D foot, tangent;
    double param = 0;
    ClosestPoint(0, *pickPoint, &foot, &tangent, &param);
    if (mode == 1) distance = Pt3DDistance(*pickPoint, foot);
    // With normal (0,0,1) and tangent (1,0,0), a is (0,1,0). A pick on that side makes the
    // distance negative, and a pick on the other side leaves its sign alone.
    const Pt3D a = UnitVector(Pt3DCross(*normal, tangent));
    const Pt3D b = UnitVector(*pickPoint - foot);
    if (Pt3DDot(a, b) > 0) distance = -distance;
  }
  const auto offset = CurveKernelHooksTable().offset;
  if (!offset) return nullptr;
  return WithoutEscPolling([&] { return offset(this, *normal, distance); });
}

short CurveClass::ExtendToPoint(const Pt3D*, short) { return 0; }

void CurveClass::ParamToSegment(double, double*, short*) {}

// Mode 1 only shows the direction and mode 0 turns it round; other modes do nothing.
void CurveClass::ReverseDirection(short mode) {
  if (mode == 1) {
    DrawDirectionArrows(1);
    return;
  }
  if (mode != 0 || !Pts || NumDefPts < 2) return;
  // Kinds with their own direction data (conics, splines) reverse in their
  // classes; the base turns the defining points round, whatever their count.
  if (Header.Kind == EntKind::kLine) std::reverse(Pts, Pts + GetNumDefPoints());
}

EntData* CurveClass::ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) {
  if (!planePoint || !planeNormal) return nullptr;
  if (Header.Kind == EntKind::kBSpline) {
    // A B-spline in a parallel plane only moves across: its own points,
    // projected, give the same shape.
    Pt3D point, normal;
    // planeNormal must have unit length, since both this cosine and the projection below use it as
    // given. The absolute value lets a curve plane facing the opposite way count as parallel too.
    if (GetPlane(&point, &normal) == 1 && std::fabs(Pt3DDot(UnitVector(normal), *planeNormal)) > kParallelPlanes) {
      EntData* copy = Copy(Xform3D().SetIdentity());
      if (!copy) return nullptr;
      // Each point loses its height above the plane: with a plane through the origin and normal
      // (0,0,1), a point at z = 5 moves to z = 0. The copy is deleted here if it cannot be
      // regenerated from the moved points.
      for (int i = 0; copy->Pts && i < copy->NumDefPts; ++i)
        copy->Pts[i] = copy->Pts[i] - Pt3DDot(copy->Pts[i] - *planePoint, *planeNormal) * *planeNormal;
      if (copy->Regenerate()) return copy;
      delete copy;
      return nullptr;
    }
  }
  if (Header.Kind == EntKind::kPoint) {
    // A point entity's class answers its projection; the base knows no way
    // to make a point entity of its own.
    return nullptr;
  }
  const auto project = CurveKernelHooksTable().project;
  if (!project) return nullptr;
  return WithoutEscPolling([&] { return project(this, *planePoint, *planeNormal, mode); });
}

// outPoints needs room for kMaxTangentPoints, because the hook fills it before the filter below
// drops any. The answer is the number kept, also given in outCount. Without a work plane the Z
// axis serves as the normal.
short CurveClass::TangentFromPoint(Pt3D point, Pt3D* outPoints, short* outCount) {
  if (outCount) *outCount = 0;
  if (Header.Kind == EntKind::kLine || Header.Kind == EntKind::kPoint || !outPoints) return 0;
  const auto tangents = CurveKernelHooksTable().tangentPoints;
  if (!tangents) return 0;
  const Pt3D normal = gWorkPlane ? gWorkPlane->GetNormal() : Pt3D{0, 0, 1};
  int count = WithoutEscPolling([&] { return tangents(this, point, normal, outPoints, kMaxTangentPoints); });
  count = std::clamp(count, 0, kMaxTangentPoints);
  int kept = 0;
  // Points that lie off the curve, more than 0.01 from their clamped foot, are dropped. The kept
  // ones move forward in the same array, which works because kept never runs ahead of i.
  for (int i = 0; i < count; ++i) {
    Pt3D foot;
    ClosestPoint(0, outPoints[i], &foot, nullptr, nullptr);
    if (Pt3DDistance(foot, outPoints[i]) <= kOffTangent) outPoints[kept++] = outPoints[i];
  }
  if (outCount) *outCount = static_cast<short>(kept);
  return static_cast<short>(kept);
}

// Takes one or two points; any other count adds nothing. The pieces go to outPieces and not to the
// entity list, and this curve stays as it is.
void CurveClass::SplitAtPoints(const Pt3D* points, short count, zolList* outPieces) {
  const auto split = CurveKernelHooksTable().split;
  if (!points || !outPieces || !split) return;
  auto splitAt = [&](EntData* curve, const Pt3D& at, EntData** a, EntData** b) {
    *a = *b = nullptr;
    return WithoutEscPolling([&] { return split(curve, at, a, b); });
  };
  EntData* a = nullptr;
  EntData* b = nullptr;
  if (count == 1) {
    splitAt(this, points[0], &a, &b);
    for (EntData* piece : {a, b})
      if (piece) outPieces->Add(piece);
    return;
  }
  if (count != 2) return;
  // The second cut is made in b, the second piece of the first cut, so the points must be given in
  // that order. Two good cuts yield three pieces: a, then the two parts of b. If the first cut
  // fails, the second point is tried on the whole curve.
  splitAt(this, points[0], &a, &b);
  EntData* rest = this;
  if (a && b) {
    outPieces->Add(a);
    rest = b;
  } else {
    delete a;
    delete b;
  }
  EntData* c = nullptr;
  EntData* d = nullptr;
  splitAt(rest, points[1], &c, &d);
  if (c && d) {
    outPieces->Add(c);
    outPieces->Add(d);
  } else {
    delete c;
    delete d;
  }
  // The second piece of the first split was split again: it is not returned.
  if (rest != this) delete rest;
}

// Draws a tooth at n evenly spaced parameters, each running against the vector from the evaluate
// hook's last output and scaled by CurvatureScale, then joins the tips with one polyline.
void CurveClass::DrawCurvatureComb(int) {
  const auto evaluate = CurveKernelHooksTable().evaluate;
  const auto draw = GetEntityDrawing().polyline;
  if (!globals || !evaluate || !draw) return;
  const int n = std::clamp(static_cast<int>(globals->CurvatureDensity), 0, static_cast<int>(kPointBufferSize));
  const double scale = globals->CurvatureScale;
  // At least two samples are needed, as the parameter below is divided by n - 1.
  if (n < 2) return;
  std::vector<Pt3D> tips(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    Pt3D p, v;
    if (!WithoutEscPolling([&] { return evaluate(this, t, &p, nullptr, &v); })) {
      // A sample that fails repeats the tip before it, so the joining line keeps its n points
      // without jumping to the origin.
      tips[static_cast<std::size_t>(i)] = i > 0 ? tips[static_cast<std::size_t>(i - 1)] : p;
      continue;
    }
    const Pt3D tip = p - scale * v;
    DrawStroke(p, tip);
    tips[static_cast<std::size_t>(i)] = tip;
  }
  draw(n, tips.data());
}

void CurveClass::DrawDirectionArrows(short markerMode) {
  if (!gCurView) return;
  // A tenth of the view's width, so the ticks keep their size on screen at any zoom.
  const double tick = 0.1 * gCurView->ModelWindowWidth();
  // A line is marked only at its two ends, other curves at ten parameters: 0, 1/9, 2/9 and so on
  // up to 1.
  const int samples = Header.Kind == EntKind::kLine ? 2 : 10;
  Pt3D start;
  for (int i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) / (samples - 1);
    Pt3D p, tangent;
    if (!Evaluate(0, t, &p, &tangent)) continue;
    DrawStroke(p, p + tick * UnitVector(tangent));
    if (i == 0) {
      start = p;
      if (const auto marker = GetEntityDrawing().marker) marker(p, markerMode);
    }
  }
  Pt3D planePoint, normal;
  // A curve with a plane also shows its normal at the start, half as long again as the ticks.
  if (Header.Kind != EntKind::kLine && GetPlane(&planePoint, &normal)) DrawStroke(start, start + 1.5 * tick * UnitVector(normal));
}

// ---- helpers

short CurveClass::IsClosed() {
  Pt3D a, b;
  if (!Evaluate(0, 0, &a, nullptr) || !Evaluate(0, 1, &b, nullptr)) return 0;
  // The ends must meet within 0.00001. A point entity answers 1, since both of its ends are the
  // same point.
  return Pt3DDistance(a, b) < kOnCurve ? 1 : 0;
}

// 0 turns the arrows off and forgets the direction. 1 stores the given direction or, without one,
// the line of sight of the current view; with neither, an earlier direction stays. Any other value
// only sets trimArrowsOn.
void CurveClass::SetDirectionArrow(short on, const Pt3D* direction) {
  trimArrowsOn = on;
  if (on == 0) {
    trimArrowDirection.reset();
    return;
  }
  if (on != 1) return;
  Pt3D value;
  if (direction) {
    value = *direction;
  } else if (gCurView) {
    value = gCurView->target - gCurView->eye;
  } else {
    return;
  }
  if (trimArrowDirection)
    *trimArrowDirection = value;
  else
    trimArrowDirection = std::make_unique<Pt3D>(value);
}

void CurveClass::DrawTrimArrows() {
  if (!trimArrowDirection) return;
  const Pt3D direction = *trimArrowDirection;
  DrawTrimArrowMarks(this, &direction);
}

std::int16_t gTrimFlip = 0;
EntData* gTrimArrowSurface = nullptr;

void DrawTrimArrowMarks(CurveClass* curve, const Pt3D* direction) {
  if (!curve || !direction || !gCurView) return;
  const double length = kTrimMarkShare * gCurView->ModelWindowWidth();
  // Marks stand on the kept side: across the curve, square to its tangent
  // and to the direction; the trim tool's flip turns them over.
  const double side = gTrimFlip ? -length : length;
  for (int i = 0; i < kTrimMarks; ++i) {
    Pt3D p, tangent;
    if (!curve->Evaluate(0, static_cast<double>(i) / (kTrimMarks - 1), &p, &tangent)) continue;
    // With tangent (1,0,0) and direction (0,0,-1) the mark points to (0,1,0), and gTrimFlip sends
    // it to (0,-1,0).
    const Pt3D across = Pt3DCross(tangent, *direction);
    // Where the curve runs along the direction the cross product vanishes and there is no side to
    // mark, so the sample is left out before it is scaled to unit length.
    if (across.Length() < 1e-12) continue;
    DrawStroke(p, p + side * UnitVector(across));
  }
}

// On curves the kProportional header bit holds this switch, so other code that sets or clears that
// bit changes the sampled display too.
void CurveClass::SetSampledDisplay(bool on) {
  if (on)
    Header.SetBits(EntBits::kProportional);
  else
    Header.ClearBits(EntBits::kProportional);
}

bool CurveClass::IsSampledDisplay() const { return Header.TestBits(EntBits::kProportional, 0) != 0; }

// ---- questions of any entity

void CurveClass::Install(int kind, const CurveHooks& hooks) { CurveClassTable()[kind] = hooks; }

// An entity outside this class counts as a curve once hooks are installed for its kind. The
// functions below follow the same order, class first and hooks second.
bool CurveClass::IsCurve(const EntData* entity) {
  return EntIsA<CurveClass>(entity) || HooksOf(entity) != nullptr;
}

// Both outputs are required. For a CurveClass they are written only on success and the tangent
// gets unit length; a hook's tangent is passed on as the hook gives it. The mode has no effect.
bool CurveClass::Evaluate(EntData* curve, double t, short mode, Pt3D* point, Pt3D* tangent) {
  if (!point || !tangent) return false;
  if (auto* own = dynamic_cast<CurveClass*>(curve)) {
    Pt3D p, d;
    if (!own->Evaluate(2, t, &p, &d)) return false;
    *point = p;
    *tangent = UnitVector(d);
    return true;
  }
  const CurveHooks* hooks = HooksOf(curve);
  (void)mode;
  return hooks && hooks->evaluate && hooks->evaluate(curve, t, point, tangent);
}

// 0 is also the answer for an entity that is no curve and for a hook that fails.
double CurveClass::GetLength(EntData* curve) {
  if (auto* own = dynamic_cast<CurveClass*>(curve)) return own->GetLength(0, 1);
  const CurveHooks* hooks = HooksOf(curve);
  double length = 0;
  if (!hooks || !hooks->length || !hooks->length(curve, &length)) return 0;
  return length;
}

// Fills one point per distance, in the same order. Splines and B-splines get all their parameters
// from one kernel call; if that hook is absent, fails or answers another count, the distances are
// taken one by one.
bool CurveClass::PointsAtDistances(EntData* curve, const std::vector<double>& distances, std::vector<Pt3D>* points) {
  if (!points) return false;
  points->assign(distances.size(), Pt3D{});
  auto* own = dynamic_cast<CurveClass*>(curve);
  const auto atLengths = CurveKernelHooksTable().paramsAtLengths;
  std::vector<double> params;
  // Only kinds that take their lengths from the kernel edge, as the one-by-one
  // answer does for them.
  const bool alongEdge = own && (own->Header.Kind == EntKind::kBSpline || own->Header.Kind == EntKind::kSpline);
  if (alongEdge && atLengths &&
      own->WithoutEscPolling([&] { return atLengths(own, distances, &params); }) && params.size() == distances.size()) {
    for (std::size_t i = 0; i < distances.size(); ++i) {
      Pt3D tangent;
      // A distance of 0 goes straight to parameter 0, as it does in PointAtDistance, so both ways
      // agree at the start.
      own->Evaluate(0, distances[i] == 0 ? 0 : params[i], &(*points)[i], &tangent);
    }
    return true;
  }
  for (std::size_t i = 0; i < distances.size(); ++i) {
    Pt3D tangent;
    // The first failure ends the run: earlier entries are filled, and later ones stay default
    // points.
    if (!PointAtDistance(curve, distances[i], &(*points)[i], &tangent)) return false;
  }
  return true;
}

// Unlike in the method of the same name, neither output may be null here.
bool CurveClass::PointAtDistance(EntData* curve, double distance, Pt3D* point, Pt3D* tangent) {
  if (!point || !tangent) return false;
  if (auto* own = dynamic_cast<CurveClass*>(curve)) {
    Pt3D d;
    own->PointAtDistance(distance, point, &d, nullptr);
    *tangent = UnitVector(d);
    return true;
  }
  const CurveHooks* hooks = HooksOf(curve);
  return hooks && hooks->pointAtDistance && hooks->pointAtDistance(curve, distance, point, tangent);
}
