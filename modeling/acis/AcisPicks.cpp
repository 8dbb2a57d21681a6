/*
 * Answers geometric queries on a body by calling the kernel and turning its points and references
 * into model points and persistent ids. Pick requests enter at PickKernelEntity, which tests
 * vertices in screen space and then, if none was picked, casts a ray through the rectangle's
 * centre. RayTestAcisEntity chooses by mode between the first face, the edge along the ray and one
 * named face. The pick functions depend on gCurView, while the ray functions work in model space
 * alone.
 */
#include "acis/AcisPicks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/KernelPoints.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "display/view/View.h"
#include "kernel/Picks.h"
#include "kernel/Topology.h"

namespace {

// Used where a caller passes radius 0 or has none to pass, and as the depth margin in
// FaceHidesPoint.
constexpr double kDefaultRayRadius = 0.001;
// Start value of the nearest-face search; a foot at this distance or beyond is not taken.
constexpr double kFarAway = 1e12;

Pt3D P(const kern::Pt& p) { return Pt3D(p.x, p.y, p.z); }

// Guards the divisions by the direction's length further down; a null vector would otherwise give
// NaN coordinates.
bool HasDirection(const Pt3D& d) { return d.Length() > 1e-14; }

// param is a distance, because the direction is normalized here: origin (0, 0, 0), direction (0,
// 0, 2) and param 5 give (0, 0, 5). The caller must have checked HasDirection.
Pt3D Along(const Pt3D& origin, const Pt3D& direction, double param) {
  const double length = direction.Length();
  return Pt3D(origin.x + direction.x / length * param, origin.y + direction.y / length * param,
              origin.z + direction.z / length * param);
}

}  // namespace

short ClosestPointOnFaces(kern::Body* body, Pt3D point, Pt3D* out, double* u, double* v, int* faceId) {
  if (!body) return 0;
  // Read before the search, since *faceId is both the filter and the result; a null pointer
  // searches every face, as -1 does.
  const int wanted = faceId ? *faceId : -1;
  double best = kFarAway;
  bool found = false;
  int bestId = -1;
  for (const kern::Ref& face : kern::Faces(*body)) {
    const int id = GetTopologyId(face);
    if (wanted != -1 && id != wanted) continue;
    kern::Pt foot;
    double fu = 0, fv = 0;
    if (kern::ClosestPointOnFace(face, ToKernelPt(point), foot, fu, fv).ok()) {
      const double d = std::sqrt((foot.x - point.x) * (foot.x - point.x) + (foot.y - point.y) * (foot.y - point.y) +
                                 (foot.z - point.z) * (foot.z - point.z));
      // The strict comparison keeps the earlier face when two are equally near, as for a point
      // nearest to a shared edge.
      if (d < best) {
        best = d;
        bestId = id;
        found = true;
        if (out) *out = P(foot);
        if (u) *u = fu;
        if (v) *v = fv;
        // No later face can be nearer than 0, so the walk ends here.
        if (best == 0) {
          if (faceId) *faceId = id;
          return 1;
        }
      }
    }
    // An interrupt gives 0 even after a face was found; out, u and v may then already hold that
    // face's values, while *faceId is unchanged.
    if (globals && globals->ErrorCode == kErrorInterrupted) return 0;
  }
  if (found && faceId) *faceId = bestId;
  return found ? 1 : 0;
}

short ClosestPointOnEntityFaces(EntData* entity, Pt3D point, Pt3D* out, double* u, double* v, int* faceId) {
  kern::Body* body = GetAcisEntity(entity);
  return body ? ClosestPointOnFaces(body, point, out, u, v, faceId) : 0;
}

short RayTestBody(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* hits, double* u,
                  double* v, Pt3D* normal, int* ids, int* count) {
  // Set before the first return, so a caller that reads the count after a 0 sees no hits.
  if (count) *count = 0;
  if (!body || !HasDirection(direction)) return 0;
  std::vector<kern::RayHit> found;
  if (!kern::RayTest(*body, ToKernelPt(rayPoint), ToKernelPt(direction), radius == 0 ? kDefaultRayRadius : radius, kRayHitsAsked,
                     found)
           .ok() ||
      found.empty())
    return 0;
  int recorded = 0;
  for (const kern::RayHit& hit : found) {
    // Up to 40 hits are asked for but only 20 kept, so hits and ids need room for kRayFaceHitsKept
    // entries.
    if (recorded >= kRayFaceHitsKept) break;
    if (hits) hits[recorded] = Along(rayPoint, direction, hit.param);
    if (ids) ids[recorded] = GetTopologyId(hit.face);
    if (recorded == 0) {
      if (u) *u = hit.u;
      if (v) *v = hit.v;
      kern::Pt n;
      // A failed normal query leaves *normal as the caller set it, which is how the default (0, 0,
      // 1) of RayTestAcisEntity survives.
      if (normal && kern::FaceNormalAt(hit.face, hit.u, hit.v, n).ok()) *normal = P(n);
    }
    ++recorded;
  }
  if (count) *count = recorded;
  return recorded > 0 ? 1 : 0;
}

short RayTestFace(kern::Body* body, const kern::Ref& face, Pt3D rayPoint, Pt3D direction, Pt3D* hit, double* u,
                  double* v, Pt3D* normal) {
  if (!body || face.IsNull() || !HasDirection(direction)) return 0;
  std::vector<kern::RayHit> found;
  if (!kern::RayTest(*body, ToKernelPt(rayPoint), ToKernelPt(direction), kDefaultRayRadius, kRayHitsAsked, found).ok()) return 0;
  const kern::RayHit* last = nullptr;
  // The whole list is walked, so when the ray meets the face more than once the hit latest in the
  // list is returned. The pointer refers into found and is valid only while that vector is
  // unchanged.
  for (const kern::RayHit& h : found)
    if (h.face == face) last = &h;
  if (!last) return 0;
  if (hit) *hit = Along(rayPoint, direction, last->param);
  if (u) *u = last->u;
  if (v) *v = last->v;
  kern::Pt n;
  if (normal && kern::FaceNormalAt(last->face, last->u, last->v, n).ok()) *normal = P(n);
  return 1;
}

// Evaluates the edge at the middle of its parameter range, for example at 4 for a range of 2 to 6.
// The 2 is the straight-edge code that TakeEdge passes on, not a sign of success: *out keeps its
// value when a kernel call fails.
short EdgeMidpoint(const kern::Ref& edge, Pt3D* out) {
  double first = 0, last = 0;
  kern::Pt p;
  if (kern::EdgeParamRange(edge, first, last).ok() && kern::EdgePointAtParam(edge, (first + last) / 2, p).ok() && out)
    *out = P(p);
  return 2;
}

namespace {

std::vector<kern::EdgeHit> EdgesAlong(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius) {
  std::vector<kern::EdgeHit> found;
  // A failed query is emptied of partial results, so callers see failure and no edge alike.
  if (body && HasDirection(direction) && !kern::EdgesAlongRay(*body, ToKernelPt(rayPoint), ToKernelPt(direction), radius, found).ok())
    found.clear();
  return found;
}

short TakeEdge(const kern::EdgeHit& hit, Pt3D* nearPoint, Pt3D* midpoint, int* edgeId) {
  const int kind = kern::EdgeCurveKind(hit.edge);
  // Leaves before any out value is written, so a 0 from here changes nothing for the caller.
  if (kind == 0) return 0;
  if (edgeId) *edgeId = GetTopologyId(hit.edge);
  if (nearPoint) *nearPoint = P(hit.onEdge);
  if (kind == 1) return EdgeMidpoint(hit.edge, midpoint);
  return 1;
}

}  // namespace

short PickEdgeAlongRay(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* nearPoint,
                       Pt3D* midpoint, int* edgeId) {
  const std::vector<kern::EdgeHit> found = EdgesAlong(body, rayPoint, direction, radius);
  return found.empty() ? 0 : TakeEdge(found.front(), nearPoint, midpoint, edgeId);
}

short PickSeenEdgeAlongRay(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* nearPoint,
                           Pt3D* midpoint, int* edgeId) {
  // The first hit that is not hidden decides the result; later edges are not tried, even when
  // TakeEdge returns 0 for it.
  for (const kern::EdgeHit& hit : EdgesAlong(body, rayPoint, direction, radius))
    if (!FaceHidesPoint(body, P(hit.onEdge), rayPoint, direction)) return TakeEdge(hit, nearPoint, midpoint, edgeId);
  return 0;
}

bool FaceHidesPoint(kern::Body* body, Pt3D point, Pt3D rayPoint, Pt3D direction) {
  if (!body || !HasDirection(direction)) return false;
  const Pt3D unit = (1.0 / direction.Length()) * direction;
  // The ray is shifted sideways to pass through the point, starting level with rayPoint. With
  // rayPoint (0, 0, 0), direction (0, 0, 1) and point (3, 0, 10) the depth is 10 and the start (3,
  // 0, 0).
  const double depth = Pt3DDot(point - rayPoint, unit);
  std::vector<kern::RayHit> found;
  if (!kern::RayTest(*body, ToKernelPt(point - depth * unit), ToKernelPt(unit), kDefaultRayRadius, 1, found).ok() || found.empty())
    return false;
  // At depth 10 a face hit at 4 hides the point, while one at 10 does not, being no less than
  // 9.999. Without this margin the faces that meet at the point could hide it themselves.
  return found.front().param < depth - kDefaultRayRadius;
}

short RayTestAcisEntity(EntData* entity, short mode, double dx, double dy, double dz, Pt3D rayPoint, double radius,
                        Pt3D* out, Pt3D* normal, double* u, double* v, int* faceId) {
  // Set ahead of the checks so that failures, and mode 2, which has no normal, still return a
  // defined one.
  if (normal) *normal = Pt3D(0, 0, 1);
  kern::Body* body = GetAcisEntity(entity);
  if (!body || kern::KindOf(*body) != kern::BodyKind::Body) return 0;
  const Pt3D direction(dx, dy, dz);
  if (!HasDirection(direction)) return 0;
  // Only mode 2 uses the caller's radius; modes 1 and 3 test with kDefaultRayRadius.
  switch (mode) {
    case 1: {
      // Local arrays take the full list, so the caller's out needs room for just one point in this
      // mode.
      Pt3D hits[kRayFaceHitsKept];
      int ids[kRayFaceHitsKept];
      int count = 0;
      if (!RayTestBody(body, rayPoint, direction, kDefaultRayRadius, hits, u, v, normal, ids, &count)) return 0;
      if (out) out[0] = hits[0];
      if (faceId) *faceId = ids[0];
      return 1;
    }
    case 2: {
      Pt3D nearPoint, midpoint;
      int edgeId = -1;
      const short result = PickEdgeAlongRay(body, rayPoint, direction, radius, &nearPoint, &midpoint, &edgeId);
      if (result == 0) return 0;
      if (out) {
        out[0] = nearPoint;
        // A straight edge fills a second point, so callers of this mode must pass room for two.
        if (result == 2) out[1] = midpoint;
      }
      if (faceId) *faceId = edgeId;
      return result;
    }
    case 3: {
      // Here faceId is an input and is not written back.
      const kern::Ref face = FindFaceById(body, faceId ? *faceId : -1, false);
      if (face.IsNull()) return 0;
      Pt3D hit;
      if (!RayTestFace(body, face, rayPoint, direction, &hit, u, v, normal)) return 0;
      if (out) out[0] = hit;
      return 1;
    }
    default: return 0;
  }
}

short GetBodyVertexPoints(EntData* entity, Pt3D* out, int max, int* count) {
  if (count) *count = 0;
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  int written = 0;
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    if (written >= max) break;
    kern::Pt p;
    // A vertex without a position takes no slot, so those after it move up by one in out.
    if (!kern::VertexPosition(vertex, p).ok()) continue;
    if (out) out[written] = P(p);
    ++written;
  }
  if (count) *count = written;
  return 1;
}

short FaceParamAtPoint(EntData* entity, int faceId, Pt3D point, double* u, double* v) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body) return 0;
  const kern::Ref face = FindFaceById(body, faceId, false);
  if (face.IsNull()) return 0;
  kern::Pt foot;
  double fu = 0, fv = 0;
  const kern::Outcome outcome = kern::ClosestPointOnFace(face, ToKernelPt(point), foot, fu, fv);
  if (!outcome.ok()) {
    // Reported without an entity, so the message carries no entity name.
    AcisReportOutcome(outcome, nullptr, nullptr);
    return 0;
  }
  if (u) *u = fu;
  if (v) *v = fv;
  return 1;
}

short PickBodyVertices(EntData* entity, const double rect[4], PickRecord* record) {
  if (!gCurView || !rect || !record) return 0;
  Pt3D points[kPickVertexLimit];
  int count = 0;
  if (!GetBodyVertexPoints(entity, points, kPickVertexLimit, &count)) return 0;
  // The corners may come in any order: {30, 40, 10, 20} gives left 10, right 30, top 20 and bottom
  // 40. Points on the border count as inside.
  const double left = std::min(rect[0], rect[2]), right = std::max(rect[0], rect[2]);
  const double top = std::min(rect[1], rect[3]), bottom = std::max(rect[1], rect[3]);
  for (int i = 0; i < count; ++i) {
    double sx = 0, sy = 0;
    ViewClass::ModelToScreenPtD(gCurView, points[i], &sx, &sy);
    if (sx < left || sx > right || sy < top || sy > bottom) continue;
    // The first vertex inside ends the search, so at most one is recorded, identified by its index
    // in points.
    return PickAddHit(record, entity, i, points[i], nullptr, kPickVertex);
  }
  return 0;
}

short PickBodyFaceByRay(EntData* entity, const double rect[4], PickRecord* record, double radius) {
  kern::Body* body = GetAcisEntity(entity);
  if (!body || kern::KindOf(*body) != kern::BodyKind::Body || !gCurView || !rect || !record) return 0;
  const ViewClass* view = gCurView;
  Pt3D onPlane;
  // The centre is rounded to a whole pixel: x from 10 to 13 gives 11.5 and so 12.
  ViewClass::ScreenToModel(view, static_cast<int>(std::lround((rect[0] + rect[2]) / 2)),
                           static_cast<int>(std::lround((rect[1] + rect[3]) / 2)), &onPlane.x, &onPlane.y,
                           &onPlane.z);
  Pt3D direction(view->target.x - view->eye.x, view->target.y - view->eye.y, view->target.z - view->eye.z);
  if (!HasDirection(direction)) return 0;
  const double length = direction.Length();
  direction = Pt3D(direction.x / length, direction.y / length, direction.z / length);
  // Moves the start back towards the eye by 100 window widths, 500 units for a width of 5, so that
  // faces in front of the picked plane point are met too.
  const double setback = kPickSetback * std::abs(view->windowMax.x - view->windowMin.x);
  const Pt3D start(onPlane.x - direction.x * setback, onPlane.y - direction.y * setback,
                   onPlane.z - direction.z * setback);
  Pt3D hits[kRayFaceHitsKept];
  int ids[kRayFaceHitsKept], count = 0;
  double u = 0, v = 0;
  Pt3D normal;
  if (!RayTestBody(body, start, direction, radius, hits, &u, &v, &normal, ids, &count)) return 0;
  // RayTestBody returns parameters for its first hit only, and every record added below gets this
  // same pair.
  const double params[2] = {u, v};
  short picked = 0;
  for (int i = 0; i < count; ++i) {
    // A refused hit ends the loop, but those already added stay and still count as picked.
    if (!PickAddHit(record, entity, ids[i], hits[i], params, kPickFace)) break;
    picked = 1;
  }
  return picked;
}

short PickKernelEntity(EntData* entity, std::uint8_t requestFlags, const double rect[4], PickRecord* record,
                       double radius) {
  short picked = 0;
  if (requestFlags & (kPickRequestPoints | kPickRequestAll)) picked = PickBodyVertices(entity, rect, record);
  // Faces are tried only when no vertex was picked, so a request for both (0x5) yields one kind or
  // the other.
  if (!picked && (requestFlags & (kPickRequestFaces | kPickRequestAll | kPickRequestSurfaces)))
    picked = PickBodyFaceByRay(entity, rect, record, radius);
  return picked;
}
