#include "ZolMain.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "JournalShell.h"
#include "acis/AcisKernel.h"
#include "acis/AcisPicks.h"
#include "acis/IgesTranslator.h"
#include "base/DataFolders.h"
#include "base/document/FileCommands.h"
#include "base/EvalValueText.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/SystemLanguage.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/QTFrameTimer.h"
#include "cad_entities/core/draw/PostScriptFile.h"
#include "files/filters/zolEPSFilterC.h"
#include "base/msglog.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/commands/CrossHatchCommand.h"
#include "cad_entities/core/commands/EmptyViewMenu.h"
#include "cad_entities/core/commands/PenCommands.h"
#include "cad_entities/core/commands/PenPalettes.h"
#include "cad_entities/core/commands/SymbolEditMode.h"
#include "cad_entities/core/PenStyles.h"
#include "CommandLoop.h"
#include "cad_entities/core/commands/DimensionVariables.h"
#include "cad_entities/core/commands/AttributeCommands.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "dialogs/DEFeatTreeCommands.h"
#include "dialogs/SelectMaskDlg.h"
#include "dialogs/zolAttBomDlgC.h"
#include "dialogs/DraftAsstPalettes.h"
#include "dialogs/zolEquationDlgC.h"
#include "dialogs/DELayerTreeItem.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/PDFOptions.h"
#include "dialogs/zolIGESResultsDlgC.h"
#include "dialogs/zolEnvMapDlg.h"
#include "dialogs/zolLightSourcePropsDlgC.h"
#include "ui/commands/AnalysisCommands.h"
#include "dialogs/EntEditDisplayPage.h"
#include "rurarivadev/RenderUtils.h"
#include "cad_entities/core/commands/EntityMenuServices.h"
#include "cad_entities/core/commands/SketchMode.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "dialogs/sketchsettingsdlg/zolSketchSettingsDlgC.h"
#include "ui/commands/RenderCommand.h"
#include "dialogs/zolSelectFontDlgC.h"
#include "dialogs/EntEditDlg.h"
#include "dimensions/PageHeightScaler.h"
#include "ui/commands/PopUpClass.h"
#include "dialogs/MovieCapture.h"
#include "dialogs/RenderDialogs.h"
#include "dialogs/zolAddMaterialToLibDlgC.h"
#include "dialogs/zolAddEnvMapToLibDlgC.h"
#include "rurarivadev/zolRenderSpecDB.h"
#include "cad_entities/core/commands/FaceColors.h"
#include "ui/commands/PickRequest.h"
#include "windows/PathRequest.h"
#include "dialogs/StartupDialogs.h"
#include "display/DisplaySettings.h"
#include "display/ShellResources.h"
#include "display/view/ColorPalette.h"
#include "display/view/RenderOptionsFile.h"
#include "display/view/ShadedRenderOptions.h"
#include "drafting/EnvMapSettings.h"
#include "drafting/WindowEnvMap.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "drafting/LinePattern.h"
#include "drafting/TextClass.h"
#include "files/filters/BatchIges.h"
#include "math/gl/GLContext.h"
#include "math/gl/GLState.h"
#include "MenuCommands.h"
#include "display/view/View.h"
#include "drafting/SymbolClass.h"
#include "misc/DataEntryBar.h"
#include "misc/DataEntryNumber.h"
#include "misc/StatusArea.h"
#include "misc/SelectSet.h"
#include "PaletteStartup.h"
#include "plat/message_box.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "dialogs/zolPrefsDlgC.h"
#include "RenderWindowOutput.h"
#include "rurarivadev/RenderEntityMaterials.h"
#include "rurarivadev/RenderSession.h"
#include "preferences/PrefsMgr.h"
#include "rurarivadev/zolRenderProps.h"
#include "ShellMenus.h"
#include "StartupChecks.h"
#include "cadis/ijetlib/InterJetLibrary.h"
#include "windows/CrashHandler.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/DynamicViewTools.h"
#include "ui/commands/TextMenuCommands.h"
#include "ui/commands/EditMenu.h"
#include "ui/commands/FileMenu.h"
#include "ui/commands/KeySet.h"
#include "ui/commands/ListedMenus.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/commands/RenderMenuCommands.h"
#include "ui/commands/RenderMenus.h"
#include "ui/commands/RenderMovie.h"
#include "ui/commands/StatusLine.h"
#include "ui/commands/zolShortCutMgrDlgC.h"
#include "ui/DialogKeys.h"
#include "ui/SkinPict.h"
#include "ui/ViewRotationTool.h"
#include "ui/zolToolTip.h"
#include "undo/UndoManager.h"
#include "windows/BatchExport.h"
#include "windows/ClipboardPaste.h"
#include "windows/EventPump.h"
#include "windows/ProcessEntry.h"
#include "windows/ProgramIcons.h"
#include "windows/ShellHooks.h"
#include "windows/WindowLayoutStore.h"
#include "ui/commands/PaletteSkins.h"
#include "windows/WindowBackground.h"
#include "windows/system/CommandLine.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/RenderWindowSurface.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/ShellServices.h"
#include "windows/system/SystemBoxes.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/SheetPlacement.h"
#include "windows/system/Window.h"

namespace {

constexpr const char* kProductName = "Duzevuru";
constexpr const char* kVersionText = "8.2.863";

void ReportToUser(const char* text) {
  plat::MessageBox(FrameWindow(), text, kProductName, plat::MB_OK | plat::MB_ICONINFORMATION);
}

bool OpenApplicationLog() {
  auto* appender = new Log::FileAppender(FILE_GetTempFilePath("AppLog.log"), Log::Level::Info);
  if (!appender->IsOpen()) {
    const std::string text = "Can't open file 'AppLog.log'. System error: " + std::string(std::strerror(errno));
    delete appender;
    Alert(kAlertWarning, text.c_str(), "LogManager.");
    return false;
  }
  Log::Manager::Instance()->AddAppender(new Log::Sink(appender, new Log::LineFormatter));
  return true;
}

void SetInitialMenuStates() {
  if (!gMenuBar) return;
  gMenuBar->EnableItem(129, 5, false);
  gMenuBar->EnableItem(129, 7, false);
  gMenuBar->EnableItem(129, 6, true);
}

// The render kit lets window events run and hears Esc while it renders.
void InstallRenderSession() {
  RenderSessionHooks hooks;
  hooks.pollEvent = [] { GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode); };
  hooks.escPressed = [] { return CheckEscape(); };
  RND2_SetSessionHooks(hooks);
  InstallRenderWindowOutput();
  SetMovieEscapeCheck([] { return CheckEscape(); });
  RND2_SetRendererOn(1);
  // The style submenu shows the main world's sketch preset.
  RND2_RefreshStyleMenu();
}

// Lets the pump take every message that waits, as the start-up left them.
void DrainStartupMessages() {
  if (!globals) return;
  globals->EventQueueIdle = 0;
  while (!globals->EventQueueIdle) GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
  globals->EventQueueIdle = 0;
}

// A batch run has no user: a box would wait for ever. Its text goes to the
// standard error stream and the log, and it is answered with its safe
// button: OK where that is the only one, else No or Cancel.
void AnswerBoxesWithoutUser() {
  SetSilentMessages(true);
  plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest& r) {
    std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
    Log::Warning("Batch run, box answered without a user: " + r.caption + ": " + r.text);
    switch (r.flags & plat::MB_TYPEMASK) {
      case plat::MB_OK: return plat::IDOK;
      case plat::MB_YESNO: return plat::IDNO;
      default: return plat::IDCANCEL;
    }
  });
  SetMessageBoxDlgAnswerer([](const char* text, const char* title, int) {
    std::fprintf(stderr, "%s: %s\n", title ? title : "", text ? text : "");
    Log::Warning(std::string("Batch run, box answered without a user: ") + (title ? title : "") + ": " +
                 (text ? text : ""));
    return 0;
  });
}

// The render library window's drags are served by the tool loop's pick
// requests; it reaches the palettes and the event queue through these.
void (*gLibraryPickCallback)(std::int16_t code) = nullptr;

void InstallRenderLibraryHooks() {
  RenderLibraryHooks hooks;
  hooks.requestPick = [](std::int32_t kind, void (*callback)(std::int16_t code)) {
    gLibraryPickCallback = callback;
    return RequestPick(kind, [](InputEvent*, Pt3D, short reason) {
      if (gLibraryPickCallback) gLibraryPickCallback(reason);
    }, 0);
  };
  hooks.cancelPick = CancelPickRequest;
  hooks.pickState = GetPickRequestState;
  hooks.currentHit = [](LibraryPickHit* hit) {
    PickRequestHit picked;
    if (!CurrentPickRequestHit(&picked)) return false;
    *hit = {picked.entity, picked.faceId, picked.u, picked.v, picked.point, picked.direction};
    return true;
  };
  hooks.selectMainTool = SelectMainTool;
  hooks.drawingTarget = [] {
    if (globals) Window::SetDrawPort(globals->CurDrawWindow, 0);
  };
  hooks.deepSelection = IsFacePickMode;
  hooks.drawBeveledRect = DrawBeveledRect;
  hooks.drainEventQueue = DrainEventQueue;
  hooks.redrawSelection = [] { Window::RedrawAll(1); };
  hooks.renderMissingPreviews = true;
  SetRenderLibraryHooks(hooks);
  // New environment map entries join the window's library of them.
  SetEnvMapLibraryAccess([]() -> zolEnvMapSpecDB* { return dynamic_cast<zolEnvMapSpecDB*>(GetLibraryEnvMaps()); });
}

// The Render items that open the render dialogs, and Window's Library.
void InstallRenderDialogs() {
  RegisterRenderPropsRecords();
  RenderMenuHandlers handlers = GetRenderMenuHandlers();
  handlers.sunLightSettings = [] { SunLightSettingsDlgCommand(0, 0); };
  handlers.environmentMapSettings = [] { EnvironmentMapSettingsDlgCommand(0, 0); };
  handlers.wireframeGeometrySettings = [] { WireframeGeometrySettingsDlgCommand(0, 0); };
  handlers.advancedSettings = [] { RenderSettingsDlgCommand(0, 0); };
  handlers.renderLibrary = [] { RenderLibraryDlgCommand(0, 0); };
  handlers.ambientLightSettings = [] { EditAmbientLight(); };
  SetRenderMenuHandlers(handlers);
  InstallEntityMaterialEditor();
  LightToolHooks lightTools = GetLightToolHooks();
  lightTools.lightSourceDialog = [](RGBColor* colour, double* intensity) {
    return RunLightSourcePropsDlg(colour, intensity) == 1;
  };
  SetLightToolHooks(lightTools);
  RenderMaterialDlgHooks materialDlg;
  materialDlg.renderModel = [](std::int16_t mode) { ren2_MenuRender(mode, 0, 0); };
  SetRenderMaterialDlgHooks(materialDlg);
  SketchSettingsHooks sketchDlg;
  sketchDlg.renderDrawing = [](std::int16_t mode) { ren2_MenuRender(mode, 0, 0); };
  sketchDlg.rebuildPresetMenu = [] { RND2_RefreshStyleMenu(); };
  SetSketchSettingsHooks(sketchDlg);
  EntityMenuServices menu = GetEntityMenuServices();
  menu.editEntityMaterial = [](EntData* entity) { return RENU_EditEntityMaterial(entity) != 0; };
  menu.holdsMaterial = RENU_RecordHoldsMaterial;
  menu.addMaterialToLibrary = [](EntData* record) { return RENU_AddEntityMaterialToLib(record) != 0; };
  SetEntityMenuServices(menu);
  SetAddMaterialToLibDlg(RunAddMaterialToLibDlg);
  InstallRenderLibraryHooks();
}

// The state a feature is to follow, picked in the drawing window while the
// prompt is up; a click into another window, or Esc, cancels.
EntData* PickChainTarget(EntData* feature) {
  constexpr std::uint8_t kEscape = 27;
  short x = 0, y = 0, buttons = 0, window = -1;
  std::uint8_t key = 0;
  while (TrackMouse() == 1) GetNextEvent(&x, &y, &key, &buttons, &window, 1);
  ShowStatusMessage(4, 0, LanguageText(3983).c_str());
  const short drawing = globals ? globals->GetWindowSlot(16) : -1;
  EntData* target = nullptr;
  for (;;) {
    GetNextEvent(&x, &y, &key, &buttons, &window, 2);
    if (key == kEscape || QuitRequested) break;
    EntData* first = gSelect && gSelect->Count() > 0 ? gSelect->SelList()[0].Entity : nullptr;
    if (first && first != feature) {
      if (window == drawing) target = first;
      break;
    }
    if (buttons && window != -1 && window != drawing) break;
  }
  while (TrackMouse() == 1) GetNextEvent(&x, &y, &key, &buttons, &window, 2);
  ShowStatusMessage(5, 0, nullptr);
  return target;
}

bool gHoleTyped = false;
Pt3D gHoleTypedAt;

// The hole's position typed into the bar: every field must read as a number.
void OnHolePositionTyped(const DataEntryTexts& texts, const std::uint8_t*, std::uint8_t, std::int16_t flag) {
  if (flag != 0) return;
  double x = 0, y = 0, z = 0;
  if (!ReadDataEntryNumber(texts[0], &x) || !ReadDataEntryNumber(texts[1], &y) || !ReadDataEntryNumber(texts[2], &z)) {
    Beep(0);
    return;
  }
  gHoleTypedAt = Pt3D(x, y, z);
  gHoleTyped = true;
}

// A point picked on a face of the solid in the drawing window, or a position
// typed into the bar; Esc cancels.
short PickHolePosition(EntData* hole, EntData* solid, Pt3D* point, int* faceId, double* u, double* v) {
  constexpr std::uint8_t kEscape = 27;
  const std::string labels[3] = {LanguageText(134), LanguageText(135), LanguageText(136)};
  const char* names[3] = {labels[0].c_str(), labels[1].c_str(), labels[2].c_str()};
  const double values[3] = {point->x, point->y, point->z};
  const std::uint8_t kinds[3] = {DataEntryKind::kPointX, DataEntryKind::kPointY, DataEntryKind::kPointZ};
  DataEntryBar_SetFields(3, names, values, kinds);
  DataEntryBar_SetHandler(OnHolePositionTyped, 1);
  ShowStatusMessage(4, 0, LanguageText(hole->Header.SubType == 215 ? 1107 : 1106).c_str());
  gHoleTyped = false;
  short result = 0;
  short x = 0, y = 0, buttons = 0, window = -1;
  std::uint8_t key = 0;
  while (!QuitRequested) {
    GetNextEvent(&x, &y, &key, &buttons, &window, 1);
    // A node chosen in the Feature Tree ends the pick.
    if (ToolChanged == kHolePickInterrupt) {
      ToolChanged = 0;
      break;
    }
    if (gHoleTyped) {
      *point = gHoleTypedAt;
      result = 2;
      break;
    }
    if (key == kEscape) break;
    if (buttons != 1 || !gCurView || !globals || window != globals->CurDrawWindow) continue;
    Pt3D at, side;
    gCurView->ScreenToPlaneD(x, y, &at.x, &at.y, &at.z);
    gCurView->ScreenToPlaneD(x + 4, y + 4, &side.x, &side.y, &side.z);
    const Pt3D sight = gCurView->target - gCurView->eye;
    if (sight.Length() <= 0) continue;
    Pt3D hit, normal;
    if (RayTestAcisEntity(solid, 1, sight.x, sight.y, sight.z, at - sight, Pt3DDistance(at, side), &hit, &normal, u, v,
                          faceId)) {
      *point = hit;
      result = 1;
      break;
    }
    Beep(0);
  }
  while (TrackMouse() == 1) GetNextEvent(&x, &y, &key, &buttons, &window, 2);
  DataEntryBar_SetHandler(nullptr, 1);
  ShowStatusMessage(5, 0, nullptr);
  return result;
}

void InstallDesignExplorer() {
  DesignExplorerHooks hooks;
  hooks.selectMainTool = SelectMainTool;
  hooks.pickChainTarget = PickChainTarget;
  hooks.pickHolePosition = PickHolePosition;
  hooks.replaceSymbolMember = [](EntData* member, EntData* symbol) {
    return ReplaceSymbolMember(member, dynamic_cast<SymbolClass*>(symbol));
  };
  hooks.layoutDataEntryBar = [] { DataEntryBar_Layout(false); };
  hooks.editSketch = [](EntData* solid) { return EditSketchOf(solid) != 0; };
  hooks.renameVariable = [](EntData* entity, const char* name) {
    RenameDimensionVariable(entity, name, RenameCaller::kExplorer);
  };
  SetDesignExplorerHooks(hooks);
  LayerManagerHooks layerHooks;
  layerHooks.moveSelectionToLayer = MoveSelectionToLayer;
  layerHooks.drawBeveledRect = DrawBeveledRect;
  SetLayerManagerHooks(layerHooks);
  SetUndoStepHook([] {
    DesignExplorerNotify(0);
    // The selection mask follows the kinds, layers and colours in use.
    SelectMaskDlgCommand(7);
  });
  SetUndoRepaintHook([] {
    if (ViewClass* view = WindowView()) view->DoCommand(1000);
  });
}

}  // namespace

void StopProgram() {
  // The catalog logs out while the documents it placed parts in are open.
  CatalogStop();
  // The main render world keeps the user's render choices for the next run.
  RND2_SetRendererOn(0);
  // Whether the Edit Object dialog opens at the next start.
  EntEditDlgCommand(100);
  AttBomDlgCommand(100);
  DesignExplorerCommand(100, 0);
  DesignExplorerCommand(0, 0);
  RenderLibraryDlgCommand(100, 0);
  RenderLibraryDlgShutdown(0);
  IgesTranslatorClose();
  ShowDocWindow(kFrameWindowIndex, kShowHide);
  EvalValueText(nullptr, nullptr, nullptr, 0);
  SavePreferences();
  ToolTipControl(kToolTipDestroy, 0, 0, nullptr);
  DestroyToolPalettes();
  FinishMovieCapture();
  DeleteQTFrameTimer();
  ShortcutManagerDlgCommand(0);
  ReleaseKeySet();
  ColorPalette::Destroy();
  DeletePenStyles();
  delete gDisplaySettings;
  gDisplaySettings = nullptr;
  if (gRenderOptions) {
    SaveRenderOptions(*gRenderOptions);
    if (gRenderOptions->EnvMap) gRenderOptions->EnvMap->WriteIni();
  }
  delete gRenderOptions;
  gRenderOptions = nullptr;
  LinePattern::Free();
  ClearSkinPicts();
  ViewRotationTool::Destroy();
  CrossHatchDlg_Command(99, 99);
  AttBomDlgCommand(0);
  EquationDlgCommand(0);
  SnapFiltersDlgCommand(0);
  DraftAsstSettingsDlgCommand(0);
  ToggleSelectMaskDlg(0);
  EntEditDlgCommand(0);
  OpenSelectFontDlg(nullptr);
  OpenSelectDimFontDlg(nullptr);
  DestroyWindowRecords();
  DestroyStatusLine();
  DestroyDataEntryBar();
  delete gSelect;
  gSelect = nullptr;
  delete globals;
  globals = nullptr;
  DestroyMenuBars();
  KernelStop();
  ShutdownShellServices();
  FreeStringTable();
}

int StartProgram() {
  if (IsBatchSaveMode()) {
    AnswerBoxesWithoutUser();
    // Nor may the first start's language choice wait: it is offered on the
    // next start with a user.
    SetLanguageChoiceStandIn([] { return false; });
  }
  std::string message;
  if (!FILE_CheckUserDataFolder(message)) {
    Alert(kAlertWarning, message.c_str(), "Permissions error!");
    return 1;
  }
  StartupComplete = 0;
  if (!OpenApplicationLog()) return 1;

  ProgramVersionCode = 863;
  gBuildNumber = 863;
  ClearWindowTable();
  if (!LoadStringTable()) {
    Alert(kAlertWarning, "Unable to load 'strings' file.", "Installation problem!");
    return 1;
  }
  const std::string product = std::string("Product: ") + kProductName + " (" + kVersionText + ")";
  MSGLOG_Info(product.c_str(), nullptr, -1);

  // The File menu's CAM item and Edit's Paste are decided when they are built.
  SetCamProgramProbe(IsSprutCamInstalled);
  SetPasteProbe([] { return PasteFromClipboard(kPasteQueryOnly, nullptr, false); });
  InstallRenderDialogs();
  InstallDesignExplorer();
  InstallPageHeightScaler();
  BuildMenuBars(DoMenuCommand, MenuCommandBuilt);
  if (!CreateFrameWindow()) {
    Alert(kAlertWarning, "The main window could not be created.", "Installation problem!");
    DestroyMenuBars();
    FreeStringTable();
    return 1;
  }
  InitShellServices();
  InstallRenderWindowSurfaces();
  // Without display settings the 2D layer draws in black and white.
  if (!gDisplaySettings) gDisplaySettings = new DisplaySettings;
  if (!gRenderOptions) {
    gRenderOptions = new ShadedRenderOptions;
    // The stored choice replaces the defaults; its picture is read when a
    // shaded view first needs it.
    gRenderOptions->EnvMap = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
    gRenderOptions->EnvMap->ReadIni();
    InstallWindowEnvMap();
    LoadRenderOptions(*gRenderOptions);
    GL_SetFaceTransparencyPercent(gRenderOptions->TransparencyIntensity);
    GL_SetTransparencyPercent(gRenderOptions->ClipPlaneTransparencyIntensity);
  }
  StartFileHandOverService();
  FILE_SetReportHandler(ReportToUser);
  InstallShellHooks();
  InstallEditObjectHooks();
  InstallFontPaletteHooks();
  InstallSymbolManagerHooks();
  InstallWindowLayoutHooks();
  InstallPaletteSkinHooks();
  SetTextFontQuery(TextFontOf);
  InstallJournalShell();
  InstallMovieCapture();
  EmptyViewHooks emptyView;
  emptyView.standardView = [](int item) { DoViewMenu(static_cast<short>(item)); };
  emptyView.dynamicTool = [](int tool, int mode) {
    const auto m = static_cast<short>(mode);
    if (tool == 1) DynamicPan(m);
    if (tool == 2) DynamicZoom(m);
    if (tool == 3) DynamicRotate(m);
  };
  SetEmptyViewHooks(emptyView);
  ResetWindowTable();
  CreateStatusWindow();
  // The status line takes the system menu colour as its background.
  SetWindowBkColor(StatusLineWindowIndex(), RGBColor{});
  CreateStatusArea();
  ShowMenuBar(gMenuBar);
  InstallPreferencesDialog();
  InstallPdfOptionsDialog();
  InstallIgesResultsDialog();
  SetEnvMapDialog(RunEnvMapDialog);
  zolDisplayEditPage::SetEnvMapEditor(EditWindowEnvMap);
  SetPrefsToolInterruptHook([] { ToolChanged = 1; });
  // Loading the preferences hands their settings to the drafting assistant.
  InstallDraftAsstPrefsHooks();
  LoadPreferences();
  if (gPrefsMgr)
    if (const ProgramIconData* icon = FindProgramIcon("ZOLAPPICON"))
      gPrefsMgr->fileAssocPrefs.IconPng.assign(icon->png, icon->png + icon->size);
  UpdateRecentFileItems();
  SetViewWindowTitle(kFrameWindowIndex, (std::string(kProductName) + " v8 SP2").c_str());

  QuitRequested = 0;
  ToolChanged = 0;
  globals = new AppContext;
  InstallContextHooks();
  globals->LoadDefaultTextStyle();
  // Drawing windows made from here on get their OpenGL contexts; a batch run
  // draws nothing.
  if (!IsBatchSaveMode()) GL_StartLibrary(nullptr);
  switch (ShowFirstRunLanguageChoice()) {
    case 0: break;
    case 2: {
      const LocalString text(5578);
      RunMessageBoxDlg(text.c_str(), "Error", 1);
      AssertFailed("no access to All users path", __FILE__, __LINE__);
      StopProgram();
      return 0;
    }
    default:
      // The new language takes effect in a new process; when none can be
      // started this one goes on in the old language.
      if (RestartProgram()) {
        StopProgram();
        return 0;
      }
      Log::Warning("The language was changed: it takes effect when the program is started again.");
      break;
  }
  ShowUpdateReminder();
  if (!IsHiddenMode()) ShowSplash(0);
  FlushPendingEvents();

  gSelect = new SelectSet;
  CreateDataEntryBar();
  Window::OpenNew(0);
  LoadStartupTemplate();
  // Sheets sized from the printer take the page known so far; the printer
  // itself is measured once the windows show.
  DrawSizeDlg_FitAllWindows();
  AttBomDlgCommand(99);
  ColorPalette::Create();
  ColorPalette::Load();
  CreatePenStyles();
  LinePattern::Load();
  BuildAllPalettes();
  CreateQTFrameTimer();
  SetEpsWriter(PS_WriteFile);
  CreateFillPatternPopUp();
  CreateColorPopUps();
  InitPenPalettes();
  InstallKeySet();
  InstallRenderSession();
  SetInitialMenuStates();
  RefreshListedMenus();
  CreateStatusLine();
  ToolTipControl(kToolTipCreate, 0, 0, nullptr);
  StartupComplete = 1;

  RepaintSplash();
  FlushPendingEvents();
  CloseSplash();
  if (!IsHiddenMode()) {
    DrainStartupMessages();
    // The layout reopens the modeless dialogs that were open at the last quit.
    RestoreWindowLayout();
    CheckMonitorCount();
  }
  return -1;
}

namespace {

std::uint32_t gPrinterTimer = 0;
// Long enough for the window system to have put the windows on the screen.
constexpr std::uint32_t kPrinterDelayMs = 250;

// Asking the system for its printers loads the printing plug-ins: done from
// the event loop, after the first window has shown.
void MeasurePrinterWhenShown() {
  if (IsBatchSaveMode()) return;
  gPrinterTimer = plat::SetTimer(0, 0, kPrinterDelayMs, [] {
    plat::KillTimer(0, gPrinterTimer);
    gPrinterTimer = 0;
    RefreshPrinterPage();
  });
}

}  // namespace

int ZolMain() {
  LoadForegroundLibrary();
  if (const int exitCode = StartProgram(); exitCode >= 0) return exitCode;

  int result = 0;
  if (IsBatchSaveMode()) {
    // Nothing is shown: the printer is measured before the work.
    RefreshPrinterPage();
    SetAllWindowsHidden(true);
    result = BatchIgesExport(ProcessArguments());
    QuitRequested = 1;
  } else {
    for (const OpenFileRecord& r : gCmdLineFiles) FILE_OpenNamedFile(r.folder, r.name, 0);
    gCmdLineFiles.clear();
    CRASH_OfferRecoveryCopies();
    ShowDocWindow(kFrameWindowIndex, kShowActivate);
    if (globals->CurDrawWindow != -1) {
      Window::SetDrawPort(globals->CurDrawWindow, 2);
      ShowDocWindow(globals->CurDrawWindow, kShowActivate);
    }
  }
  PopUpClass::DoPaletteOp(kMainPaletteGroup, -1, -1, 3);
  PopUpClass::DoPaletteOp(kViewToolsGroup, -1, -1, 3);
  UpdateViewTools();
  if (MainPalette) MainPalette->Select(0, 0);

  // The passes were held back while the program started: the windows show
  // their pictures now.
  GL_SetStarting(0);
  Window::RedrawAll(1);
  MeasurePrinterWhenShown();
  RunMainLoop();
  StopProgram();
  return result;
}
