/*
 * Connects the program's lower layers with its user interface: InstallShellHooks hands them
 * functions for status text, dialogs, palettes, redrawing, input and printing, so that they can
 * call the shell without depending on it. Control comes back later through these functions, many
 * of which look up shared objects such as globals, gSCData, gWinView or the status line at the
 * moment of the call. Where a hook set may already hold entries, it is read, changed and set
 * again. InstallContextHooks stands apart because it needs the application context.
 */
#include "windows/ShellHooks.h"

#include <string>

#include "acis/AcisOperation.h"
#include "base/SystemMemory.h"
#include "base/document/FileCommands.h"
#include "base/document/FileDialog.h"
#include "base/ExprVariables.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/ShellOpen.h"
#include "base/StatusMessage.h"
#include "files/filters/AiExport.h"
#include "files/filters/ExchangeFileTypes.h"
#include "rurarivadev/zolRenderDecal.h"
#include "files/filters/FacetExchange.h"
#include "dialogs/DraftAsstPalettes.h"
#include "dialogs/EquationDlg.h"
#include "dialogs/zolAttBomDlgC.h"
#include "dialogs/zolBOMOptsDlgC.h"
#include "dialogs/zolMeshParamsDlgC.h"
#include "dialogs/zolInputStrDlgC.h"
#include "dialogs/zolMessageBoxDlgC.h"
#include "dialogs/zolPasswordDlgC.h"
#include "base/TextLinePrompt.h"
#include "base/DrawingPassword.h"
#include "base/UnitChange.h"
#include "preferences/UnitPrefs.h"
#include "base/zolTimer.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/NamedViewEntity.h"
#include "cad_entities/core/commands/ContextEntityHelpers.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/commands/CPMenu.h"
#include "cad_entities/core/commands/CrossHatchCommand.h"
#include "cad_entities/core/commands/EntityMenu.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/SelectionClipboard.h"
#include "cad_entities/core/commands/SelectPalette.h"
#include "cad_entities/core/commands/XformPalette.h"
#include "cad_entities/core/commands/ShowHidePalette.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "cad_entities/core/commands/SymbolEditMode.h"
#include "cad_entities/core/draw/DisplayHelpers.h"
#include "cad_entities/curves/HiddenLineCurveLines.h"
#include "cad_entities/curves/LightHostShapes.h"
#include "cad_entities/curves/tools/HotClickFilter.h"
#include "cad_entities/curves/tools/OpenEndMarkers.h"
#include "files/tarvexread/RecordLoop.h"
#include "hlm/d3ehl.h"
#include "ui/ViewRotationTool.h"
#include "ui/commands/CursorPictures.h"
#include "ui/commands/PickLoopInput.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/ListedMenus.h"
#include "ui/commands/PaletteAreas.h"
#include "cad_entities/core/commands/SelectionHooks.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/draw/EntityDrawing.h"
#include "cad_entities/core/draw/KernelDrawing.h"
#include "cad_entities/core/draw/ShadedFrame.h"
#include "cad_entities/core/draw/ViewRedraw.h"
#include "cad_entities/core/PenStyles.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewHooks.h"
#include "drafting/views/draw/DrawingViewDrawing.h"
#include "cad_entities/solids/SolidChainSteps.h"
#include "dialogs/EntEditDlg.h"
#include "files/DbDumper.h"
#include "dialogs/zolConvertFilesDlgC.h"
#include "dialogs/zolImportExportDlgC.h"
#include "dialogs/zolSkipUnexistedTexturesDlg.h"
#include "rurarivadev/zolRenderSpec.h"
#include "display/DrawUtil.h"
#include "display/FullScreenDrawing.h"
#include "display/LightClass.h"
#include "display/SoftwareShading.h"
#include "display/view/PageSetup.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/Win2D.h"
#include "math/gl/GLState.h"
#include "misc/DataEntryBar.h"
#include "misc/SelectSet.h"
#include "misc/StatusArea.h"
#include "misc/ViewToolFields.h"
#include "plat/log.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "plat/win32_values.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/MouseStroke.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/commands/Progress.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPictures.h"
#include "ui/commands/RenderAuxView.h"
#include "ui/zolDialog.h"
#include "ui/zolInputSet.h"
#include "ui/zolMenuBar.h"
#include "windows/AuxViewMenuItems.h"
#include "windows/ClipboardPaste.h"
#include "windows/CrashHandler.h"
#include "windows/DrawingWindowPaint.h"
#include "windows/EventPump.h"
#include "windows/HotButtonHooks.h"
#include "windows/TextHooks.h"
#include "windows/PaletteCollapseMenu.h"
#include "windows/PathRequest.h"
#include "windows/PictureCaptureShell.h"
#include "windows/ShellLayerHost.h"
#include "windows/WindowSwitching.h"
#include "windows/ViewCommandShell.h"
#include "windows/system/PaletteSnap.h"
#include "windows/system/Printer.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ResourceDialogs.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/ShellServices.h"
#include "windows/system/SystemBoxes.h"
#include "windows/system/TickTimer.h"
#include "windows/system/Window.h"
#include "windows/system/WindowLayoutEntries.h"
#include "windows/system/WindowPlacement.h"
#include "windows/WindowFileHooks.h"

namespace {

// The platform's log levels are reduced to two: warnings and anything above them become warnings,
// the rest information.
void PlatformNote(int level, const std::string& text) {
  if (level >= plat::kLogWarning)
    Log::Warning(text);
  else
    Log::Info(text);
}

// Without the file-dialog program the user is told so and the request cancelled.
bool UnavailableFileDialog(bool, short, FileSpec&) {
  Log::Warning(kNoFileDialog);
  plat::MessageBox(0, kNoFileDialog, "", plat::MB_OK | plat::MB_ICONINFORMATION);
  return false;
}

// The low-memory warning needs nothing of the toolkit: a system box with the
// warning sign, above every window of the program, which wait for it.
int ShowSystemLowMemoryBox(const char* text, const char* caption) {
  return plat::MessageBox(0, text, caption, plat::MB_OK | plat::MB_ICONWARNING | plat::MB_TOPMOST | plat::MB_TASKMODAL);
}

// After a change of unit the lengths on show are written anew.
UnitChangeHooks UnitChangeOperations() {
  UnitChangeHooks hooks;
  hooks.updateTextSizePresets = RefreshTextMenusForUnit;
  hooks.reloadPenPopups = [] {
    // The weights are updated first, so that the reload after it finds the new ones; without pen
    // styles only the reload runs.
    if (gPenStyles) gPenStyles->UpdatePredefinedWeights();
    ReloadPenWeights();
  };
  // The pages show lengths in the unit: they are loaded again, not only their lists.
  hooks.refreshEditDialog = [] { RefreshEntEditDlg(0); };
  hooks.showCoordinates = [] {
    if (StatusLine* line = GetStatusLine()) line->ShowCoordinates(2, 0, 0);
  };
  return hooks;
}

// A step of a feature chain stays on show until a key or a button is
// pressed; Esc ends the stepping.
bool WaitForStepInput() {
  constexpr std::uint8_t kEscape = 27;
  std::uint8_t key = kNoKey;
  // A request to quit also ends the wait, so the program is not held up here; without a context
  // there is no such request to see.
  while (!(globals && globals->QuitRequested)) {
    GetNextEvent(nullptr, nullptr, &key, nullptr, nullptr, 0);
    // Both kNoKey and 0 mean that no key came. A button press leaves the key as it is, so it
    // counts as going on; only 27 makes the result false.
    if ((key != kNoKey && key != 0) || IsButtonPressMessage()) break;
  }
  return key != kEscape;
}

// Palettes as window layouts see them: kept under their English title, so
// that a layout outlives a change of language.
PaletteLayoutHooks PaletteLayoutOperations() {
  PaletteLayoutHooks hooks;
  hooks.isShown = [](const PopUpClass* p) { return p->IsShown != 0; };
  // With second set, or without an English title, the shown title is given. A palette with the
  // title "Ebenen" and the English title "Layers" answers "Layers" first and "Ebenen" second, so a
  // layout can be matched by either name.
  hooks.name = [](const PopUpClass* p, bool second) {
    return second || p->EnglishTitle.empty() ? p->Title : p->EnglishTitle;
  };
  hooks.position = [](const PopUpClass* p, short* x, short* y) {
    *x = p->PosX;
    *y = p->PosY;
  };
  // Only stores the position; showAt is the hook that goes through a palette operation.
  hooks.setPosition = [](PopUpClass* p, short x, short y) {
    p->PosX = x;
    p->PosY = y;
  };
  hooks.showAt = [](PopUpClass* p, short x, short y) { PopUpClass::DoPaletteOp(p->MenuId, x, y, 3); };
  // Each palette lays itself out its own way (the colour palettes grow to
  // their next grid); one without a way stays as it is.
  hooks.relayout = [](PopUpClass* p) {
    if (p->OnWindowChange) p->OnWindowChange(p);
  };
  hooks.frameStyle = [](const PopUpClass* p) { return p->FrameStyle; };
  hooks.commandGroup = [](const PopUpClass* p) { return p->MenuId; };
  hooks.relayoutInStyle = [](PopUpClass* p, short frameStyle) { p->Relayout(frameStyle); };
  return hooks;
}

}  // namespace

// The log sink comes first, so that platform notes made during the later steps already reach the
// program's log.
void InstallShellHooks() {
  plat::SetLogSink(PlatformNote);
  InstallMessageBoxDialog();
  SetLowMemoryBox(ShowSystemLowMemoryBox);
  SetShellOpenService(DesktopOpen);
  SetShellCanOpenService(::DesktopCanOpen);
  // The four palette builders act only on a non-zero flag; a call with 0 builds nothing.
  SetPaletteAreaBuilder(PaletteArea::Selection, [](short flag) {
    if (flag) BuildSelectPalette();
  });
  SetPaletteAreaBuilder(PaletteArea::Transforms, [](short flag) {
    if (flag) BuildXformPalette();
  });
  SetPaletteAreaBuilder(PaletteArea::ShowHide, [](short flag) {
    if (flag) BuildShowHidePalette();
  });
  SetPaletteAreaBuilder(PaletteArea::ViewTools, [](short flag) {
    if (flag) BuildViewToolPalette();
  });
  // The last message is returned as a string of its own, so a caller can keep it while new
  // messages are shown. When showing, a given text wins; a null text means that the text id is
  // used.
  SetStatusPromptHooks({[] { return std::string(LastStatusMessage()); },
                        [](short type, int textId, const char* text) {
                          if (text)
                            ShowStatusMessage(type, 0, text);
                          else
                            ShowStatusText(type, textId);
                        }});
  SetTimerTickSource(StartTickTimer);
  // Escape stops long kernel work.
  SetAcisInterruptPeek(CheckEscape);
  // A changed tool stops a drawing view's hidden-line run too.
  SetHlmInterruptByteHook([] { return ToolChanged; });
  // The shading the program computes hears Esc and says it works; the
  // status line it replaced comes back.
  SoftwareShadingHooks shading;
  shading.userBreak = CheckEscape;
  // A text starts the work and null ends it, and the two must come in pairs. The old message has
  // to be copied before the new one is shown. With "Ready" on show, a call with "Shading" keeps
  // "Ready", and the null call brings it back; a second text in between would replace what is
  // kept.
  shading.showStatus = [](const char* text) {
    static std::string kept;
    if (text) {
      kept = LastStatusMessage();
      ShowStatusMessage(2, 0, text);
    } else {
      ShowStatusMessage(2, 0, kept.c_str());
    }
  };
  SetSoftwareShadingHooks(shading);
  // The flag is read on each call, not once here, so a tool changed in the middle of a drawing is
  // noticed.
  SetShadedInterruptHook([] { return ToolChanged; });
  FullScreenDrawingHooks fullScreen;
  fullScreen.hidePalettes = [] { PopUpClass::DoPaletteOp(-1, 0, 0, 7); };
  fullScreen.showFloatingDialogs = [](short show) { ShowFloatingDialogs(show); };
  SetFullScreenDrawingHooks(fullScreen);
  DrawUtil::SetPromptHook(ShowStatusText);
  InstallOpenEndMarkerDrawing();
  InstallHiddenLineCurveLines();
  InstallLightHostShapes();
  // The current hooks are read, one entry is changed and the whole set is put back, so entries
  // installed elsewhere survive.
  MemoryHooks memory = MemHooks();
  memory.showStatus = ShowMemoryStatus;
  MemSetHooks(memory);
  InstallMenuBarHooks();
  InstallDocumentMenuBars();
  // The entries are matched by position, so their order must follow the members of the hook
  // structure; this holds for the other brace lists here too.
  SetToolkitEventPump({GetNextEvent, TrackMouse, PollKey});
  Window::SetCollapseHook([] { CollapseOtherDialogs(nullptr); });
  SetCollapseMenuRunner(RunCollapseMenu);
  SetPageOrientationHook([](bool landscape) { SetPrinterLandscape(landscape); });
  // A placed drawing window shows its picture again at the new size.
  SetWindowPlacedHook([](Window* placed) {
    // Other kinds of window are left alone.
    if (placed->kind == kDrawingWindow) InvalidateViewRect(placed->id, 0, 0, -1, -1);
  });
  SetShownPaletteWindowsSource(ShownPaletteWindows);
  SetPaletteLayoutHooks(PaletteLayoutOperations());
  // The tool is looked up at each call, because its window can be opened and closed while the hook
  // stays installed.
  SetTrackballEnlargeHook([] {
    if (ViewRotationTool* tool = ViewRotationTool::Get())
      tool->ToggleEnlarge();
    else
      Log::Info("The rotation window is not open: there is nothing to enlarge.");
  });
  Window::SetPaletteClosedHook([](short id) { PopUpClass::DoPaletteOp(id, -1, -1, 4); });
  WindowRedrawHooks redraw;
  // A hidden palette is skipped, so a redraw does not bring it into view.
  redraw.palette = [](PopUpClass* p) {
    if (p->IsShown) p->Draw(2, -1, -1);
  };
  // The layout is renewed before drawing, so the line is drawn to its current measures; the layout
  // is done even when there is no line to draw.
  redraw.statusLine = [] {
    StatusLine_Layout();
    if (StatusLine* line = GetStatusLine()) line->Draw();
  };
  redraw.statusArea = StatusArea_Draw;
  redraw.paletteOperation = [](short operation) { PopUpClass::DoPaletteOp(-1, 0, 0, operation); };
  SetWindowRedrawHooks(redraw);
  SetBitmapResourceSource(NewToolPictureBitmap);
  GL_SetLightSetup([](short on) { SetUpDisplayLights(on); });
  FILE_SetFilterDialogCommands({RunImportDlg, RunExportDlg, RunConvertFilesDlg});
  InstallMissingTextureDialog();
  SetMaterialFacePickStart([] { SelectPaletteItem(100, 0); });
  SetProgressHooks({ShowProgress, StatusLine::Update, ShowProgressLines, ProgressCancelPressed});
  tarvex::SetRecordLoopHooks({ShowMemoryStatus});
  SetDbDumperHooks({AddEntEditLinePatternItem});
  InstallExchangeFileTypes();
  // Asked anew at each call, so an export uses the resolution valid at that time.
  SetAiPixelsPerInchHook([] { return static_cast<double>(GetLogPixelsX()); });
  InstallMeshParamsDlg();
  InstallBomSettingsDlg();
  AttBomDlgHooks attBom;
  attBom.readPoint = [](Pt3D* out) {
    // The table goes on the sheet: a drawing view the user made active (a
    // click on it chose its parts) is left first, and the click on the
    // sheet is the table's point, not a press that leaves or enters a view.
    if (ActiveView()) SwitchViewContext(5);
    // The object needs its name: it has to live until the point is read, and an unnamed one would
    // end with this statement. It goes by itself when the function returns.
    const ToolTakesSheetPresses sheetPoint;
    ShowStatusText(1, 5050);
    InputEvent input;
    // Exactly one point is wanted: the minimum and the maximum are both 1.
    input.Init(1, 1);
    input.GetInputEvent(kInputUntilMinimum);
    // A point read while the tool was being changed does not count; *out then stays untouched and
    // the caller gets false.
    const bool read = input.count >= 1 && !ToolChanged;
    if (read) *out = input.GetPt(0);
    // Released only after the point has been copied out of it.
    input.Destroy();
    ShowStatusMessage(1, 0, "");
    return read;
  };
  attBom.redraw = [] {
    if (gWinView) gWinView->DoCommand(1000);
  };
  SetAttBomDlgHooks(attBom);
  // The snap filters palette follows every change of the assistant's switches.
  SetSnapFiltersRefreshHook(UpdateSnapFiltersPalette);
  {
    // Read, changed in two entries and set again, so that the other refresh hooks stay in place.
    SelectionRefreshHooks refresh = GetSelectionRefreshHooks();
    refresh.refreshBomAttributeDlg = AttBomDlg_Refresh;
    refresh.refreshEquationDlg = RefreshEquationDlg;
    SetSelectionRefreshHooks(refresh);
  }
  // The outlines of the facets read appear in the current drawing window.
  SetFacetOutlineHooks({[] {
                          if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
                        },
                        [](const DPt3D* outlines, int count) {
                          // The count is of outlines, not of points: the corners lie one after
                          // another, four to an outline, so 3 outlines need 12 points and the last
                          // corner of the last one is point 4 * 2 + 3 = 11.
                          for (int i = 0; i < count; ++i) {
                            Pt3D corners[4];
                            for (int k = 0; k < 4; ++k) {
                              const DPt3D& p = outlines[4 * i + k];
                              corners[k] = Pt3D(p.x, p.y, p.z);
                            }
                            DrawUtil::DrawPolyline(4, corners, nullptr, DrawUtil::kModelPoints);
                          }
                        },
                        nullptr});
  SetStatusMessageHook([](short type, const char* text) { ShowStatusMessage(type, 0, text); });
  FileDialog::SetSystemDialog(UnavailableFileDialog);
  InstallPathRequest();
  Printer::SetDeviceHook(SetCurrentDC);
  // Static, because only its address is handed over and it must outlive this function.
  static ShellLayerHost layerHost;
  SetLayerHost(&layerHost);
  InstallWorkPlaneMenuHooks();
  InstallPlaneToolInput();
  InstallEntityDrawing();
  InstallDrawingViews();
  InstallDrawingViewDrawing();
  {
    // Starts from the hooks already set, so the entries not named here are kept.
    AuxViewHooks viewHooks = CurrentAuxViewHooks();
    // Without the drafting assistant's data there is no list to join, and the view is passed over.
    viewHooks.addSnapCandidate = [](AuxViewClass& view) {
      if (gSCData) gSCData->AddCandidate(&view);
    };
    viewHooks.renderPicture = [](AuxViewClass& view) { return RND2_RenderAuxViewToImage(&view) != 0; };
    viewHooks.printerResolution = [] { return static_cast<double>(CurrentPrinterPage().dpiX); };
    InstallAuxViewHooks(viewHooks);
  }
  SetRenderDecalHooks({[](zolRenderDecal& decal) {
    if (gSCData) gSCData->AddCandidate(&decal);
  }});
  // Runs at the end of a redraw and puts back what is shown on top of the drawing: the snap
  // feedback, the sketch mode's marks and the symbol edit button.
  SetRedrawEndHook([] {
    RedrawSnapFeedback();
    SketchModeRefresh();
    SymbolEditButton(0, 0, 1);
  });
  SetPhotorealisticModeHook(RND2_RenderDisplayMode);
  InstallDrawingWindowHooks();
  InstallWindowSwitchHooks();
  InstallKernelDrawing();
  // The first entry is left empty on purpose of the call: only the waiting for input is supplied
  // here.
  SetChainStepDisplay({nullptr, WaitForStepInput});
  InstallWindowFileHooks();
  InstallPictureCapture();
  SetUnitChangeHooks(UnitChangeOperations());
  // A unit saved in the preferences reaches them too.
  SetUnitPrefsChangedHook(NotifyUnitsChanged);
  ToolInputHooks tools;
  tools.selectedCount = [] { return CountSelected(1); };
  // A false answer of CheckKeyConflict is read as the key being in use, hence the negation. Key 0
  // is no key and is not bound, nor is any key while there is no key set.
  tools.isKeyBound = [](std::uint8_t key) { return gKeySet && key != 0 && !CheckKeyConflict(key, 0, 0); };
  tools.runShortcutKey = [](std::uint8_t key) { return RunShortcutKey(key); };
  tools.gesture = CaptureAndRunStroke;
  tools.typeKey = [](std::uint8_t key) { return DataEntryBar_TypeKey(static_cast<char>(key)); };
  tools.barAutoCommit = DataEntryBar_AutoCommit;
  tools.barRelease = [] { DataEntryBar_Update(nullptr); };
  // The order gives sketch mode the first look at a click, then the symbol edit button, then the
  // hot-click filter; a click taken by one does not reach the next. The result 1 is written as a
  // short because all returns of a lambda must have the same type.
  tools.clickFilter = [](short x, short y) {
    if (SketchModeClick(x, y) || SymbolEditButton(x, y, 0)) return short{1};
    return HotClickFilter(x, y);
  };
  InstallHotButtonHooks();
  InstallTextHooks();
  // The screen's work area with inclusive edges, as expressions read it.
  if (const plat::Rect area = plat::WorkArea(); !area.IsEmpty())
    ExprVars().SetScreenSize(area.right - area.left, area.bottom - area.top);
  SetStrokeOwnerFinder(FindEdgeOwner);
  // Handed over only now that all its entries above are filled.
  SetToolInputHooks(tools);
  InstallAuxViewMouse();
  InstallSelectionCommandHooks();
  InstallPickLoopHooks();
  InstallPenHooks();
  InstallCrossHatchHooks();
  InstallViewToolFields();
  InstallCursorPictures();
  InstallListedMenuHooks();
  // A view the user keeps is part of the document.
  SetUserViewMadeHook([] { Window::SetModified(1); });
  // Named views handed over with built entities (file imports) join the
  // document's user views and its view menus.
  SetEntApiHooks({HandOverNamedView, StoredViewsChanged});
  InstallContextMenus();
  SetTextLinePrompter(RunInputTextDlg);
  SetDrawingPasswordPrompter(RunPasswordPrompt);
  // These serve input sets, which ask for points and show messages without knowing the tool input
  // or the status line.
  InputSetHooks inputSets;
  inputSets.showStatus = [](short type, const char* text) { ShowStatusMessage(type, 0, text); };
  inputSets.resetAssistant = [] {
    gSCData->Reset();
    gSCData->PickMode = 0;
  };
  inputSets.readPoints = [](int count, Pt3D* out) {
    InputEvent input;
    // The same number is minimum and maximum, so the input is complete at exactly count points;
    // count has to fit in a short.
    input.Init(static_cast<short>(count), static_cast<short>(count));
    SetCursorIndex(87);
    input.GetInputEvent(kInputUntilMinimum);
    SetCursorIndex(38);
    const int read = static_cast<int>(input.count);
    // Both limits matter: no more than count points fit in out, and fewer may have been read.
    // Asked for 3 with 2 read, it fills out[0] and out[1] and returns 2, so a caller must compare
    // the result with its request.
    for (int i = 0; i < read && i < count; ++i) out[i] = input.GetPt(i);
    input.Destroy();
    return read;
  };
  SetInputSetHooks(inputSets);
  // Gives the pasted picture only when the paste succeeded; a failed paste, or one that made no
  // picture, gives null.
  SetSystemClipboardPaste([]() -> EntData* {
    EntData* picture = nullptr;
    return PasteFromClipboard(kPasteAtCursor, &picture, true) ? picture : nullptr;
  });
  InstallContextHooks();
  InstallCrashConsent();
  ViewClass::HostHooks viewHost;
  viewHost.printing = [] { return globals && globals->Printing != 0; };
  // The size is written only when there is a context and its current drawing window exists;
  // otherwise the result is false and the caller's values stay as they were.
  viewHost.currentWindowSize = [](short* width, short* height) {
    if (!globals || !Window::FindById(globals->CurDrawWindow, nullptr)) return false;
    Window::GetSize(globals->CurDrawWindow, nullptr, nullptr, width, height);
    return true;
  };
  viewHost.pixelsPerInchX = [] { return static_cast<int>(GetLogPixelsX()); };
  ViewClass::SetHostHooks(viewHost);
  InstallViewCommandHooks();
}

// Without an application context nothing is registered, so for the gesture key to work this must
// run when globals exists. It is a function of its own so that it can be called apart from the
// other hooks.
void InstallContextHooks() {
  if (globals) globals->SetControlShiftKeyHook(GestureHook);
}
