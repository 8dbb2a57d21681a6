// The cut of one trim click: the clicked curve split around the click and
// replaced by the pieces its mode keeps, as one undo group.
#include <cmath>
#include <memory>
#include <string>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "display/view/View.h"
#include "ui/commands/DraftingAssistant.h"
#include "undo/UndoManager.h"

// Splits the clicked curve at the meetings around the click and puts the pieces its mode keeps in
// the curve's place. ApplyTrim leads: it picks the split points, splits, marks the pieces lying at
// the click and hands them to Keep, which records the deletion and the new pieces. Until then the
// pieces belong only to their vector, so an early return frees them and leaves the curve in the
// model. TrimMode must stay unchanged during the call, as it is read at several steps.
std::int16_t gTrimSegmentColor = 0;

namespace {

constexpr std::uint32_t kTrimTitle = 402;
constexpr std::uint32_t kNoPieces = 405;
constexpr std::uint32_t kNoPieceAtClick = 7432;
constexpr std::uint32_t kDeleteWholeCurve = 3257;
constexpr std::uint32_t kDeleteTitle = 3258;
constexpr double kClosedGap = 0.0001;

using Pieces = std::vector<std::unique_ptr<EntData>>;

std::string TrimResultText(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

bool Ask(std::uint32_t text, std::uint32_t title) {
  return ShowMessageBox(kMessageBoxQuestion, TrimResultText(text).c_str(), TrimResultText(title).c_str());
}
void Tell(std::uint32_t text, std::uint32_t title) {
  ShowMessageBox(kMessageBoxInformation, TrimResultText(text).c_str(), TrimResultText(title).c_str());
}

// Marks the entity deleted, through its undo record when there is a recorder.
void RecordDeleted(EntData* entity) {
  if (gUndoRecorder) {
    entity->UndoAction(5, UndoFlag::kDelete);
  } else {
    entity->Header.Selected = 0;
    entity->Header.Deleted = 2;
  }
}

// The vector takes ownership of the list's raw pointers, so pieces that are not released later are
// freed with it.
Pieces TakePieces(zolList* list) {
  Pieces out;
  for (int i = 0; i < list->Count(); ++i) out.emplace_back(static_cast<EntData*>(list->Get(i)));
  return out;
}

Pieces SplitOnce(EntData* entity, const Pt3D* points, short count) {
  auto* curve = dynamic_cast<CurveClass*>(entity);
  if (!curve) return {};
  zolList list;
  curve->SplitAtPoints(points, count, &list);
  return TakePieces(&list);
}

// The pieces of the curve at the sorted split points. The curve classes
// split at one or two points; further points split the last piece again.
Pieces SplitCurve(EntData* curve, const std::vector<Pt3D>& points, bool closed) {
  if (points.empty()) return {};
  // A closed curve needs two cuts to come apart, so it starts with two points, as does a curve
  // with exactly two. An open curve with three points starts with one; the other two then each
  // split the last piece, giving up to four pieces. This relies on the points being sorted along
  // the curve.
  const std::size_t first = points.size() >= 2 && (closed || points.size() == 2) ? 2 : 1;
  Pieces pieces = SplitOnce(curve, points.data(), static_cast<short>(first));
  for (std::size_t i = first; i < points.size() && !pieces.empty(); ++i) {
    Pieces again = SplitOnce(pieces.back().get(), &points[i], 1);
    // A point at the piece's end (two cutters meeting there) cuts nothing.
    if (again.size() < 2) continue;
    // The piece just split gives way to its parts, and the last part is the one the next point
    // cuts.
    pieces.pop_back();
    for (auto& piece : again) pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool AtClick(EntData* piece, const Pt3D& pick) {
  auto* curve = dynamic_cast<CurveClass*>(piece);
  if (!curve) return false;
  Pt3D foot;
  double t = 0;
  return curve->ClosestPoint(0, pick, &foot, nullptr, &t) && IsNearPickOnScreen(pick, foot);
}

void HandOverTrimLinks(EntData* curve, EntData* piece) {
  // A result of 1 means there are no links to pass on.
  if (CheckTrimLinks(curve, 0, 0) != 0) return;
  if (UndoManager* undo = gUndo) undo->RecordReplace(curve, piece);
  LINK_ReplaceEntity(curve, piece);
}

// Appends the kept pieces (the first takes the curve's links), records them
// as created and draws them; the rest are freed. The curve was recorded
// deleted in the open group.
void TrimResultCommit(EntData* curve, Pieces* pieces, const std::vector<bool>& keep) {
  // Set only after a piece is in the entity list, so if the first kept piece is refused the links
  // go to the next one.
  bool linked = false;
  for (std::size_t i = 0; i < pieces->size(); ++i) {
    if (!keep[i]) continue;
    EntData* piece = (*pieces)[i].release();
    if (!gEntList->Append(piece)) {
      // release() gave up ownership, so a refused piece has to be deleted here.
      delete piece;
      continue;
    }
    piece->Regenerate();
    if (!linked) {
      HandOverTrimLinks(curve, piece);
      linked = true;
    }
    piece->UndoAction(3, 0);
    piece->Draw(1);
  }
  pieces->clear();
}

short Keep(EntData* curve, Pieces* pieces, const std::vector<bool>& keep) {
  curve->Draw(0);
  // If dropping links or lengthening a line has already opened the click's group, this call joins
  // it, and one undo brings everything back.
  BeginTrimUndoGroup();
  RecordDeleted(curve);
  TrimResultCommit(curve, pieces, keep);
  EndTrimUndoGroup();
  return 1;
}

}  // namespace

// Tests a square on the screen, not a circle: a HitRadius of 12 gives 6, so offsets of 5.9 in both
// directions pass and 6 in either fails. Without a view the model distance decides.
bool IsNearPickOnScreen(const Pt3D& pick, const Pt3D& point) {
  const double half = std::floor((gSCData ? gSCData->HitRadius : 12) / 2.0);
  if (!gCurView) return Pt3DDistance(pick, point) < 0.0001;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  gCurView->ModelToScreenPtD(pick.x, pick.y, pick.z, &x0, &y0);
  gCurView->ModelToScreenPtD(point.x, point.y, point.z, &x1, &y1);
  return std::fabs(x0 - x1) < half && std::fabs(y0 - y1) < half;
}

// A curve that cannot be evaluated at either end counts as open.
bool IsCurveClosed(EntData* curve) {
  Pt3D start, end, tangent;
  if (!CurveClass::Evaluate(curve, 0, 1, &start, &tangent) || !CurveClass::Evaluate(curve, 1, 1, &end, &tangent))
    return false;
  return Pt3DDistance(start, end) < kClosedGap;
}

// Sorts the caller's list in place. Segment gets every point back, the other modes at most the two
// around the pick.
std::vector<Pt3D> BracketPickParameter(TrimIntersections* list, double pickParam, bool closed, std::int16_t mode) {
  SortByParameter(list);
  const std::size_t count = list->Count();
  if (count == 0) return {};
  if (count == 1 || mode == kTrimSegment) return list->points;
  std::size_t below = 0;
  while (below < count && list->params[below] < pickParam) ++below;
  // With parameters 0.2, 0.5 and 0.8 and a pick at 0.6, below is 2 and the points at 0.5 and 0.8
  // are returned.
  if (below > 0 && below < count) return {list->points[below - 1], list->points[below]};
  // A pick at 0.9 or 0.1 on a closed curve lies on the stretch that runs over the seam, bounded by
  // 0.8 and 0.2. On an open curve only the nearer of them bounds it.
  if (closed) return {list->points.front(), list->points.back()};
  return {below == 0 ? list->points.front() : list->points.back()};
}

short ApplyTrim(EntData* curve, const Pt3D& pick, TrimIntersections* list) {
  auto* asCurve = dynamic_cast<CurveClass*>(curve);
  if (!asCurve || !gEntList) {
    EndTrimUndoGroup();
    return 0;
  }
  // Without meetings Relimit and Segment cut nothing; the group is still closed, since earlier
  // steps may have opened it.
  if (list->Count() == 0) {
    short changed = 0;
    if (TrimMode == kTrimSimple && Ask(kDeleteWholeCurve, kDeleteTitle)) {
      curve->Draw(0);
      BeginTrimUndoGroup();
      RecordDeleted(curve);
      changed = 1;
    }
    EndTrimUndoGroup();
    return changed;
  }
  Pt3D foot;
  double pickParam = 0;
  asCurve->ClosestPoint(0, pick, &foot, nullptr, &pickParam);
  const bool closed = IsCurveClosed(curve);
  const std::vector<Pt3D> splits = BracketPickParameter(list, pickParam, closed, TrimMode);
  Pieces pieces = SplitCurve(curve, splits, closed);
  if (pieces.empty()) {
    Tell(kNoPieces, kTrimTitle);
    EndTrimUndoGroup();
    return 0;
  }
  for (auto& piece : pieces) {
    CopyEntityData(curve, piece.get());
    // Cutting edges are the selected entities, so the pieces of a trimmed cutting edge go on
    // cutting at the next click.
    piece->Header.Selected = curve->Header.Selected;
    if (gTrimSegmentColor && globals) piece->SetColor(globals->GetPenColor());
  }
  std::vector<bool> keep(pieces.size(), true);
  std::vector<bool> hit(pieces.size());
  bool anyHit = false;
  // The test stands left of the || so that it runs for each piece; the other way round, pieces
  // after the first hit would stay unmarked.
  for (std::size_t i = 0; i < pieces.size(); ++i) anyHit = (hit[i] = AtClick(pieces[i].get(), pick)) || anyHit;
  switch (TrimMode) {
    case kTrimSimple:
      // A single piece at the click is the whole curve, so removing it needs the user's consent; a
      // no keeps it.
      for (std::size_t i = 0; i < pieces.size(); ++i)
        if (hit[i]) keep[i] = pieces.size() > 1 ? false : !Ask(kDeleteWholeCurve, kDeleteTitle);
      break;
    case kTrimRelimit:
      keep = hit;
      break;
    default:
      break;
  }
  // Segment keeps all the pieces, so it does not matter there whether one lies at the click.
  if (TrimMode != kTrimSegment && !anyHit) {
    // No piece lies at the click: nothing is cut rather than the wrong piece.
    Tell(kNoPieceAtClick, kTrimTitle);
    EndTrimUndoGroup();
    return 0;
  }
  return Keep(curve, &pieces, keep);
}
