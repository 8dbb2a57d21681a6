// Chamfers and the trim of the three-curve fillet.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>
#include <vector>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/curves/CurveIntersect.h"
#include "cad_entities/curves/LineClass.h"
#include "drafting/CornerConstruction.h"
#include "drafting/CornerPieces.h"

namespace {

constexpr int kSetbackTooLongText = 6841;
constexpr int kChamferTitle = 5323;
constexpr double kMiddleCurveTolerance = 0.0001;
constexpr double kProbeFraction = 0.1;

// Needs at least one point, since the first is taken unchecked; on a tie the earlier point wins.
Pt3D NearestOf(const Pt3D* points, int count, Pt3D to) {
  int best = 0;
  for (int i = 1; i < count; ++i)
    if (Pt3DDistance(points[i], to) < Pt3DDistance(points[best], to)) best = i;
  return points[best];
}

// The defining points of a curve, put back when a chamfer is refused after
// the corner search lengthened it.
class SavedPoints {
 public:
  // A null curve or one without points leaves the list empty, which turns Restore into a no-op.
  explicit SavedPoints(CurveClass* curve) : curve_(curve) {
    if (curve_ && curve_->Pts && curve_->NumDefPts > 0) points_.assign(curve_->Pts, curve_->Pts + curve_->NumDefPts);
  }
  void Restore() {
    if (!curve_ || points_.empty()) return;
    curve_->AssignPoints(points_.data(), static_cast<int>(points_.size()));
    curve_->Regenerate();
  }

 private:
  CurveClass* curve_;
  std::vector<Pt3D> points_;
};

// A point at the arc length along the curve; false when the length lies
// off the curve.
bool PointAlong(CurveClass* curve, double length, Pt3D* point, double* param) {
  const double total = curve->GetLength(0, 1);
  constexpr double kSlack = 1e-9;
  // Written as a negated range test so that a NaN length is refused too.
  if (!(length >= -kSlack && length <= total + kSlack)) return false;
  Pt3D tangent;
  *param = 0;
  curve->PointAtDistance(std::clamp(length, 0.0, total), point, &tangent, param);
  return true;
}

// Breaks the curve at the point: its two listed pieces, or none.
bool BreakInTwo(CurveClass* curve, double t, Pt3D at, EntData** a, EntData** b) {
  // The pieces are handed over through these globals, so they are cleared first; otherwise pieces
  // of an earlier break could be taken for this one's.
  gBreakPiece1 = gBreakPiece2 = nullptr;
  curve->BreakAtPoint(1, t, &at);
  *a = gBreakPiece1;
  *b = gBreakPiece2;
  if (*a && *b) {
    JoinCurveContext(curve, *a);
    JoinCurveContext(curve, *b);
    return true;
  }
  // A lone piece is taken off the list and deleted, so the caller sees either both pieces or none.
  for (EntData* piece : {*a, *b})
    if (piece) {
      if (gEntList) gEntList->RemoveEnt(piece);
      delete piece;
    }
  *a = *b = nullptr;
  return false;
}

// A piece that is not a curve counts as infinitely far, so it loses to any real curve in a
// comparison.
double DistanceToPiece(EntData* piece, Pt3D p) {
  auto* curve = dynamic_cast<CurveClass*>(piece);
  return curve ? Pt3DDistance(p, CornerFoot(curve, p).point) : HUGE_VAL;
}

}  // namespace

// Finds the corner, measures the setback along each curve from it, joins the two points with a
// line and, in trim mode, breaks the curves there. Both curves stay unbroken until the line
// exists, so every earlier refusal only has to restore their points. Null means no chamfer was
// made.
EntData* BuildChamfer(CurveClass* first, CurveClass* second, double distance, double angle, Pt3D reference,
                      const Pt3D picks[2], short mode) {
  (void)picks;
  if (!first || !second) return nullptr;
  SavedPoints firstBefore(first), secondBefore(second);
  // This may lengthen the curves up to their corner, which is why their points are saved
  // beforehand.
  if (!FindCornerPoint(first, second, reference, nullptr)) return nullptr;
  Pt3D crossings[kCurveIntersectionRoom];
  const int count = IntersectCurvesExtended(first, second, crossings, kCurveIntersectionRoom);
  if (count <= 0) {
    firstBefore.Restore();
    secondBefore.Restore();
    return nullptr;
  }
  const Pt3D corner = NearestOf(crossings, count, reference);
  CurveClass* curves[2] = {first, second};
  Pt3D points[2];
  double spans[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const double t = CornerFoot(curves[i], corner).t;
    const double r = CornerFoot(curves[i], reference).t;
    const double toCorner = curves[i]->GetLength(0, t);
    // The setback goes to the side of the corner on which the reference lies. With the corner at
    // arc length 10 and a distance of 2, a reference before the corner gives 8 and one after it
    // gives 12.
    const double along = r < t ? toCorner - distance : toCorner + distance;
    if (!PointAlong(curves[i], along, &points[i], &spans[i])) {
      // The setback does not fit the picked part: nothing is made.
      firstBefore.Restore();
      secondBefore.Restore();
      const LocalString text(kSetbackTooLongText), title(kChamferTitle);
      ShowMessageBox(kMessageBoxInformation, text.c_str() ? text.c_str() : "", title.c_str() ? title.c_str() : "");
      return nullptr;
    }
  }
  // With an angle of 0 both setbacks stay equal. Otherwise the second point moves, and its break
  // parameter must be found again to match.
  if (angle != 0 && ChamferPointByAngle(second, angle, points[0], corner, &points[1]) > 0)
    spans[1] = CornerFoot(second, points[1]).t;
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) {
    firstBefore.Restore();
    secondBefore.Restore();
    return nullptr;
  }
  line->AssignPoints(points, 2);
  line->Regenerate();
  line->Draw(1);
  if (mode == CornerTrimMode::kTrim) {
    EntData* pieces[2][2] = {};
    for (int i = 0; i < 2; ++i) {
      // A curve that does not break in two stays visible and in place, and its pair of pieces
      // stays null for the loop below.
      if (!BreakInTwo(curves[i], spans[i], points[i], &pieces[i][0], &pieces[i][1])) continue;
      curves[i]->Draw(0);
      RemoveReplacedCurve(curves[i]);
    }
    for (auto& pair : pieces) {
      if (!pair[0]) continue;
      ClassifyChamferPieces(pair[0], pair[1], corner);
      for (EntData* piece : pair)
        if (!piece->Header.Deleted) piece->UndoAction(3, 0);
    }
  }
  return line;
}

// Turns the leg from the first point to the corner by 90 minus the angle, towards the second
// point, and meets the second curve with that ray. With the first point (2,0), the corner (0,0),
// the second curve along y and an angle of 30, the turn is 60 degrees and the hit is (0,3.46).
// Returns the number of hits; at 0 the second point is unchanged.
int ChamferPointByAngle(CurveClass* second, double angle, Pt3D firstPoint, Pt3D corner, Pt3D* ioSecondPoint) {
  if (!second || !ioSecondPoint) return 0;
  const Pt3D u = *ioSecondPoint - firstPoint, v = corner - firstPoint;
  Pt3D axis = Pt3DCross(v, u);
  // Three points in one line give no rotation axis, so the equal setback stands.
  if (axis.Length() < 1e-12) return 0;
  axis = axis.Normalized();
  // Rodrigues' rotation of the corner about the axis through the first point.
  const double turn = (90.0 - angle) * std::numbers::pi / 180.0;
  const Pt3D rotated = firstPoint + std::cos(turn) * v + std::sin(turn) * Pt3DCross(axis, v) +
                       (1 - std::cos(turn)) * Pt3DDot(axis, v) * axis;
  const std::unique_ptr<LineClass> ray(LineClass::ConstructFromTwoPoints(firstPoint, rotated));
  if (!ray) return 0;
  constexpr int kRoom = 10;
  Pt3D hits[kRoom];
  const int count = IntersectCurvesExtended(ray.get(), second, hits, kRoom);
  if (count > 0) *ioSecondPoint = hits[0];
  return count;
}

// The piece nearer to the corner is the cut-off stretch and is marked deleted; on a tie the second
// piece goes.
void ClassifyChamferPieces(EntData* firstPiece, EntData* secondPiece, Pt3D corner) {
  if (!firstPiece || !secondPiece) return;
  const double da = DistanceToPiece(firstPiece, corner), db = DistanceToPiece(secondPiece, corner);
  EntData* stays = db <= da ? firstPiece : secondPiece;
  EntData* goes = db <= da ? secondPiece : firstPiece;
  stays->Draw(1);
  goes->Header.SetDeleted(kThrownAwayPiece);
}

// Removes the middle curve whole and cuts each of the others at its own tangent point, keeping one
// piece of each.
void TrimToThreeCurveFillet(const Pt3D tangents[3], CurveClass* curves[3]) {
  if (!tangents || !curves) return;
  for (int i = 0; i < 3; ++i)
    if (!curves[i]) return;
  int middle = -1;
  for (int i = 0; i < 3; ++i) {
    // The middle curve is recognised by passing through the middle tangent point; if several do,
    // the last one counts.
    if (Pt3DDistance(CornerFoot(curves[i], tangents[1]).point, tangents[1]) <= kMiddleCurveTolerance) middle = i;
    curves[i]->Draw(0);
  }
  if (middle >= 0) RemoveReplacedCurve(curves[middle]);
  for (int i = 0; i < 3; ++i) {
    if (i == middle) continue;
    zolList split;
    curves[i]->SplitAtPoints(&tangents[i], 1, &split);
    // Owns the split pieces, so those not kept are freed at the end of each turn.
    std::vector<std::unique_ptr<EntData>> pieces;
    for (int j = 0; j < split.Count(); ++j)
      if (auto* piece = static_cast<EntData*>(split.Get(j))) pieces.emplace_back(piece);
    // A curve that gives no piece stays as it was.
    if (pieces.empty()) {
      curves[i]->Draw(1);
      continue;
    }
    RemoveReplacedCurve(curves[i]);
    std::unique_ptr<EntData> stays = std::move(pieces[0]);
    if (pieces.size() >= 2) {
      const Pt3D probe = ThreeCurveSidePoint(stays.get(), pieces[1].get(), tangents[1], tangents[i]);
      // The probe lies on the side facing the middle tangent, and the piece farther from it is the
      // one kept.
      if (DistanceToPiece(pieces[1].get(), probe) > DistanceToPiece(stays.get(), probe)) stays = std::move(pieces[1]);
    }
    // The list takes ownership only when Append succeeds; until then the smart pointer still frees
    // the piece.
    if (!gEntList || !gEntList->Append(stays.get())) continue;
    EntData* kept = stays.release();
    // The replaced curve is still read here, so it has to outlive its removal above.
    CopyEntityData(curves[i], kept);
    JoinCurveContext(curves[i], kept);
    kept->Regenerate();
    kept->Draw(1);
    kept->UndoAction(3, 0);
  }
}

// Steps from the tangent point along the first piece's direction, towards the middle tangent, by a
// tenth of the shorter piece: lengths 4 and 10 give a step of 0.4. Without two curves or a usable
// direction, the tangent point itself is returned.
Pt3D ThreeCurveSidePoint(EntData* firstPiece, EntData* secondPiece, Pt3D middleTangent, Pt3D tangent) {
  auto* a = dynamic_cast<CurveClass*>(firstPiece);
  auto* b = dynamic_cast<CurveClass*>(secondPiece);
  if (!a || !b) return tangent;
  Pt3D foot, direction;
  double t = 0;
  a->ClosestPoint(0, tangent, &foot, &direction, &t);
  if (direction.Length() < 1e-12) return tangent;
  direction = direction.Normalized();
  const Pt3D towards = middleTangent - tangent;
  const double step = kProbeFraction * std::min(a->GetLength(0, 1), b->GetLength(0, 1));
  return Pt3DDot(direction, towards) > 0 ? tangent + step * direction : tangent - step * direction;
}
