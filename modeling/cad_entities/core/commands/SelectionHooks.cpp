/*
 * Ties the selection commands to the layers below by handing them function pointers and lambdas,
 * and turns Edit menu and palette item numbers into command calls. InstallSelectionCommandHooks is
 * the way in for the hooks: most hook sets are fetched, changed in a few members and stored again,
 * so members set by others survive. Afterwards control arrives through those hooks, or through
 * RunSelectionEditItem and RunSelectionPaletteTool. The callbacks look up gSelect, gSCData and
 * globals at call time and do nothing while the one they need is null.
 */
#include "cad_entities/core/commands/SelectionHooks.h"

#include <vector>

#include "base/MenuState.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/commands/AttributeCommands.h"
#include "cad_entities/core/commands/ContextMenu.h"
#include "cad_entities/core/commands/CopyCommands.h"
#include "cad_entities/core/commands/DeleteSelection.h"
#include "cad_entities/core/commands/DocumentMenus.h"
#include "cad_entities/core/commands/EntryBarBinding.h"
#include "cad_entities/core/commands/EyeDropper.h"
#include "cad_entities/core/commands/ObjectResolution.h"
#include "cad_entities/core/commands/PenMenuMarks.h"
#include "cad_entities/core/commands/ReverseSelection.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "cad_entities/core/commands/SimplifySelection.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/draw/SelectionHandles.h"
#include "cad_entities/curves/SurfaceEdgeCurves.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "acis/EntityFacets.h"
#include "misc/SelectSet.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/EntEditDlg.h"
#include "misc/SelectionTool.h"
#include "preferences/DrawingPrefs.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/Palettes.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/Window.h"
#include "ui/commands/ToolInput.h"
#include "undo/PurgeDeleted.h"
#include "windows/system/ShellGlobals.h"

namespace {

// The document refresh that was installed before RefreshForDocument took its place; null when
// there was none.
void (*gPreviousRefresh)() = nullptr;

constexpr short kItemSelectAll = 4;
constexpr short kItemConnectedCurves = 5;
constexpr short kItemSubItems = 6;
constexpr short kItemShowPoints = 8;
constexpr short kItemCut = 9;
constexpr short kItemCopy = 10;
constexpr short kItemCopyArea = 11;
constexpr short kItemReverse = 16;
constexpr short kItemResolution = 17;
constexpr short kItemLayer = 18;
constexpr short kItemSimplify = 20;

// The refresh installed before this one runs first.
void RefreshForDocument() {
  if (gPreviousRefresh) gPreviousRefresh();
  UpdateDocumentMenus(0);
}

// Whether picks may take single points of entities; the item's check mark
// shows the switch.
void ToggleSubItemMode() {
  if (!gSelect) return;
  gSelect->SetSubItemMode(gSelect->GetSubItemMode() ? 0 : 1);
  // The mode is read back after it was set, so the check mark shows what the selection really
  // holds.
  MenuCheckItem(kEditMenuId, kItemSubItems, gSelect->GetSubItemMode() != 0);
}

// The edge curves of a solid or kernel surface stand for its edges; a
// surface makes its own on demand.
void SolidEdgeCurveLists(EntData* body, bool extraList, std::vector<EntData*>* first,
                         std::vector<EntData*>* second) {
  // A surface fills only the first list and returns here. The lists get plain pointers, while the
  // surface or solid keeps ownership, so they are good only as long as the body keeps these
  // curves.
  if (auto* surface = dynamic_cast<ASurfClass*>(body)) {
    FillSurfaceEdgeCurves(surface);
    for (const auto& curve : surface->EdgeCurves) first->push_back(curve.get());
    return;
  }
  // A body that is neither surface nor solid leaves both lists as they were. The second list is
  // touched only with extraList, so it may be null otherwise.
  auto* solid = dynamic_cast<SolidClass*>(body);
  if (!solid) return;
  for (const auto& curve : solid->data.edgeCurves) first->push_back(curve.get());
  // The list a pick with PickCurveListA adds: the isoline curves.
  if (extraList)
    for (const auto& curve : solid->data.isoCurves) second->push_back(curve.get());
}

void RedrawDrawingWindow() {
  if (globals) InvalidateViewRect(globals->CurDrawWindow, 0, 0, -1, -1);
}

// The facets a solid or kernel surface keeps for display, picked face by
// face.
const FaceListClass* BodyFaceList(EntData* entity) {
  const EntityFacets* facets = KernelEntityFacets(entity);
  // An entity without facets gives null, which the pick code must accept as "no faces".
  return facets ? facets->Faces() : nullptr;
}

void InstallSelectionRefresh() {
  SetPickFaceListSource(BodyFaceList);
  SetEdgeCurveListsSource(SolidEdgeCurveLists);
  // Fetched first and stored whole below: building a fresh structure instead would wipe the hooks
  // other code has put into it.
  SelectionRefreshHooks refresh = GetSelectionRefreshHooks();
  refresh.redrawWindow = RedrawDrawingWindow;
  refresh.updateDocumentMenus = UpdateDocumentMenus;
  refresh.rebuildFeatureTree = RebuildFeatureTree;
  refresh.refreshEntEditDlg = RefreshEntEditDlg;
  refresh.refreshPenPopup = RefreshPenPalettes;
  refresh.bindEntryBar = BindEntryBarToSelection;
  SetSelectionRefreshHooks(refresh);
  SelectionDrawHooks draw = GetSelectionDrawHooks();
  draw.statusMessage = [](short type, int textId) { ShowStatusText(type, textId); };
  // The modal pick and the repeat loops of the show and hide commands run only while ToolChanged
  // is 0, so a nonzero value raised here ends them.
  draw.raiseInterrupt = [](std::uint8_t value) { ToolChanged = value; };
  // Reads the preference at each call, so a changed setting counts without installing the hooks
  // again.
  draw.selectMode = [] { return CurrentSelectPrefs().SelectByColor != 0; };
  draw.repaint = [](EntData* entity) { entity->Draw(5); };
  draw.refPoints = [](EntData* entity, short mode) { EntData::DrawRefPoints(entity, mode); };
  draw.handles = DrawSelectionHandles;
  draw.clearFeedback = [] {
    if (gSCData) gSCData->ClearFeedback(1);
  };
  draw.drawTarget = [] {
    // With -1 there is no drawing window to aim at, and the current draw port stays as it is.
    if (globals && globals->CurDrawWindow != -1) Window::SetDrawPort(globals->CurDrawWindow, 0);
  };
  SetSelectionDrawHooks(draw);
  SetKeyPointCacheBuilder([](EntData* entity) {
    // Called for the cache it builds; the result is not needed here.
    if (gSCData) gSCData->GetSnapCache(entity, 0);
  });
}

}  // namespace

// True means the item number belongs to this group, not that anything changed: Select All answers
// true even without a selection object. False leaves the item to the caller.
bool RunSelectionEditItem(short item) {
  switch (item) {
    case kItemSelectAll:
      if (gSelect) gSelect->SelectAll(0, 0);
      return true;
    case kItemConnectedCurves: SelectConnectedCurves(); return true;
    case kItemSubItems: ToggleSubItemMode(); return true;
    case kItemShowPoints: ToggleShowPoints(); return true;
    case kItemCut: DeleteSelection(true); return true;
    case kItemCopy: ClipboardCopy(0); return true;
    case kItemCopyArea: ClipboardCopy(2); return true;
    // With Shift down the mode is 2 and the user picks the centre point; otherwise, or without
    // globals, it is 1.
    case kPasteItem: ClipboardPaste(globals && globals->ShiftDownTime > 0 ? 2 : 1); return true;
    case kItemReverse: ReverseSelection(); return true;
    case kItemResolution: ObjectResolutionCommand(); return true;
    case kItemLayer: ChangeLayerCommand(); return true;
    case kItemSimplify: SimplifySelection(); return true;
    default: return false;
  }
}

void InstallSelectionCommandHooks() {
  ToolInputHooks tools = GetToolInputHooks();
  tools.deleteSelection = [] { DeleteSelection(false); };
  tools.contextMenu = [](short x, short y, short) { BuildContextMenu(x, y); };
  SetToolInputHooks(tools);
  InstallSelectionRefresh();
  SetLinkedDragCopyMaker(MakeLinkedDragCopy);
  // The first callback tells whether the selection holds an entity, the second makes it let go of
  // a batch. Without the second, the selection would keep pointers to purged entities.
  SetPurgeForgetHooks({[](const EntData* entity) { return gSelect && gSelect->Contains(entity); },
                       [](std::span<const EntData* const> entities) {
                         if (gSelect) gSelect->Forget(entities);
                       }});
  MenuStateHooks menus = GetMenuStateHooks();
  // Keeps a repeated installation harmless. Without the test a second call would store
  // RefreshForDocument as its own predecessor, and the next refresh would call itself without end.
  if (menus.refreshForDocument != RefreshForDocument) {
    gPreviousRefresh = menus.refreshForDocument;
    menus.refreshForDocument = RefreshForDocument;
    SetMenuStateHooks(menus);
  }
}

void RunSelectionPaletteTool(short item) {
  switch (item) {
    case 1: EyeDropperTool(); break;
    case 2: SelectDeepTool(); break;
    // Takes 0 and also numbers outside the palette, such as -1, so a tool is started in every
    // case.
    default: SelectionTool(); break;
  }
}
