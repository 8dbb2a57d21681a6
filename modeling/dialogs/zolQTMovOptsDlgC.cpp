/*
 * Lets the user pick what a movie capture records and at what rate. RunQTMovOptsDlg works on a
 * copy of the caller's options and writes it back only after OK, so Cancel, the close box or a
 * missing window leave the caller's values alone. The mode is resolved when the dialog opens and
 * read from the radio buttons at OK, while the rate text is checked at each change and again at
 * OK.
 */
#include "dialogs/zolQTMovOptsDlgC.h"

#include <string>

#include "base/IniFile.h"
#include "base/JournalLines.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/JournalTexts.h"

namespace {

constexpr std::uint32_t kQTMovOptsDlgOkText = 128, kQTMovOptsDlgTitleText = 4423, kQTMovOptsDlgGroupText = 5091,
                        kQTMovOptsDlgFirstModeText = 5092;
constexpr int kQTMovOptsDlgModes = 3;
constexpr const char* kQTMovOptsDlgSection = "QTMovieOpts";

}  // namespace

// Writes *rate only on success, so the OK handler can pass its option field directly. "30" is
// taken; "0", "31" and a null text are refused.
bool ReadCaptureRate(const char* text, long* rate) {
  std::int32_t value = 0;
  if (!text || !ParseJournalLong(text, &value) || value < MovieCaptureOptions::kMinRate ||
      value > MovieCaptureOptions::kMaxRate)
    return false;
  *rate = value;
  return true;
}

zolQTMovOptsDlgC::zolQTMovOptsDlgC(const MovieCaptureOptions& given)
    : zolDialog(kIdDialog, LanguageText(kQTMovOptsDlgTitleText).c_str(), DialogRect(209, 90, 436, 216),
                kDlgModal | DialogOwnerFlag(), nullptr, kQTMovOptsDlgSection),
      options(given) {
  // An out-of-range rate given by the caller becomes 1, so the field starts with a text that
  // ReadCaptureRate accepts.
  if (options.rate < MovieCaptureOptions::kMinRate || options.rate > MovieCaptureOptions::kMaxRate) options.rate = 1;
  if (!sysObj) return;
  LoadLayout(kPlaceSavedOrCentred, 0);
  AddGroupBox(this, kGroup, DialogRect(8, 4, 130, 90), LanguageText(kQTMovOptsDlgGroupText).c_str());
  // The button ids and text ids run in step with i, and mode i + 1 belongs to button kFirstMode +
  // i; Opened and ChosenMode rely on this order.
  for (int i = 0; i < kQTMovOptsDlgModes; ++i)
    new zolRadioBtnControl(this, kFirstMode + i, 0,
                           LanguageText(kQTMovOptsDlgFirstModeText + static_cast<std::uint32_t>(i)).c_str(),
                           DialogRect(18, 22 + 23 * i, 128, 38 + 23 * i));
  AddStaticText(this, kRateLabel, DialogRect(8, 100, 130, 118), LanguageText(kCaptureRateText).c_str());
  new zolEditControl(this, kRate, 0, std::to_string(options.rate).c_str(), DialogRect(143, 98, 217, 118));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kQTMovOptsDlgOkText).c_str(), DialogRect(143, 11, 217, 34));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(143, 40, 217, 63));
}

zolQTMovOptsDlgC::~zolQTMovOptsDlgC() {
  if (sysObj) SaveLayout();
}

void zolQTMovOptsDlgC::Opened() {
  // Two steps: 200 asks for the stored value, and when none is stored the read yields 100, which
  // the next test turns into mode 2. A stored number outside 1 to 3 checks no button, and
  // ChosenMode then answers 2.
  if (options.mode == MovieCaptureOptions::kStoredMode) {
    IniFile settings(DialogSettingsFilePath(), false);
    options.mode = static_cast<long>(settings.GetUINT32(kQTMovOptsDlgSection, "CaptureMode",
                                                        static_cast<std::uint32_t>(MovieCaptureOptions::kNoMode)));
  }
  if (options.mode == MovieCaptureOptions::kNoMode) options.mode = 2;
  for (int i = 0; i < kQTMovOptsDlgModes; ++i)
    if (zolControl* c = FindControlById(kFirstMode + i)) c->SetRadioCheck(options.mode == i + 1 ? 1 : 0);
}

// Copes with unexpected states too: a missing button counts as off, first and third both on give
// 1, second and third both on give 2.
long zolQTMovOptsDlgC::ChosenMode() const {
  auto on = [this](int i) {
    const zolControl* c = FindControlById(kFirstMode + i);
    return c && c->GetRadioCheck() == 1;
  };
  if (on(0)) return 1;
  if (!on(1) && on(2)) return 3;
  return 2;
}

void zolQTMovOptsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    Opened();
  } else if (event->reason == EDIT_TEXTCHANGE && controlId == kRate) {
    char text[32] = {};
    GetControlText(kRate, text, sizeof text);
    long rate = 0;
    // Reads into a local, so typing never alters options; only OK does.
    EnableControl(kIdOk, ReadCaptureRate(text, &rate) ? 1 : 0);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    char text[32] = {};
    GetControlText(kRate, text, sizeof text);
    if (ReadCaptureRate(text, &options.rate)) {
      options.mode = ChosenMode();
      EndDialog(1);
    }
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

bool RunQTMovOptsDlg(MovieCaptureOptions* options) {
  if (!options) return false;
  zolQTMovOptsDlgC dialog(*options);
  // Without a window there are no controls to run, so this has to be tested before the loop.
  if (!dialog.GetSysObj()) {
    Log::Warning("The movie options dialog is not available.");
    return false;
  }
  if (dialog.RunLoop() != 1) return false;
  *options = dialog.options;
  return true;
}
