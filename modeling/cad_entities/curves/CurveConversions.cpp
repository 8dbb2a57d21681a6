/*
 * Turns curves into other forms: B-splines of a chosen type, simpler circles or lines, projections
 * onto a plane, points on a plane and plain point arrays. The B-spline builder is the common base,
 * and projection goes back to it when the projected curve has lost the type its source had.
 * Results are new entities or memory handed to the caller or the output list, and the sources are
 * left in place. Failure is mostly reported by a zero or null result, so callers should test that
 * before using an output.
 */
#include "cad_entities/curves/CurveConversions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/Memory.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/CurveEdgeForms.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineApproximation.h"
#include "cad_entities/curves/SplineClass.h"
#include "display/view/View.h"
#include "kernel/CurveRelations.h"

namespace {

bool IsBSpline(const EntData* e, int subType) {
  return e && e->Header.Kind == EntKind::kBSpline && e->Header.SubType == subType;
}

bool IsControlPointCurve(const EntData* e) {
  return e && e->Header.Kind == EntKind::kKernelCurve && e->Header.SubType == ACurveSubType::kControlPoints;
}

// A null entity or one without points gives an empty vector, which the callers catch by its size.
std::vector<Pt3D> DefiningPoints(const EntData* e) {
  std::vector<Pt3D> out;
  for (int i = 0; e && e->Pts && i < e->GetNumDefPoints(); ++i) out.push_back(e->Pts[i]);
  return out;
}

// The slope points of a quintic through the points: the tangent at each
// point runs along the neighbouring chords and is twice the way to its
// slope point.
std::vector<Pt3D> WithSlopePoints(const Pt3D* points, int count) {
  // Returns the points first and their slope points after them, twice as many in all. For x = 0,
  // 4, 10 the slope points are 2, 6.5 and 13: an inner point moves a quarter of the way between
  // its neighbours' difference, an end point half of its only chord.
  std::vector<Pt3D> out(points, points + count);
  for (int i = 0; i < count; ++i) {
    // Clamping the index makes an end point its own neighbour, so no separate end case is needed.
    const Pt3D& before = points[std::max(0, i - 1)];
    const Pt3D& after = points[std::min(count - 1, i + 1)];
    const double span = (i > 0 && i + 1 < count) ? 2.0 : 1.0;
    out.push_back(points[i] + (0.5 / span) * (after - before));
  }
  return out;
}

// A spline that was never made counts as one that failed to regenerate, so callers need only one
// test.
bool Regenerated(BSplClass* spline) { return spline && spline->Regenerate(); }

}  // namespace

// A null *ioSpline asks for a new spline; otherwise the given one is refilled in place. For
// kThrough, count leaves out the two slope points, yet the array must hold them, so it needs count
// + 2 entries.
short ToBSpline(const Pt3D* points, int count, char type, BSplClass** ioSpline) {
  if (!points || !ioSpline || count < 2) return 0;
  if (type == BSplSubType::kThroughWithSlopes) {
    const std::vector<Pt3D> all = WithSlopePoints(points, count);
    BSplClass* spline = *ioSpline;
    const bool made = !spline;
    if (made) spline = BSplClass::ConstructFromPoints(all.data(), static_cast<int>(all.size()), type);
    if (!spline) return 0;
    // Every point carries its slope point: no slots besides.
    spline->AssignPoints(all.data(), static_cast<int>(all.size()));
    // The slope points start right behind the curve's points, so the number of points is also the
    // index of the first slope point.
    spline->SlopeStart = static_cast<std::int16_t>(count);
    // Only a spline made here is deleted on failure; one handed in still belongs to the caller.
    if (!Regenerated(spline) && made) {
      delete spline;
      return 0;
    }
    *ioSpline = spline;
    return 1;
  }
  // Through-points curves carry their two slope points after the points.
  const int total = type == BSplSubType::kThrough ? count + 2 : count;
  if (BSplClass* spline = *ioSpline) {
    spline->SlopeStart = 0;
    spline->AssignPoints(points, total);
    spline->Regenerate();
    return 1;
  }
  const int through = type == BSplSubType::kControlPoints ? total : total - 2;
  BSplClass* spline = BSplClass::ConstructFromPoints(points, through, static_cast<std::uint8_t>(type));
  // For kThrough the constructor gets only the points on the curve. With five of them, entries 5
  // and 6 are the slope slots, filled here before regenerating so that the shape takes them into
  // account. The count check makes sure that the slots exist.
  if (spline && type == BSplSubType::kThrough && spline->GetNumDefPoints() == total) {
    spline->Pts[total - 2] = points[count];
    spline->Pts[total - 1] = points[count + 1];
  }
  if (!Regenerated(spline)) {
    delete spline;
    *ioSpline = nullptr;
    return 0;
  }
  *ioSpline = spline;
  return 1;
}

// The entity is only read, and the new spline belongs to the caller; null comes back when there
// are too few points or the spline cannot be regenerated.
BSplClass* RebuildAsBSplineType(EntData* entity, char type) {
  std::vector<Pt3D> points = DefiningPoints(entity);
  if (type == BSplSubType::kThrough && points.size() >= 2) {
    // The points the curve passes through, with slopes the curve finds.
    const Pt3D last = points.back();
    points.push_back(last);
    points.push_back(last);
  }
  // The two entries added above are slots, not points: four defining points make six entries and a
  // count of 4.
  const int count = static_cast<int>(points.size()) - (type == BSplSubType::kThrough ? 2 : 0);
  BSplClass* spline = nullptr;
  if (count < 2 || !ToBSpline(points.data(), count, type, &spline)) return nullptr;
  return spline;
}

short SimplifyCurve(EntData* entity, double tolerance, EntData** outNew) {
  if (outNew) *outNew = nullptr;
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve || !outNew || curve->Header.Kind == EntKind::kLine) return 0;
  // A circle is tried first, and a line only when that fails. The tolerance applies to the circle
  // alone.
  EntData* simpler = CurveAsCircle(curve, tolerance);
  if (!simpler && CurveClass::IsStraight(curve)) {
    Pt3D start, end;
    // A line needs two distinct ends, so a straight curve that returns to its start is not
    // replaced.
    if (curve->Evaluate(0, 0, &start, nullptr) && curve->Evaluate(0, 1, &end, nullptr) &&
        Pt3DDistance(start, end) > 1e-9)
      simpler = LineClass::ConstructFromTwoPoints(start, end);
  }
  if (!simpler) return 0;
  CopyEntityData(curve, simpler);
  *outNew = simpler;
  return 1;
}

short ProjectCurvesToPlane(zolList* in, zolList* out, Pt3D planePoint, Pt3D planeNormal, short mode) {
  if (!in || !out) return 1;
  for (int i = 0; i < in->Count(); ++i) {
    auto* source = static_cast<EntData*>(in->Get(i));
    auto* curve = dynamic_cast<CurveClass*>(source);
    // Point entities are let through although they may not pass the curve-block test.
    if (!curve || (source->HasCurveBlock() != 1 && source->Header.Kind != EntKind::kPoint)) continue;
    Pt3D start;
    // Turns the normal so that the curve's start is not on the side it points to. The turned
    // normal carries over to the next curve, which is harmless because the test is made again:
    // with z = 0 as the plane, a start at z = 5 turns +z to -z, and a following one at z = -3
    // turns it back.
    if (curve->Evaluate(0, 0, &start, nullptr) && Pt3DDot(start - planePoint, planeNormal) > 0)
      planeNormal = -1.0 * planeNormal;
    EntData* projection = curve->ProjectToPlane(&planePoint, &planeNormal, mode);
    if (!projection) continue;
    EntData* kept = nullptr;
    // A source has a single subtype, so at most one of the four values matches and their order
    // does not affect the result.
    for (int k : {1, 3, 4, 2}) {
      if (!IsBSpline(source, k)) continue;
      if (!IsBSpline(projection, k)) kept = RebuildAsBSplineType(projection, static_cast<char>(k));
      break;
    }
    // This cannot overwrite a spline made by the loop above, since that needs a B-spline source
    // and this one a kernel curve.
    if (IsControlPointCurve(source) &&
        ((projection->Header.Kind == EntKind::kKernelCurve && !IsControlPointCurve(projection)) ||
         (projection->Header.Kind == EntKind::kBSpline && !IsBSpline(projection, BSplSubType::kControlPoints))))
      kept = RebuildAsBSplineType(projection, static_cast<char>(BSplSubType::kControlPoints));
    // When rebuilding was not needed or failed, the projection is used as it came.
    if (kept) {
      delete projection;
      projection = kept;
    }
    if (auto* projected = dynamic_cast<CurveClass*>(projection)) projected->edgeId = curve->edgeId;
    CopyEntityData(source, projection);
    out->Add(projection);
  }
  return 1;
}

SplineClass* ProjectToViewAndFit(EntData* entity) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve || !gCurView) return nullptr;
  // The plane passes through the view's target at right angles to the viewing direction, so
  // without a current view there is nothing to project onto.
  const Pt3D point = gCurView->target;
  const Pt3D normal = gCurView->ViewDirection();
  EntData* projection = curve->ProjectToPlane(&point, &normal, 0);
  if (!projection) return nullptr;
  SplineClass* spline = FitSplineToCurve(projection);
  delete projection;
  return spline;
}

short CurvePointQuery(EntData* curve, const Pt3D* planePoint, const Pt3D* planeNormal, Pt3D* outPoints,
                      short* outCount) {
  // Never more than the room every caller gives, whatever the count says.
  const short room = outCount && *outCount > 0 && *outCount < kCurveSectionRoom ? *outCount : kCurveSectionRoom;
  if (outCount) *outCount = 0;
  if (!curve || !planePoint || !planeNormal || !outPoints || !outCount) return 0;
  const CurveEdgeForms forms(curve);
  short count = 0;
  std::vector<kern::Pt> hits;
  for (const kern::Ref& edge : forms.Edges()) {
    const kern::Pt p{planePoint->x, planePoint->y, planePoint->z};
    const kern::Pt n{planeNormal->x, planeNormal->y, planeNormal->z};
    // An edge whose intersection fails is skipped, and the others still contribute their points.
    if (!kern::EdgePlaneHits(edge, p, n, hits).ok()) continue;
    for (const kern::Pt& h : hits) {
      const Pt3D q{h.x, h.y, h.z};
      // Where pieces of a curve meet on the plane, one point.
      if (count > 0 && Pt3DDistance(outPoints[count - 1], q) < 1e-9) continue;
      // Hits beyond the room are dropped, so the returned count does not show that there were
      // more.
      if (count < room) outPoints[count++] = q;
    }
  }
  *outCount = count;
  return count > 0 ? 1 : 0;
}

// The output vector is replaced only on success and keeps its old contents when there is no
// crossing.
bool CurvePlaneCrossings(EntData* curve, const Pt3D& planePoint, const Pt3D& planeNormal, std::vector<Pt3D>& out) {
  Pt3D found[kCurveSectionRoom];
  short count = kCurveSectionRoom;
  if (!CurvePointQuery(curve, &planePoint, &planeNormal, found, &count)) return false;
  out.assign(found, found + count);
  return true;
}

int GetCurvePolylinePoints(EntData* entity, int* outCount, Pt3D** outPoints) {
  if (outCount) *outCount = 0;
  if (outPoints) *outPoints = nullptr;
  if (!entity || !outCount || !outPoints) return 0;
  const bool line = entity->Header.Kind == EntKind::kLine;
  // Lines give their defining points; other entities give their display points, and so nothing
  // until those exist.
  const int count = line ? (entity->Pts ? entity->GetNumDefPoints() : 0) : (entity->DispPts ? entity->NumDispPts : 0);
  // The upper limit keeps the byte count below from overflowing an int.
  if (count <= 0 || count > std::numeric_limits<int>::max() / static_cast<int>(sizeof(Pt3D))) return 0;
  auto* points = static_cast<Pt3D*>(MemAlloc(count * static_cast<int>(sizeof(Pt3D)), kMemTagGeneral));
  if (!points) return 0;
  for (int i = 0; i < count; ++i) {
    if (line) {
      points[i] = entity->Pts[i];
    } else {
      // Display points are of another type than Pt3D, so they are converted one by one rather than
      // copied as a block.
      const DPt3D& d = entity->DispPts[i];
      points[i] = Pt3D{d.x, d.y, d.z};
    }
  }
  *outCount = count;
  *outPoints = points;
  return count;
}
