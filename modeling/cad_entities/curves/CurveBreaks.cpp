/*
 * Cuts curves in the current list into pieces, either at a picked location or into equal lengths.
 * Both ways let SplitAtPoints fill a list, drop pieces without length through TakePieces, retire
 * the source curve and append the pieces with its entity data. The source is retired only once
 * usable pieces exist, so a failed split leaves it untouched. Pieces belong to this code until the
 * entity list accepts them, and those not accepted are deleted here.
 */
#include "cad_entities/curves/CurveBreaks.h"

#include <cmath>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/EllipseClass.h"

namespace {

// The curve evaluations here need only the points.
Pt3D unusedTangent;

constexpr double kShortestDivided = 0.0001;
constexpr double kNoLength = 1e-10;

// The caller owns the pieces returned. Their order is that of the split, which DivideCurve depends
// on.
std::vector<EntData*> TakePieces(zolList* list) {
  std::vector<EntData*> pieces;
  for (int i = 0; i < list->Count(); ++i) {
    auto* piece = static_cast<EntData*>(list->Get(i));
    if (!piece) continue;
    // A split at a curve's own end may leave a piece of no length.
    if (CurveClass::GetLength(piece) > kNoLength)
      pieces.push_back(piece);
    else
      delete piece;
  }
  return pieces;
}

// The replaced curve leaves the screen and the list's live entities.
void RetireCurve(EntData* curve) {
  curve->Draw(0);
  curve->UndoAction(5, UndoFlag::kDelete);
  if (!gUndoRecorder) curve->Header.Deleted = 2;
}

// On false the piece has not been listed and the caller still has to delete it.
bool AddPiece(EntData* piece, const EntData* source) {
  if (!gEntList || !gEntList->Append(piece)) return false;
  piece->UndoAction(3, 0);
  CopyEntityData(source, piece);
  piece->Draw(1);
  return true;
}

}  // namespace

std::vector<Pt3D> BreakPointsFor(EntData* curve, const Pt3D& location) {
  std::vector<Pt3D> points;
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c) return points;
  Pt3D nearest;
  double t = 0;
  c->ClosestPoint(0, location, &nearest, nullptr, &t);
  points.push_back(nearest);
  Pt3D second;
  // One point cannot part a closed circle, so a second is added: a stored definition point for
  // subtypes 2, 3 and 7 when there is one, else the point at parameter 0.
  if (auto* circle = dynamic_cast<CircleClass*>(curve); circle && IsFullSweep(circle->GetAngle())) {
    const std::uint8_t sub = curve->Header.SubType;
    if (sub == 2 && curve->NumDefPts > 1)
      points.push_back(curve->Pts[1]);
    else if ((sub == 3 || sub == 7) && curve->NumDefPts > 0)
      points.push_back(curve->Pts[0]);
    else if (CurveClass::Evaluate(curve, 0.0, 1, &second, &unusedTangent))
      points.push_back(second);
  } else if (auto* ellipse = dynamic_cast<EllipseClass*>(curve);
             ellipse && ellipse->GetEndAngle() - ellipse->GetStartAngle() > 359.999) {
    if (CurveClass::Evaluate(curve, 0.0, 1, &second, &unusedTangent)) points.push_back(second);
  }
  return points;
}

int BreakCurveAtLocation(EntData* curve, const Pt3D& location) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c || !gEntList) return 0;
  const std::vector<Pt3D> at = BreakPointsFor(curve, location);
  if (at.empty()) return 0;
  zolList list;
  c->SplitAtPoints(at.data(), static_cast<short>(at.size()), &list);
  std::vector<EntData*> pieces = TakePieces(&list);
  if (pieces.empty()) return 0;
  RetireCurve(curve);
  int added = 0;
  for (EntData* piece : pieces) {
    if (AddPiece(piece, curve))
      ++added;
    else
      delete piece;
  }
  return added;
}

int DivideCurve(EntData* curve, int count, std::vector<Pt3D>* markers) {
  auto* picked = dynamic_cast<CurveClass*>(curve);
  if (!picked || !gEntList || count < 2 || count > kDivideCountMax) return 0;
  const double length = CurveClass::GetLength(curve);
  if (!(length >= kShortestDivided) || !std::isfinite(length)) return 0;
  // A length of 10 and a count of 4 give a step of 2.5: three cuts in the loop, with the remainder
  // added after it as the fourth piece.
  const double step = length / count;
  Pt3D p;
  if (!CurveClass::Evaluate(curve, 0.0, 1, &p, &unusedTangent)) return 0;
  const auto mark = [&](EntData* piece) {
    Pt3D end;
    if (markers && markers->size() < static_cast<std::size_t>(kDivideMarkersMax) &&
        CurveClass::Evaluate(piece, 1.0, 1, &end, &unusedTangent))
      markers->push_back(end);
  };
  // What is still to be divided. At first it is the source curve, which must not be deleted here;
  // later it is an unlisted piece that this function owns, hence the comparisons with curve before
  // each delete.
  EntData* rest = curve;
  int made = 0;
  for (int i = 1; i < count; ++i) {
    Pt3D q;
    // The distance is measured along the remainder, not the source, so the same step serves every
    // pass.
    if (!CurveClass::PointAtDistance(rest, step, &q, &unusedTangent)) continue;
    auto* restCurve = dynamic_cast<CurveClass*>(rest);
    if (!restCurve) break;
    const Pt3D at[2] = {p, q};
    zolList list;
    restCurve->SplitAtPoints(at, 2, &list);
    std::vector<EntData*> pieces = TakePieces(&list);
    if (!pieces.empty()) {
      if (made == 0) RetireCurve(curve);
      EntData* first = pieces[0];
      if (AddPiece(first, curve)) {
        ++made;
        mark(first);
      } else {
        delete first;
      }
      // The second piece becomes the new remainder. The old one is freed first unless it is the
      // source.
      if (pieces.size() > 1) {
        if (rest != curve) delete rest;
        rest = pieces[1];
      }
      for (std::size_t k = 2; k < pieces.size(); ++k) delete pieces[k];
    }
    // The cut just made is where the next piece starts.
    p = q;
  }
  // Still the source when no split gave a second piece; there is then no remainder to add.
  if (rest != curve) {
    if (AddPiece(rest, curve)) {
      ++made;
      mark(rest);
    } else {
      delete rest;
    }
  }
  return made;
}
