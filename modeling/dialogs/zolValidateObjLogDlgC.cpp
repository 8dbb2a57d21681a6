/*
 * Lists the check results for the selected entities and lets the user step through, repair and
 * save them. Everything shown comes from log_: VerifySelection produces the messages, Fill copies
 * them to the list one row each, and current_ indexes both. A row change, by click or by the next
 * button, ends in OnSelectMessage, which updates the drawing selection and then the buttons. A
 * repair rebuilds the list and leaves no current row.
 */
#include "dialogs/zolValidateObjLogDlgC.h"

#include <string>
#include <utility>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/FileSpec.h"
#include "base/document/FileDialog.h"
#include "base/Log.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kValidateObjLogDlgCaptionText = 3212, kNextText = 3214, kValidateObjLogDlgSaveText = 3582,
                        kNotSavedText = 9027, kValidateObjLogDlgCloseText = 128;
constexpr short kValidateObjLogDlgLogFileType = 30;
constexpr std::uint32_t kDamagedCountText = 4679, kRepairAllText = 4680, kRepairText = 3213,
                        kNothingRepairedText = 4682, kRepairedText = 4681;
constexpr int kYesNo = 4;
constexpr const char* kValidateObjLogDlgSettingsName = "Verification Log";
constexpr int kValidateObjLogDlgButtons = 4;

ValidateObjLogDlgAnswerer gValidateObjLogDlgAnswerer;

bool HasSelection() { return gSelect && gSelect->Count() > 0; }

}  // namespace

// A row with status 0, or one whose entity is already highlighted, leaves the selection alone and
// returns the old id. If the entity no longer exists the selection is cleared, yet the row's id is
// still returned, so choosing that row again does nothing more.
std::int32_t ShowLogRowEntity(const ValidateMsg& row, std::int32_t highlighted) {
  if (row.status == 0 || row.entityId == highlighted || !gSelect) return highlighted;
  EntData* e = FindEntityById(row.entityId);
  if (e)
    gSelect->Select(e, 1, 1, 1);
  else
    gSelect->DeselectAll(1);
  return row.entityId;
}

zolValidateObjLogDlgC::zolValidateObjLogDlgC(std::uint32_t style)
    : zolDialog(101, LanguageText(kValidateObjLogDlgCaptionText).c_str(), DialogRect(50, 50, 519, 286),
                style | DialogOwnerFlag(), nullptr, kValidateObjLogDlgSettingsName) {
  // Without a window no controls are made and nothing is checked; RunValidateObjLogDlg tests for
  // the same condition before it runs the loop.
  if (!sysObj) return;
  SetSizeLimits(352, 177, 0, 0);
  new zolListControl(this, kList, 0, DialogRect(5, 5, 464, 199));
  // The button rectangles here are provisional and partly identical; Layout spreads the four
  // buttons across the width.
  new zolPushBtnControl(this, kSave, 0, LanguageText(kValidateObjLogDlgSaveText).c_str(),
                        DialogRect(10, 210, 100, 231));
  new zolPushBtnControl(this, kRepair, 0, LanguageText(kRepairText).c_str(), DialogRect(10, 210, 100, 231));
  new zolPushBtnControl(this, kNextEntity, 0, LanguageText(kNextText).c_str(), DialogRect(10, 210, 100, 231));
  new zolPushBtnControl(this, kClose, 0, LanguageText(kValidateObjLogDlgCloseText).c_str(),
                        DialogRect(110, 210, 200, 231));
  Layout();
  // The order counts: Fill copies the messages the check produced, and SelectRow needs the rows in
  // the list.
  log_.VerifySelection();
  Fill();
  // Starts on the second row, index 1. With fewer than two messages there is no current row, and
  // the call just sets the buttons.
  SelectRow(log_.Msgs().size() > 1 ? 1 : -1);
}

zolValidateObjLogDlgC::~zolValidateObjLogDlgC() { log_.Clear(); }

void zolValidateObjLogDlgC::Layout() {
  zolRect client{};
  if (GetRect(client, 0) == 0 || !client.IsValid()) return;
  const int w = client.Width(), h = client.Height();
  SetControlRect(kList, DialogRect(5, 5, w - 10, h - 37));
  // The four buttons share the width left after 50 units of margins and gaps. A client width of
  // 450 gives b = 100 and buttons from 10 to 109, 119 to 218, 228 to 327 and 337 to 436.
  const int b = (w - 50) / 4;
  const std::int32_t ids[kValidateObjLogDlgButtons] = {kSave, kRepair, kNextEntity, kClose};
  for (int i = 0; i < kValidateObjLogDlgButtons; ++i) {
    const int left = 10 + i * (9 + b);
    SetControlRect(ids[i], DialogRect(left, h - 26, left + b - 1, h - 5));
  }
}

void zolValidateObjLogDlgC::Fill() {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (!list) return;
  list->Clear();
  for (const ValidateMsg& m : log_.Msgs()) list->AddItem(m.text.c_str());
}

void zolValidateObjLogDlgC::SelectRow(int row) {
  auto* list = dynamic_cast<zolListControl*>(FindControlById(kList));
  if (list && row >= 0) {
    // Scrolls so that the row before the chosen one is at the top, which keeps some context
    // visible.
    list->SetTopIndex(row > 0 ? row - 1 : 0);
    list->SetSelection(row);
  }
  // A negative row clears only current_; the list control keeps the selection it has.
  current_ = row;
  OnSelectMessage();
}

// An index outside the messages, such as -1, leaves the highlighted entity as it was but still
// refreshes the buttons.
void zolValidateObjLogDlgC::OnSelectMessage() {
  if (current_ >= 0 && current_ < static_cast<int>(log_.Msgs().size()))
    highlighted_ = ShowLogRowEntity(log_.Msgs()[static_cast<std::size_t>(current_)], highlighted_);
  UpdateButtons();
}

// Repair needs a current row with status 0, stepping needs more than one verified entity, and
// saving needs at least one message.
void zolValidateObjLogDlgC::UpdateButtons() {
  const bool current = current_ >= 0 && current_ < static_cast<int>(log_.Msgs().size());
  EnableControl(kRepair, current && log_.Msgs()[static_cast<std::size_t>(current_)].status == 0 ? 1 : 0);
  EnableControl(kNextEntity, log_.Verified() > 1 ? 1 : 0);
  EnableControl(kSave, log_.Msgs().empty() ? 0 : 1);
}

// Builds a text such as "3 ..." with the question on a second line. Any non-zero result of the
// message box counts as consent.
bool AskRepairAll(int damaged) {
  const std::string text = std::to_string(damaged) + " " + LanguageText(kDamagedCountText) + "\n" +
                           LanguageText(kRepairAllText);
  return RunMessageBoxDlg(text.c_str(), LanguageText(kRepairText).c_str(), kYesNo) != 0;
}

void ReportRepair(int repaired) {
  const std::string text = repaired == 0 ? LanguageText(kNothingRepairedText)
                                         : std::to_string(repaired) + " " + LanguageText(kRepairedText);
  RunMessageBoxDlg(text.c_str(), LanguageText(kRepairText).c_str(), 0);
}

// Hands AskRepairAll to the log as the callback for its question. A negative result ends the step
// with list and current row unchanged; zero or more refreshes the list and is reported, zero with
// a text of its own.
void zolValidateObjLogDlgC::RepairRow() {
  const int repaired = log_.Repair(current_, AskRepairAll);
  if (repaired < 0) return;
  Fill();
  // The old index may not fit the rebuilt rows, so it is dropped before the buttons are updated;
  // Repair stays disabled until a row is chosen again.
  current_ = -1;
  UpdateButtons();
  ReportRepair(repaired);
}

void zolValidateObjLogDlgC::SaveLog() {
  if (log_.Msgs().empty()) return;
  FileSpec spec;
  // Leaving the file dialog without a file ends quietly. A missing path or a failed write, in
  // contrast, brings up a message.
  if (!FileDialog::Save(kValidateObjLogDlgLogFileType, spec)) return;
  const char* path = spec.GetFullPath();
  if (!path || !log_.Save(path))
    RunMessageBoxDlg(LanguageText(kNotSavedText).c_str(), LanguageText(kValidateObjLogDlgCaptionText).c_str(), 0);
}

void zolValidateObjLogDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_SIZED && event->group == kGroupDialog) {
    Layout();
  } else if (event->reason == LIST_SELCHANGE && controlId == kList) {
    // The index stays -1 when the list reports no selection, which OnSelectMessage treats as no
    // current row.
    std::int32_t index = -1;
    if (auto* list = dynamic_cast<zolListControl*>(FindControlById(kList))) list->GetSelection(&index, nullptr, 0);
    current_ = index;
    OnSelectMessage();
  } else if (event->reason == BTN_CLICKED && controlId == kRepair) {
    RepairRow();
  } else if (event->reason == BTN_CLICKED && controlId == kSave) {
    SaveLog();
  } else if (event->reason == BTN_CLICKED && controlId == kNextEntity) {
    SelectRow(log_.NextEntityRow(current_));
  } else if ((event->reason == BTN_CLICKED && controlId == kClose) ||
             (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
    EndDialog(1);
  }
}

void SetValidateObjLogDlgAnswerer(ValidateObjLogDlgAnswerer answerer) {
  gValidateObjLogDlgAnswerer = std::move(answerer);
}

std::int16_t RunValidateObjLogDlg(std::uint32_t style) {
  if (!HasSelection()) return 0;
  // An installed answerer gets a log checked in the same way, and no dialog is built. The test for
  // a selection comes first, so without one the answerer is not called either.
  if (gValidateObjLogDlgAnswerer) {
    ValidateObjLog log;
    log.VerifySelection();
    return gValidateObjLogDlgAnswerer(log);
  }
  zolValidateObjLogDlgC dialog(style);
  if (!dialog.GetSysObj()) {
    Log::Warning("The object check log is not available.");
    return 0;
  }
  return dialog.RunLoop();
}
