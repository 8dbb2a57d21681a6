/*
 * Builds a fillet or a sharp corner between two curves and trims the curves to it. BuildFillet2
 * drives the work: it computes the arc, on flattened copies if the curves do not share a plane,
 * then splits the original curves and marks the unwanted pieces deleted. Links of the replaced
 * curves then move to the kept pieces, and a projection onto a surface is repeated for the arc.
 * The corner search can lengthen the curves, so it has to run before they are split.
 */
#include "drafting/CornerConstruction.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListPlane.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveFillets.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "drafting/CornerPieces.h"
#include "undo/UndoManager.h"

namespace {

constexpr int kNoArcText = 608;
constexpr int kNoArcTitle = 609;

void ShowCornerMessage(int textId, int titleId) {
  const LocalString text(textId), title(titleId);
  ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
}

Pt3D Nearest(const Pt3D* points, int count, Pt3D to) {
  int best = 0;
  for (int i = 1; i < count; ++i)
    if (Pt3DDistance(points[i], to) < Pt3DDistance(points[best], to)) best = i;
  return points[best];
}

// A fillet turns by less than half a circle, whatever the corner's angle:
// an arc the long way round between its tangent points is made again the
// short way (keeping its display level).
EntData* MinorArc(EntData* arc) {
  // Null, or an arc that is not a circle, comes back as it was given.
  auto* circle = dynamic_cast<CircleClass*>(arc);
  if (!circle || circle->GetAngle() <= 180) return arc;
  Pt3D centre;
  circle->GetCenter(&centre);
  // The middle point is mirrored through the centre, so the new arc has the same ends but runs the
  // other way round: 270 degrees becomes 90.
  const Pt3D through[3] = {CornerPointAt(circle, 0), centre - (CornerPointAt(circle, 0.5) - centre),
                           CornerPointAt(circle, 1)};
  CircleClass* minor = CreateCircleThroughPoints(through, CircleThroughMode::kArc, nullptr, nullptr);
  // If the short arc cannot be made, the long one is kept and still belongs to the caller.
  if (!minor) return arc;
  minor->Header.DisplayLevel = circle->Header.DisplayLevel;
  delete circle;
  return minor;
}

double MiddleDistance(EntData* arc, Pt3D to) {
  return Pt3DDistance(CornerPointAt(dynamic_cast<CurveClass*>(arc), 0.5), to);
}

// The arc starts on the first curve and ends on the second.
bool TouchesBoth(EntData* arc, CurveClass* first, CurveClass* second) {
  constexpr double kTouch = 1e-4;
  auto* curve = dynamic_cast<CurveClass*>(arc);
  if (!curve) return false;
  const Pt3D start = CornerPointAt(curve, 0), end = CornerPointAt(curve, 1);
  return Pt3DDistance(CornerFoot(first, start, true).point, start) <= kTouch &&
         Pt3DDistance(CornerFoot(second, end, true).point, end) <= kTouch;
}

// The arc runs from the first curve to the second.
void OrientFromFirst(EntData* arc, CurveClass* first) {
  auto* curve = dynamic_cast<CurveClass*>(arc);
  if (!curve) return;
  const Pt3D start = CornerPointAt(curve, 0), end = CornerPointAt(curve, 1);
  // If the end lies nearer to the first curve than the start does, the arc runs backwards. Later
  // steps take parameter 0 as the first curve's tangent point and 1 as the second's.
  if (Pt3DDistance(CornerFoot(first, end).point, end) < Pt3DDistance(CornerFoot(first, start).point, start)) {
    curve->ReverseDirection(0);
    curve->Regenerate();
  }
}

}  // namespace

// Returns the arc, which the caller has to place in the list or delete. A sharp corner has no arc,
// so null is returned then whether or not the trim succeeded.
EntData* BuildFillet2(CurveClass* first, CurveClass* second, double radius, Pt3D reference, const Pt3D picks[2],
                      std::uint8_t mode) {
  if (!first || !second || !picks) return nullptr;
  // A zero radius leaves nothing to round, so the curves are simply trimmed to their corner.
  if (radius == 0) mode = CornerTrimMode::kSharp;
  EntData* arc = nullptr;
  bool projected = false;
  if (mode != CornerTrimMode::kSharp) {
    EntData* copies[2] = {nullptr, nullptr};
    projected = ProjectCornerCurvesToPlane(first, second, &copies[0], &copies[1]);
    // The flattened copies serve only to compute the arc and are freed at the end of this block;
    // trimming works on the originals.
    const std::unique_ptr<EntData> keepA(copies[0]), keepB(copies[1]);
    if (projected) {
      // The picks go into the plane with the curves.
      auto* a = static_cast<CurveClass*>(copies[0]);
      auto* b = static_cast<CurveClass*>(copies[1]);
      const Pt3D flat[2] = {CornerFoot(a, picks[0]).point, CornerFoot(b, picks[1]).point};
      // The given reference may lie off the plane, so the middle of the two flattened picks takes
      // its place.
      arc = ComputeFilletArc(a, b, 0.5 * (flat[0] + flat[1]), radius, flat);
    } else
      arc = ComputeFilletArc(first, second, reference, radius, picks);
    // Leaves before either curve is hidden or split.
    if (!arc) return nullptr;
  }
  if (mode == CornerTrimMode::kTrim) {
    first->Draw(0);
    second->Draw(0);
    TrimToFillet(arc, first, second, reference, projected);
  } else if (mode == CornerTrimMode::kSharp) {
    first->Draw(0);
    second->Draw(0);
    TrimToCorner(first, second, reference, picks);
  }
  if (arc) arc->Draw(1);
  return arc;
}

// Makes two candidates, the kernel's fillet and a tangent circle of the same radius, and keeps the
// one whose middle is nearer to the reference. Both are first cut down to the short arc and turned
// to run from the first curve. The caller owns the result; when there is none, a message is shown
// and null returned.
EntData* ComputeFilletArc(CurveClass* first, CurveClass* second, Pt3D reference, double radius,
                          const Pt3D picks[2]) {
  if (!first || !second || !picks) return nullptr;
  EntData* arc = nullptr;
  if (!CurveFillet(first, second, radius, &picks[0], &picks[1], &arc) || !arc) {
    delete arc;
    arc = nullptr;
  }
  arc = MinorArc(arc);
  if (arc) OrientFromFirst(arc, first);
  CurveClass* curves[2] = {first, second};
  std::unique_ptr<EntData> tangent(MinorArc(CircleTangentToTwoCurvesRadius(radius, curves, reference, 1)));
  if (tangent) OrientFromFirst(tangent.get(), first);
  // A tangent circle whose ends miss the curves by more than the touch tolerance is no fillet of
  // this corner.
  if (tangent && !TouchesBoth(tangent.get(), first, second)) tangent.reset();
  // Where a picked stretch meets the other curve twice, the kernel may fillet
  // the far crossing: the fillet nearer the picks is the one asked for.
  if (!arc || (tangent && MiddleDistance(tangent.get(), reference) + 1e-9 < MiddleDistance(arc, reference))) {
    delete arc;
    arc = tangent.release();
  }
  if (!arc) ShowCornerMessage(kNoArcText, kNoArcTitle);
  return arc;
}

// Asks for the common plane of the pair first and falls back on sampled points. False, as for two
// curves on one straight line, means that no plane is determined.
bool CornerPlaneNormal(CurveClass* first, CurveClass* second, Pt3D* normal) {
  if (!first || !second || !normal) return false;
  zolList pair;
  pair.Add(first);
  pair.Add(second);
  if (EntListPlaneNormal(&pair, normal) && normal->Length() > 1e-12) {
    *normal = normal->Normalized();
    return true;
  }
  // Five points per curve; the largest cross product taken from the first sample gives the normal
  // least disturbed by rounding.
  std::vector<Pt3D> samples;
  for (CurveClass* curve : {first, second})
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) samples.push_back(CornerPointAt(curve, t));
  Pt3D best;
  for (std::size_t i = 1; i < samples.size(); ++i)
    for (std::size_t j = i + 1; j < samples.size(); ++j) {
      const Pt3D n = Pt3DCross(samples[i] - samples[0], samples[j] - samples[0]);
      if (n.Length() > best.Length()) best = n;
    }
  double span = 0;
  for (const Pt3D& p : samples) span = std::fmax(span, Pt3DDistance(p, samples[0]));
  // A cross product grows with the square of the size, so the limit does too: a span of 100 needs
  // a length above 0.00001.
  if (span <= 0 || best.Length() <= 1e-9 * span * span) return false;
  *normal = best.Normalized();
  return true;
}

// Gives flattened copies, owned by the caller, only when a sample lies off the plane. False covers
// both curves that are already flat and a failed projection; the outputs are then null and the
// caller works on the originals.
bool ProjectCornerCurvesToPlane(CurveClass* first, CurveClass* second, EntData** outFirst, EntData** outSecond) {
  if (outFirst) *outFirst = nullptr;
  if (outSecond) *outSecond = nullptr;
  if (!first || !second || !outFirst || !outSecond) return false;
  Pt3D normal{0, 0, 1};
  if (!CornerPlaneNormal(first, second, &normal)) return false;
  const Pt3D origin = CornerPointAt(first, 0);
  bool off = false;
  for (CurveClass* curve : {first, second})
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      if (std::fabs(Pt3DDot(CornerPointAt(curve, t) - origin, normal)) > kCornerPlaneTolerance) off = true;
  if (!off) return false;
  std::unique_ptr<EntData> a(first->ProjectToPlane(&origin, &normal, 0));
  std::unique_ptr<EntData> b(second->ProjectToPlane(&origin, &normal, 0));
  // Both copies are needed: if one is missing or not a curve, the smart pointers free whatever was
  // made.
  if (!a || !b || !dynamic_cast<CurveClass*>(a.get()) || !dynamic_cast<CurveClass*>(b.get())) return false;
  *outFirst = a.release();
  *outSecond = b.release();
  return true;
}

// Takes the crossing nearest to the reference. Real crossings leave the curves alone; only when
// there are none are the extended curves crossed and the curves themselves lengthened to the
// corner. Callers that may still give up must save the points first.
bool FindCornerPoint(CurveClass* first, CurveClass* second, Pt3D reference, Pt3D* outCorner) {
  if (!first || !second) return false;
  Pt3D points[kCurveIntersectionRoom];
  int count = IntersectCurves(first, second, 0, points, kCurveIntersectionRoom);
  if (count > 0) {
    if (outCorner) *outCorner = Nearest(points, count, reference);
    return true;
  }
  count = IntersectCurvesExtended(first, second, points, kCurveIntersectionRoom);
  if (count <= 0) return false;
  const Pt3D corner = Nearest(points, count, reference);
  ExtendCurveToPoint(first, corner);
  ExtendCurveToPoint(second, corner);
  if (outCorner) *outCorner = corner;
  return true;
}

// Only lines and circles are lengthened; other kinds stay as they are, even if they do not reach
// the point.
void ExtendCurveToPoint(CurveClass* curve, Pt3D point) {
  if (!curve || (curve->Header.Kind != EntKind::kLine && curve->Header.Kind != EntKind::kCircle)) return;
  const double t = CornerFoot(curve, point, true).t;
  // A point whose foot falls within the curve needs no extension.
  if (t >= 0 && t <= 1) return;
  const double toStart = Pt3DDistance(CornerPointAt(curve, 0), point);
  const double toEnd = Pt3DDistance(CornerPointAt(curve, 1), point);
  // The end nearer to the point is moved, 1 for the start and 2 for the end; a tie moves the
  // start.
  curve->ExtendToPoint(&point, toStart <= toEnd ? 1 : 2);
  curve->Regenerate();
}

// The tangent points are the arc's two ends. After a projection those ends lie in the plane and
// not necessarily on the original curves, so each curve is cut by the plane through the arc's end,
// square to the arc there, and the nearest cut is used.
void GetFilletTangentPoints(CurveClass* first, CurveClass* second, EntData* arc, bool projected, Pt3D* outFirst,
                            Pt3D* outSecond) {
  auto* curve = dynamic_cast<CurveClass*>(arc);
  if (!curve || !first || !second) return;
  Pt3D t1, t2, d1, d2;
  curve->Evaluate(2, 0, &t1, &d1);
  curve->Evaluate(2, 1, &t2, &d2);
  if (projected) {
    constexpr int kRoom = 10;
    Pt3D cuts[kRoom];
    int n = d1.Length() > 1e-12 ? CurvePlaneCut(first, t1, d1.Normalized(), cuts, kRoom) : 0;
    // If the first curve gives no cut, the second is not tried and both points stay at the arc's
    // ends.
    if (n > 0) {
      t1 = Nearest(cuts, n, t1);
      n = d2.Length() > 1e-12 ? CurvePlaneCut(second, t2, d2.Normalized(), cuts, kRoom) : 0;
      if (n > 0) t2 = Nearest(cuts, n, t2);
    }
  }
  if (outFirst) *outFirst = t1;
  if (outSecond) *outSecond = t2;
}

// A piece beside the arc's middle is the corner stretch and goes. For a line from (0,0) to (10,0)
// with a fillet of radius 2 touching at (2,0), the arc's middle is near (0.59,0.59): its foot
// falls inside the piece 0 to 2, which is deleted, but on the end of the piece 2 to 10, which
// stays. The distance returned lets the caller settle cases where both stay.
double ClassifyFilletPiece(EntData* piece, Pt3D arcMiddle) {
  auto* curve = dynamic_cast<CurveClass*>(piece);
  if (!curve) return 0;
  const CornerFootPoint foot = CornerFoot(curve, arcMiddle);
  const double t = SnapCornerParam(foot.t);
  if (t <= 0 || t >= 1)
    curve->Draw(1);
  else
    curve->Header.SetDeleted(kThrownAwayPiece);
  return Pt3DDistance(arcMiddle, foot.point);
}

void TrimToFillet(EntData* arc, CurveClass* first, CurveClass* second, Pt3D reference, bool projected) {
  if (!arc || !first || !second) return;
  Pt3D corner;
  // Called for its effect: curves that do not meet are lengthened to the corner so that they can
  // be split at the tangent points.
  FindCornerPoint(first, second, reference, &corner);
  const Pt3D middle = CornerPointAt(dynamic_cast<CurveClass*>(arc), 0.5);
  Pt3D tangents[2];
  GetFilletTangentPoints(first, second, arc, projected, &tangents[0], &tangents[1]);
  CurveClass* curves[2] = {first, second};
  std::vector<EntData*> pieces[2];
  for (int i = 0; i < 2; ++i) pieces[i] = SplitIntoListedPieces(curves[i], CornerFoot(curves[i], tangents[i]).point);
  EntData* kept[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (pieces[i].empty()) continue;
    RemoveReplacedCurve(curves[i]);
    double distance[2] = {0, 0};
    for (std::size_t j = 0; j < pieces[i].size() && j < 2; ++j) distance[j] = ClassifyFilletPiece(pieces[i][j], middle);
    // When the foot fell on an end of both pieces, neither was deleted; the one nearer to the
    // arc's middle is then taken as the corner stretch.
    if (pieces[i].size() == 2 && !pieces[i][0]->Header.Deleted && !pieces[i][1]->Header.Deleted &&
        distance[0] > 0 && distance[1] > 0) {
      EntData* goes = distance[0] < distance[1] ? pieces[i][0] : pieces[i][1];
      goes->Draw(0);
      goes->Header.SetDeleted(kThrownAwayPiece);
    }
    for (EntData* piece : pieces[i])
      if (!piece->Header.Deleted) kept[i] = piece;
  }
  // The links move only after the pieces are sorted, since they must go to the piece that stays.
  TransferCornerLinks(first, second, arc, kept[0], kept[1]);
  for (EntData* piece : kept)
    if (piece) piece->UndoAction(3, 0);
}

// Splits both curves at their corner and keeps the picked side of each. False means that no corner
// was found and nothing was split.
bool TrimToCorner(CurveClass* first, CurveClass* second, Pt3D reference, const Pt3D picks[2]) {
  if (!first || !second || !picks) return false;
  Pt3D corner;
  if (!FindCornerPoint(first, second, reference, &corner)) return false;
  CurveClass* curves[2] = {first, second};
  std::vector<EntData*> pieces[2];
  for (int i = 0; i < 2; ++i) pieces[i] = SplitIntoListedPieces(curves[i], CornerFoot(curves[i], corner).point);
  EntData* kept[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    if (pieces[i].empty()) {
      // The caller has hidden the curve; as it gave no pieces it stays in use and is shown again.
      curves[i]->Draw(1);
      continue;
    }
    RemoveReplacedCurve(curves[i]);
    for (EntData* piece : pieces[i]) ClassifyCornerPiece(piece, picks[i]);
    for (EntData* piece : pieces[i])
      if (!piece->Header.Deleted) kept[i] = piece;
  }
  // Links move only if each curve has a kept piece; there is no arc here, so no projection is
  // added.
  if (kept[0] && kept[1]) TransferCornerLinks(first, second, nullptr, kept[0], kept[1]);
  for (const std::vector<EntData*>& list : pieces)
    for (EntData* piece : list)
      if (!piece->Header.Deleted) piece->UndoAction(3, 0);
  return true;
}

// The opposite rule to ClassifyFilletPiece: the piece with the foot strictly inside stays. For a
// line of length 10 split at 4 and picked at 7, the foot is at the end of the first piece, which
// goes, and at 0.5 of the second, which stays.
void ClassifyCornerPiece(EntData* piece, Pt3D pick) {
  auto* curve = dynamic_cast<CurveClass*>(piece);
  if (!curve) return;
  const double t = SnapCornerParam(CornerFoot(curve, pick).t);
  if (t <= 0 || t >= 1)
    curve->Header.SetDeleted(kThrownAwayPiece);
  else
    curve->Draw(1);
}

// Moves the links of each replaced curve to its kept piece, then lets the arc follow the same
// surface projection. Without an arc the result is false even though links may have moved.
bool TransferCornerLinks(CurveClass* first, CurveClass* second, EntData* arc, EntData* firstKept,
                         EntData* secondKept) {
  const std::pair<CurveClass*, EntData*> moves[2] = {{first, firstKept}, {second, secondKept}};
  for (const auto& [curve, piece] : moves) {
    if (!curve || !piece || !curve->Links) continue;
    // The replacement is recorded for undo before the links are changed.
    if (UndoManager* undo = gUndo) undo->RecordReplace(curve, piece);
    LINK_ReplaceEntity(curve, piece);
  }
  EntData* reference = firstKept ? firstKept : secondKept;
  if (!reference || !arc) return false;
  if (AddFilletProjection(reference, arc)) {
    for (EntData* piece : {firstKept, secondKept}) {
      EntData* dependant = nullptr;
      // The kept pieces are shorter than the curves they replace, so the projections that depend
      // on them are rebuilt.
      if (piece && LINK_GetCLink(piece->Links, LINK_ISECT_CRVSURFPROJ, 1, &dependant) && dependant)
        dependant->Regenerate();
    }
  }
  return true;
}

// If the kept piece is projected onto a surface, gives the arc a projection onto the same one. The
// path runs from the piece to its projection and from there to that projection's second parent,
// the surface. False if any of these is missing.
bool AddFilletProjection(EntData* kept, EntData* arc) {
  if (!kept || !arc || !kept->Links) return false;
  EntData* projection = nullptr;
  EntData* surface = nullptr;
  if (!LINK_GetCLink(kept->Links, LINK_ISECT_CRVSURFPROJ, 1, &projection) || !projection) return false;
  if (!LINK_GetPLink(projection->Links, LINK_ISECT_CRVSURFPROJ, 2, &surface) || !surface) return false;
  auto* record = new (std::nothrow) ASurfClass;
  if (!record) return false;
  record->Header.SubType = ASURF_PROJECTION;
  if (projection->NumDefPts > 0 && projection->Pts) record->AssignPoints(projection->Pts, projection->NumDefPts);
  // The arc is projected the way the piece was.
  if (const auto* source = dynamic_cast<const ASurfClass*>(projection)) record->RealParams = source->RealParams;
  // The record belongs to this function until the list accepts it.
  if (!gEntList || !gEntList->Append(record)) {
    delete record;
    return false;
  }
  // The arc is linked before the surface, matching the lookup above, which expects the surface as
  // second parent.
  LINK_AddLink(arc, record, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
  LINK_AddLink(surface, record, LINK_ISECT_CRVSURFPROJ, 0, LinkFlag::kDependency);
  record->UndoAction(3, 0);
  // Rebuilt last, once its points, parameters and both parents are in place.
  record->Regenerate();
  return true;
}
