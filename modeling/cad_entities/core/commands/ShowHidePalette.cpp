/*
 * Builds the show and hide palette from the kItems table and runs the command of the chosen
 * button. RunShowHideTool uses the palette's selection as an index into that table. Commands that
 * need entities call Pick, which takes an existing selection if the request allows it and
 * otherwise runs the installed picker; the flag changes and their undo groups are left to the
 * functions of ShowHideCommands. A nonzero ToolChanged ends the pick loop and the repeat loops.
 */
#include "cad_entities/core/commands/ShowHidePalette.h"

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/ShowHideCommands.h"
#include "display/view/View.h"
#include "misc/SelectionTool.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "ui/commands/ToolCursor.h"
#include "ui/commands/ToolInput.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gShowHidePalette = nullptr;

namespace {

constexpr short kShowHideGroup = 114;
// Counted from 1: slot 13 is element 12 of PaletteWindow.
constexpr short kShowHideWindowSlot = 13;
constexpr std::uint32_t kShowHidePaletteTitleText = 527;
constexpr std::uint32_t kWindowTitleText = 538;
constexpr std::uint32_t kNoHiddenText = 4551;
constexpr std::uint32_t kNoHiddenTitle = 4552;
constexpr std::uint8_t kEscape = 27;

// One button: the three numbers are language texts, while key is passed on untranslated.
struct ShowHideItem {
  const char* key;
  std::uint32_t caption, description, toolTip;
  void (*command)();
};

// The order is the button order, and the row index is what the palette reports as its selection: 0
// runs HideCommand, 2 runs ShowAllCommand. Moving a row moves button and command together.
constexpr ShowHideItem kItems[] = {
    {"Hide", 522, 528, 529, HideCommand},
    {"Show", 523, 530, 531, ShowCommand},
    {"Show ALL", 524, 532, 533, ShowAllCommand},
    {"Invert", 525, 534, 535, InvertShownCommand},
    {"Show Only", 526, 536, 537, ShowOnlyCommand},
    {"Hide Parents", 3329, 3329, 4654, HideParentsCommand},
    {"Show Parents", 3330, 3330, 4655, ShowParentsCommand},
};

bool ShiftDown() { return globals && globals->ShiftDownTime > 0; }

void Prompt(std::uint32_t text) { ShowStatusText(1, static_cast<int>(text)); }

// Picks in the current drawing window until a pick leaves the selection
// non-empty (with Shift held more picks are added).
bool ModalPick(const SelectRequest& request, bool endWithoutShift) {
  if (!gSelect) return false;
  while (ToolChanged == 0) {
    std::uint8_t key = 0;
    short x = 0, y = 0;
    Pt3D point{};
    const short event = GetSelectionEvent(&key, &x, &y, &point);
    if (event == kSelKey && key == kEscape) return false;
    // Keys other than Escape and all other events are passed over.
    if (event != kSelClick && event != kSelPressOnEntity) continue;
    short left = 0, top = 0, right = 0, bottom = 0;
    bool pointPick = false;
    if (!TrackPickRect(x, y, &left, &top, &right, &bottom, &pointPick)) return false;
    // Read once per pick, so that the deselecting and the end test below agree even if the key is
    // let go in between.
    const bool shift = ShiftDown();
    if (!shift) gSelect->DeselectAll(0);
    gSelect->SelectInScreenBox(request, left, top, right, bottom, pointPick);
    // A pick that hits nothing keeps the loop waiting. A pick with Shift ends it only if
    // endWithoutShift is set, which leaves the repeating to the calling command.
    if (gSelect->Count() > 0 && (!shift || endWithoutShift)) return true;
  }
  return false;
}

// The pick in use; SetShowHidePicker swaps it, and null brings ModalPick back.
ShowHidePicker gPicker = ModalPick;

bool Pick(std::uint32_t prompt, const SelectRequest& request, bool endWithoutShift) {
  Prompt(prompt);
  // Entities selected before the command count as picked.
  if (request.UseSelection && gSelect && gSelect->Count() > 0) return true;
  return gPicker(request, endWithoutShift);
}

SelectRequest RequestCopy() {
  // A copy, so the changes commands make to their request don't reach the selection's own mask.
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  request.UseSelection = 1;
  return request;
}

void DeselectAll() {
  if (gSelect) gSelect->DeselectAll(1);
}

}  // namespace

void SetShowHidePicker(ShowHidePicker picker) { gPicker = picker ? picker : ModalPick; }

void BuildShowHidePalette() {
  PopUpClass* registered = nullptr;
  // Builds again when the group has no palette or a different one from ours.
  if (PopUpClass::Find(kShowHideGroup, &registered) && registered == gShowHidePalette) return;
  gShowHidePalette = PopUpClass::Create(kVerticalPalette, POPUP_STRS, 3, 1, 100, 100);
  if (!gShowHidePalette) return;
  gShowHidePalette->SetButtonSize(0, 30, 24);
  gShowHidePalette->SetMenuId(kShowHideGroup);
  for (const ShowHideItem& item : kItems)
    gShowHidePalette->AddString(LanguageText(item.caption).c_str(), 0, LanguageText(item.description).c_str(),
                                LanguageText(item.toolTip).c_str(), item.key);
  gShowHidePalette->Title = LanguageText(kShowHidePaletteTitleText);
  gShowHidePalette->EnglishTitle = "Show:";
  // The window number is handed out only after the layout has succeeded.
  if (!gShowHidePalette->Layout(0)) return;
  if (globals) globals->PaletteWindow[kShowHideWindowSlot - 1] = gShowHidePalette->WindowId;
  SetViewWindowTitle(gShowHidePalette->WindowId, LanguageText(kWindowTitleText).c_str());
}

void RunShowHideTool() {
  SetToolCursorMode(1, 0, globals ? globals->CurDrawWindow : -1);
  PopUpClass* palette = nullptr;
  // Without a registered palette the item is -1, which fails the range test below and leads to
  // waiting instead of a table access.
  const short item = PopUpClass::Find(kShowHideGroup, &palette) ? palette->Selection : -1;
  constexpr short kCount = static_cast<short>(sizeof kItems / sizeof kItems[0]);
  if (item >= 0 && item < kCount)
    kItems[item].command();
  else
    WaitForToolChange();
  SelectMainTool();
}

void HideCommand() {
  constexpr std::uint32_t kPrompt = 514;
  SelectRequest request = RequestCopy();
  bool endWithoutShift = false;
  do {
    if (!Pick(kPrompt, request, endWithoutShift)) break;
    HideSelectedEntities();
    // Later passes pick afresh and end at a pick made without Shift.
    request.UseSelection = 0;
    endWithoutShift = true;
  } while (ShiftDown() && ToolChanged == 0);
  // Also reached when a pick is broken off, so no picks outlive the command.
  DeselectAll();
}

void ShowCommand() {
  constexpr std::uint32_t kPrompt = 512;
  SelectRequest request = gSelect ? gSelect->Mask : SelectRequest{};
  // Lets the pick reach hidden entities.
  request.AllowHidden = 1;
  EntData* lastShown = nullptr;
  bool endWithoutShift = false;
  // Its destructor covers the early return as well as the normal end.
  HiddenForPicking hidden;
  bool again = false;
  do {
    // Must come after the last pass's End, which uses the selected flags to tell what stays shown.
    DeselectAll();
    // A repeated pass keeps the faded entities already on show. In a later pass with Shift held
    // the message can appear too, once nothing hidden is left.
    if (!again && !hidden.Begin()) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kNoHiddenText).c_str(), LanguageText(kNoHiddenTitle).c_str());
      return;
    }
    again = false;
    if (Pick(kPrompt, request, endWithoutShift) && gSelect && gSelect->Count() > 0) {
      const auto picks = gSelect->SelList();
      // With Shift held, picking the entity that was shown last records nothing new; the faded
      // entities stay up and the user picks again.
      if (ShiftDown() && lastShown && picks.back().Entity == lastShown)
        again = true;
      else
        ShowSelectedEntities(&lastShown);
    }
    // Only the picked entities stay shown, in their own colour.
    if (!again) hidden.End();
    endWithoutShift = true;
  } while (ShiftDown() && ToolChanged == 0);
}

void ShowAllCommand() {
  Prompt(518);
  ShowAllEntities();
}

void InvertShownCommand() {
  Prompt(520);
  InvertShownEntities();
}

void ShowOnlyCommand() {
  // Leaving at a failed pick matters here: with an empty selection the next call would hide
  // everything visible in the active context.
  if (!Pick(516, RequestCopy(), false)) return;
  HideUnselectedEntities();
  if (gWinView) gWinView->DoCommand(1);
}

void HideParentsCommand() {
  if (!Pick(3328, RequestCopy(), false)) return;
  HideParentsOfSelected();
  // HideParentsOfSelected clears the flags of the parents it hides but leaves the pick list alone;
  // this empties the selection afterwards.
  DeselectAll();
}

void ShowParentsCommand() {
  if (!Pick(3326, RequestCopy(), false)) return;
  ShowParentsOfSelected();
  // Has to follow the call above, which finds the parents from the pick list.
  DeselectAll();
}
