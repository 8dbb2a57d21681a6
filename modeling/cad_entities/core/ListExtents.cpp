/*
 * Measures entities as one box, either in model coordinates (Min and Max) or in view coordinates
 * (ViewMin and ViewMax). A view change is only flagged in globals; the next measuring call that
 * finds the flag set recomputes the screen extents first, and the refresh clears it. Boxes start
 * inverted, so a result whose minimum is still kExtentsUnset means that nothing was counted. Mode
 * numbers belong to their function: mode 2 reads view extents in GetEntityListExtents and
 * GetListExtents, but model extents in GetShownExtents. GetEntityListExtents also rebuilds the
 * shared model bounds in modes 1 and 6.
 */
#include "cad_entities/core/ListExtents.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/IString.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/SolidHooks.h"
#include "display/view/View.h"

namespace {

constexpr std::uint8_t kListExtentsConstructionLine = 3;
constexpr std::uint8_t kClipSurface = 10;
constexpr int kMaxExcludedLayers = 30;
constexpr std::uint32_t kTextExcludedLayerMark = 4789;
constexpr std::uint8_t kRefPoint = 1;
constexpr std::uint8_t kRefEdge = 5;
constexpr std::uint8_t kRefFace = 6;

// Starts inverted, so the first Widen takes over the given corners whole and no separate empty
// flag is needed.
struct Box {
  Pt3D min{kExtentsUnset, kExtentsUnset, kExtentsUnset};
  Pt3D max{-kExtentsUnset, -kExtentsUnset, -kExtentsUnset};

  void Widen(const Pt3D& lo, const Pt3D& hi) {
    min.x = std::min(min.x, lo.x);
    min.y = std::min(min.y, lo.y);
    min.z = std::min(min.z, lo.z);
    max.x = std::max(max.x, hi.x);
    max.y = std::max(max.y, hi.y);
    max.z = std::max(max.z, hi.z);
  }
};

void Output(const Box& b, double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) {
  *minX = b.min.x;
  *minY = b.min.y;
  *minZ = b.min.z;
  *maxX = b.max.x;
  *maxY = b.max.y;
  *maxZ = b.max.z;
}

bool HoldsReferences(const EntData* x) { return x->NumPointRefs > 0; }

bool LayerShown(const EntData* x) { return EntLayerShown(x->GetLayer()); }

// Used, shown layers whose name carries the exclusion mark.
std::vector<short> CollectExcludedLayers() {
  std::vector<short> ids;
  const LocalString mark(kTextExcludedLayerMark);
  // An empty mark has to stop here, because strstr finds an empty string in every name and all
  // used, shown layers would be excluded.
  if (!gLayers || !gEntList || !mark.c_str() || !*mark.c_str()) return ids;
  std::vector<short> used;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (const EntData* x = e->GetEnt()) used.push_back(x->GetLayer());
  // The size test ends the walk at kMaxExcludedLayers hits; further marked layers stay in the
  // measurement.
  for (LayerId id = gLayers->FirstLayer(kAllLayerKinds, true, kNoLayer); id != kNoLayer && ids.size() < kMaxExcludedLayers;
       id = gLayers->NextLayer(id, kAllLayerKinds, true, kNoLayer)) {
    const char* name = gLayers->GetLayerName(id, nullptr, 0);
    const short sid = static_cast<short>(id);
    if (!name || !std::strstr(name, mark.c_str()) || !gLayers->IsLayerShown(id)) continue;
    if (std::find(used.begin(), used.end(), sid) != used.end()) ids.push_back(sid);
  }
  return ids;
}

}  // namespace

// Sets the flag without measuring anything. Passing 0 drops a pending refresh, so the measuring
// functions go on using the stored view extents.
void SetViewChanged(std::uint8_t changed) {
  if (globals) globals->ViewChanged = changed;
}

// Only ever widens, so the bounds must have been reset beforehand, as GetEntityListExtents does in
// mode 1. An entity without extents leaves both the bounds and the valid flag untouched.
void GrowModelBounds(const EntData* entity) {
  if (!entity || !entity->Extents || !globals) return;
  const EntExtents& x = *entity->Extents;
  const double lo[3] = {x.Min.x, x.Min.y, x.Min.z}, hi[3] = {x.Max.x, x.Max.y, x.Max.z};
  for (int i = 0; i < 3; ++i) {
    globals->ModelBoundsMin[i] = std::min(globals->ModelBoundsMin[i], lo[i]);
    globals->ModelBoundsMax[i] = std::max(globals->ModelBoundsMax[i], hi[i]);
  }
  globals->ModelBoundsValid = 1;
}

namespace {

// Accepts Member 0 and 2, which is wider than GetShownExtents, where only Member 0 counts.
bool CountsForScreenRefresh(const EntData* x) {
  return !x->Header.Deleted && (x->Header.Member == 0 || x->Header.Member == 2) && x->Header.Shown && LayerShown(x);
}

// Entities inside the auxiliary view being edited keep screen extents of
// that view's own view.
void RefreshAuxViewScreenExtents() {
  auto* active = static_cast<EntData*>(globals ? globals->ActiveAuxView : nullptr);
  if (!active || !gEntList) return;
  // The active view is looked up in the list before its header is read here; if it is not listed,
  // nothing is recomputed.
  EntListElement* element = gEntList->Find(active);
  if (!element || !CountsForScreenRefresh(active)) return;
  ViewClass* auxView = GetSheetView(active);
  if (!auxView) return;
  for (std::uint8_t kind : {LINK_AUXVIEW_CHILD, LINK_AUXVIEW_VIEWDEPEND, LINK_AUXVIEW_COPY}) {
    for (LinkRecord* r = active->Links; r; r = r->next) {
      if (!LINK_Matches(r, LinkDirection::kToChild, kind)) continue;
      // Makes the auxiliary view current for this one computation; the scope ends with the loop
      // step.
      CurrentViewScope view(auxView);
      r->other->ComputeExtents(28);
    }
  }
}

}  // namespace

// With force at 0 this does nothing unless a view change is pending. Without an entity list there
// is nothing to recompute, but the flag is still cleared.
void RefreshScreenExtents(short force) {
  if (!globals) return;
  if (!gEntList) {
    globals->ViewChanged = 0;
    return;
  }
  if (!force && !globals->ViewChanged) return;
  const EntLayerPass layers;
  bool auxViewMet = false;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !CountsForScreenRefresh(x)) continue;
    // Noted before the owner test, so that an owned auxiliary view also triggers the second pass.
    if (x->Header.Kind == EntKind::kAuxView) auxViewMet = true;
    if (x->Header.Owner) continue;
    CurrentViewScope view(WindowView());
    x->ComputeExtents(28);
  }
  // Has to follow the loop, which measures unowned entities in the window's view; run earlier, its
  // results for the linked entities could be overwritten.
  if (auxViewMet) RefreshAuxViewScreenExtents();
  globals->ViewChanged = 0;
}

void GetEntityListExtents(short mode, double* minX, double* minY, double* minZ, double* maxX, double* maxY,
                          double* maxZ, short exclude) {
  if (!minX || !minY || !minZ || !maxX || !maxY || !maxZ) return;
  Box box;
  // Written before the early return, so the caller gets the inverted box rather than old values
  // when there is no list.
  Output(box, minX, minY, minZ, maxX, maxY, maxZ);
  if (!gEntList) return;
  // Mode 6 is mode 1 without the clip surfaces; the difference is kept in this flag because mode
  // is overwritten next.
  const bool skipClipSurfaces = mode == 6;
  if (mode == 6) mode = 1;
  // One pass for the refresh and the walk: the layers are asked once.
  const EntLayerPass layers;
  // Must come before the walk, since modes 2, 4 and 5 read ViewMin and ViewMax.
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
  if (mode == 1 && globals) {
    // Fallback bounds, which stay in place when no visible entity is met.
    globals->ModelBoundsMin = {-10, -10, -10};
    globals->ModelBoundsMax = {10, 10, 10};
  }
  const std::vector<short> excluded = exclude ? CollectExcludedLayers() : std::vector<short>{};
  bool first = true;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x) continue;
    const EntHeader& h = x->Header;
    if (skipClipSurfaces && h.Kind == EntKind::kSurface && h.SubType == kClipSurface) continue;
    if (h.Kind == EntKind::kLine && h.SubType == kListExtentsConstructionLine && mode != 5) continue;
    if (h.Owner) continue;
    // A rebuilt solid drops its box until it is measured again: a box
    // without it would cut it off the view's depth range.
    if (!x->Extents && x->IsVisible()) x->EnsureExtents();
    if (!x->Extents) continue;
    if (std::find(excluded.begin(), excluded.end(), x->GetLayer()) != excluded.end()) continue;
    const EntExtents& ex = *x->Extents;
    switch (mode) {
      case -1:
        box.Widen(ex.Min, ex.Max);
        break;
      case 1:
      case 2:
        if (!x->IsVisible()) break;
        if (mode == 2) {
          box.Widen(ex.ViewMin, ex.ViewMax);
          break;
        }
        box.Widen(ex.Min, ex.Max);
        // The first visible entity replaces the fallback instead of widening it. A model reaching
        // from 50 to 60 in x thus gets 50 to 60, not -10 to 60.
        if (globals && first) {
          globals->ModelBoundsMin = {ex.Min.x, ex.Min.y, ex.Min.z};
          globals->ModelBoundsMax = {ex.Max.x, ex.Max.y, ex.Max.z};
        }
        first = false;
        GrowModelBounds(x);
        break;
      case 3:
      case 4:
      case 5:
        // Modes 3 to 5 measure what is selected or holds references. Mode 3 takes model extents,
        // mode 5 view extents, and mode 4 narrows an entity with references to those references.
        if (!h.Selected && !HoldsReferences(x)) break;
        if (mode == 3) {
          box.Widen(ex.Min, ex.Max);
        } else if (mode == 4 && HoldsReferences(x)) {
          Pt3D lo, hi;
          GetReferenceExtents(x, &lo, &hi);
          box.Widen(lo, hi);
        } else {
          box.Widen(ex.ViewMin, ex.ViewMax);
        }
        break;
      default:
        break;
    }
  }
  Output(box, minX, minY, minZ, maxX, maxY, maxZ);
}

void GetListExtents(zolList* list, short mode, double* minX, double* minY, double* minZ, double* maxX,
                    double* maxY, double* maxZ) {
  if (!minX || !minY || !minZ || !maxX || !maxY || !maxZ) return;
  Box box;
  Output(box, minX, minY, minZ, maxX, maxY, maxZ);
  if (!list) return;
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
  for (int i = 0; i < list->Count(); ++i) {
    auto* x = static_cast<EntData*>(list->Get(i));
    // Extents are not computed on demand here, so an entity without them is passed over.
    if (!x || !x->CountsInExtents() || !x->Extents) continue;
    if (mode == 1) box.Widen(x->Extents->Min, x->Extents->Max);
    if (mode == 2) box.Widen(x->Extents->ViewMin, x->Extents->ViewMax);
  }
  Output(box, minX, minY, minZ, maxX, maxY, maxZ);
}

short GetShownExtents(short mode, Pt3D* centre, Pt3D* min, Pt3D* max) {
  if (globals && globals->ViewChanged) RefreshScreenExtents(1);
  Box box;
  if (gEntList) {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x) continue;
      const EntHeader& h = x->Header;
      const bool shown = !h.Deleted && !h.Member && h.Shown && LayerShown(x) && x->Extents;
      if (shown) {
        const EntExtents& ex = *x->Extents;
        switch (mode) {
          case 2:
            box.Widen(ex.Min, ex.Max);
            break;
          case 4:
            box.Widen(ex.ViewMin, ex.ViewMax);
            break;
          case 10:
            if (HoldsReferences(x)) {
              Pt3D lo, hi;
              GetReferenceExtents(x, &lo, &hi);
              box.Widen(lo, hi);
            } else if (h.Selected) {
              box.Widen(ex.ViewMin, ex.ViewMax);
            }
            break;
          case 20:
            // Overlap with the window is tested in x and y only, and touching counts: with a
            // window from 0 to 100, an entity from 100 to 120 is in and one from 101 to 120 is
            // out. The entity's whole box is added, not just the part inside.
            if (gCurView && ex.ViewMax.x >= gCurView->windowMin.x && ex.ViewMin.x <= gCurView->windowMax.x &&
                ex.ViewMin.y <= gCurView->windowMax.y && ex.ViewMax.y >= gCurView->windowMin.y)
              box.Widen(ex.ViewMin, ex.ViewMax);
            break;
          default:
            break;
        }
      }
      // Set on every entity in the list, including those not shown and those the mode left out.
      x->Header.Drawn = 1;
    }
  }
  if (min) *min = box.min;
  if (max) *max = box.max;
  if (centre) {
    *centre = {};
    // An empty box leaves the centre at the origin; otherwise it is the midpoint, so 2 and 6 give
    // 4.
    if (box.min.x != kExtentsUnset && box.max.x != -kExtentsUnset) *centre = 0.5 * (box.min + box.max);
  }
  return 1;
}

// Tries point references first, then for a solid its edges or a face, and falls back to the
// entity's view extents. If those are missing too, min and max keep what the caller passed; both
// callers here check Extents beforehand.
void GetReferenceExtents(EntData* entity, Pt3D* min, Pt3D* max) {
  if (!entity || !min || !max) return;
  bool found = false;
  for (int i = 0; i < entity->NumPointRefs; ++i) {
    const PointRef& ref = entity->PointRefs[i];
    if (ref.kind != kRefPoint || !entity->Pts || ref.index < 0 || ref.index >= entity->NumDefPts) continue;
    *min = *max = entity->Pts[ref.index];
    found = true;
  }
  if (!found && entity->Header.Kind == EntKind::kSolid && entity->NumPointRefs > 0) {
    const PointRef& first = entity->PointRefs[0];
    // The kind of the first reference decides whether a solid is measured by edges or by a face.
    if (first.kind == kRefEdge) {
      Box box;
      for (int i = 0; i < entity->NumPointRefs; ++i)
        if (SolidWidenByEdgeBox(entity, entity->PointRefs[i].index, &box.min, &box.max)) found = true;
      // Copied only after at least one edge was measured, so the inverted box never reaches the
      // caller.
      if (found) *min = box.min, *max = box.max;
    }
    Pt3D middle;
    if (!found && first.kind == kRefFace && SolidFaceEdgeMiddle(entity, first.index, &middle)) {
      *min = *max = middle;
      found = true;
    }
  }
  // What was found so far is in model coordinates and is projected into the current view, to match
  // the ViewMin and ViewMax it is combined with. The fallback below is already in view coordinates
  // and must not be projected.
  if (found) {
    ViewClass::Project(gCurView, 1, min, 0);
    ViewClass::Project(gCurView, 1, max, 0);
    return;
  }
  if (entity->Extents) {
    *min = entity->Extents->ViewMin;
    *max = entity->Extents->ViewMax;
  }
}

// A coordinate beyond plus or minus kExtentsUnset becomes 0, not the nearest limit; the point's
// other coordinates are kept, and a value exactly on the limit stays.
void ClampAllDefiningPoints(short) {
  if (!gEntList) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (!x || !x->Pts) continue;
    for (int i = 0; i < x->NumDefPts; ++i)
      for (double* c : {&x->Pts[i].x, &x->Pts[i].y, &x->Pts[i].z})
        if (*c > kExtentsUnset || *c < -kExtentsUnset) *c = 0;
  }
}
