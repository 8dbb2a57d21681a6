// What the items of a drawing view's menu do to the view, and the hooks
// that bring the menu, the presses on the sheet and Paste to the views.
#include "windows/AuxViewMenuItems.h"

#include <cmath>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/commands/AuxViewMenu.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "dialogs/zolChangeViewDlgC.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHandles.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "undo/UndoManager.h"
#include "windows/AuxViewMouse.h"
#include "windows/CurrentWindow.h"
#include "windows/PictureModes.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kTextDeleteGroup = 3393, kTextAlignGroup = 3396, kTextRecentreGroup = 3397,
                        kTextRefitGroup = 3399, kTextFitGroup = 3400, kTextFlattenGroup = 3401;
constexpr int kTextAlignPrompt = 3395;
constexpr double kFitFactor = 0.85;

AuxViewClass* AsView(void* view) {
  auto* e = static_cast<EntData*>(view);
  return e && e->Header.Kind == EntKind::kAuxView ? dynamic_cast<AuxViewClass*>(e) : nullptr;
}

// An undo group holding the view as it was before the change.
void RecordUnchanged(AuxViewClass* view, std::uint32_t text) {
  UndoManager* undo = gUndo;
  if (!undo || !undo->BeginGroup(LanguageText(text).c_str(), 1)) return;
  view->UndoAction(6, 0);
  undo->CloseGroup();
}

void Redraw() { InvalidateSheet(); }

// The view the user clicks next; null when the pick was interrupted or
// missed every view.
AuxViewClass* PickViewToAlignTo() {
  ShowStatusText(1, kTextAlignPrompt);
  while (ToolChanged == 0 && QuitRequested == 0) {
    short x = 0, y = 0, buttons = 0, window = -1;
    std::uint8_t key = kNoKey;
    ToolkitNextEvent(&x, &y, &key, &buttons, &window, kWaitMode);
    if (key == kKeyEsc) return nullptr;
    if (LastEventPress != 1 || window != CurrentWindow()) continue;
    while (ToolkitTrackMouse() != 0 && ToolChanged == 0) {
    }
    return AuxViewUnderCursor(x, y);
  }
  return nullptr;
}

void AlignToView(AuxViewClass* view) {
  AuxViewClass* target = PickViewToAlignTo();
  if (!target || target == view || ToolChanged != 0) return;
  if (AuxViewClass* active = ActiveView(); active && active != target) active->SetActive(0);
  target->SetActive(1);
  RecordUnchanged(view, kTextAlignGroup);
  view->AlignToParent(target);
  view->FitCameraToFrame();
  if (view->data.AutoFit) {
    const std::int16_t label = view->data.ShowLabel;
    view->FitFrameToContent();
    view->data.ShowLabel = label;
    view->ComputeExtents(17);
  }
  Redraw();
}

void Recentre(AuxViewClass* view) {
  RecordUnchanged(view, kTextRecentreGroup);
  view->CentreOnContent(0);
  if ((view->data.Pass2Mode == 17 || view->data.Pass2Mode == 19) && view->data.Image) {
    view->data.Image->OffsetX = 0;
    view->data.Image->OffsetY = 0;
  }
  Redraw();
}

void Refit(AuxViewClass* view) {
  RecordUnchanged(view, kTextRefitGroup);
  view->FitFrameToContent();
  view->ComputeExtents(17);
  if (IsPictureMode(view->data.Mode)) view->Regenerate();
  Redraw();
}

void Fit(AuxViewClass* view) {
  RecordUnchanged(view, kTextFitGroup);
  view->ScaleToFit(kFitFactor);
  view->ComputeExtents(17);
  Redraw();
}

}  // namespace

void MarkDeletedForUndo(EntData* entity) {
  if (!entity) return;
  entity->UndoAction(5, 1);
  // Without a recorder nothing applies the flag.
  entity->Header.Deleted = 1;
}

void DeleteAuxView(AuxViewClass* view) {
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextDeleteGroup).c_str(), 1);
  view->SetActive(0);
  MarkDeletedForUndo(view);
  LINK_VisitLinks(view, true, false);
  if (grouped) undo->CloseGroup();
  Redraw();
  gCurView = gWinView;
  if (globals) globals->ActiveAuxView = nullptr;
}

int FlattenAuxViewToSheet(AuxViewClass* view) {
  if (!view || !gEntList) return 0;
  UndoManager* undo = gUndo;
  const bool grouped = undo && undo->BeginGroup(LanguageText(kTextFlattenGroup).c_str(), 1);
  if (globals) globals->ActiveAuxView = nullptr;
  EntListElement* before = gEntList->Tail();
  view->ExplodeToSheet();
  std::vector<EntData*> made;
  for (EntListElement* e = before ? before->Next() : gEntList->Head(); e; e = e->Next())
    if (EntData* entity = e->GetEnt()) made.push_back(entity);
  // The flattening has scaled the pens to the sheet already.
  for (EntData* entity : made) {
    entity->Header.Owner = 0;
    entity->Header.ClearBits(EntBits::kDrawingViewMark);
    entity->UndoAction(3, 0);
  }
  view->SetActive(0);
  SwitchViewContext(2);
  MarkDeletedForUndo(view);
  zolList content;
  view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
  for (int i = 0; i < content.Count(); ++i) MarkDeletedForUndo(static_cast<EntData*>(content.Get(i)));
  if (grouped) undo->CloseGroup();
  Redraw();
  return static_cast<int>(made.size());
}

bool RunAuxViewMenuItem(AuxViewClass* view, int item) {
  if (!view) return false;
  switch (item) {
    case AuxViewItem::kProperties: RunAuxViewProperties(view); return true;
    case AuxViewItem::kDelete: DeleteAuxView(view); return true;
    case AuxViewItem::kAlign: AlignToView(view); return true;
    case AuxViewItem::kRecentre: Recentre(view); return true;
    case AuxViewItem::kChangeView: ChangeAuxViewDirection(view); return true;
    case AuxViewItem::kRefit: Refit(view); return true;
    case AuxViewItem::kFlatten: FlattenAuxViewToSheet(view); return true;
    case AuxViewItem::kFit: Fit(view); return true;
    default: return false;
  }
}

void InstallAuxViewMouse() {
  AuxViewMenuHooks menu;
  menu.frame = [](void* v, AuxViewFrame* out) {
    AuxViewClass* view = AsView(v);
    if (!view || !view->data.Camera) return false;
    const ViewClass& c = *view->data.Camera;
    *out = {c.screenLeft, c.screenRight, c.screenTop, c.screenBottom};
    return true;
  };
  menu.screenToClient = [](short* x, short* y) {
    if (CurrentWindow() < 0) return false;
    ViewScreenToClient(CurrentWindow(), x, y);
    return true;
  };
  menu.clientToScreen = [](short* x, short* y) {
    if (CurrentWindow() < 0) return false;
    ViewClientToScreen(CurrentWindow(), x, y);
    return true;
  };
  menu.runItem = [](void* v, int item) { return RunAuxViewMenuItem(AsView(v), item); };
  menu.viewChanged = [](void*) {
    SetViewChanged(1);
    RefreshScreenExtents(1);
  };
  SetAuxViewMenuHooks(menu);
  ToolInputHooks tools = GetToolInputHooks();
  tools.sheetPress = OnSheetMousePress;
  SetToolInputHooks(tools);
  SetAuxViewPaste([] {
    AuxViewClass* view = ActiveView();
    if (!view) return false;
    PasteIntoAuxView(view);
    return true;
  });
  SetChangeViewApply([](short position) {
    if (AuxViewClass* view = ActiveView()) ApplyChangeViewPosition(view, position);
  });
}
