#include <algorithm>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "display/view/View.h"

namespace {

bool InsideRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMinX >= left && x.ScreenMaxX <= right && x.ScreenMinY >= top && x.ScreenMaxY <= bottom;
}

bool OverlapsRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMaxX >= left && x.ScreenMinX <= right && x.ScreenMaxY >= top && x.ScreenMinY <= bottom;
}

}  // namespace

std::vector<std::pair<EntData*, Pt3D>> SelectSet::FindInWindow(const SelectRequest& request, short left, short top,
                                                                 short right, short bottom, bool pointPick) const {
  std::vector<std::pair<EntData*, Pt3D>> found;
  if (!gEntList) return found;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  SelectRequest pick = request;
  pick.X = static_cast<short>((left + right) / 2);
  pick.Y = static_cast<short>((top + bottom) / 2);
  pick.Aperture = static_cast<short>(std::max(right - left, bottom - top));
  double rect[4];
  PickRectAt(gCurView, pick.X, pick.Y, pick.Aperture, rect);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !Admits(x) || !x->IsVisible()) continue;
    if (pointPick) {
      if (!x->PickScreenRect(pick.X, pick.Y, pick.Aperture)) continue;
      PickRecord record;
      if (x->Pick(&pick, rect, &record)) found.emplace_back(x, record.HitPoints[0]);
    } else if (x->EnsureExtents() &&
               (InsideRect(*x->Extents, left, top, right, bottom) ||
                (request.ContextPickMode == 1 && OverlapsRect(*x->Extents, left, top, right, bottom)))) {
      found.emplace_back(x, Pt3D{});
    }
  }
  return found;
}

int SelectSet::SelectInScreenBox(const SelectRequest& request, short left, short top, short right, short bottom,
                                 bool pointPick) {
  const auto found = FindInWindow(request, left, top, right, bottom, pointPick);
  int selected = 0;
  RedrawBracket(1);
  for (const auto& [entity, point] : found) {
    PickRecord& r = Scratch(entity);
    if (pointPick) {
      r.Kind = 2;
      r.HitPoints[0] = point;
    } else {
      r.Kind = 3;
    }
    const std::int32_t before = count_;
    AddRecord(r, 1, 0);
    if (count_ > before) ++selected;
  }
  RedrawBracket(2);
  return selected;
}
