/*
 * Asks for one size in a modal dialog and writes it to the caller's value after OK. The number and
 * the unit live in a SizeEntry: the event handler passes it the typed text and the list picks,
 * then shows what it gives back. reacting_ keeps the code's own updates of the field from being
 * taken as typing. RunSizeEntryDlg opens the window or, with an answerer set, drives a SizeEntry
 * without one. Both ways start at the unit position kept in the settings file and store the
 * position again after OK.
 */
#include "dialogs/zolFontSizeDlgC.h"

#include <utility>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/UnitLabels.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kFontSizeDlgCaptionText = 2691, kFontSizeDlgGroupText = 1928, kCurrentUnitText = 5880,
                        kFontSizeDlgOkText = 128;
constexpr const char* kFontSizeDlgSettingsName = "Set Text Size";
constexpr const char* kPositionSection = "DefaultPenWeight";
constexpr const char* kPositionKey = "CurPenWeight";

// While this is empty the real dialog is shown. Once set it stays in force for later calls until
// an empty function replaces it.
SizeEntryAnswerer gFontSizeDlgAnswerer;

int StoredPosition() {
  const IniFile file(DialogSettingsFilePath(), false);
  const std::int32_t position = file.GetINT32(kPositionSection, kPositionKey, std::int32_t{0});
  // The file may hold any number, so a position outside 0 to kSizeUnitPositions - 1 becomes 0, the
  // same as the default given to the read.
  return position >= 0 && position < kSizeUnitPositions ? position : 0;
}

void StorePosition(int position) {
  IniFile file(DialogSettingsFilePath());
  file.SetINT32(kPositionSection, kPositionKey, static_cast<std::int32_t>(position));
}

bool DecimalComma() { return CurrentLocalPrefs().CommaAsDecimal != 0; }

}  // namespace

zolFontSizeDlgC::zolFontSizeDlgC(double* value, const char* unitLabel, std::uint32_t value2, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kFontSizeDlgCaptionText).c_str(), DialogRect(0, 0, 232, 91),
                style | DialogOwnerFlag(), nullptr, kFontSizeDlgSettingsName),
      value_(value),
      entry_(value ? *value : 0) {
  (void)value2;
  // The initializers have run by now, which is why entry_ tests value for null itself. An early
  // return here leaves the dialog without controls.
  if (!sysObj || !value || !unitLabel) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(6, 2, 148, 80), LanguageText(kFontSizeDlgGroupText).c_str());
  new zolEditControl(this, kEdit, 0, "", DialogRect(14, 20, 140, 42));
  auto* units = new zolDropDownControl(this, kUnitList, 0, DialogRect(14, 50, 140, 72));
  const LengthUnit documentUnit = GetDocumentUnit();
  // Items are added in position order, so a list index and the entry's ListPosition are the same
  // number throughout this class.
  for (int i = 0; i < kSizeUnitPositions; ++i) {
    const LengthUnit code = SizeUnitAtPosition(i);
    std::string text = UnitLabel(code, 1, true);
    if (code == documentUnit) text += LanguageText(kCurrentUnitText);
    units->AddItem(text.c_str());
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kFontSizeDlgOkText).c_str(), DialogRect(156, 8, 226, 32));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(156, 40, 226, 64));
  // The entry is opened before the selection and the text are set, because both are read from it.
  entry_.Open(StoredPosition());
  units->SetSelection(entry_.ListPosition());
  ShowValue();
}

zolFontSizeDlgC::~zolFontSizeDlgC() { SaveLayout(); }

void zolFontSizeDlgC::ShowValue() {
  // A text change raised while the field is being set reaches DoDialog, which returns at once
  // while this flag is false. Without it the shown text would be parsed as if typed.
  reacting_ = false;
  SetControlText(kEdit, entry_.ShownText().c_str());
  reacting_ = true;
}

std::string zolFontSizeDlgC::FieldText() {
  char text[64] = {};
  GetControlText(kEdit, text, sizeof text);
  return text;
}

void zolFontSizeDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  auto* units = dynamic_cast<zolDropDownControl*>(FindControlById(kUnitList));
  if (event->reason == EDIT_TEXTCHANGE && controlId == kEdit) {
    if (!reacting_) return;
    // A second guard, for changes the control makes to its own text outside ShowValue.
    if (zolControl* c = FindControlById(kEdit); c && c->IsSettingText()) return;
    const int before = entry_.ListPosition();
    entry_.TextChanged(FieldText(), DecimalComma());
    // Typed text can move the entry to another unit. The list follows, and a selection event that
    // comes from this ends at the index comparison in the next branch.
    if (units && entry_.ListPosition() != before) units->SetSelection(entry_.ListPosition());
    EnableControl(kIdOk, entry_.Parses() ? 1 : 0);
  } else if (event->reason == LIST_SELCHANGE && controlId == kUnitList && units) {
    std::int32_t index = -1;
    units->GetSelection(&index, nullptr, 0);
    if (index < 0 || index == entry_.ListPosition()) return;
    const std::string shownBefore = entry_.ShownText();
    entry_.UnitPicked(index, FieldText());
    // The field is rewritten when the pick changed the entry's text, and also when the user's
    // spelling differs from the entry's own.
    if (entry_.ShownText() != shownBefore || FieldText() != entry_.ShownText()) ShowValue();
    EnableControl(kIdOk, entry_.Parses() ? 1 : 0);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (!entry_.Parses()) return;
    double result = 0;
    // When Result gives false the caller's value stays as it was, yet the dialog still ends with
    // 1.
    if (value_ && entry_.Result(FieldText(), &result)) *value_ = result;
    StorePosition(entry_.ListPosition());
    EndDialog(1);
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetSizeEntryAnswerer(SizeEntryAnswerer answerer) { gFontSizeDlgAnswerer = std::move(answerer); }

std::int16_t RunSizeEntryDlg(double* value, const char* unitLabel, const char* caption) {
  if (!value || !unitLabel) return 0;
  if (gFontSizeDlgAnswerer) {
    SizeEntry entry(*value);
    entry.Open(StoredPosition());
    std::string text = entry.ShownText();
    // A refusal or an entry that does not parse returns before the value or the stored position is
    // touched, as cancelling the window does.
    if (gFontSizeDlgAnswerer(entry, text) != 1 || !entry.Parses()) return 0;
    double result = 0;
    if (entry.Result(text, &result)) *value = result;
    StorePosition(entry.ListPosition());
    return 1;
  }
  zolFontSizeDlgC dialog(value, unitLabel, 0, 0x8000001);
  if (!dialog.GetSysObj()) {
    Log::Warning("The size dialog is not available.");
    return 0;
  }
  if (caption && *caption) dialog.SetTitle(caption);
  return dialog.RunLoop() == 1 ? 1 : 0;
}

std::int16_t RunFontSizeDlg(float* value, const char* unitLabel, const char* caption) {
  if (!value) return 0;
  // The work is done on a double copy, so a cancelled dialog leaves the float alone. A float
  // survives the trip to double and back unchanged.
  double wide = *value;
  if (!RunSizeEntryDlg(&wide, unitLabel, caption)) return 0;
  *value = static_cast<float>(wide);
  return 1;
}
