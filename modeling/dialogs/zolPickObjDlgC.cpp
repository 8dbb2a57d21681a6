/*
 * Turns an ambiguous click into one candidate index. ChoosePickObject either asks the installed
 * answerer or runs the pop-up dialog, and both drive a PickObjectChoice: opened first to get the
 * rows, finished with the row taken. In the dialog, DLG_OPENED fills the list, sizes and places it
 * and starts a timer whose ticks highlight the row under the cursor. A row press, a button or a
 * close goes through Finish, which stops the timer and stores the index before EndDialog ends the
 * run. The timer and the dialog it serves are file-wide, so one dialog is polled at a time.
 */
#include "dialogs/zolPickObjDlgC.h"

#include <algorithm>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/PickLoop.h"
#include "dialogs/DialogConstants.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/shell.h"
#include "plat/window.h"
#include "preferences/DrawingPrefs.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/Journal.h"

namespace {

constexpr std::uint32_t kPickObjDlgTitleText = 2578, kPickObjDlgOkText = 128;
constexpr const char* kDialogName = "Pick Object";
constexpr std::uint32_t kLabelFlags = 0xc000011;
constexpr int kButtonGap = 5, kListWidth = 170;
// Room beside a row's text: the list's frame, the row's own margins and a
// scroll bar.
constexpr int kRowTextRoom = 28;

// The list's width, or more where the title needs it.
int DialogWidth() { return WidthForCaption(LanguageText(kPickObjDlgTitleText).c_str(), kListWidth); }

PickObjectAnswerer gPickObjDlgAnswerer;

// The list gets no mouse moves of its own while no button is held, so the
// open dialog follows the cursor on a timer.
constexpr std::uint32_t kHoverPollMs = 40;
zolPickObjDlgC* gHovering = nullptr;
std::uint32_t gHoverTimer = 0;

void PollHover() {
  if (gHovering) gHovering->TrackHover();
}

// A zero id means no timer is running, so a second call does nothing.
void StopHoverPoll() {
  if (gHoverTimer) plat::KillTimer(0, gHoverTimer);
  gHoverTimer = 0;
  gHovering = nullptr;
}

}  // namespace

// With a pick box of 5 the gap is 2 * 5 + 5 = 15. For a cursor at (1900, 1000), a 170 by 100 list
// and a work area ending at 1920 by 1040, left starts at 1915 and would end at 2085, so it becomes
// 1900 - 15 - 170 = 1715; top drops by 1100 - 1040 = 60 to 940.
PickListPlace PlacePickList(int x, int y, int width, int height, int pickBoxSize, int workRight, int workBottom) {
  const int gap = 2 * pickBoxSize + kButtonGap;
  PickListPlace place{x + gap, y};
  if (place.left + width > workRight) place.left = x - gap - width;
  if (place.top + height > workBottom) place.top -= place.top + height - workBottom;
  return place;
}

zolPickObjDlgC::zolPickObjDlgC(const PickRecord* candidates, int count, const SelectRequest* request,
                               std::uint32_t value, std::uint32_t flags)
    : zolDialog(kIdDialog, LanguageText(kPickObjDlgTitleText).c_str(), DialogRect(0, 0, DialogWidth(), 197),
                flags | kDlgClickOutside | DialogOwnerFlag(), nullptr, kDialogName) {
  (void)value;
  // With null candidates or a null request choice_ stays empty: Build adds no controls, FillList
  // fails when the dialog opens, the run ends with 0 and chosen_ keeps its -1.
  if (candidates && request) choice_ = std::make_unique<PickObjectChoice>(candidates, count, *request);
  Build();
}

zolPickObjDlgC::zolPickObjDlgC(const PickRecord* candidates, int count, const SelectRequest* request,
                               std::vector<EntData*> extras, const std::string& label)
    : zolDialog(kIdDialog, LanguageText(kPickObjDlgTitleText).c_str(), DialogRect(0, 0, DialogWidth(), 197),
                kLabelFlags | DialogOwnerFlag(), nullptr, kDialogName) {
  if (candidates && request)
    choice_ = std::make_unique<PickObjectChoice>(candidates, count, *request, std::move(extras), label);
  Build();
}

zolPickObjDlgC::~zolPickObjDlgC() {
  // The timer callback works through a raw pointer, so polling has to end with the dialog even if
  // Finish never ran. The comparison leaves another dialog's polling alone.
  if (gHovering == this) StopHoverPoll();
}

void zolPickObjDlgC::Build() {
  if (!sysObj || !choice_) return;
  // Half of what the title adds to the list width, which keeps the buttons centred: a 210 wide
  // dialog gives 20, so OK spans 25 to 100 and Cancel 110 to 185.
  const int width = DialogWidth(), buttons = (width - kListWidth) / 2;
  new zolListControl(this, kList, 0, DialogRect(0, 0, width, 200));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kPickObjDlgOkText).c_str(),
                        DialogRect(buttons + 5, 0, buttons + 80, 19));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(),
                        DialogRect(buttons + 90, 0, buttons + 165, 19));
}

// Rows are added in the order Open returns them, because CurrentRow, Highlight and Finish use the
// list's row number as the choice's row number. False means there is nothing to show.
bool zolPickObjDlgC::FillList() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!choice_ || !list) return false;
  list->Clear();
  for (const PickObjectRow& row : choice_->Open()) list->AddItem(row.text.c_str());
  return !choice_->Rows().empty();
}

void zolPickObjDlgC::SizeAndPlace() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!list) return;
  zolRect listRect;
  GetControlRect(kList, &listRect);
  // As wide as its longest row, so that rows of one feature's faces are told
  // apart; within the work area.
  const plat::Rect work = plat::WorkArea();
  // An empty work area counts as no limit; otherwise 40 units are left free, but the limit never
  // falls below the normal list width.
  const int widest = work.IsEmpty() ? 10000 : std::max(kListWidth, work.right - work.left - 40);
  int wanted = listRect.right - listRect.left;
  if (choice_)
    for (const PickObjectRow& row : choice_->Rows())
      wanted = std::max(wanted, plat::GetControlTextWidth(list->GetSysObj(), row.text.c_str()) + kRowTextRoom);
  // A longest text of 250 asks for 278; from a 170 wide list that widens by 108 and moves both
  // buttons right by 54. A negative result is ignored, so the list is never narrowed.
  const int widen = std::min(wanted, widest) - (listRect.right - listRect.left);
  if (widen > 0) {
    listRect.right = static_cast<std::int16_t>(listRect.right + widen);
    for (const std::int32_t id : {kIdOk, kIdCancel}) {
      zolRect button;
      if (!GetControlRect(id, &button)) continue;
      button.left = static_cast<std::int16_t>(button.left + widen / 2);
      button.right = static_cast<std::int16_t>(button.right + widen / 2);
      SetControlRect(id, button);
    }
  }
  zolRect first;
  std::int32_t n = 0;
  // The height can be fitted only when both the first row's rectangle and the count are known;
  // otherwise the list keeps its height and the buttons their vertical places.
  const bool rowsKnown = list->GetItemRect(first, 0) && list->GetCount(&n);
  if (rowsKnown) {
    // A first row from 0 to 15 counts as 16 high, so four rows take 64 and the list becomes 68
    // high with the 4 added below.
    const auto rows = static_cast<std::int16_t>(n * (first.bottom - first.top + 1));
    listRect.bottom = static_cast<std::int16_t>(listRect.top + rows + 4);
  }
  SetControlRect(kList, listRect);
  if (rowsKnown) {
    for (const std::int32_t id : {kIdOk, kIdCancel}) {
      zolRect button;
      if (!GetControlRect(id, &button)) continue;
      const int height = button.bottom - button.top;
      button.top = static_cast<std::int16_t>(listRect.bottom + kButtonGap);
      button.bottom = static_cast<std::int16_t>(button.top + height);
      SetControlRect(id, button);
    }
  }
  // The window takes its size from the list alone; the buttons just moved below it are not
  // counted.
  const int width = listRect.right - listRect.left, height = listRect.bottom - listRect.top;
  const plat::Point cursor = plat::CursorPos();
  const plat::Rect area = plat::WorkArea();
  // Without a work area the limits lie 10000 beyond the cursor, so an ordinary list is neither
  // mirrored nor moved up.
  const int right = area.IsEmpty() ? cursor.x + 10000 : area.right;
  const int bottom = area.IsEmpty() ? cursor.y + 10000 : area.bottom;
  const PickListPlace place =
      PlacePickList(cursor.x, cursor.y, width, height, CurrentSelectPrefs().PickBoxSize, right, bottom);
  zolRect client;
  client.Set(static_cast<std::int16_t>(place.left), static_cast<std::int16_t>(place.top),
             static_cast<std::int16_t>(place.left + width), static_cast<std::int16_t>(place.top + height));
  SetRect(client, 0, 1);
}

int zolPickObjDlgC::CurrentRow() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  std::int32_t row = -1;
  if (list) list->GetSelection(&row, nullptr, 0);
  return row;
}

// Asks for the cursor position now instead of using an event's, so timer ticks, mouse moves and
// presses share one test. Gives -1 when the cursor is on no row.
int zolPickObjDlgC::RowUnderCursor() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!list) return -1;
  const plat::Point at = plat::CursorPos();
  std::int32_t row = -1;
  if (!list->ItemFromPoint({static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y)}, &row, 1, nullptr, 0))
    return -1;
  return row;
}

void zolPickObjDlgC::TrackHover() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!tracking_ || !list || !choice_ || finished_) return;
  const int row = RowUnderCursor();
  // Skipping the unchanged row spares the drawing a new highlight on every tick. Leaving the rows
  // keeps the last one selected and highlighted.
  if (row < 0 || row == hoverRow_) return;
  hoverRow_ = row;
  list->SetSelection(row);
  if (const auto target = GetPickLoopHooks().drawingTarget) target();
  choice_->Highlight(row);
}

void zolPickObjDlgC::Finish(bool commit) {
  // A click can bring both a selection change and a button release.
  if (!choice_ || finished_) return;
  finished_ = true;
  // Polling ends before the choice does, so no later tick highlights a candidate of a finished
  // choice.
  if (gHovering == this) StopHoverPoll();
  // The row is read from the list's selection, so a caller that wants another row must select it
  // first.
  chosen_ = choice_->Finish(CurrentRow(), commit);
}

void zolPickObjDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == MOUSEBTN && (event->modifiers & kModSecondaryDown)) plat::Beep();
  if (event->group == kGroupDialog && controlId == kIdDialog) {
    if (event->reason == DLG_OPENED) {
      if (!FillList()) {
        Finish(false);
        EndDialog(0);
        event->handled = 1;
        return;
      }
      SizeAndPlace();
      // Only one timer id is kept, so an earlier dialog's timer must be killed before the id is
      // overwritten. Polling starts after the rows exist and the list is in place.
      StopHoverPoll();
      gHovering = this;
      gHoverTimer = plat::SetTimer(0, 0, kHoverPollMs, PollHover);
    } else if (event->reason == DLG_CLOSEREQ || event->reason == DLG_CLICKOUTSIDE) {
      // The default handling ends the run with 0.
      Finish(false);
    }
    return;
  }
  if (controlId == kList) {
    if (event->reason == MOUSEMOVE) {
      TrackHover();
    } else if (event->reason == LIST_DBLCLK) {
      if (choice_) choice_->Highlight(CurrentRow());
      event->handled = 1;
    } else if (event->reason == LIST_SELCHANGE && tracking_ && !finished_) {
      Finish(true);
      EndDialog(1);
      event->handled = 1;
    } else if (event->reason == MOUSEBTN && (event->modifiers & kModPrimaryDown) && tracking_ && !finished_) {
      // A click on the row the hover made current changes no selection, so
      // the press itself chooses.
      const int row = RowUnderCursor();
      if (row < 0) return;
      // Finish takes the selected row, so the pressed one is selected first. A press on no row has
      // already returned and leaves the dialog open.
      if (auto* list = dynamic_cast<zolListControl*>(FindControlById(kList))) list->SetSelection(row);
      Finish(true);
      EndDialog(1);
      event->handled = 1;
    }
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kIdOk || controlId == kIdCancel)) {
    Finish(controlId == kIdOk);
    EndDialog(controlId == kIdOk ? 1 : 0);
    event->handled = 1;
  }
}

void SetPickObjectAnswerer(PickObjectAnswerer answerer) { gPickObjDlgAnswerer = std::move(answerer); }

int ChoosePickObject(const PickRecord* candidates, int count, const SelectRequest* request, const char* title) {
  if (!candidates || !request || count <= 0) return -1;
  const std::string label = title ? title : "";
  if (gPickObjDlgAnswerer) {
    // The answerer is asked before the journal is looked at, and its row goes through the same
    // Open and Finish as the dialog's, so its -1 is passed on as a row too.
    PickObjectChoice choice(candidates, count, *request, {}, label);
    if (choice.Open().empty()) return choice.Finish(-1, false);
    const int row = gPickObjDlgAnswerer(choice);
    return choice.Finish(row, true);
  }
  // A journal holds no record of the choice: a played-back click takes the
  // most recently created entity, as it was recorded without a chooser.
  if (JournalState()) return 0;
  std::unique_ptr<zolPickObjDlgC> dialog;
  if (label.empty())
    dialog = std::make_unique<zolPickObjDlgC>(candidates, count, request, 0, 0xc000001);
  else
    dialog = std::make_unique<zolPickObjDlgC>(candidates, count, request, std::vector<EntData*>{}, label);
  if (!dialog->GetSysObj()) {
    Log::Warning(
        "The pick object dialog is not available: the most recently "
        "created entity is taken.");
    return 0;
  }
  dialog->RunLoop();
  // The run's own result is dropped; the index comes from what Finish stored.
  return dialog->Chosen();
}
