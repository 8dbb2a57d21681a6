/*
 * Runs the surface analysis commands and leaves the display as it was before them.
 * RunAnalysisCommand splits the selection, copies the display modes, runs one command and puts the
 * modes back. The stripe commands and the plots wait inside their call, pumping tool events, so
 * the restore comes only after the user has moved on. Stripes first facet the selected bodies
 * finely; plots first check that some body asks for one. Redraws, the modified mark, the wait and
 * the plot hint go through gHooks where a hook is set and through the program's own functions
 * otherwise.
 */
#include "ui/commands/AnalysisCommands.h"

#include <cmath>
#include <memory>
#include <string>

#include "acis/AcisFacets.h"
#include "base/msglog.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/NotAvailable.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntIsA.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/ShadeRecord.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dialogs/AnalysisPlotDialogs.h"
#include "dialogs/zolZebraSettingsDlgC.h"
#include "display/FalseColorAnalysis.h"
#include "display/ZebraSettings.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ViewToolPalette.h"
#include "ui/zolMenuBar.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kReflectionTitle = 3553, kHighlightTitle = 3550;
constexpr std::uint32_t kEnvMapNotBuiltText = 6854, kEnvMapCaption = 5534;
constexpr std::uint32_t kPlotStyle = 0x8000000;
constexpr std::uint32_t kCurvatureHowTo = 6195, kDraftHowTo = 6196, kCurvatureCaption = 3562, kDraftCaption = 1030;
constexpr short kPhong = 5;

// Starts empty, which is a working state: each wrapper below tests its own pointer, so a caller
// may set some hooks and leave the others null.
AnalysisCommandHooks gHooks;
EnvMapDialogFn gEnvMapDialog = nullptr;

void Redraw(short mode) {
  if (gHooks.redraw)
    gHooks.redraw(mode);
  else
    RedrawCurrentView(mode);
}

void MarkModified() {
  if (gHooks.setModified)
    gHooks.setModified();
  else
    Window::SetModified(1);
}

void PumpUntilToolChange() {
  if (gHooks.waitForToolChange)
    gHooks.waitForToolChange();
  else
    WaitForToolChange();
}

bool IsBody(const EntData* e) { return EntIsA<SolidClass>(e) || EntIsA<ASurfClass>(e); }

void EnableItem(std::int32_t menu, int item, bool on) {
  if (gMenuBar) gMenuBar->EnableItem(menu, item, on ? 1 : 0);
}

// Leaves the stripe mode in the render options. A caller that wants the old modes back has to keep
// them itself, as RunAnalysisCommand does.
void RunStripes(const std::vector<EntData*>& targets, short mode, std::uint32_t title) {
  if (gRenderOptions) {
    gRenderOptions->StaticMode = gRenderOptions->NowMode = gRenderOptions->CurrentMode = static_cast<DisplayMode>(mode);
    gRenderOptions->DynamicMode = kPhong;
    gRenderOptions->DoubleBuffer = 0;
  }
  // An interrupted faceting ends the command here, before the menu item is disabled and the
  // dialog's redraw is set, so there is nothing to put back.
  if (!FacetSelectionFine()) return;
  Redraw(mode);
  // Disabled until the wait is over. A return added between here and the end would leave the item
  // disabled.
  EnableItem(132, 34, false);
  {
    // The stripes are drawn again the way the command drew them.
    zolZebraSettingsDlgC::SetRedraw([] { Redraw(gRenderOptions ? gRenderOptions->StaticMode : 33); });
    zolZebraSettingsDlgC dialog(title, gZebraSettings, targets, 0, kPlotStyle);
    if (dialog.GetSysObj()) dialog.RunLoop();
    // The stripes stay on screen until the user goes on to something else.
    PumpUntilToolChange();
  }
  // The redraw callback belongs to the dialog class and not to this one dialog, so it outlives the
  // block above and is cleared once the dialog is gone.
  zolZebraSettingsDlgC::SetRedraw(nullptr);
  EnableItem(132, 34, true);
}

void Tell(const std::string& text, std::uint32_t caption) {
  if (gHooks.tell)
    gHooks.tell(text);
  else
    ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(caption).c_str());
}

// Whether the plot will show on a body: on one of the given bodies, or
// without any on one of the drawing's, whose display page switched it on.
bool PlotShows(const std::vector<EntData*>& targets, int kind) {
  // The kind is the index into the record's flags. A null entity, one that is no body, or a body
  // without a record counts as not asking.
  const auto asks = [kind](EntData* e) {
    const ShadeRecord* record = e && IsBody(e) ? AnalysisRecordOf(e) : nullptr;
    return record && record->flags[static_cast<std::size_t>(kind)] != 0;
  };
  for (EntData* e : targets)
    if (asks(e)) return true;
  if (!targets.empty() || !gEntList) return false;
  for (EntListElement* e = gEntList->Head(); e; e = EntListElement::NextOf(e))
    if (EntData* entity = e->GetEnt(); entity && !entity->Header.Deleted && asks(entity)) return true;
  return false;
}

// The plot dialog stays up, its timer keeping the view in step, until the
// user goes on to something else; its settings are stored as it goes. When
// no body would show the plot the user is told how to ask for it instead.
template <class PlotDialog>
void RunPlot(const std::vector<EntData*>& targets, int kind, std::uint32_t howTo, std::uint32_t caption) {
  if (!PlotShows(targets, kind)) {
    Tell(LanguageText(howTo), caption);
    return;
  }
  // The bodies that ask for a plot are drawn with it from now on.
  if (gRenderOptions) gRenderOptions->AnalysisShading = 1;
  {
    PlotDialog dialog(targets, kPlotStyle);
    // Only a dialog that has a window and whose loop returns true stays up for the wait; in the
    // other cases Apply(0) is called at once and the command ends.
    if (dialog.GetSysObj() && dialog.RunLoop())
      PumpUntilToolChange();
    else
      dialog.Apply(0);
  }
  // Reached on both ways through the block, after the dialog's destructor has run. The early
  // return above leaves the document unmarked.
  MarkModified();
}

}  // namespace

void SetAnalysisCommandHooks(const AnalysisCommandHooks& hooks) { gHooks = hooks; }
void SetEnvMapDialog(EnvMapDialogFn dialog) { gEnvMapDialog = dialog; }

// Item 2 gives command 6 and item 4 gives command 7, the same as items 6 and 7. Item 3 has no row
// and gives 0, which RunAnalysisCommand treats as no command.
short AnalysisCommandOfMenuItem(short item) {
  // Items 1, 5, 6, 7 and 8 run the command of their number; 2 and 4, the
  // shortcuts' items, the plots.
  static constexpr struct {
    short item, command;
  } kTable[] = {{1, 1}, {2, 6}, {4, 7}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
  for (const auto& row : kTable)
    if (row.item == item) return row.command;
  return 0;
}

// Appends without clearing, so the vectors should come in empty. A selected entity that is no body
// goes to the others.
void SplitSelectionForAnalysis(std::vector<EntData*>& others, std::vector<EntData*>& targets) {
  // Without a selection both vectors stay as they came. RunPlot then gets no targets and asks the
  // whole drawing instead.
  if (!gEntList || CountSelected(1) <= 0) return;
  for (EntListElement* e = gEntList->Head(); e; e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->IsVisible()) continue;
    if (entity->Header.Selected && IsBody(entity))
      targets.push_back(entity);
    else
      others.push_back(entity);
  }
}

// For a diagonal of 100, level 5 gives {6, 0, 7, 5}, level 4 gives {6, 0, 5, 2.22} and any other
// level {6, 0, 12, 10}.
FineRefinement FineRefinementFor(short displayLevel, double boxDiagonal) {
  double angle = 12.0, divisor = 10.0;
  if (displayLevel == 4) angle = 5.0, divisor = 45.0;
  if (displayLevel == 5) angle = 7.0, divisor = 20.0;
  return {{6.0, 0.0, angle, boxDiagonal / divisor}};
}

bool FacetSelectionFine() {
  // Cleared first, because an interrupt left over from earlier work would end the loop before its
  // first entity.
  if (globals) globals->KernelInterrupt = 0;
  auto interrupted = [] { return globals && globals->KernelInterrupt == kErrorInterrupted; };
  for (EntListElement* e = gEntList ? gEntList->Head() : nullptr; e && !interrupted(); e = EntListElement::NextOf(e)) {
    EntData* entity = e->GetEnt();
    if (!entity || !entity->Header.Selected || !entity->IsVisible() || !IsBody(entity)) continue;
    // The box starts inside out. If GetExtents leaves it untouched, high.x stays below low.x and
    // the diagonal becomes 0 instead of about 3.5e12.
    Pt3D low(1e12, 1e12, 1e12), high(-1e12, -1e12, -1e12);
    entity->GetExtents(2, &low, &high);
    const double diagonal = high.x >= low.x ? (high - low).Length() : 0.0;
    const FineRefinement r = FineRefinementFor(static_cast<short>(entity->Header.DisplayLevel), diagonal);
    FacetSettings settings;
    settings.gridAspectRatio = r.values[0];
    settings.surfaceTolerance = r.values[1];
    settings.normalTolerance = r.values[2];
    settings.maxEdgeLength = r.values[3];
    FacetAcisEntity(entity, &settings, 0, 1, nullptr);
    // Only the entity being faceted when the interrupt came loses its data; those done before it
    // keep their new facets, and the loop condition stops the rest.
    if (interrupted()) {
      if (auto* solid = dynamic_cast<SolidClass*>(entity)) solid->FreeData();
      if (auto* surface = dynamic_cast<ASurfClass*>(entity)) surface->FreeData();
    }
  }
  return !interrupted();
}

void RunReflectionLines(const std::vector<EntData*>& targets) { RunStripes(targets, 33, kReflectionTitle); }
void RunHighlightLines(const std::vector<EntData*>& targets) { RunStripes(targets, 34, kHighlightTitle); }

void RunCurvaturePlot(const std::vector<EntData*>& targets) {
  RunPlot<zolCrvPlotSettingsDlgC>(targets, ShadeRecord::kCurvature, kCurvatureHowTo, kCurvatureCaption);
}

void RunDraftAnglePlot(const std::vector<EntData*>& targets) {
  RunPlot<zolDraftAnglePlotSettingsDlgC>(targets, ShadeRecord::kDraft, kDraftHowTo, kDraftCaption);
}

void EditWindowEnvMap() {
  WindowAnalysisSettings* window = ViewClass::GetDisplaySettings(gCurView);
  if (!window) {
    AssertFailed("Cannot find cur window", "modeling/display/render", 4116);
    return;
  }
  // The dialog edits a copy, so the window's map is untouched until the user accepts. A window
  // without a map starts from the default settings.
  EnvMapSettings edited = window->EnvMap ? EnvMapSettings(*window->EnvMap) : EnvMapSettings();
  if (!gEnvMapDialog) {
    TellNotAvailable("The environment map settings dialog", kEnvMapNotBuiltText, kEnvMapCaption);
    return;
  }
  // Cancelling leaves the window as it was: nothing to save, nothing to draw.
  if (!gEnvMapDialog(edited)) return;
  // The window gets a new object, so other holders of its old map keep the old values. The global
  // map, if there is one, is overwritten in place and its holders see the change. The two remain
  // separate objects.
  window->EnvMap = std::make_shared<EnvMapSettings>(edited);
  if (gRenderOptions) {
    if (gRenderOptions->EnvMap)
      *gRenderOptions->EnvMap = edited;
    else
      gRenderOptions->EnvMap = std::make_shared<EnvMapSettings>(edited);
  }
  MarkModified();
  Redraw(gRenderOptions ? gRenderOptions->CurrentMode : 1);
}

void RunAnalysisCommand(short command) {
  std::vector<EntData*> others, targets;
  SplitSelectionForAnalysis(others, targets);
  // Copied before the command runs, because RunStripes overwrites the four modes and the double
  // buffer flag.
  ShadedRenderOptions kept;
  if (gRenderOptions) kept = *gRenderOptions;
  // The commands pump events while they wait, so these items could otherwise be chosen in the
  // middle of one.
  EnableItem(137, 19, false);
  EnableItem(132, 35, false);
  switch (command) {
    case 1: RunReflectionLines(targets); break;
    case 5: RunHighlightLines(targets); break;
    case 6: RunCurvaturePlot(targets); break;
    case 7: RunDraftAnglePlot(targets); break;
    case 8: EditWindowEnvMap(); break;
    default: break;
  }
  EnableItem(137, 19, true);
  EnableItem(132, 35, true);
  // Only the modes and the double buffer flag are restored. AnalysisShading is left out on purpose
  // of the plots: once switched on by RunPlot it stays on after the command.
  if (gRenderOptions) {
    gRenderOptions->StaticMode = kept.StaticMode;
    gRenderOptions->DynamicMode = kept.DynamicMode;
    gRenderOptions->NowMode = kept.NowMode;
    gRenderOptions->CurrentMode = kept.CurrentMode;
    // The stripe displays draw without double buffering; it comes back
    // with the modes.
    gRenderOptions->DoubleBuffer = kept.DoubleBuffer;
  }
  ToolChanged = 1;
  for (EntData* e : others) e->Header.Shown = 1;
  // The modes are back by now, so this draws the view in its former static mode and replaces what
  // the command had drawn.
  if (!others.empty() || !targets.empty()) Redraw(gRenderOptions ? gRenderOptions->StaticMode : 1);
}
