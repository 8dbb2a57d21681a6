/*
 * Builds a message box sized to its text, runs it modally and returns 1 or 0 for the button
 * pressed. The layout is computed before the dialog is created; the constructor then places the
 * controls, and the opening event puts in the real title and text. Both kinds of question share
 * the ids of OK and Cancel, so one handler serves them. The state of the check box is read from
 * the control itself, after the loop ends and before the box is destroyed.
 */
#include "dialogs/zolMessageBoxDlgC.h"

#include <string>

#include "base/IString.h"
#include "base/MessageBoxDlg.h"
#include "base/MessageBoxLayout.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "windows/system/WindowUtilities.h"

namespace {

constexpr std::uint32_t kFallbackTitleText = 752, kMessageBoxDlgOkText = 128, kYesText = 2380, kNoText = 2379,
                        kDoNotShowText = 5954;
// A caption whose language text is missing is shown empty.
std::string MessageBoxDlgCaption(std::uint32_t id) {
  const LocalString text(id);
  // The null test is needed because building a std::string from a null pointer is undefined. The
  // result is a copy, so it outlives the local text object.
  return text.c_str() ? text.c_str() : "";
}

// Used for both the text and the check box below it, so the two move together.
constexpr int kTextTop = MessageBoxLayout::kTopMargin + 2 * MessageBoxLayout::kSpacing;

}  // namespace

// Delegates so that the layout exists before the base class is built, which needs its width and
// height. The layout is told about the check box as well, since the same flag decides whether one
// is added.
zolMessageBoxDlgC::zolMessageBoxDlgC(zolUserObj* parent, const char* text, const char* title, int style,
                                     bool showDoNotShow, void* clientData, std::uint32_t flags)
    : zolMessageBoxDlgC(parent, text, title, style, showDoNotShow, clientData, flags,
                        LayoutMessageBox(text, showDoNotShow)) {}

// title and text are kept as pointers and read again on opening, so the caller's strings must live
// until then. A null title is allowed.
zolMessageBoxDlgC::zolMessageBoxDlgC(zolUserObj* parent, const char* text, const char* title, int style,
                                     bool showDoNotShow, void* clientData, std::uint32_t flags,
                                     const MessageBoxLayout& layout)
    : zolDialog(parent, kIdDialog, MessageBoxDlgCaption(kFallbackTitleText).c_str(),
                DialogRect(0, 0, layout.width, layout.height), flags, clientData, "MessageBox"),
      layout_(layout),
      title_(title),
      text_(text),
      style_(style),
      showDoNotShow_(showDoNotShow) {
  if (!sysObj) return;
  const MessageBoxLayout& l = layout_;
  const int margin = MessageBoxLayout::kSideMargin;
  // A line longer than the box is wide wraps its words.
  constexpr std::uint32_t kWrapsWords = 0x10;
  // The wording here is a placeholder that DoDialog replaces with text_ on opening; the height
  // already fits the real text.
  AddStaticText(this, kTextId, DialogRect(margin, kTextTop, l.width - margin, kTextTop + l.textHeight),
                "Put your text here", kWrapsWords);
  if (showDoNotShow_) {
    const std::string caption = MessageBoxDlgCaption(kDoNotShowText);
    // Starts 5 below the text and is 25 high: with a text height of 40 it spans kTextTop + 45 to
    // kTextTop + 70.
    new zolCheckBtnControl(this, kDoNotShowId, 0, caption.c_str(),
                           DialogRect(margin, kTextTop + l.textHeight + 5, l.width - margin, kTextTop + l.textHeight + 30),
                           nullptr);
  }
  const MessageBoxButtons buttons = MessageBoxButtonsOf(style_);
  const MessageBoxButtonPlace place = PlaceMessageBoxButtons(l, buttons);
  // A box with OK alone has no second button to carry the default flag, so the style's wish is
  // ignored there and OK keeps it.
  const bool secondDefault = buttons != MessageBoxButtons::Ok && MessageBoxSecondIsDefault(style_);
  const auto buttonRect = [&](int left) {
    return DialogRect(left, l.buttonTop, left + MessageBoxLayout::kButtonWidth,
                      l.buttonTop + MessageBoxLayout::kButtonHeight);
  };
  // Yes takes the id of OK and No that of Cancel, which is why DoDialog needs no case for them.
  const std::string first = MessageBoxDlgCaption(buttons == MessageBoxButtons::YesNo ? kYesText : kMessageBoxDlgOkText);
  new zolPushBtnControl(this, kIdOk, secondDefault ? 0 : kDefaultButtonFlag, first.c_str(), buttonRect(place.firstLeft));
  if (buttons != MessageBoxButtons::Ok) {
    const std::string second = MessageBoxDlgCaption(buttons == MessageBoxButtons::YesNo ? kNoText : kCancelText);
    new zolPushBtnControl(this, kIdCancel, secondDefault ? kDefaultButtonFlag : 0, second.c_str(),
                          buttonRect(place.secondLeft));
  }
}

// Without the check box the answer is false. It asks the live control, so it must be called while
// the dialog object still exists.
bool zolMessageBoxDlgC::IsDoNotShowChecked() const {
  if (!showDoNotShow_) return false;
  const auto* box = dynamic_cast<const zolCheckBtnControl*>(FindControlById(kDoNotShowId));
  return box && box->IsChecked() == 1;
}

void zolMessageBoxDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    // Held in a local for the whole block, because title may point into it until SetTitle has been
    // called.
    const std::string fallback = MessageBoxDlgCaption(kFallbackTitleText);
    const char* title = title_ ? title_ : fallback.c_str();
    // With no text or no control to show it in, the box closes at once with 0, the same answer as
    // Cancel.
    if (!FindControlById(kTextId) || !text_) {
      EndDialog(0);
      return;
    }
    CenterDialogOnFrame(sysObj);
    SetTitle(title);
    SetControlText(kTextId, text_);
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kIdOk || controlId == kIdCancel)) {
    event->handled = 1;
    EndDialog(controlId == kIdOk ? 1 : 0);
  }
}

int RunMessageBoxDialog(const char* text, const char* title, int style, bool* doNotShow) {
  // Cleared first, so the early returns below leave the caller a defined value.
  if (doNotShow) *doNotShow = false;
  if (!text) return 0;
  zolMessageBoxDlgC box(nullptr, text, title, style, doNotShow != nullptr, nullptr, kDlgModal | DialogOwnerFlag());
  if (!box.GetSysObj()) return 0;
  const int answer = box.RunLoop();
  if (doNotShow) *doNotShow = box.IsDoNotShowChecked();
  return answer;
}

void InstallMessageBoxDialog() {
  SetMessageBoxDlgShower(
      [](const char* text, const char* title, int style) { return RunMessageBoxDialog(text, title, style, nullptr); });
  // Passes its own flag, so this box carries the check box even when the caller gives no pointer
  // for the result.
  SetMessageBoxDlgOnceShower([](const char* text, const char* title, int style, bool* doNotShow) {
    bool ticked = false;
    const int answer = RunMessageBoxDialog(text, title, style, &ticked);
    if (doNotShow) *doNotShow = ticked;
    return answer;
  });
}
