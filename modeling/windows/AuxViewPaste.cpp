// Paste while a drawing view is active: what was copied goes into the view.
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "drafting/views/AuxViewClass.h"
#include "math/Xform3D.h"
#include "windows/AuxViewMenuItems.h"
#include "windows/AuxViewMouse.h"

namespace {

constexpr std::uint8_t kSourceFlag = 2;
// The margin the view leaves around pasted content it is scaled down to.
constexpr double kFitMargin = 0.85;
constexpr std::uint8_t kCopyFlag = 1;

EntData* LiveEntity(std::int32_t id) {
  if (!gEntList || id == 0) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted && entity->Header.EntityId == id)
      return entity;
  return nullptr;
}

bool IsBody(const EntData* e) { return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface; }

bool GroupHoldsBody(EntData* group) {
  zolList members;
  GroupClass::ForEachMember(group, &members, true);
  for (int i = 0; i < members.Count(); ++i)
    if (const auto* m = static_cast<EntData*>(members.Get(i)); m && IsBody(m)) return true;
  return false;
}

}  // namespace

int PasteIntoAuxView(AuxViewClass* view) {
  if (!view || !gEntList || !globals || !globals->Clipboard) return 0;
  zolList before;
  view->CollectContent(&before);
  const bool wasEmpty = before.Count() == 0;
  const bool baseView = view->Header.SubType == AuxSubType::kDrawing;
  bool regenerate = false;
  int taken = 0;
  const Xform3D identity = Xform3D().SetIdentity();
  for (EntListElement* e = globals->Clipboard->Head(); e; e = e->Next()) {
    const EntData* copied = e->GetEnt();
    EntData* source = copied ? LiveEntity(copied->TagId) : nullptr;
    if (!source) continue;
    regenerate = true;
    const int kind = source->Header.Kind;
    if (kind == EntKind::kSolid) {
      if (!baseView) continue;
      if (EntData* body = SolidFeatureRebuild(source, 1)) {
        LINK_AddLink(body, view, LINK_AUXVIEW_PARENT, 0, kSourceFlag);
        ++taken;
      }
      continue;
    }
    if (kind == EntKind::kKernelSurface || (kind == EntKind::kGroup && GroupHoldsBody(source))) {
      if (!baseView) continue;
      LINK_AddLink(source, view, LINK_AUXVIEW_PARENT, 0, kSourceFlag);
      ++taken;
      continue;
    }
    EntData* copy = source->Copy(identity);
    if (!copy) continue;
    copy->Header.LayerId = view->Header.LayerId;
    LINK_AddLink(view, copy, LINK_AUXVIEW_COPY, 0, kCopyFlag);
    // The copy is the view's own: it is not attached again as one made
    // while the view is active.
    void* const active = globals->ActiveAuxView;
    globals->ActiveAuxView = nullptr;
    if (!gEntList->Append(copy)) {
      globals->ActiveAuxView = active;
      LINK_Unlink(view, copy);
      delete copy;
      continue;
    }
    copy->UndoAction(3, 0);
    globals->ActiveAuxView = active;
    copy->Header.Owner = view->Header.EntityId;
    ++taken;
  }
  InvalidateSheet();
  if (regenerate) view->Regenerate();
  InvalidateSheet();
  if (wasEmpty) {
    view->CentreOnContent(0);
    // What the frame would cut at the view's scale is scaled down into it.
    const double fits = view->ScaleThatFits();
    if (fits > 0 && view->data.Scale > fits) view->ScaleToFit(kFitMargin);
  }
  InvalidateSheet();
  return taken;
}
