/*
 * Answers picks on a body by trying kinds of item in a fixed order and stopping at the first kind
 * that hits. PickBodyItems sends window picks on a body to PickInWindow, which works on sampled
 * edges, and takes clicks through vertices, edges, display curves and faces. Edge picks and the
 * fallback for faces use the ray from RayThroughCentre, and the current display mode decides
 * whether hidden items count. Hits found here go into the caller's record through PickAddHit,
 * whose refusal ends the loop adding them.
 */
#include "acis/BodySubPicks.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "acis/AcisPicks.h"
#include "acis/ItemExtents.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/WindowPick.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"

namespace {

constexpr std::uint32_t kAskEdges = 0x2;
constexpr std::uint32_t kAskFaces = 0x4;
constexpr std::uint32_t kAskEdgesAndFaces = 0x10;
constexpr std::uint32_t kAskBodies = 0x20;
constexpr std::uint8_t kEdgeHit = 5;
constexpr std::uint8_t kFaceHit = 6;
constexpr int kMostWindowHits = 1000;
constexpr int kEdgeSamplesBetween = 7;

struct PickRay {
  Pt3D start;
  Pt3D direction;
  double radius = 0;
};

// The viewing ray through the centre of the pick rectangle, started well in
// front of everything shown; its radius is half the rectangle's width.
bool RayThroughCentre(const double rect[4], PickRay* ray) {
  const ViewClass* view = gCurView;
  if (!view) return false;
  Pt3D direction = view->target - view->eye;
  const double length = direction.Length();
  // Written as a negated comparison so that a length that is not a number is refused along with a
  // zero one, before the division.
  if (!(length > 1e-12)) return false;
  direction = (1.0 / length) * direction;
  Pt3D centre;
  ViewClass::TransformPoint(view, (rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2,
                            0, &centre.x, &centre.y, &centre.z);
  // A window narrower than 1 counts as 1, so a close zoom still starts the ray kPickSetback away:
  // width 0.2 gives 1 times the setback, width 50 gives 50 times.
  const double setback = kPickSetback * std::max(std::abs(view->windowMax.x - view->windowMin.x), 1.0);
  ray->start = centre - setback * direction;
  ray->direction = direction;
  ray->radius = std::max((rect[kPickRight] - rect[kPickLeft]) / 2, 0.0);
  return true;
}

// Where faces hide what lies behind them, only an edge seen is taken.
std::int16_t PickEdge(EntData* entity, kern::Body* body, const PickRay& ray, PickRecord* record) {
  Pt3D nearPoint, midpoint;
  int id = -1;
  const auto pick = DisplayModeShowsFaces(CurrentDisplayMode()) ? PickSeenEdgeAlongRay : PickEdgeAlongRay;
  if (!pick(body, ray.start, ray.direction, ray.radius, &nearPoint, &midpoint, &id)) return 0;
  return PickAddHit(record, entity, id, nearPoint, nullptr, kEdgeHit);
}

std::int16_t PickFacesByRay(EntData* entity, kern::Body* body, const PickRay& ray, PickRecord* record) {
  Pt3D hits[kRayFaceHitsKept];
  int ids[kRayFaceHitsKept];
  int count = 0;
  double params[2] = {0, 0};
  Pt3D normal;
  if (!RayTestBody(body, ray.start, ray.direction, 0, hits, &params[0], &params[1], &normal, ids, &count)) return 0;
  std::int16_t hit = 0;
  for (int i = 0; i < count; ++i) {
    const int* first = ids;
    const int* end = ids + i;
    // The search covers only the ids before i, so the first hit of a face is the one kept: ids 4,
    // 7, 4 add one hit for 4 and one for 7.
    if (std::find(first, end, ids[i]) != end) continue;  // one hit per face
    if (!PickAddHit(record, entity, ids[i], hits[i], params, kFaceHit)) break;
    hit = 1;
  }
  return hit;
}

// Where faces hide what lies behind them, a click takes only the face seen
// under it: the nearest of the hits added after `before`.
std::int16_t KeepSeenFace(PickRecord* record, std::int32_t before) {
  if (!DisplayModeShowsFaces(CurrentDisplayMode())) return 1;
  // Relies on the hits being added nearest first. With before = 2 and HitCount = 5, slots 3 and 4
  // are set to -1 and the count becomes 3; the hits below before were there earlier and stay.
  for (std::int32_t i = before + 1; i < record->HitCount; ++i) record->Hits[static_cast<std::size_t>(i)] = -1;
  record->HitCount = std::min(record->HitCount, before + 1);
  return 1;
}

// The faces under a click, nearest first: those of the display facets, else
// those a ray through the body meets.
bool PickFacesUnderClick(EntData* entity, kern::Body* body, const SelectRequest* request, const double rect[4],
                         PickRecord* record) {
  PickRay ray;
  return PickMesh(entity, request, rect, record) ||
         (body && RayThroughCentre(rect, &ray) && PickFacesByRay(entity, body, ray, record));
}

bool InsideWindow(const double rect[4], const Pt3D& model) {
  // Projects a copy, since Project overwrites its point; a point exactly on the border counts as
  // inside.
  Pt3D p = model;
  ViewClass::Project(gCurView, 1, &p, 0);
  return p.x >= rect[kPickLeft] && p.x <= rect[kPickRight] && p.y >= rect[kPickBottom] && p.y <= rect[kPickTop];
}

// A window takes the faces whose bounding edges all lie inside it (a window
// that holds no edge takes no face), or else the edges inside it.
std::int16_t PickInWindow(EntData* entity, bool faces, const double rect[4], PickRecord* record) {
  if (!gCurView) return 0;
  const std::vector<EdgeSamples> edges = SampleBodyEdges(entity, kEdgeSamplesBetween);
  // bounded collects the faces that have an edge here, and outside those with an edge not wholly
  // in the window; a face is taken when it is in the first set alone. If two edges of face 3 are
  // in and one is out, it lands in both sets and is skipped.
  std::set<int> outside, bounded;
  std::vector<int> inside;
  for (const EdgeSamples& edge : edges) {
    // An edge without sample points counts as not inside, which also rules out its faces.
    bool in = !edge.points.empty();
    for (const Pt3D& p : edge.points) in = in && InsideWindow(rect, p);
    for (const int face : edge.faceIds) {
      if (face < 0) continue;
      bounded.insert(face);
      if (!in) outside.insert(face);
    }
    if (in) inside.push_back(edge.edgeId);
  }
  std::int16_t hit = 0;
  int taken = 0;
  if (faces) {
    const double middle[2] = {0.5, 0.5};
    for (const int face : bounded) {
      if (outside.count(face) || taken >= kMostWindowHits) continue;
      if (!PickAddHit(record, entity, face, Pt3D{}, middle, kFaceHit)) break;
      ++taken;
      hit = 1;
    }
    // With faces asked the answer is final here, even when none was taken; edges are added only
    // for requests that leave faces out.
    return hit;
  }
  for (const EdgeSamples& edge : edges) {
    if (taken >= kMostWindowHits) break;
    if (std::find(inside.begin(), inside.end(), edge.edgeId) == inside.end()) continue;
    if (!PickAddHit(record, entity, edge.edgeId, edge.points.front(), nullptr, kEdgeHit)) break;
    ++taken;
    hit = 1;
  }
  return hit;
}

// The first vertex of the body inside the pick rectangle (kind 4, by its
// place in the body); where faces hide what lies behind them, the first seen.
std::int16_t PickVertex(EntData* entity, kern::Body* body, const double rect[4], PickRecord* record) {
  if (!gCurView) return 0;
  std::vector<Pt3D> points(kPickVertexLimit);
  int count = 0;
  if (!GetBodyVertexPoints(entity, points.data(), kPickVertexLimit, &count)) return 0;
  PickRay ray;
  // Without a ray there is no viewing direction to test hiding with, so the vertices are then
  // taken as if nothing hid them.
  const bool seenOnly = DisplayModeShowsFaces(CurrentDisplayMode()) && RayThroughCentre(rect, &ray);
  for (int i = 0; i < count && i < kPickVertexLimit; ++i) {
    const Pt3D& point = points[static_cast<std::size_t>(i)];
    if (InsideWindow(rect, point) && !(seenOnly && FaceHidesPoint(body, point, ray.start, ray.direction)))
      return PickAddHit(record, entity, i, point, nullptr, kPickVertex);
  }
  return 0;
}

// The curve's own pick on its geometry; the point where it was hit.
bool CurveUnderPick(EntData* curve, const SelectRequest& request, const double rect[4], Pt3D* at) {
  if (!curve || curve->Header.Deleted) return false;
  // The curve records its hit in a scratch record, so the caller's record gets one hit credited to
  // the owning entity rather than to the curve.
  PickRecord scratch;
  scratch.ClickPick = 1;
  if (!curve->Pick(&request, rect, &scratch) || scratch.HitCount <= 0) return false;
  *at = scratch.HitPoints[0];
  return true;
}

}  // namespace

short PickBodyItems(EntData* entity, kern::Body* body, const OwnedCurves& isolines, const OwnedCurves& silhouettes,
                    const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!entity || !request || !rect || !record) return 0;
  const std::uint32_t flags = request->PickFlags;
  const bool edges = (flags & (kAskEdges | kAskEdgesAndFaces)) != 0;
  const bool faces = (flags & (kAskFaces | kAskEdgesAndFaces)) != 0;
  if (!edges && !faces) return -1;
  if (body && !record->ClickPick) {
    if (PickInWindow(entity, faces, rect, record)) return 1;
    return request->PickPoints ? PickEntPoints(entity, request, rect, record) : 0;
  }
  // The order from here on sets priority: small targets come before large ones, since a click on a
  // vertex or an edge usually lies on a face too, and faces tested first would win over them.
  if ((flags & kPickRequestPoints) && body && PickVertex(entity, body, rect, record)) return 1;
  PickRay ray;
  const bool traced = body && RayThroughCentre(rect, &ray);
  if (edges && traced && PickEdge(entity, body, ray, record)) return 1;
  if (PickDisplayCurveLists(entity, isolines, silhouettes, request, rect, record)) return 1;
  // Remembers how many hits the record already held, so that KeepSeenFace trims only the faces
  // added by this call.
  const std::int32_t before = record->HitCount;
  if (faces && PickFacesUnderClick(entity, body, request, rect, record)) return KeepSeenFace(record, before);
  return request->PickPoints ? PickEntPoints(entity, request, rect, record) : 0;
}

short PickDisplayCurveLists(EntData* entity, const OwnedCurves& isolines, const OwnedCurves& silhouettes,
                            const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!entity || !request || !rect || !record || !record->ClickPick) return 0;
  if (!(request->PickFlags & (kAskEdges | kAskBodies))) return 0;
  // The curves are tested on their geometry alone, first hit only.
  SelectRequest curves = *request;
  // Changes go to a copy, as the caller's request still serves the later face and point picks in
  // PickBodyItems.
  curves.AllHits = 0;
  curves.PickPoints = 0;
  curves.PickGeometry = 1;
  Pt3D at;
  if (request->PickCurveListA) {
    for (const auto& curve : isolines)
      if (CurveUnderPick(curve.get(), curves, rect, &at))
        return PickAddHit(record, entity, curve->Header.EntityId, at, nullptr, kHitIsolineCurve);
  }
  if (request->PickCurveListB) {
    for (std::size_t i = 0; i < silhouettes.size(); ++i)
      if (CurveUnderPick(silhouettes[i].get(), curves, rect, &at))
        return PickAddHit(record, entity, static_cast<std::int32_t>(i), at, nullptr, kHitSilhouetteCurve);
  }
  return 0;
}

short PickBodyInterior(EntData* entity, kern::Body* body, const SelectRequest* request, const double rect[4],
                       PickRecord* record) {
  if (!entity || !request || !rect || !record || !record->ClickPick) return 0;
  if (!DisplayModeShowsFaces(CurrentDisplayMode())) return 0;
  // Faces are looked for in a separate record, so their ids do not reach the caller; only the
  // first hit point is passed on, with id -1 for the whole entity.
  PickRecord faces;
  PickRecord::Init(&faces);
  faces.ClickPick = 1;
  SelectRequest first = *request;
  first.AllHits = 0;
  if (!PickFacesUnderClick(entity, body, &first, rect, &faces) || faces.HitCount <= 0) return 0;
  return PickAddHit(record, entity, -1, faces.HitPoints[0], nullptr, kHitWholeEntity);
}
