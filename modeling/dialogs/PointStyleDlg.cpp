/*
 * Shows the marker styles as radio buttons and hands the chosen one back only on OK.
 * RunPointStyleDlg asks an installed answerer first, then needs a live frame window, and only then
 * runs a modal PointStyleDlg, whose events arrive in DoDialog. The dialog keeps the current choice
 * in style_ and sets the buttons from it, so the caller's value stays untouched until the loop has
 * ended.
 */
#include "dialogs/PointStyleDlg.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kCaptionText = 4026, kPointStyleDlgGroupText = 4027, kPointStyleDlgOkText = 128;
constexpr std::int32_t kPointStyleDlgDialogId = 118, kOkId = 1, kCancelId = 2, kGroupId = 10;
constexpr std::uint8_t kFirstStyle = 10, kLastStyle = 13, kFallbackStyle = 11;

struct StyleRadio {
  std::int32_t id;
  std::uint8_t style;
  std::uint32_t text;
};
// This table drives the building of the buttons, the lookup of a click and the check marks. The
// styles listed must agree with kFirstStyle and kLastStyle, which decide what may be shown at the
// start.
constexpr StyleRadio kRadios[] = {{20, 10, 7162}, {21, 11, 7163}, {22, 12, 7164}, {23, 13, 7165}};

PointStyleDlgAnswerer gPointStyleDlgAnswerer;

bool PointStyleDlgHasFrame() { return FrameWindow() && plat::IsWindow(FrameWindow()); }

class PointStyleDlg : public zolDialog {
 public:
  explicit PointStyleDlg(std::uint8_t style)
      : zolDialog(kPointStyleDlgDialogId, LanguageText(kCaptionText).c_str(), DialogRect(160, 140, 400, 300),
                  kDlgModal | DialogOwnerFlag()),
        style_(style) {
    if (!sysObj) return;
    AddGroupBox(this, kGroupId, DialogRect(8, 4, 140, 120), LanguageText(kPointStyleDlgGroupText).c_str());
    int row = 0;
    for (const StyleRadio& r : kRadios) {
      // Rows are 22 apart and 18 high: the fourth runs from 88 to 106, inside the group box that
      // ends at 120.
      new zolRadioBtnControl(this, r.id, 0, LanguageText(r.text).c_str(),
                             DialogRect(16, 22 + row * 22, 132, 40 + row * 22));
      ++row;
    }
    new zolPushBtnControl(this, kOkId, 0, LanguageText(kPointStyleDlgOkText).c_str(), DialogRect(150, 8, 232, 32));
    new zolPushBtnControl(this, kCancelId, 0, LanguageText(kCancelText).c_str(), DialogRect(150, 38, 232, 62));
  }

  std::uint8_t Style() const { return style_; }
  bool Accepted() const { return accepted_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (!event) return;
    switch (event->reason) {
      case DLG_OPENED:
        if (controlId == kPointStyleDlgDialogId) ShowStyle();
        return;
      case RADIO_CLICKED:
        for (const StyleRadio& r : kRadios)
          if (r.id == controlId) {
            style_ = r.style;
            ShowStyle();
            event->handled = 1;
          }
        return;
      case BTN_CLICKED:
        if (controlId == kOkId) {
          // RunPointStyleDlg reads this flag and not the loop's result, so closing the dialog in
          // another way counts as a cancel.
          accepted_ = true;
          EndDialog(1);
        } else if (controlId == kCancelId) {
          EndDialog(0);
        }
        return;
      case DLG_CLOSEREQ:
        if (event->group == kGroupDialog) EndDialog(0);
        return;
      default: return;
    }
  }

 private:
  void ShowStyle() {
    for (const StyleRadio& r : kRadios)
      if (zolControl* c = FindControlById(r.id)) c->SetRadioCheck(r.style == style_ ? 1 : 0);
  }

  std::uint8_t style_;
  bool accepted_ = false;
};

}  // namespace

void SetPointStyleDlgAnswerer(PointStyleDlgAnswerer answerer) { gPointStyleDlgAnswerer = std::move(answerer); }

short RunPointStyleDlg(std::uint8_t* style) {
  if (!style) return 0;
  if (gPointStyleDlgAnswerer) return gPointStyleDlgAnswerer(style);
  if (!PointStyleDlgHasFrame()) {
    Log::Warning("The point marker dialog is not available.");
    return 0;
  }
  // Only the dialog's start value is replaced: a style of 9 opens with 11 checked, and after a
  // cancel *style is still 9.
  const std::uint8_t shown = *style >= kFirstStyle && *style <= kLastStyle ? *style : kFallbackStyle;
  PointStyleDlg dialog(shown);
  if (!dialog.GetSysObj()) return 0;
  dialog.RunLoop();
  if (!dialog.Accepted()) return 0;
  *style = dialog.Style();
  return 1;
}
