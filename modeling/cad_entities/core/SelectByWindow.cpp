/*
 * Finds the entities in a screen rectangle, by box or by click, and either returns them or adds
 * them to the selection. Both public methods run the same walk and differ in the visitor they
 * pass. Box finds are visited during the walk, while click finds wait until its end, when
 * SeenClickHits can compare their depths.
 */
#include <algorithm>
#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectLookahead.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SeenCandidates.h"
#include "display/view/View.h"

namespace {

bool InsideRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMinX >= left && x.ScreenMaxX <= right && x.ScreenMinY >= top && x.ScreenMaxY <= bottom;
}

// Touching counts as overlap: extents that end at x 10 overlap a rectangle that starts there.
bool OverlapsRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMaxX >= left && x.ScreenMinX <= right && x.ScreenMaxY >= top && x.ScreenMinY <= bottom;
}

// Calls visit(entity, point) for every entity FindInWindow finds, in list
// order, while the walk is at it.
template <class Visit>
void ForEachInWindow(const SelectSet& set, const SelectRequest& request, short left, short top, short right,
                     short bottom, bool pointPick, Visit visit) {
  if (!gEntList) return;
  // Corners may come in any order, but the tests below need left <= right and top <= bottom.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  SelectRequest pick = request;
  // The pick area is a square on the centre with the longer side as aperture: 10 to 30 by 40 to 50
  // gives centre (20, 45) and aperture 20.
  pick.X = static_cast<short>((left + right) / 2);
  pick.Y = static_cast<short>((top + bottom) / 2);
  pick.Aperture = static_cast<short>(std::max(right - left, bottom - top));
  double rect[4];
  PickRectAt(gCurView, pick.X, pick.Y, pick.Aperture, rect);
  SelectLookahead ahead(gEntList->Head(), set,
                        pointPick ? SelectLookahead::Fetch::kEntity : SelectLookahead::Fetch::kScreenRect);
  // A click's hits are visited once all are known: a shaded body in front
  // hides those behind it.
  std::vector<EntData*> clicked;
  std::vector<ClickHit> hits;
  // The lookahead steps in the loop header so that it keeps pace with the list on each continue
  // too.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next(), ahead.Step()) {
    EntData* x = e->GetEnt();
    if (!x || !set.Admits(x) || !x->IsVisible()) continue;
    if (pointPick) {
      if (!x->PickScreenRect(pick.X, pick.Y, pick.Aperture)) continue;
      // A point pick is a click: a shaded face is hit where it is seen, not
      // only along its edges.
      PickRecord record;
      record.ClickPick = 1;
      if (x->Pick(&pick, rect, &record)) {
        // The two vectors grow together, so one index names the entity and its hit.
        clicked.push_back(x);
        hits.push_back({x, record.HitPoints[0], record.Kind});
      }
    } else if (x->EnsureExtents() &&
               (InsideRect(*x->Extents, left, top, right, bottom) ||
                (request.ContextPickMode == 1 && OverlapsRect(*x->Extents, left, top, right, bottom)))) {
      // A box find has no hit point, so a zero one is passed. The entity must lie wholly inside,
      // unless ContextPickMode is 1, when overlap is enough.
      visit(x, Pt3D{});
    }
  }
  const std::vector<bool> seen = SeenClickHits(hits);
  for (std::size_t i = 0; i < clicked.size(); ++i)
    if (seen[i]) visit(clicked[i], hits[i].point);
}

}  // namespace

std::vector<std::pair<EntData*, Pt3D>> SelectSet::FindInWindow(const SelectRequest& request, short left, short top,
                                                                 short right, short bottom, bool pointPick) const {
  std::vector<std::pair<EntData*, Pt3D>> found;
  ForEachInWindow(*this, request, left, top, right, bottom, pointPick,
                  [&](EntData* x, const Pt3D& point) { found.emplace_back(x, point); });
  return found;
}

int SelectSet::SelectInScreenBox(const SelectRequest& request, short left, short top, short right, short bottom,
                                 bool pointPick) {
  int selected = 0;
  RedrawBracket(1);
  const BulkAdd bulk(*this);
  // Each entity is added while the walk holds it.
  ForEachInWindow(*this, request, left, top, right, bottom, pointPick, [&](EntData* entity, const Pt3D& point) {
    // Comparing the count before and after leaves out entities whose add did not lengthen the
    // list.
    const std::int32_t before = count_;
    if (pointPick) {
      PickRecord& r = Scratch(entity);
      r.Kind = 2;
      r.HitPoints[0] = point;
      AddRecord(r, 1, 0);
    } else {
      Scratch(entity).Kind = 3;
      AddWholeRecord(entity, 3, 1, 0);
    }
    if (count_ > before) ++selected;
  });
  RedrawBracket(2);
  return selected;
}
