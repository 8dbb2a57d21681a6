/*
 * Carries out the items chosen from the layer, view, stored view, options, animation and window
 * menus, with one Do...Menu function per menu that switches on the item number. Most cases pass
 * the work to a view, dialog, palette or render command and redraw if the display changed. The
 * shown state of the Window menu's items lives in one flag array, which the toggles here write and
 * WindowItemShown reads. Where a palette or tool window exists, its own state overrides the flag.
 * InstallEditObjectHooks lets the Edit Object dialog reach the same flags, the tool cursor and the
 * snaps.
 */
#include "ShellMenus.h"

#include <array>
#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/IniFile.h"
#include "base/SystemLanguage.h"
#include "base/zolTimer.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/NotAvailable.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/commands/ReverseSelection.h"
#include "cad_entities/core/commands/TitleBlock.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerCommands.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/curves/ConstructionLines.h"
#include "cad_entities/curves/tools/AxisLines.h"
#include "cad_entities/core/commands/DimensionVariables.h"
#include "cadis/ijetlib/CatalogPalette.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/DraftAsstPalettes.h"
#include "dialogs/SelectMaskDlg.h"
#include "dialogs/zolAttBomDlgC.h"
#include "dialogs/zolEquationDlgC.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/MovieCapture.h"
#include "dialogs/zolConstLineDlgC.h"
#include "display/DisplaySettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/ViewCommands.h"
#include "plat/control.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/PrefsMgr.h"
#include "preferences/ViewPrefs.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/RenderMovie.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/RenderMenus.h"
#include "ui/commands/RenderOptionsCommand.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/ViewRotation.h"
#include "ui/ViewRotationTool.h"
#include "ui/zolDialog.h"
#include "ui/zolEventPump.h"
#include "windows/system/Journal.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/TickTimer.h"
#include "display/view/PageSetup.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"
#include "windows/system/WindowUtilities.h"

namespace {

constexpr int kWireframe = 1, kLockedMode = 9;
constexpr int kNoSpeechText = 6747;
constexpr short kSheetToolsItem = 8;
constexpr std::uint32_t kNoSheetToolsText = 6751, kSheetToolsCaption = 1823;
constexpr std::uint32_t kNoCatalogText = 9572, kCatalogCaption = 9573;
constexpr short kAddOnToolsItem = 19;
constexpr std::uint32_t kNoAddOnText = 9810, kAddOnCaption = 1820;
constexpr int kInformationBox = 1;
// Bounds the wait for the mouse button in DoAnimationMenu, so that a button that never reads as
// released cannot hang the program.
constexpr int kDrainLimit = 100000;

// Indexed by Window menu item number; all items start as not shown.
std::array<bool, 256>& ShownItems() {
  static std::array<bool, 256> shown{};
  return shown;
}

constexpr int kNotAvailableText = 6746;

// The user sees on the status line that the item does nothing yet.
void NotAvailable(const char* menu, short item) {
  Log::Warning(std::string(menu) + " menu item " + std::to_string(item) + " is not available");
  ShowStatusText(1, kNotAvailableText);
}

// The option items that flip snap kinds of the drafting assistant; Tan/Perp
// flips both of its kinds.
void ToggleOptionSnap(short item) {
  static constexpr struct {
    short item, first, second;
  } kSnaps[] = {{4, SnapKind::kOnEdge, 0},    {5, SnapKind::kOnFace, 0},     {6, SnapKind::kAlign, 0},
                {7, SnapKind::kCentre, 0},    {8, SnapKind::kIntersect, 0},  {15, SnapKind::kEnd, 0},
                {16, SnapKind::kMid, 0},      {17, SnapKind::kOnCurve, 0},   {18, SnapKind::kTangent, SnapKind::kPerpendicular},
                {24, SnapKind::kGrid, 0}};
  // Items that are not in the table fall through without effect, so DoOptionsMenu can send any
  // leftover item here. A second kind of 0 means there is none; only item 18 has two.
  if (!gSCData) return;
  for (const auto& s : kSnaps)
    if (s.item == item) {
      gSCData->ToggleSnap(s.first);
      if (s.second) gSCData->ToggleSnap(s.second);
    }
}

void ViewCommand(short command) {
  // Without a window view the command is dropped silently.
  if (ViewClass* view = WindowView()) view->DoCommand(command);
}

void Redraw() { ViewCommand(1000); }

constexpr std::uint32_t kSinglePageText = 872, kScaleText = 873;
constexpr std::uint32_t kSinglePageShownTicks = 60;

// The sheet becomes one printer page; the status line shows the scale for at
// least a second.
void FitToSinglePage() {
  double scale = 1.0;
  if (!FitSheetToSinglePage(&scale)) return;
  // The scale's text is a field label: its colon would stand before the "=".
  std::string label = LanguageText(kScaleText);
  while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
  // The bracket opened here is closed by the format string below.
  const std::string head = LanguageText(kSinglePageText) + " (" + label;
  ShowStatusMessage(4, 0, CFormatText("%s = %lf)", head.c_str(), scale).c_str());
  BeepTimes(1);
  // The redraw counts towards the time the text stays up: one that takes 25 ticks is followed by a
  // wait of 35, one of 60 or more by none. The unsigned difference also stays right when the tick
  // counter wraps.
  const std::uint32_t start = TickCount();
  Redraw();
  const std::uint32_t elapsed = TickCount() - start;
  if (elapsed < kSinglePageShownTicks) DelayTicks(static_cast<int>(kSinglePageShownTicks - elapsed));
  ShowStatusMessage(5, 0, nullptr);
}

constexpr short kViewPropertiesItem = 20;
constexpr short kEditObjectItem = 18;
constexpr short kSelectMaskItem = 17;
constexpr short kShowAxisItem = 32;
constexpr short kRenderNowItem = 34, kRenderOptionsItem = 35;
// "Cursor Zoom Up" shows more of the model about the cursor, "Cursor Zoom
// Dn" less.
constexpr short kCursorZoomUpItem = 65, kCursorZoomDownItem = 66;
// Factors for ZoomAtPoint: below 1 shows more of the model, above 1 less.
constexpr double kCursorZoomOut = 0.75, kCursorZoomIn = 1.25;

// Items 3 to 10 of the View menu are the standard views 1 to 8 (right,
// front, top, left, back, bottom, isometric, trimetric).
constexpr short kFirstStandardViewItem = 3, kLastStandardViewItem = 10;

void ShowStandardView(short item) {
  // The item is turned into a 1-based view number, so item 5 asks for view 3, the top view. If the
  // view refuses the orientation, the menu and the rotation tool are left as they were.
  ViewClass* view = WindowView();
  if (!view || !view->SetStandardOrientation(item - kFirstStandardViewItem + 1,
                                             CurrentGeneralPrefs().AerospaceViewDefs != 0))
    return;
  Redraw();
  UpdateViewMenu();
  ViewRotationTool::ViewChanged();
}

}  // namespace

// The hooks test globals and gSCData when they are called, so these need not exist yet at the time
// of installing.
void InstallEditObjectHooks() {
  EntEditShellHooks hooks;
  // The dialog reports its own visibility here, which is why DoWindowMenu does not set the flag
  // for this item.
  hooks.setMenuItemShown = [](bool shown) { ShownItems()[kEditObjectItem] = shown; };
  hooks.resetToolCursor = [] {
    if (globals) SetToolCursorMode(1, 0, globals->CurDrawWindow);
  };
  hooks.addSnapCandidate = [](EntData* entity) {
    if (gSCData) gSCData->AddCandidate(entity);
  };
  hooks.renameDimensionVariable = [](EntData* entity, const char* name) {
    RenameDimensionVariable(entity, name, RenameCaller::kEditObject);
  };
  hooks.reverseSelection = ReverseSelection;
  SetEntEditShellHooks(hooks);
}

// The range is checked before indexing, so any item number may be asked about; those outside 0 to
// 255 count as not shown.
bool WindowItemShown(short item) { return item >= 0 && item < 256 && ShownItems()[static_cast<std::size_t>(item)]; }

// Any mode but wireframe goes back to wireframe, even if a different one was asked for: in mode 4,
// asking for 6 gives 1, and asking again gives 6. The locked mode is returned unchanged.
int ToggleDisplayMode(int current, int mode) {
  if (current == kLockedMode) return current;
  return current == kWireframe ? mode : kWireframe;
}

void DoLayerMenu(short item) {
  // The layer commands need gLayers and do nothing without it; construction lines, the layer
  // manager page and the title block do not depend on it.
  const bool layers = gLayers != nullptr;
  switch (item) {
    case 1:
      if (layers) SetCurrentLayerCmd(-1, kLayerCmdAsk);
      break;
    case 2:
      if (layers) gLayers->SelectNextLayer(1);
      break;
    case 3:
      if (layers) gLayers->SelectPrevLayer(1);
      break;
    case 100:
      if (layers) gLayers->SelectPrevLayer(2);
      break;
    case 101:
      if (layers) gLayers->SelectNextLayer(2);
      break;
    case 10:
      RunConstLineDlg();
      break;
    case 11:
      // The redraw is spared when there were no lines to delete.
      if (DeleteConstructionLines() > 0) Redraw();
      break;
    case 4:
      DesignExplorerCommand(1, zolDELayerMgrCtlPgC::kPageId);
      break;
    case 13:
      TitleBlockCommand();
      break;
    default:
      break;
  }
}

void DoViewMenu(short item) {
  switch (item) {
    case 1:
      Redraw();
      break;
    case 12:
    case 13:
    case 14:
    case 15:
      // These item numbers are passed on unchanged as the view's command numbers, so renumbering
      // the menu would change the command; item 17 is the exception and is sent as 150.
      ViewCommand(item);
      break;
    case 17:
      ViewCommand(150);
      break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
      ViewCommand(item);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
      ShowStandardView(item);
      break;
    case 61:
      // The step codes do not follow the item order: items 61 to 64 send 1, 0, 2 and 3.
      RotateViewStep(1);
      break;
    case 62:
      RotateViewStep(0);
      break;
    case 63:
      RotateViewStep(2);
      break;
    case 64:
      RotateViewStep(3);
      break;
    case kCursorZoomUpItem:
    case kCursorZoomDownItem:
      if (ViewClass* view = WindowView()) {
        // The two directions swap when the mouse is inverted.
        const bool up = (item == kCursorZoomUpItem) != (ViewPrefs().InvertMouse != 0);
        // Up with a normal mouse zooms out by 0.75. With InvertMouse set, the comparison above
        // turns false for Up, which then zooms in by 1.25, and Down gets 0.75.
        view->ZoomAtPoint(-1, -1, up ? kCursorZoomOut : kCursorZoomIn);
      }
      break;
    case kViewPropertiesItem:
      ViewPropertiesCommand();
      break;
    case kShowAxisItem:
      if (gGeneralPrefs) {
        gGeneralPrefs->SetAxisShown(gGeneralPrefs->AxisShown ? 0 : 1);
        Redraw();
      }
      break;
    case kRenderNowItem:
      RenderNowCommand();
      break;
    case kRenderOptionsItem:
      if (gRenderOptions) gRenderOptions->Apply();
      break;
    default:
      // Only item 33 is reported to the user; other unknown numbers are ignored.
      if (item == 33) NotAvailable("View", item);
      break;
  }
  // Reached after every item, since no case returns early, so the work plane's menu is brought up
  // to date even if the view did not change.
  CPClass::UpdateMenu(gWorkPlane);
}

// The names are read afresh at each call and the item is their 1-based position; an item past the
// end of the list is ignored.
void DoStoredViewMenu(short menuId, short item) {
  const std::vector<std::string> names = StoredViewNames();
  if (item < 1 || static_cast<std::size_t>(item) > names.size()) return;
  const std::size_t index = static_cast<std::size_t>(item - 1);
  // Showing a stored view sends the negated item, so the third one is -3 and cannot be mistaken
  // for an ordinary View menu item.
  if (menuId == kNamedViewMenuId)
    ViewMenuCommand(static_cast<short>(-item));
  else if (menuId == kNamedViewEditMenuId)
    DeleteStoredViewNamed(names[index].c_str());
}

// The hook is looked up at each call, so item 20 counts as built as soon as a viewProperties hook
// is set.
bool ViewMenuItemBuilt(short item) {
  // View editing belongs to the display, which cannot do it yet.
  return !((item == kViewPropertiesItem && !GetViewCommandHooks().viewProperties) || item == 33);
}

bool WindowMenuItemBuilt(short item) {
  switch (item) {
    case 15:  // the render library: its own callback, the renderer's
      return GetRenderMenuHandlers().renderLibrary != nullptr;
    default:
      return true;
  }
}

void DoRenderMenu(short) {}

void DoOptionsMenu(short item) {
  switch (item) {
    case 13:
    case 14:
    case 25:
    case 26: {
      static constexpr int kModes[] = {4, 6, 3, 5};
      // Item 13 gives mode 4, 14 gives 6, 25 gives 3 and 26 gives 5.
      const int mode = kModes[item == 13 ? 0 : item == 14 ? 1 : item == 25 ? 2 : 3];
      // The locked mode leaves before the redraw, as nothing would change.
      if (!gRenderOptions || gRenderOptions->CurrentMode == kLockedMode) break;
      gRenderOptions->CurrentMode = static_cast<std::uint8_t>(ToggleDisplayMode(gRenderOptions->CurrentMode, mode));
      // The static mode has to follow the current one, so that both name the mode now on show.
      gRenderOptions->StaticMode = gRenderOptions->CurrentMode;
      Redraw();
      break;
    }
    case 2:
    case 3:
      DragAxisLine(item == 2 ? kAxisAlongX : kAxisAlongY);
      break;
    case 10:
      if (globals && globals->CurPageSetup) {
        auto* page = static_cast<PageSetup*>(globals->CurPageSetup);
        page->pageShown = !page->pageShown;
        Redraw();
      }
      break;
    case 12:
      FitToSinglePage();
      break;
    case 19:
      // The inner call with -1 reads the present state, and the outer one sets its opposite.
      if (gSCData) gSCData->WorkPlaneSnap(gSCData->WorkPlaneSnap(-1) == 0 ? 1 : 0);
      break;
    case 9:
      if (gSCData) gSCData->Enable(1);
      break;
    case 11:
      break;
    case 20: {
      // Spoken commands need a recogniser, which this system does not have;
      // the phrase table (speech.txt) serves one when it comes.
      ShowStatusText(1, kNoSpeechText);
      Log::Warning("Speech recognition is not available: there is no recogniser");
      break;
    }
    default:
      // Items 27 to 32 render a dragged region; snaps, construction lines
      // and the page belong to the drafting assistant and the layout.
      if (RND2_RenderFromOptionsItem(item)) break;
      // Reached only when the render library did not take the item.
      ToggleOptionSnap(item);
      break;
  }
}

void DoAnimationMenu(short item) {
  // The command must not start while the button that chose it is held.
  for (int i = 0; i < kDrainLimit && ToolkitTrackMouse(); ++i)
    ToolkitNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  switch (item) {
    case kJournalRecordItem:
      JournalStartRecording();
      return;
    case kJournalStopItem:
      JournalStop();
      return;
    case kJournalPlayItem:
      JournalStartPlayback();
      return;
    case kRecordMovieItem:
      MovieCaptureStart();
      return;
    case kStopMovieItem:
      MovieCaptureStop();
      return;
    case kPlayMovieItem:
      MoviePlay();
      return;
    default:
      break;
  }
  // These four items go to the movie command. Any number not handled before this point, known or
  // not, is left to RND2_RenderFromMovieItem.
  if (item == kMovieAlongPathItem || item == kMovieLookAtPointItem || item == kMovieTwoPathsItem ||
      item == kMovieFixedCameraItem) {
    RND2_MovieCommand(item);
    return;
  }
  RND2_RenderFromMovieItem(item);
}

namespace {

constexpr short kHideKeepingShownFlags = 7;

// The palette built for a window slot of the Window menu; null when none is.
PopUpClass* SlotPalette(short item) {
  // A missing globals and a slot without a window both give -1 or another number not above 0, so
  // callers see either case simply as a palette that is not built.
  const short window = globals ? globals->GetWindowSlot(item) : -1;
  return window > 0 ? PopUpClass::FindByWindow(window) : nullptr;
}

}  // namespace

// Flips one palette and keeps the flag, the menu's check mark and the saved state in globals in
// step. The item indexes the flag array without a check, so callers must pass 0 to 255.
void ToggleWindowSlot(short item) {
  auto& shown = ShownItems()[static_cast<std::size_t>(item)];
  PopUpClass* palette = SlotPalette(item);
  // A palette that is built says itself whether it is on show.
  shown = palette ? palette->IsShown == 0 : !shown;
  MenuCheckItem(kWindowMenuId, item, shown);
  if (globals) globals->SetPaletteShown(item, shown ? 1 : 0);
  if (palette) {
    // Operation 3 shows the palette and 0 hides it. This comes last, after the flag has been
    // worked out from IsShown.
    PopUpClass::DoPaletteOp(palette->MenuId, -1, -1, shown ? 3 : 0);
    return;
  }
  Log::Info("Palette " + std::to_string(item) + (shown ? " shown" : " hidden") +
            "; tool palettes cannot be shown yet.");
}

// Hides or brings back the palettes, the floating dialogs and the rotation tool together, and
// greys the menu items meanwhile so that single windows cannot be toggled while all are hidden.
void SetAllWindowsHidden(bool hide) {
  if (hide) {
    // Each palette keeps its own shown flag, which brings it back.
    PopUpClass::DoPaletteOp(-1, -1, -1, kHideKeepingShownFlags);
    ShowFloatingDialogs(0);
    if (ViewRotationTool* tool = ViewRotationTool::Get()) tool->Show(false);
  } else {
    Window::RedrawAll(1);
    ShowFloatingDialogs(1);
    // The tool returns only if it was on show before. Hiding it above does not go through
    // SetPaletteShown, so the state in globals can still tell.
    if (ViewRotationTool* tool = ViewRotationTool::Get()) tool->Show(globals && globals->IsPaletteShown(kTrackballItem));
  }
  static constexpr short kItems[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 9, 10, 12, 13, 14, 22, 21, 15, 16, 17, 18, 19, 123};
  // Hiding disables each item in the list, but showing again enables only those that are built:
  // item 15 stays grey while no render library handler is set.
  for (short item : kItems)
    if (hide || WindowMenuItemBuilt(item)) MenuEnableItem(kWindowMenuId, item, !hide);
}

void ResetWindowLayout() {
  if (gGeneralPrefs) gGeneralPrefs->ResetLayout();
}

// Resets the layout only when monitors have gone since the last run, because windows may have been
// left on one of them. With 2 stored and 1 attached it resets and stores 1; when the second
// returns, 2 < 1 is false, so it only stores 2. A missing entry reads as 0, so a first run does
// not reset.
bool CheckMonitorCount(const std::string& iniPath, int attached) {
  IniFile ini(iniPath);
  const std::int32_t stored = ini.GetINT32("Monitor", "CountMonitors", static_cast<std::int32_t>(0));
  const bool reset = attached < stored;
  if (reset) ResetWindowLayout();
  // Stored after the comparison and in both cases, so that the next run compares with this one.
  ini.SetINT32("Monitor", "CountMonitors", static_cast<std::int32_t>(attached));
  return reset;
}

void CheckMonitorCount() {
  int count = 1;
  // A failed or senseless count is taken as one monitor, which resets the layout if more were
  // stored.
  if (!CountMonitors(&count) || count < 1) count = 1;
  CheckMonitorCount(PreferencesFilePath(), count);
}

void RestoreWindowLayout() {
  if (gGeneralPrefs) gGeneralPrefs->RestoreLayout(0);
}

void DoWindowMenu(short item) {
  switch (item) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 13:
    case 20:
      ToggleWindowSlot(item);
      break;
    case kAddOnToolsItem:
      // The palette of an add-on is built only when one is installed.
      if (SlotPalette(item)) {
        ToggleWindowSlot(item);
      } else {
        Log::Info("Window > Add-on Tools: no add-on palette is installed");
        RunMessageBoxDlg(LanguageText(kNoAddOnText).c_str(), MenuTextShown(LanguageText(kAddOnCaption)).c_str(),
                         kInformationBox);
      }
      break;
    case kSheetToolsItem:
      // The sheet tools have no palette yet.
      if (SlotPalette(item))
        ToggleWindowSlot(item);
      else
        TellNotAvailable("The sheet tools palette", kNoSheetToolsText, kSheetToolsCaption);
      break;
    case kCatalogItem:
      // The catalog's palette is built when the catalog first logs in.
      if (!SlotPalette(item)) {
        PopUpClass* palette = CatalogPaletteOpen();
        // On failure the case ends before the toggle, so neither the flag nor the check mark
        // claims that the catalog is on show.
        if (!palette || !globals) {
          Log::Warning("The parts catalog could not be opened");
          RunMessageBoxDlg(LanguageText(kNoCatalogText).c_str(), LanguageText(kCatalogCaption).c_str(), kInformationBox);
          break;
        }
        // The array counts from 0 and the items from 1. The window must be recorded before the
        // toggle, which finds the palette through its slot.
        globals->PaletteWindow[kCatalogItem - 1] = palette->WindowId;
      }
      ToggleWindowSlot(item);
      break;
    case kTrackballItem: {
      auto& shown = ShownItems()[kTrackballItem];
      // The window says itself whether it is on show (a restored layout
      // may have shown it).
      const ViewRotationTool* existing = ViewRotationTool::Get();
      shown = existing ? !existing->IsShown() : !shown;
      MenuCheckItem(kWindowMenuId, item, shown);
      if (globals) globals->SetPaletteShown(item, shown ? 1 : 0);
      ViewRotationTool* tool = ViewRotationTool::Get();
      // Created only when it is about to be shown; hiding a tool that was never made creates
      // nothing.
      if (!tool && shown) tool = ViewRotationTool::Create();
      if (tool) tool->Show(shown);
      break;
    }
    case kSelectMaskItem:
      // The running tool starts again under the new mask.
      ToolChanged = 1;
      ToggleSelectMaskDlg(1);
      break;
    case kEditObjectItem:
      // This and the dialog items below it send -2 and touch neither ShownItems nor the check mark
      // here.
      EntEditDlgCommand(-2);
      break;
    case 16:
      DesignExplorerCommand(-2, 0);
      break;
    case 22:
      AttBomDlgCommand(-2);
      break;
    case 14:
      SnapFiltersDlgCommand(-2);
      break;
    case 21:
      EquationDlgCommand(-2);
      break;
    case kHideAllWindowsItem: {
      // This flag is the only record here that everything is hidden, so it is flipped first and
      // its new value drives both the check mark and the hiding.
      auto& hidden = ShownItems()[kHideAllWindowsItem];
      hidden = !hidden;
      MenuCheckItem(kWindowMenuId, item, hidden);
      SetAllWindowsHidden(hidden);
      break;
    }
    case kResetLayoutItem:
      ResetWindowLayout();
      break;
    default:
      break;
  }
}
