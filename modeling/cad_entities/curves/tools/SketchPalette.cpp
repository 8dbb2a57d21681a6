/*
 * Builds the sketch palette, shows or hides it, and runs the tool behind the chosen item. The
 * palette pointer is kept in the shared sketch state, so building, refilling and the command loop
 * all work on the same object. SketchPaletteLoop reads the selection, turns constraint items away
 * outside sketch mode and passes the rest to RunSketchTool, which calls a table entry or one of
 * the hooks. The hooks must be set beforehand for the Sketch Mode item and the curve utility to do
 * their work.
 */
#include "cad_entities/curves/tools/SketchPalette.h"

#include <span>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/NotAvailable.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/tools/ConstraintTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolInput.h"
#include "ui/commands/ToolPaletteBuild.h"
#include "windows/system/ShellGlobals.h"

namespace {

constexpr std::uint32_t kOutsideSketchText = 5008, kOutsideSketchTitle = 5009;
constexpr std::uint32_t kSketchPalettePaletteTitle = 6535;
constexpr std::int32_t kSkinStyle = 0;
constexpr short kButtonWidth = 30, kButtonHeight = 24;
// Palette operations: hide, show where it stands.
constexpr short kHidePalette = 0, kShowPalette = 3;
// Positions in the two tables below, so they must follow any reordering there. The curve utility's
// 15 lies one past the last table entry and has no button among the items added here.
constexpr short kSketchModeItem = 0, kAnimateItem = 1, kCoincidentItem = 5, kCurveUtilityItem = 15;
constexpr short kPaletteX = 40, kPaletteY = 72;
constexpr short kGapBesideMainPalette = 8;

using SketchPaletteItem = ToolPaletteItem;

// The tool tip is also the status text.
constexpr SketchPaletteItem kSketchPaletteEntries[kSketchPaletteItems] = {
    {309, 5143, 5143, "Sketch Mode"},   {162, 5144, 5144, "Animate"},  {324, 5145, 5145, "Auto"},
    {269, 5146, 5146, "Horizontal"},    {305, 5147, 5147, "Vertical"}, {273, 5148, 5148, "Coincident"},
    {270, 5149, 5149, "Tangent"},       {271, 5150, 5150, "Parallel"}, {272, 5151, 5151, "Perpendicular"},
    {276, 5152, 5152, "Fixed"},         {275, 5153, 5153, "Concentric"}, {277, 5154, 5154, "Symmetric"},
    {315, 5155, 5155, "Equal"},         {313, 5156, 5156, "Colinear"}, {319, 5157, 5157, "Offset"},
};
// Runs parallel to kSketchPaletteEntries: the tool at an index belongs to the button at that
// index. Entry 0 is null because RunSketchTool handles the Sketch Mode item before it looks here.
constexpr void (*kTools[kSketchPaletteItems])() = {
    nullptr,        AnimateTool,  AutoTool,        HorizontalTool, VerticalTool,
    CoincidentTool, TangentTool,  ParallelTool,    PerpendicularTool, FixedTool,
    ConcentricTool, SymmetricTool, EqualTool,      ColinearTool,   OffsetTool,
};

SketchPaletteHooks gSketchPaletteHooks;

void SketchModeUnavailable() {
  TellNotAvailable("Sketch mode", kOutsideSketchText, kOutsideSketchTitle);
  WaitForToolChange();
}

void AddItems(PopUpClass* palette, bool full) {
  // The shorter palette is the front of the same table, so the items usable outside sketch mode
  // must stay first and keep their numbers in both forms.
  const std::span<const SketchPaletteItem> items(kSketchPaletteEntries, full ? kSketchPaletteItems : kSketchPaletteItemsOutside);
  for (const SketchPaletteItem& item : items)
    palette->AddTool(item.icon, LanguageText(item.title).c_str(), LanguageText(item.tip).c_str(), item.name);
}

PopUpClass* SketchPaletteBuildPalette(bool full) {
  // Beside the main palette, at its top.
  short x = kPaletteX, y = kPaletteY;
  // With a main palette at x 0 and 60 pixels wide, the new one starts at 0 + 60 + 8 = 68. The
  // fixed position serves only when no main palette is found.
  if (PopUpClass* main = nullptr; PopUpClass::Find(kMainPaletteGroup, &main)) {
    x = static_cast<short>(main->PosX + main->GetPixelWidth() + kGapBesideMainPalette);
    y = main->PosY;
  }
  PopUpClass* palette = PopUpClass::Create(kVerticalPalette, POPUP_SKINNED, kSkinStyle, 1, x, y);
  if (!palette) return nullptr;
  palette->SetButtonSize(0, kButtonWidth, kButtonHeight);
  palette->SetMenuId(kSketchGroup);
  AddItems(palette, full);
  // A palette that cannot be laid out is deleted here, so callers get either a finished one or
  // null.
  if (!palette->Layout(0)) {
    delete palette;
    return nullptr;
  }
  palette->Title = LanguageText(kSketchPalettePaletteTitle);
  palette->EnglishTitle = "Sketch:";
  return palette;
}

// Slots count from 1 and the array from 0, so slot 11 is entry 10. A palette without a window id
// leaves the entry as it was.
void RecordSlot(const PopUpClass* palette) {
  if (globals && palette->WindowId) globals->PaletteWindow[kSketchWindowSlot - 1] = palette->WindowId;
}

}  // namespace

// Replaces both hooks at once: a member left null in the argument clears the one set before.
void SetSketchPaletteHooks(const SketchPaletteHooks& hooks) { gSketchPaletteHooks = hooks; }

PopUpClass* SketchPalette() { return CurrentSketchState().SketchPalette; }

bool SketchToolsAllowed() {
  const SketchState& state = CurrentSketchState();
  return state.SketchMode != 0 && state.CurrentSketch != nullptr;
}

void FillSketchPalette(bool full) {
  PopUpClass* palette = SketchPalette();
  if (!palette) return;
  palette->ClearItems();
  AddItems(palette, full);
  // The selection returns to item 0 because the list may have shrunk: item 9 of the full palette
  // does not exist among two items.
  palette->Selection = 0;
  palette->Relayout(palette->FrameStyle);
  RecordSlot(palette);
}

void BuildSketchPalette() {
  SketchState& state = CurrentSketchState();
  // A palette that already exists is left as it is, shown or hidden.
  if (state.SketchPalette) return;
  state.SketchPalette = SketchPaletteBuildPalette(false);
  if (!state.SketchPalette) return;
  RecordSlot(state.SketchPalette);
  if (globals) globals->SetPaletteShown(kSketchWindowSlot, 0);
  PopUpClass::DoPaletteOp(kSketchGroup, -1, -1, kHidePalette);
}

// A newly built palette already holds the right items, so only an existing one is refilled.
void ShowSketchPalette(bool full) {
  SketchState& state = CurrentSketchState();
  if (!state.SketchPalette) {
    state.SketchPalette = SketchPaletteBuildPalette(full);
    if (!state.SketchPalette) return;
    RecordSlot(state.SketchPalette);
  } else {
    FillSketchPalette(full);
  }
  if (globals) globals->SetPaletteShown(kSketchWindowSlot, 1);
  PopUpClass::DoPaletteOp(kSketchGroup, -1, -1, kShowPalette);
}

// Does not check whether sketch mode is on; SketchPaletteLoop does that before calling. Items 1 to
// 14 index the table, 15 does nothing when its hook is unset, and a number outside 0 to 15 just
// waits for a tool change.
void RunSketchTool(short item) {
  if (item == kSketchModeItem) {
    InitOffsetDefault();
    gSketchPaletteHooks.sketchModeTool ? gSketchPaletteHooks.sketchModeTool() : SketchModeUnavailable();
  } else if (item > kSketchModeItem && item < kSketchPaletteItems) {
    kTools[item]();
  } else if (item == kCurveUtilityItem) {
    if (gSketchPaletteHooks.curveUtility) gSketchPaletteHooks.curveUtility();
  } else {
    WaitForToolChange();
  }
}

void SketchPaletteLoop() {
  PopUpClass* palette = SketchPalette();
  if (!palette) {
    SketchModeUnavailable();
    return;
  }
  if (globals) globals->SketchCommand = 1;
  while (ToolChanged == 0) {
    short item = palette->Selection;
    const short again = palette->SelectionFlag;
    // Picks are kept for Sketch Mode and Coincident, which can start with what is already
    // selected; other items start with nothing selected.
    if (item != kSketchModeItem && item != kCoincidentItem && gSelect) gSelect->DeselectAll(1);
    // Item 7 chosen outside sketch mode, for example, shows the message, moves the selection to
    // item 0 and then runs Sketch Mode in this same pass.
    if (item != kSketchModeItem && item != kAnimateItem && !SketchToolsAllowed()) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kOutsideSketchText).c_str(),
                     LanguageText(kOutsideSketchTitle).c_str());
      palette->Select(kSketchModeItem, again);
      item = kSketchModeItem;
    }
    RunSketchTool(item);
    palette->WaitNextTool();
    // Tests the item that actually ran, so a refused constraint item, replaced by item 0 above,
    // also ends in the main tool unless the tool has changed meanwhile.
    if (ToolChanged == 0 && item == kSketchModeItem) SelectMainTool();
  }
  if (globals) globals->SketchCommand = 0;
}
