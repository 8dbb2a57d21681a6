#include "CommandLoop.h"

#include <new>

#include "acis/AcisKernel.h"
#include "base/Memory.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/EyeDropper.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "cad_entities/core/commands/ShowHidePalette.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/curves/tools/CircleTools.h"
#include "cadis/ijetlib/CatalogPalette.h"
#include "cad_entities/curves/tools/CornerTools.h"
#include "cad_entities/curves/tools/CurveUtilTools.h"
#include "cad_entities/curves/tools/EllipseTools.h"
#include "cad_entities/curves/tools/LineTools.h"
#include "cad_entities/curves/tools/MeshTools.h"
#include "cad_entities/curves/tools/SketchPalette.h"
#include "cad_entities/curves/tools/SplineTools.h"
#include "cad_entities/curves/tools/TrimTools.h"
#include "dialogs/SelectMaskDlg.h"
#include "cad_entities/solids/tools/AssemblyTools.h"
#include "cad_entities/solids/tools/SolidDispatch.h"
#include "cad_entities/surfaces/tools/PolySurfaceTool.h"
#include "cad_entities/surfaces/tools/SurfaceDispatch.h"
#include "dimensions/tools/DimensionTools.h"
#include "drafting/tools/PolygonTools.h"
#include "drafting/tools/TextTools.h"
#include "misc/DataEntryBar.h"
#include "misc/SelectSet.h"
#include "misc/StatusArea.h"
#include "preferences/PrefsMgr.h"
#include "ui/commands/Palettes.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ViewToolPalette.h"
#include "drafting/tools/AuxViewTools.h"
#include "drafting/tools/SymbolTools.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

short LastPaletteGroup = 100;
short LastPaletteItem = 0;

namespace {

constexpr int kNoSuchCommandText = 874;
constexpr short kPolygonTool = 5, kTextTool = 7, kDimensionTool = 8;
// The symbol commands' group; not the stored-view menu, whose menu id is
// also 140 (kNamedViewMenuId).
constexpr short kSymbolCommandGroup = 140;

// The tools of this command are not part of the program yet.
void ToolNotAvailable() {
  ShowStatusText(1, kNoSuchCommandText);
  WaitForToolChange();
}

}  // namespace

void RunMainTool(short item) {
  switch (item) {
    case 0: SelectPaletteDispatch(); break;
    case 1: LineToolDispatch(); break;
    case 2: ArcToolCommand(); break;
    case 3: CircleToolCommand(); break;
    case 4: EllipseToolCommand(); break;
    case 6: SplineToolDispatch(); break;
    case kCornerPaletteMenu: RunCornerPalette(); break;
    case 10: TrimToolDispatch(); break;
    case 11: CurveUtilToolCommand(); break;
    case 12: XformPaletteDispatch(); break;
    case kPolygonTool: RunPolygonTool(); break;
    case kTextTool: TextToolLoop(); break;
    case kDimensionTool: DimensionToolCommand(); break;
    default: ToolNotAvailable(); break;
  }
}

namespace {

bool SelectionEmpty() { return !gSelect || gSelect->Count() == 0; }

}  // namespace

void CheckMemoryWhenIdle() {
  if (!IsDocActionPending()) CheckLowMemory(1);
}

void RunMainLoop() {
  SuppressDrawing = 0;
  while (QuitRequested == 0) {
    ToolChanged = 0;
    CheckMemoryWhenIdle();
    // A hidden selection mask masks nothing.
    if (globals && globals->CurDrawWindow > 0) ResetSelectMaskWhenHidden(false);
    // A command that runs out of memory ends, not the program: the memory
    // warning follows and the documents stay open to be saved.
    try {
      if (globals) DispatchCommand(globals->CommandGroup, globals->CommandItem);
    } catch (const std::bad_alloc&) {
      MemCheckPtr(nullptr, "command");
      ToolChanged = 1;
    }
    DoPendingDocAction();
    KernelDropDeltaState();
    if (globals) globals->QuitRequested = QuitRequested;
  }
}

namespace {

// The tool that ends lets the data-entry bar go, whether or not it did so
// itself: the next one shows its own fields, or none.
void ReleaseDataEntryBar() {
  if (DataEntryBarExists()) DataEntryBar_SetHandler(nullptr, 1);
}

}  // namespace

void DispatchCommand(short group, short item) {
  if (!globals) return;
  ReleaseDataEntryBar();
  if (globals->EscapePressed) {
    if (SelectionEmpty()) {
      if (MainPalette) MainPalette->Select(0, 0);
      globals->CommandGroup = 100;
      globals->CommandItem = 0;
      globals->EscapePressed = 0;
      return;
    }
    // The Esc is used up by the deselection: a later command (Select All)
    // keeps what it selects.
    gSelect->DeselectAll(1);
    globals->EscapePressed = 0;
  }
  // Negated while no document is open: no tool runs until one opens.
  if (group < 0) {
    WaitForToolChange();
    return;
  }
  switch (group) {
    case 100:
    case 250:
    case 251:
    case 252: RunMainPaletteLoop(item); break;
    case 110:
      LastPaletteGroup = 110;
      LastPaletteItem = item;
      MeshToolCommand();
      break;
    case kLightToolGroup:
      LastPaletteGroup = kLightToolGroup;
      LastPaletteItem = item;
      DoLightTool();
      break;
    case 114: RunShowHideTool(); break;
    case 115: RunViewCommand(item); break;
    case kSurfacesGroup: RunSurfacePaletteLoop(item); break;
    case kConicSurfaceGroup: PolySurfaceTool(); break;
    case 130: RunSolidPaletteLoop(item); break;
    case kSymbolCommandGroup:
      LastPaletteGroup = kSymbolCommandGroup;
      LastPaletteItem = item;
      SymbolPaletteDispatch(item);
      break;
    case kAuxViewPaletteGroup:
      LastPaletteGroup = kAuxViewPaletteGroup;
      LastPaletteItem = item;
      RunAuxViewPalette();
      break;
    case kAssemblyGroup: AssemblyToolDispatch(); break;
    case 146:
      globals->CommandGroup = LastPaletteGroup;
      globals->CommandItem = LastPaletteItem;
      break;
    case kCatalogToolGroup: CatalogPaletteRun(); break;
    case kSketchGroup: SketchPaletteLoop(); break;
    default: ToolNotAvailable(); break;
  }
}

void RunMainPaletteLoop(short item) {
  LastPaletteGroup = 100;
  LastPaletteItem = item;
  PopUpClass* palette = nullptr;
  if (!PopUpClass::Find(kMainPaletteGroup, &palette)) {
    ToolNotAvailable();
    return;
  }
  if (palette->Selection < 0 || palette->Selection >= palette->NumItems) palette->Select(item, 0);
  while (ToolChanged == 0) {
    const short current = palette->Selection;
    const short again = palette->SelectionFlag;
    if (current != LastPaletteItem) palette->Select(current, 0);
    LastPaletteItem = current;
    ReleaseDataEntryBar();
    RunMainTool(current);
    // A double-click on the palette asks for the same tool once more,
    // unless the tool handed over to another.
    if (again != 0 && palette->Selection == current) palette->Select(current, 0);
    palette->WaitNextTool();
  }
}

void RunSurfacePaletteLoop(short item) {
  LastPaletteGroup = kSurfacesGroup;
  LastPaletteItem = item;
  SurfaceGroupDispatch();
}
void RunSolidPaletteLoop(short item) {
  LastPaletteGroup = kSolidsGroup;
  LastPaletteItem = item;
  SolidFamilyDispatch();
}

void RunViewCommand(short item) {
  RunViewTool(item);
  PaintViewToolButtons(gViewToolPalette);
  StatusArea_Draw();
  // The drawing command the view tool interrupted starts again.
  if (!globals) return;
  globals->CommandGroup = LastPaletteGroup;
  globals->CommandItem = LastPaletteItem;
}

void DoPendingDocAction() {
  if (!globals) return;
  switch (globals->PendingAction) {
    case kDocActionClose:
      CloseDocumentWindow(globals->CurDrawWindow);
      globals->PendingAction = kDocActionNone;
      MarkDocumentClosed();
      break;
    case kDocActionQuit:
      ApplyAllPreferenceGroups();
      QuitAllDocuments();
      globals->PendingAction = kDocActionNone;
      MarkDocumentClosed();
      break;
    default: break;
  }
}
