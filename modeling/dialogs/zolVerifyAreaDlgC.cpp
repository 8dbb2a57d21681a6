/*
 * Displays a finished report of three values with their units under a name. The constructor
 * creates the rows empty, Show fills them, and the loop runs until OK or a close request ends it
 * with 1. An installed answerer receives the report instead, and then no dialog is created.
 */
#include "dialogs/zolVerifyAreaDlgC.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kVerifyAreaDlgCaptionText = 2524, kVerifyAreaDlgGroupText = 5096, kVerifyAreaDlgOkText = 128;
constexpr const char* kVerifyAreaDlgSettingsName = "Verify Area";

VerifyAreaAnswerer gVerifyAreaDlgAnswerer;

}  // namespace

zolVerifyAreaDlgC::zolVerifyAreaDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kVerifyAreaDlgCaptionText).c_str(), DialogRect(0, 0, 167, 126),
                style | DialogOwnerFlag(), nullptr, kVerifyAreaDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(6, 4, 161, 90), LanguageText(kVerifyAreaDlgGroupText).c_str());
  // The rows start at 22, 43 and 64. Values take ids 102 to 104 and units 105 to 107, so a fourth
  // row would make the two ranges collide.
  for (int i = 0; i < 3; ++i) {
    const int top = 22 + 21 * i;
    new zolPlainControl(this, kTypeText, kFirstValue + i,
                        CreateStaticWindow(GetSysObj(), kFirstValue + i, DialogRect(12, top, 110, top + 16),
                                           kAlignRight, ""));
    AddStaticText(this, kFirstUnit + i, DialogRect(116, top, 156, top + 16), "");
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kVerifyAreaDlgOkText).c_str(), DialogRect(52, 96, 115, 120));
}

zolVerifyAreaDlgC::~zolVerifyAreaDlgC() { SaveLayout(); }

// Writes into existing controls by id, so it can be called again with another report. An empty
// name or unit is replaced by a placeholder text, so that the gap is visible.
void zolVerifyAreaDlgC::Show(const VerifyAreaReport& report) {
  SetControlText(kGroup, report.name.empty() ? "* unknown *" : report.name.c_str());
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    // Each number is formatted into a buffer of 64 characters, whose size is passed along as the
    // limit.
    FormatNumber(report.values[static_cast<std::size_t>(i)], text, static_cast<std::int16_t>(sizeof text), true, 0);
    SetControlText(kFirstValue + i, text);
    const std::string& unit = report.units[static_cast<std::size_t>(i)];
    SetControlText(kFirstUnit + i, unit.empty() ? "???" : unit.c_str());
  }
}

void zolVerifyAreaDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if ((event->reason == BTN_CLICKED && controlId == kIdOk) ||
      (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog))
    EndDialog(1);
}

void SetVerifyAreaAnswerer(VerifyAreaAnswerer answerer) { gVerifyAreaDlgAnswerer = std::move(answerer); }

std::int16_t ShowVerifyArea(const VerifyAreaReport& report) {
  if (gVerifyAreaDlgAnswerer) return gVerifyAreaDlgAnswerer(report);
  zolVerifyAreaDlgC dialog(0, kDlgModal);
  // Checked before Show, because a dialog without a window has no controls to fill.
  if (!dialog.GetSysObj()) {
    Log::Warning("The verify area dialog is not available.");
    return 0;
  }
  // The constructor leaves the values and units blank, so the report must be filled in before the
  // loop starts.
  dialog.Show(report);
  return dialog.RunLoop();
}
