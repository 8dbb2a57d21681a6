#include "files/tarvexread/OldSheetViewContent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/FeatureHistory.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/ImportContext.h"
#include "files/tarvexread/OldSheets.h"
#include "hlm/d3ehl.h"
#include "math/Xform3D.h"

namespace tarvex {
namespace {

constexpr std::uint8_t kNamedViewKind = 23;

struct ReadView {
  AuxViewClass* view;
  std::int32_t model, tag;
  std::vector<EntData*> sources;
};

std::vector<ReadView>& ReadViews() {
  static std::vector<ReadView> views;
  return views;
}

bool Shows(const ReadView& v, std::int32_t word) {
  const std::int32_t tag = word & 0xFFFF;
  return (word >> 16) == v.model && (tag == v.tag || tag == 0);
}

bool IsBody(const EntData* e) {
  return e && !e->Header.Deleted && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// The bodies a view draws its lines from, as Model To Sheet links them.
bool IsBodySource(EntData* e) {
  const int kind = e->Header.Kind;
  if (IsBody(e) || kind == EntKind::kMesh) return true;
  if (kind != EntKind::kGroup) return false;
  zolList members;
  GroupClass::ForEachMember(e, &members, true);
  for (int i = 0; i < members.Count(); ++i)
    if (IsBody(static_cast<EntData*>(members.Get(i)))) return true;
  return false;
}

// The entity placed in the view, as the user places one there.
void PlaceInView(AuxViewClass& view, EntData* e) {
  e->Header.Owner = view.Header.EntityId;
  LINK_AddLink(&view, e, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  if (e->Header.Kind != EntKind::kGroup) return;
  zolList members;
  GroupClass::ForEachMember(e, &members, true);
  for (int i = 0; i < members.Count(); ++i) static_cast<EntData*>(members.Get(i))->Header.Owner = view.Header.EntityId;
}

// A linked copy owned by the view; false when the entity cannot be copied.
bool CopyIntoView(AuxViewClass& view, EntData* source) {
  EntData* copy = source->Copy(Xform3D());
  if (!copy) return false;
  copy->Header.LayerId = view.Header.LayerId;
  copy->Header.Owner = view.Header.EntityId;
  copy->TagId = 0;
  LINK_AddLink(source, &view, LINK_AUXVIEW_COPY, 0, 2);
  LINK_AddLink(&view, copy, LINK_AUXVIEW_COPY, 0, 1);
  ViewCopyList()->Add(copy);
  return true;
}

// A stop asked for while the file was read (opening its window raises the
// tool change) is no stop of the views' lines: Esc still stops them.
class ToolChangesIgnored {
 public:
  ToolChangesIgnored() : hook_(GetHlmInterruptByteHook()) { SetHlmInterruptByteHook(nullptr); }
  ~ToolChangesIgnored() { SetHlmInterruptByteHook(hook_); }
  ToolChangesIgnored(const ToolChangesIgnored&) = delete;
  ToolChangesIgnored& operator=(const ToolChangesIgnored&) = delete;

 private:
  HlmInterruptByte hook_;
};

}  // namespace

void AddReadSheetView(AuxViewClass* view, std::int32_t model, std::int32_t tag) {
  if (view) ReadViews().push_back({view, model, tag, {}});
}

void PlaceSheetViewContent() {
  zolList* targets = CurrentImport().targetList;
  if (!targets || ReadViews().empty()) return;
  std::vector<EntData*> shown;
  for (int i = 0; i < targets->Count(); ++i) {
    auto* e = static_cast<EntData*>(targets->Get(i));
    if (!e || e->Header.Deleted || !e->Header.Shown || e->Header.Member || e->Header.Owner) continue;
    if (e->Header.Kind == kNamedViewKind || e->Header.Kind == EntKind::kAuxView) continue;
    shown.push_back(e);
  }
  std::vector<std::int32_t> matched(ReadViews().size(), 0);
  for (EntData* e : shown) {
    std::vector<std::size_t> views;
    for (std::size_t k = 0; k < ReadViews().size(); ++k)
      if (Shows(ReadViews()[k], e->TagId)) views.push_back(k);
    for (std::size_t k : views) ++matched[k];
    if (views.empty()) continue;
    // A curve only this view shows was drawn in it; one the views share is
    // a curve of the model that they show.
    const bool own = views.size() == 1 && (e->TagId & 0xFFFF) != 0;
    if (IsBodySource(e) || (!own && e->HasCurveBlock() == 1)) {
      for (std::size_t k : views) ReadViews()[k].sources.push_back(e);
    } else if (own) {
      PlaceInView(*ReadViews()[views.front()].view, e);
    } else {
      for (std::size_t k : views)
        if (!CopyIntoView(*ReadViews()[k].view, e)) ++CurrentImport().sheetViewEntitiesLost;
    }
  }
  // A view that shows none of its model's entities was damaged: it showed
  // at most every one of them.
  for (std::size_t k = 0; k < ReadViews().size(); ++k) {
    if (matched[k] != 0) continue;
    for (EntData* e : shown)
      if ((e->TagId >> 16) == ReadViews()[k].model) ++CurrentImport().sheetViewEntitiesLost;
  }
}

void LinkSheetViewSources() {
  std::vector<ReadView> views = std::move(ReadViews());
  ReadViews().clear();
  const ToolChangesIgnored ignored;
  for (ReadView& v : views) {
    if (!v.sources.empty()) {
      for (EntData* source : v.sources) {
        EntData* shown = source->Header.Kind == EntKind::kSolid ? GetDrawingSolid(source, 1) : source;
        if (shown) LINK_AddLink(shown, v.view, LINK_AUXVIEW_PARENT, 0, 2);
      }
      v.view->Regenerate();
    }
    // What is placed in the view follows its new lines, as after Regen
    // Views.
    zolList placed;
    v.view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &placed);
    v.view->ForEachLink(LINK_AUXVIEW_COPY, &placed);
    for (int i = 0; i < placed.Count(); ++i)
      if (auto* e = static_cast<EntData*>(placed.Get(i)); e->Header.OutOfDate) e->Regenerate();
  }
}

void ForgetReadSheetViews() { ReadViews().clear(); }

}  // namespace tarvex
