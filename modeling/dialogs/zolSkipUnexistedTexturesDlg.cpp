/*
 * Asks what to do about a missing texture and supplies the other dialogs that go with that
 * question. InstallMissingTextureDialog registers four functions as hooks: ask, locate, confirm an
 * overwrite and report. The question is a modal dialog sized from its message, with three buttons;
 * DoDialog notes the button clicked and ends the loop, and AskAboutTexture returns its id.
 */
#include "dialogs/zolSkipUnexistedTexturesDlg.h"

#include <algorithm>
#include <string>

#include "base/FileSpec.h"
#include "base/FileTypes.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/TextLines.h"
#include "base/document/FileDialog.h"
#include "rurarivadev/EnsureTextureFile.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kSkipUnexistedTexturesDlgTitleText = 3986, kLocateText = 5784,
                        kSkipUnexistedTexturesDlgNoText = 5785, kSkipAllText = 5786, kOverwriteText = 6774;
constexpr const char* kSkipUnexistedTexturesDlgSettingsName = "SkipUnexistedTexDlg";
constexpr int kSkipUnexistedTexturesDlgButtonWidth = 75, kSkipUnexistedTexturesDlgButtonHeight = 23, kButtonStep = 85;

// The message area plus margins and the button row. The constructor repeats the 25 and 71 for
// SetSize, so the two places must change together.
zolRect ClientRect(const SkipTexturesMessageArea& area) { return DialogRect(0, 0, area.width + 25, area.height + 71); }

// Returns the id of the button clicked, or 0 when the dialog cannot be made, its loop ends with 0
// or no button was recorded.
std::int16_t AskAboutTexture(const char* message) {
  zolSkipUnexistedTexturesDlg dialog(message, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The missing-texture question cannot be shown.");
    return 0;
  }
  if (!dialog.RunLoop()) return 0;
  const std::int32_t pressed = dialog.PressedButton();
  return pressed < 0 ? std::int16_t{0} : static_cast<std::int16_t>(pressed);
}

// Gives false when the file dialog is given up or yields an empty path; in the first case chosen
// is left as it was.
bool LocateTexture(const char* extension, std::string& chosen) {
  FileSpec spec;
  if (!FileDialog::Open(spec, FILE_FindFileTypeByExtension(extension))) return false;
  chosen = spec.GetFullPath();
  return !chosen.empty();
}

bool ConfirmOverwrite(const char* path) {
  const std::string text = LanguageText(kOverwriteText) + "\n" + path;
  return ShowMessageBox(kMessageBoxQuestion, text.c_str(), "");
}

// The hook takes the title first and the message box takes the text first, so the two are swapped
// here.
void ReportCopy(const char* title, const char* text) { RunMessageBoxDlg(text, title, 1); }

}  // namespace

// Estimates the area from the longest line and the number of lines. A longest line of 60 gives 5 *
// 60 + 20 = 320, and 35 or less gives 200, which is also what the formula yields at 36. Two lines
// give 12 * 5 = 60 in height. The caps are reached at 156 characters and at 47 lines.
SkipTexturesMessageArea SkipTexturesMessageSize(std::string_view message) {
  int longest = 0, lines = 1;
  CountTextLines(message, longest, lines);
  SkipTexturesMessageArea area;
  area.width = std::min(longest <= 35 ? 200 : 5 * longest + 20, 800);
  area.height = std::min(12 * (lines + 3), 600);
  return area;
}

zolSkipUnexistedTexturesDlg::zolSkipUnexistedTexturesDlg(const char* message, std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kSkipUnexistedTexturesDlgTitleText).c_str(),
                ClientRect(SkipTexturesMessageSize(message ? message : "")), style | DialogOwnerFlag(), nullptr,
                kSkipUnexistedTexturesDlgSettingsName) {
  (void)value;
  if (!sysObj) return;
  // Worked out a second time, because the base class needed the rectangle before this body could
  // run. A null message counts as empty in both places.
  const SkipTexturesMessageArea area = SkipTexturesMessageSize(message ? message : "");
  LoadLayout(0x10000000, 0);
  // Set after LoadLayout so that the size fits this message, whatever the layout brought with it.
  SetSize(zolSize{static_cast<std::int16_t>(area.width + 25), static_cast<std::int16_t>(area.height + 71)});
  AddStaticText(this, kMessage, DialogRect(10, 15, area.width + 15, area.height + 15), message ? message : "");
  // The row is 245 wide, two steps of 85 and a last button of 75, so it starts 122 to the left of
  // the centre.
  const int centre = (area.width + 25) / 2;
  zolRect button = DialogRect(centre - 122, area.height + 10, centre - 122 + kSkipUnexistedTexturesDlgButtonWidth,
                              area.height + 10 + kSkipUnexistedTexturesDlgButtonHeight);
  new zolPushBtnControl(this, kIdYes, 1, LanguageText(kLocateText).c_str(), button);
  button.Offset(kButtonStep, 0);
  new zolPushBtnControl(this, kIdNo, 0, LanguageText(kSkipUnexistedTexturesDlgNoText).c_str(), button);
  button.Offset(kButtonStep, 0);
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kSkipAllText).c_str(), button);
}

// The layout is saved on destruction, so this happens whichever way the dialog was ended.
zolSkipUnexistedTexturesDlg::~zolSkipUnexistedTexturesDlg() { SaveLayout(); }

void zolSkipUnexistedTexturesDlg::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != BTN_CLICKED) return;
  if (controlId != kIdYes && controlId != kIdNo && controlId != kIdCancel) return;
  // Recorded before the loop ends, as AskAboutTexture reads it once RunLoop has returned. The
  // three buttons end the dialog with the same result, 1, and differ just in this id.
  pressed_ = controlId;
  EndDialog(1);
  event->handled = 1;
}

// Has to run before a missing texture can bring up these dialogs.
void InstallMissingTextureDialog() {
  MissingTextureHooks hooks;
  hooks.ask = AskAboutTexture;
  hooks.locate = LocateTexture;
  hooks.confirmOverwrite = ConfirmOverwrite;
  hooks.report = ReportCopy;
  SetMissingTextureHooks(hooks);
}
