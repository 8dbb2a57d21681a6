#include "drafting/views/ActiveView.h"

#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "display/view/View.h"
#include "drafting/AuxViewSourceCurve.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"
#include "drafting/views/AuxViewSource.h"

namespace {

AuxViewClass* gSuspended = nullptr;

AuxViewClass* AsView(EntData* e) {
  return e && e->Header.Kind == EntKind::kAuxView ? dynamic_cast<AuxViewClass*>(e) : nullptr;
}

// The first view linking the entity with that kind.
AuxViewClass* LinkingView(const EntData* entity, std::uint8_t kind) {
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, kind, 1, &parent) ? AsView(parent) : nullptr;
}

ViewClass* SheetCamera(EntData* sheet) {
  AuxViewClass* view = AsView(sheet);
  return view ? view->data.Camera : nullptr;
}

double ViewScale(const EntData* sheet) {
  if (!sheet) sheet = ActiveView();
  const AuxViewClass* view = AsView(const_cast<EntData*>(sheet));
  return view ? view->data.Scale : 1.0;
}

void Attach(EntData* entity) { AttachEntityToActiveView(entity); }

}  // namespace

AuxViewClass* ActiveView() { return globals ? AsView(static_cast<EntData*>(globals->ActiveAuxView)) : nullptr; }

AuxViewClass* SuspendedView() { return gSuspended; }

void AuxViewClass::SetActive(std::int16_t on) {
  const std::int16_t previous = data.Active;
  data.Active = on;
  DrawFrame(on, 1, previous);
  if (data.ShowFrame) DrawFrame(1, 0, 0);
  if (!globals) return;
  if (on)
    globals->ActiveAuxView = static_cast<EntData*>(this);
  else if (globals->ActiveAuxView == static_cast<EntData*>(this))
    globals->ActiveAuxView = nullptr;
  if (gSuspended == this && !on) gSuspended = nullptr;
}

void AuxViewClass::DeactivateAll() {
  if (!gEntList || !gCurView || !globals) return;
  SwitchViewContext(2);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (AuxViewClass* view = AsView(e->GetEnt()); view && view->data.Active) view->SetActive(0);
  globals->ActiveAuxView = nullptr;
  gSuspended = nullptr;
  // The work plane followed the view while it was edited.
  if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
}

bool AttachEntityToActiveView(EntData* entity) {
  AuxViewClass* view = ActiveView();
  if (!view || !entity || entity->HasCurveBlock() == EntKind::kAuxView) return false;
  entity->Header.Owner = view->Header.EntityId;
  // A tool may have attached what it made before its creation was recorded.
  if (!LINK_FindLink(entity, view, LINK_AUXVIEW_VIEWDEPEND)) LINK_AddLink(view, entity, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  if (entity->Header.Kind == EntKind::kGroup) {
    zolList members;
    GroupClass::ForEachMember(entity, &members, true);
    for (int i = 0; i < members.Count(); ++i)
      if (auto* m = static_cast<EntData*>(members.Get(i))) m->Header.Owner = view->Header.EntityId;
  }
  return true;
}

ViewClass* CameraForEntity(const EntData* entity) {
  if (entity) {
    if (AuxViewClass* view = LinkingView(entity, LINK_AUXVIEW_CHILD)) return view->data.Camera;
    if (AuxViewClass* view = LinkingView(entity, LINK_AUXVIEW_VIEWDEPEND)) return view->data.Camera;
  }
  return gCurView;
}

bool IsAuxViewContent(const EntData* entity) {
  if (!entity || entity->Header.Owner == 0) return false;
  EntData* parent = nullptr;
  return LINK_GetPLink(entity->Links, LINK_AUXVIEW_CHILD, 1, &parent);
}

short SwitchViewContext(short code) {
  if (!gCurView || !globals) return 0;
  AuxViewClass* active = ActiveView();
  if (!active && (code == 1 || code == 5)) return 0;
  switch (code) {
    case 1:
      if (active->data.Camera) {
        if (!gCurView->auxiliary) gWinView = gCurView;
        gCurView = active->data.Camera;
        if (gWorkPlane) gWorkPlane->AlignToView();
      }
      break;
    case 2:
      if (gWinView) gCurView = gWinView;
      if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
      break;
    case 3:
      gSuspended = active;
      globals->ActiveAuxView = nullptr;
      if (gWinView) gCurView = gWinView;
      break;
    case 4:
      if (gSuspended) {
        globals->ActiveAuxView = static_cast<EntData*>(gSuspended);
        if (gSuspended->data.Camera) gCurView = gSuspended->data.Camera;
      }
      break;
    case 5:
      active->SetActive(0);
      globals->ActiveAuxView = nullptr;
      if (gWinView) gCurView = gWinView;
      if (gWorkPlane) gWorkPlane->UpdateDisplayFrame();
      break;
    default:
      return 0;
  }
  if (ActiveView() && gWinView)
    if (const auto redraw = CurrentAuxViewHooks().redrawWindow) redraw();
  return 1;
}

void InstallDrawingViews() {
  SetAttachToActiveViewHook(Attach);
  SetSheetViewLookup(SheetCamera);
  SetSheetScaleLookup(ViewScale);
  SetAuxViewSourceEdgeQuery(QueryAuxViewSourceEdge);
}

void ForgetSuspendedView(const AuxViewClass* view) {
  if (gSuspended == view) gSuspended = nullptr;
}
