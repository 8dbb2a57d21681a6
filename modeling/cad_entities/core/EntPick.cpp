/*
 * Decides whether a pick rectangle meets an entity and writes what it met into a PickRecord.
 * PickEntity clears the record, then sends the entity to its own Pick or to PickExtents. The
 * point, segment, display and mesh tests project model geometry through gCurView, compare it with
 * the rectangle and store hits through PickAddHit, which grows the index array. PickMesh gathers
 * facet hits by face and sorts them by distance to the eye. PassesPickFilter is a separate test of
 * flags, locks, kind, colour and layer; a live PickFilterPass lets it reuse colour and layer
 * answers held in one global.
 */
#include "cad_entities/core/EntPick.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchLinks.h"
#include "display/view/ColorPalette.h"
#include "display/view/View.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"

namespace {

constexpr int kMaxMeshHits = 99;
constexpr double kAxisView = 0.9999;
constexpr double kTriangleTolerance = 1e-6;
constexpr double kFarAway = 1e7;
// Extents measured in view coordinates from the entity's own geometry (the
// entity and list code read one bit or the other).
constexpr short kTightViewBounds = 0x10 | 0x04;
constexpr std::int16_t kDispMultiPolyline = 5;
constexpr std::int16_t kDispPairs = 6;

PickFaceListFn gFaceListSource = nullptr;

Pt3D ToView(const Pt3D& p) {
  Pt3D v = p;
  ViewClass::Project(gCurView, 1, &v, 0);
  return v;
}

// A point on an edge is outside here, whereas ClipAxis and PickExtents count the edge in. An
// aperture of 0 or 1 gives a rectangle with no inside, so no vertex can be hit with it, though a
// segment may still touch it.
bool StrictlyInside(const double r[4], const Pt3D& v) {
  return r[kPickLeft] < v.x && v.x < r[kPickRight] && r[kPickBottom] < v.y && v.y < r[kPickTop];
}

bool HasRoom(const PickRecord* record) { return record->HitCount < record->HitCapacity(); }

bool AllHits(const SelectRequest* request) { return request && request->AllHits; }

// Clips the parameter range [t0, t1] of p + t d against lo <= p + t d <= hi.
bool ClipAxis(double p, double d, double lo, double hi, double* t0, double* t1) {
  // A segment that does not move along this axis is within the bounds for its whole length or not
  // at all, and must not reach the division.
  if (d == 0) return lo <= p && p <= hi;
  double a = (lo - p) / d, b = (hi - p) / d;
  // A segment running towards lower values meets hi first, so the crossings are put in order. With
  // lo = 2 and hi = 6, p = 0 and d = 10 give 0.2 and 0.6; p = 10 and d = -10 give 0.8 and 0.4,
  // which are swapped.
  if (a > b) std::swap(a, b);
  *t0 = std::max(*t0, a);
  *t1 = std::min(*t1, b);
  return *t0 <= *t1;
}

// Segments (i, i + 1) of `count` points that `at(i)` gives, stepping by
// `step`; hits of index -1 at the middle of the part inside.
template <class PointAt>
std::int16_t PickSegmentsOf(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record,
                            std::int32_t count, int step, PointAt at) {
  std::int16_t hit = 0;
  // With step 1, 4 points give the segments 0-1, 1-2 and 2-3. With step 2 they give 0-1 and 2-3,
  // and an odd last point belongs to no segment.
  for (std::int32_t i = 0; i + 1 < count && HasRoom(record); i += step) {
    const Pt3D a = at(i), b = at(i + 1);
    double t = 0;
    if (!PickSegment(a, b, rect, &t)) continue;
    Pt3D on;
    Pt3DLerp(t, a, b, &on);
    if (!PickAddHit(record, entity, -1, on, nullptr, 2)) return hit;
    hit = 1;
    if (!AllHits(request)) return 1;
  }
  return hit;
}

std::int16_t PickSegmentRun(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record,
                            const DPt3D* points, std::int32_t count, int step) {
  return PickSegmentsOf(entity, request, rect, record, count, step, [points](std::int32_t i) { return Pt3D(&points[i]); });
}

// A display-point x read as a count, bounded by what remains.
std::int32_t CountAt(const DPt3D& p, std::int32_t remaining) {
  const double x = p.x;
  // The negated comparison makes a NaN give 0, like zero and negative values. Limiting the value
  // before the cast keeps a huge x within the integer range: with 10 remaining, 2.7 gives 2 and
  // 1e12 gives 10.
  if (!(x > 0)) return 0;
  return static_cast<std::int32_t>(std::min<double>(std::floor(x), remaining));
}

}  // namespace

void PickRectAt(const ViewClass* view, short x, short y, short aperture, double rect[4]) {
  const int half = std::max<int>(aperture, 0) / 2;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ViewClass::ScreenToPlane(view, x - half, y + half, &x0, &y0, nullptr);
  ViewClass::ScreenToPlane(view, x + half, y - half, &x1, &y1, nullptr);
  // Sorting the corners keeps left <= right and bottom <= top whichever way the plane's axes run
  // against the screen; the tests rely on that order.
  rect[kPickLeft] = std::min(x0, x1);
  rect[kPickRight] = std::max(x0, x1);
  rect[kPickBottom] = std::min(y0, y1);
  rect[kPickTop] = std::max(y0, y1);
}

std::int16_t PickAddHit(PickRecord* record, EntData* entity, std::int32_t index, const Pt3D& point,
                        const double* params, std::uint8_t kind) {
  if (!record) return 0;
  record->Entity = entity;
  if (record->HitCount >= 0 && record->HitCount < PickRecord::kHitPoints) record->HitPoints[record->HitCount] = point;
  record->Kind = kind;
  record->HitParams[0] = params ? params[0] : 0;
  record->HitParams[1] = params ? params[1] : 0;
  if (record->HitCount < 0) record->HitCount = 0;
  // Grows one hit before the array is full: with 10 slots the test is true at a count of 9, and
  // room for 9 * 4 + 10 = 46 is asked. Without the spare slot the callers' HasRoom would end their
  // walk at a full array that could still grow.
  if (record->HitCount > record->HitCapacity() - 2 &&
      !record->ReserveHits(static_cast<std::size_t>(record->HitCount) * 4 + PickRecord::kInitialHits))
    return 0;
  record->Hits[static_cast<std::size_t>(record->HitCount++)] = index;
  return 1;
}

std::int16_t PickEntPoints(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!entity || !rect || !record || !gCurView || !entity->Pts) return 0;
  std::int16_t hit = 0;
  for (std::int32_t i = 0; i < entity->NumDefPts && HasRoom(record); ++i) {
    if (!StrictlyInside(rect, ToView(entity->Pts[i]))) continue;
    if (!PickAddHit(record, entity, i, entity->Pts[i], nullptr, 1)) return hit;
    hit = 1;
    if (!AllHits(request)) return 1;
  }
  return hit;
}

std::int16_t PickEntDisplayVertices(EntData* entity, const SelectRequest* request, const double rect[4],
                                    PickRecord* record) {
  if (!entity || !rect || !record || !gCurView || !entity->DispPts) return 0;
  const std::uint8_t kind = entity->Header.Kind == EntKind::kMesh ? 1 : 2;
  std::int16_t hit = 0;
  for (std::int32_t i = 0; i < entity->NumDispPts && HasRoom(record); ++i) {
    const Pt3D p(&entity->DispPts[i]);
    if (!StrictlyInside(rect, ToView(p))) continue;
    if (!PickAddHit(record, entity, i, p, nullptr, kind)) return hit;
    hit = 1;
    if (!AllHits(request)) return 1;
  }
  return hit;
}

std::uint8_t PickSegment(const Pt3D& a, const Pt3D& b, const double rect[4], double* t) {
  if (!rect || !gCurView) return 0;
  // The view plane maps to the screen by scale and shift, so the part inside
  // and its middle are the same measured either way.
  const Pt3D va = ToView(a), vb = ToView(b);
  const double dx = vb.x - va.x, dy = vb.y - va.y;
  double t0 = 0, t1 = 1;
  if (!ClipAxis(va.x, dx, rect[kPickLeft], rect[kPickRight], &t0, &t1) ||
      !ClipAxis(va.y, dy, rect[kPickBottom], rect[kPickTop], &t0, &t1))
    return 0;
  // A segment seen end on projects to a point; both clips then leave 0 to 1 untouched, and the
  // first end is reported instead of the middle.
  if (t) *t = (dx == 0 && dy == 0) ? 0 : (t0 + t1) / 2;
  return 1;
}

std::int16_t PickEntSegments(EntData* entity, const SelectRequest* request, const double rect[4], PickRecord* record) {
  if (!entity || !rect || !record || !gCurView || !entity->Pts) return 0;
  const int step = entity->Header.Kind == EntKind::kLine && entity->Header.SubType == 2 ? 2 : 1;
  const Pt3D* points = entity->Pts;
  return PickSegmentsOf(entity, request, rect, record, entity->NumDefPts, step,
                        [points](std::int32_t i) { return points[i]; });
}

std::int16_t PickDisplayPolyline(EntData* entity, const SelectRequest* request, const double rect[4],
                                 PickRecord* record) {
  if (!entity || !rect || !record || !entity->DispPts) return 0;
  return PickSegmentRun(entity, request, rect, record, entity->DispPts, entity->NumDispPts, 1);
}

std::int16_t PickDisplayPairs(EntData* entity, const SelectRequest* request, const double rect[4],
                              PickRecord* record) {
  if (!entity || !rect || !record || !entity->DispPts) return 0;
  return PickSegmentRun(entity, request, rect, record, entity->DispPts, entity->NumDispPts, 2);
}

std::int16_t PickEntDisplayPoints(EntData* entity, const SelectRequest* request, const double rect[4],
                                  PickRecord* record) {
  if (!entity || !rect || !record || !entity->DispPts || entity->NumDispPts <= 0) return 0;
  const std::int16_t kind = entity->DispPtsKind;
  if (kind == kDispPairs || kind == kDispSegments) return PickDisplayPairs(entity, request, rect, record);
  if (kind != kDispMultiPolyline) return PickDisplayPolyline(entity, request, rect, record);
  const DPt3D* points = entity->DispPts;
  const std::int32_t total = entity->NumDispPts;
  // With the x values 2, 3, a, b, c, 2, d, e there are 8 points and 2 polylines: the first has its
  // count at 1 and its points at 2 to 4, the second its count at 5 and its points at 6 and 7. Then
  // at is 8 and the walk ends.
  std::int32_t polylines = CountAt(points[0], total);
  std::int32_t at = 1;
  std::int16_t hit = 0;
  while (polylines-- > 0 && at < total && !hit) {
    const std::int32_t n = CountAt(points[at], total - at - 1);
    hit = PickSegmentRun(entity, request, rect, record, points + at + 1, n, 1);
    at += n + 1;
  }
  return hit;
}

std::int16_t PickNearestOnSegment(const double rect[4], const Pt3D& a, const Pt3D& b, Pt3D* out) {
  if (!rect || !out) return 1;
  Pt3D centre;
  ViewClass::TransformPoint(gCurView, (rect[kPickLeft] + rect[kPickRight]) / 2,
                            (rect[kPickBottom] + rect[kPickTop]) / 2, 0, &centre.x, &centre.y, &centre.z);
  Pt3DFootOnLine(centre, a, b, out);
  return 1;
}

std::int16_t PickExtents(EntData* entity, const double rect[4]) {
  if (!entity || !rect || !gCurView) return 0;
  if (!entity->Extents) entity->ComputeExtents(17);
  if (!entity->Extents) return 0;
  EntExtents& x = *entity->Extents;
  const auto inside = [&] {
    return rect[kPickLeft] <= x.ViewMin.x && x.ViewMax.x <= rect[kPickRight] && rect[kPickBottom] <= x.ViewMin.y &&
           x.ViewMax.y <= rect[kPickTop];
  };
  if (inside()) return 1;
  const Pt3D dir = gCurView->ViewDirection();
  // Near an axis view the answer from the stored box is final: a direction of (0, 0, 1) ends here,
  // while one halfway between two axes goes on to the tight measurement.
  if (std::fabs(dir.x) > kAxisView || std::fabs(dir.y) > kAxisView || std::fabs(dir.z) > kAxisView) return 0;
  if (rect[kPickRight] < x.ViewMin.x || rect[kPickLeft] > x.ViewMax.x || rect[kPickTop] < x.ViewMin.y ||
      rect[kPickBottom] > x.ViewMax.y)
    return 0;
  // The view box is reset before it is measured anew. As x refers to the entity's own extents, the
  // tight box replaces the stored one for later readers as well.
  x.ViewMin = {kExtentsUnset, kExtentsUnset, kExtentsUnset};
  x.ViewMax = {-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};
  x.ViewBoxCamera = 0;
  entity->GetExtents(kTightViewBounds, &x.ViewMin, &x.ViewMax);
  return inside() ? 1 : 0;
}

std::int16_t PickEntity(const SelectRequest* request, EntData* entity, const double rect[4], PickRecord* record) {
  if (!entity || !record) return 0;
  // Clearing first removes the hits of an entity tested before. Kind 3 then stays as the answer
  // when PickExtents succeeds, since that adds no hit; PickAddHit overwrites it when a part is
  // hit.
  PickRecord::Init(record);
  record->Kind = 3;
  record->Entity = entity;
  const std::uint32_t flags = request ? request->PickFlags : 0;
  switch (entity->Header.Kind) {
    case EntKind::kSurface:
      if (entity->NumDefPts == 3 && (entity->Header.DisplayFlags & 1)) return PickExtents(entity, rect);
      return entity->Pick(request, rect, record);
    case EntKind::kSolid:
    case EntKind::kKernelSurface:
      if (flags & 4) {
        record->ClickPick = 0;
        return entity->Pick(request, rect, record);
      }
      if (flags & 2) return entity->Pick(request, rect, record);
      return PickExtents(entity, rect);
    case EntKind::kPoint:
    case EntKind::kText:
    case EntKind::kDimension:
    case EntKind::kPicture:
    case EntKind::kSound:
    case EntKind::kConstraint: return entity->Pick(request, rect, record);
    default: return PickExtents(entity, rect);
  }
}

bool PointInTriangle2DTol(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& q, double tol) {
  // Twice the signed area of from, to and q; the sign tells on which side of the edge q lies. For
  // the corners (0, 0), (1, 0), (0, 1) the point (0.2, 0.2) gives 0.2, 0.6, 0.2 and is inside; (1,
  // 1) gives 1, -1, 1 and is outside.
  const auto side = [&](const Pt3D& from, const Pt3D& to) {
    return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x);
  };
  const double d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
  // Only mixed signs reject, so the corners may run either way round, as they do for facets seen
  // from the front and from behind. tol is compared with an area, not a distance, so its reach
  // across an edge shrinks as the edge gets longer.
  const bool negative = d1 < -tol || d2 < -tol || d3 < -tol;
  const bool positive = d1 > tol || d2 > tol || d3 > tol;
  return !(negative && positive);
}

void SetPickFaceListSource(PickFaceListFn source) { gFaceListSource = source; }

FaceListClass* MeshToFaceList(const EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kMesh) {
    AssertFailed("theent->IsType(ZOL_MESH)", "entsel", 3532);
    return nullptr;
  }
  const MeshData& d = static_cast<const MeshClass*>(entity)->Data;
  const int nodes = static_cast<int>(std::min<std::size_t>(std::max(d.NumVertices, 0), d.Vertices.size()));
  const int normals = static_cast<int>(std::min<std::size_t>(std::max(d.NumNormals, 0), d.Normals.size()));
  const int facets = static_cast<int>(std::min<std::size_t>(std::max(d.NumFaces, 0), d.Faces.size()));
  auto list = std::make_unique<FaceListClass>();
  for (int face = 0; face < 2; ++face) {
    const std::size_t at = list->AddFace(face, nodes, normals, facets);
    // Face 1 holds the nodes and normals from the end; its facets index them
    // so, keeping -1 as "no corner".
    for (int i = 0; i < nodes; ++i) {
      // With 4 nodes, slot 2 of face 1 takes vertex 4 - 2 - 1 = 1, and a facet corner 1 becomes 4
      // - 1 - 1 = 2, so both faces describe the same places.
      const DPt3D& v = d.Vertices[static_cast<std::size_t>(face ? nodes - i - 1 : i)];
      list->AddVertexAt(at, v.x, v.y, v.z);
    }
    for (int i = 0; i < normals; ++i) {
      const DPt3D& n = d.Normals[static_cast<std::size_t>(face ? normals - i - 1 : i)];
      list->AddNormalAt(at, n.x, n.y, n.z);
    }
    for (int f = 0; f < facets; ++f) {
      const auto& src = d.Faces[static_cast<std::size_t>(f)];
      int vertex[4], normal[4];
      for (int k = 0; k < 4; ++k) {
        const int v = src.vertex[k], n = src.normal[k];
        vertex[k] = face && v >= 0 ? nodes - v - 1 : v;
        normal[k] = face && n >= 0 ? normals - n - 1 : n;
      }
      // AddFacetAt refuses indices outside the nodes and normals added.
      list->AddFacetAt(at, vertex, normal);
    }
  }
  // Ownership passes to the caller, which must delete the list.
  return list.release();
}

void SortHitsByEyeDistance(PickRecord* record) {
  if (!record || !gCurView) return;
  const Pt3D eye = gCurView->eye;
  const std::int32_t kept = std::min<std::int32_t>({record->HitCount, PickRecord::kHitPoints, record->HitCapacity()});
  for (std::int32_t s = 0; s < kept; ++s) {
    std::int32_t best = -1;
    double bestDistance = kFarAway;
    for (std::int32_t i = s; i < kept; ++i) {
      const double d = Pt3DDistance(record->HitPoints[i], eye);
      // A distance of kFarAway or more, or one that is not a number, is never chosen, so such hits
      // end up behind the nearer ones. If none qualifies, best stays -1 and nothing moves.
      if (d < kFarAway && d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    if (best <= s) continue;
    // Index and point lie in parallel arrays and must move together. Distances 5, 2, 9 become 2,
    // 5, 9 in the first round.
    std::swap(record->Hits[static_cast<std::size_t>(s)], record->Hits[static_cast<std::size_t>(best)]);
    std::swap(record->HitPoints[s], record->HitPoints[best]);
  }
}

namespace {

// Where the ray from the model point under the centre along the viewing
// direction meets the model triangle, when the centre lies in its
// projection.
bool RayHitsTriangle(const Pt3D model[3], const Pt3D view[3], const Pt3D& centre, const Pt3D& centreModel,
                     const Pt3D& direction, Pt3D* hit) {
  if (!PointInTriangle2DTol(view[0], view[1], view[2], centre, kTriangleTolerance)) return false;
  Pt3D n;
  Pt3DPlaneNormal(&n, model[0], model[1], model[2]);
  if (Pt3DDot(n, direction) < 0) n = -1.0 * n;
  Pt3DLinePlaneIntersect(hit, centreModel, direction, n, model[0]);
  return true;
}

// Looks for the face id among the hits that have stored points. A new id is added; a known one
// only has its point moved when this triangle is met nearer the eye. added is true just for a new
// hit, which PickMesh uses to decide on the other half of a four-cornered facet.
void PickMeshFacetTriangle(EntData* entity, PickRecord* record, int faceId, const Pt3D model[3], const Pt3D view[3],
                           const Pt3D& centre, const Pt3D& centreModel, bool* added) {
  Pt3D p;
  *added = false;
  if (!RayHitsTriangle(model, view, centre, centreModel, gCurView->ViewDirection(), &p)) return;
  const Pt3D eye = gCurView->eye;
  bool known = false;
  const std::int32_t kept = std::min<std::int32_t>({record->HitCount, PickRecord::kHitPoints, record->HitCapacity()});
  for (std::int32_t i = 0; i < kept; ++i) {
    if (record->Hits[static_cast<std::size_t>(i)] != faceId) continue;
    known = true;
    if (Pt3DDistance(p, eye) < Pt3DDistance(record->HitPoints[i], eye)) record->HitPoints[i] = p;
  }
  if (known) return;
  const double middle[2] = {0.5, 0.5};
  *added = PickAddHit(record, entity, faceId, p, middle, 6) != 0;
}

}  // namespace

std::int16_t PickMesh(EntData* entity, const SelectRequest*, const double rect[4], PickRecord* record) {
  if (!entity || !rect || !record || !gCurView) return 0;
  // Owns the list made for a mesh until the return; a list from the face-list source is only
  // borrowed and must stay alive during the walk.
  std::unique_ptr<FaceListClass> built;
  const FaceListClass* faces = nullptr;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kSolid || kind == EntKind::kKernelSurface) {
    faces = gFaceListSource ? gFaceListSource(entity) : nullptr;
  } else {
    built.reset(MeshToFaceList(entity));
    faces = built.get();
  }
  if (!faces) return 0;
  const Pt3D centre{(rect[kPickLeft] + rect[kPickRight]) / 2, (rect[kPickBottom] + rect[kPickTop]) / 2, 0};
  Pt3D centreModel;
  ViewClass::TransformPoint(gCurView, centre.x, centre.y, 0, &centreModel.x, &centreModel.y, &centreModel.z);
  const std::int32_t before = record->HitCount;
  for (const FaceRecord& face : faces->Faces()) {
    if (record->HitCount >= kMaxMeshHits) break;
    const auto vertexCount = static_cast<int>(face.vertices.size());
    for (const FacetRecord& facet : face.facets) {
      if (record->HitCount >= kMaxMeshHits) break;
      const int corners = facet.vertex[3] == -1 ? 3 : 4;
      bool valid = true;
      Pt3D model[4], view[4];
      for (int k = 0; k < corners && valid; ++k) {
        const int v = facet.vertex[k];
        valid = v >= 0 && v < vertexCount;
        if (valid) {
          model[k] = Pt3D(&face.vertices[static_cast<std::size_t>(v)]);
          view[k] = ToView(model[k]);
        }
      }
      if (!valid) continue;
      // Beyond every corner of the facet, the fourth one included.
      const auto outside = [&](double c, double Pt3D::*axis) {
        bool above = true, below = true;
        for (int k = 0; k < corners; ++k) {
          above = above && c > view[k].*axis;
          below = below && c < view[k].*axis;
        }
        return above || below;
      };
      // This box test also matters for the result: a facet seen collapsed to one point gives zero
      // on all sides in PointInTriangle2DTol and would pass for a centre anywhere.
      if (outside(centre.x, &Pt3D::x) || outside(centre.y, &Pt3D::y)) continue;
      bool added = false;
      PickMeshFacetTriangle(entity, record, face.faceId, model, view, centre, centreModel, &added);
      // A facet of four corners is split along its 0-2 diagonal into 0-1-2 and 2-3-0. The second
      // half is tried unless the first has just added the face.
      if (!added && corners == 4) {
        const Pt3D model2[3] = {model[2], model[3], model[0]};
        const Pt3D view2[3] = {view[2], view[3], view[0]};
        PickMeshFacetTriangle(entity, record, face.faceId, model2, view2, centre, centreModel, &added);
      }
    }
  }
  if (record->HitCount == before) return 0;
  SortHitsByEyeDistance(record);
  return 1;
}

namespace {

// The mask's colour byte of the entity's colour; colours the palette lacks
// share the last byte.
// The answers a PickFilterPass keeps; -1 not asked yet.
struct FilterAnswers {
  int depth = 0;
  const SelectRequest* mask = nullptr;
  const LayerClass* layers = nullptr;
  std::int8_t everyColour = -1;
  std::vector<std::int8_t> locked;
  std::vector<std::int8_t> selectable;

  bool HeldFor(const LayerClass* table) const { return depth > 0 && layers == table; }
};

FilterAnswers gFilterAnswers;

// memchr looks for a zero byte, so null means no colour is switched off. The answer is kept only
// for the mask the pass began with; another mask is searched at each call.
bool TakesEveryColour(const SelectRequest& mask) {
  const auto ask = [&] { return std::memchr(mask.ColorFilter, 0, SelectRequest::kColors) == nullptr; };
  if (gFilterAnswers.depth == 0 || gFilterAnswers.mask != &mask) return ask();
  if (gFilterAnswers.everyColour < 0) gFilterAnswers.everyColour = ask() ? 1 : 0;
  return gFilterAnswers.everyColour != 0;
}

// The layer's answer from the pass when one is held, else straight from ask.
template <class Ask>
bool LayerAnswer(std::vector<std::int8_t>& answers, LayerId id, Ask ask) {
  if (!gFilterAnswers.HeldFor(gLayers)) return ask();
  // Layer ids index the answers directly. With 2 entries held, id 5 grows the vector to 6, the new
  // ones at -1 so that each is asked on first use.
  if (id >= answers.size()) answers.resize(static_cast<std::size_t>(id) + 1, -1);
  std::int8_t& answer = answers[id];
  if (answer < 0) answer = ask() ? 1 : 0;
  return answer != 0;
}

// Asks about all colours first, so the palette search runs only for a mask that leaves some colour
// out. Without a palette the entity passes.
bool MaskPassesColor(const EntData* entity, const SelectRequest& mask) {
  if (TakesEveryColour(mask) || !ColorPalette::Exists()) return true;
  int index = ColorPalette::FindColor(entity->GetColor(), -1, 0);
  if (index < 0 || index >= SelectRequest::kColors) index = SelectRequest::kColors - 1;
  return mask.ColorFilter[index] != 0;
}

// A layer the table does not know counts as unlocked here and as selectable in LayerSelectable, so
// it never keeps an entity from being picked.
bool LayerLocked(const EntData* entity) {
  if (!gLayers) return false;
  const auto id = static_cast<LayerId>(entity->Header.LayerId);
  return LayerAnswer(gFilterAnswers.locked, id,
                     [id] { return gLayers->LayerExists(id) && gLayers->IsLayerLocked(id); });
}

bool LayerSelectable(const EntData* entity) {
  if (!gLayers) return true;
  const auto id = static_cast<LayerId>(entity->Header.LayerId);
  return LayerAnswer(gFilterAnswers.selectable, id,
                     [id] { return !gLayers->LayerExists(id) || gLayers->IsLayerSelectable(id); });
}

}  // namespace

PickFilterPass::PickFilterPass() {
  // Only the step from 0 to 1 clears the answers; an inner pass goes on with those of the outer
  // one. A mask or layer changed after its answer was kept is not noticed until the next outermost
  // pass.
  if (gFilterAnswers.depth++ > 0) return;
  gFilterAnswers.mask = gSelect ? &gSelect->Mask : nullptr;
  gFilterAnswers.layers = gLayers;
  gFilterAnswers.everyColour = -1;
  gFilterAnswers.locked.clear();
  gFilterAnswers.selectable.clear();
}

// Reaching 0 is enough to retire the answers, as the code that reads them checks the depth first.
PickFilterPass::~PickFilterPass() { --gFilterAnswers.depth; }

std::uint8_t PassesPickFilter(const EntData* entity, const SelectRequest& request, std::int16_t ignoreLock) {
  if (!entity || entity->Header.Deleted) return 0;
  if (!entity->Header.Shown && !request.AllowHidden) return 0;
  if (entity->Header.Member && !request.AllowMembers) return 0;
  if (!ignoreLock && (entity->Header.Locked || LayerLocked(entity))) return 0;
  // Sketch mode locks the sketch's plane and support even for picks that
  // ignore locks.
  if (entity->Header.Locked && !SketchPickFilter(entity, 1)) return 0;
  // The range check must come before the lookup: kind indexes the request's filter here and the
  // mask's filter of the same size further down.
  const int kind = entity->Header.Kind;
  if (kind < 0 || kind >= SelectRequest::kKinds || !request.KindFilter[kind]) return 0;
  // A request that names a subtype is decided here; the mask, the colours and the layer are not
  // asked.
  if (request.SubtypeFilter) return entity->Header.SubType == request.SubtypeFilter ? 1 : 0;
  // The mask of the selection set narrows every request; of the colour
  // filters only the mask's is read.
  if (gSelect) {
    if (!gSelect->Mask.KindFilter[kind] || !MaskPassesColor(entity, gSelect->Mask)) return 0;
  }
  return LayerSelectable(entity) ? 1 : 0;
}
