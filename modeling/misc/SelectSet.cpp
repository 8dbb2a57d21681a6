#include "misc/SelectSet.h"

#include <algorithm>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "misc/SelectionTool.h"
#include "windows/system/ProgramWindows.h"

SelectSet* gSelect = nullptr;

namespace {
int gBracketDepth = 0;
SelectionChangedFn gSelectionChanged = nullptr;

bool InsideRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMinX >= left && x.ScreenMaxX <= right && x.ScreenMinY >= top && x.ScreenMaxY <= bottom;
}

bool OverlapsRect(const EntExtents& x, short left, short top, short right, short bottom) {
  return x.ScreenMaxX >= left && x.ScreenMinX <= right && x.ScreenMaxY >= top && x.ScreenMinY <= bottom;
}
}  // namespace

bool SelectSet::Admits(const EntData* entity) const {
  if (!entity || entity->Header.Deleted) return false;
  return pickFilter_ == 0 || entity->Header.Kind == pickFilter_;
}

void SelectSet::DeselectAll(short redraw) {
  if (redraw) RedrawBracket(1);
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* x = e->GetEnt()) x->Header.Selected = 0;
  }
  items_.clear();
  members_.Clear();
  if (redraw) RedrawBracket(2);
}

bool SelectSet::Select(EntData* entity, short redraw, int faceId, const Pt3D* point) {
  if (!Admits(entity)) return false;
  if (redraw) RedrawBracket(1);
  entity->Header.Selected = 1;
  SelectItem item{entity, faceId, point ? *point : Pt3D{}, 0, 0};
  if (members_.Insert(entity)) {
    items_.push_back(item);
  } else {
    for (SelectItem& existing : items_)
      if (existing.entity == entity) existing = item;
  }
  if (redraw) RedrawBracket(2);
  return true;
}

void SelectSet::Unselect(EntData* entity, short redraw) {
  if (!entity) return;
  if (redraw) RedrawBracket(1);
  entity->Header.Selected = 0;
  Forget(entity, 0);
  if (redraw) RedrawBracket(2);
}

void SelectSet::Forget(const EntData* entity, short) {
  if (!members_.Erase(entity)) return;
  std::erase_if(items_, [entity](const SelectItem& item) { return item.entity == entity; });
}

void SelectSet::DropUnselected() {
  const auto stays = [](const SelectItem& item) { return item.entity && item.entity->Header.Selected; };
  if (std::none_of(items_.begin(), items_.end(), stays)) {
    // Nothing stays (the whole selection was deleted): one wipe.
    items_.clear();
    members_.Clear();
    return;
  }
  std::erase_if(items_, [this, &stays](const SelectItem& item) {
    if (stays(item)) return false;
    members_.Erase(item.entity);
    return true;
  });
}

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
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !Admits(x) || !x->IsVisible()) continue;
    if (pointPick) {
      if (!x->PickScreenRect(pick.X, pick.Y, pick.Aperture)) continue;
      PickResult result;
      if (x->Pick(&pick, 0, &result)) found.emplace_back(x, result.point);
    } else if (x->EnsureExtents() &&
               (InsideRect(*x->Extents, left, top, right, bottom) ||
                (request.ContextPickMode == 1 && OverlapsRect(*x->Extents, left, top, right, bottom)))) {
      found.emplace_back(x, Pt3D{});
    }
  }
  return found;
}

int SelectSet::SelectByWindow(const SelectRequest& request, short left, short top, short right, short bottom,
                              bool pointPick) {
  int selected = 0;
  const auto found = FindInWindow(request, left, top, right, bottom, pointPick);
  items_.reserve(items_.size() + found.size());
  members_.Reserve(members_.Size() + found.size());
  RedrawBracket(1);
  for (const auto& [entity, point] : found)
    if (Select(entity, 0, -1, pointPick ? &point : nullptr)) ++selected;
  RedrawBracket(2);
  return selected;
}

int SelectSet::CollectHits(const EntData* entity, std::vector<int>* faces) const {
  int count = 0;
  for (const SelectItem& item : items_) {
    if (item.entity != entity || item.faceId < 0) continue;
    if (faces) faces->push_back(item.faceId);
    ++count;
  }
  return count;
}

void SelectionToolsCommand() { SelectionTool(); }

int CountSelected(short stopAtFirstVisible) {
  if (!gEntList) return 0;
  int count = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntData* x = e->GetEnt();
    if (!x || x->Header.Deleted || !x->Header.Selected) continue;
    if (stopAtFirstVisible) {
      if (x->IsVisible()) return 1;
      continue;
    }
    ++count;
  }
  return count;
}

void SetSelectionChangedHook(SelectionChangedFn hook) { gSelectionChanged = hook; }

void RedrawBracket(short action) {
  if (action == 1) {
    ++gBracketDepth;
    return;
  }
  if (action != 2 || gBracketDepth == 0) return;
  if (--gBracketDepth > 0) return;
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
  if (gSelectionChanged) gSelectionChanged();
}

int RedrawBracketDepth() { return gBracketDepth; }
