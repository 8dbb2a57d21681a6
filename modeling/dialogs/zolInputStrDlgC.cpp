/*
 * Prompts for one line of text and returns it in a character buffer that the caller owns. The
 * number, integer and text runners turn their value into text, pass it through RunInputStrBuffer
 * and take the edited text back, so that function alone decides between the dialog and an
 * answerer. The buffer is both the starting text and the result: the dialog copies it into the
 * field when it opens and writes it only on OK. Every runner leaves its caller's value as it was
 * when the prompt is cancelled.
 */
#include "dialogs/zolInputStrDlgC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/EvalValueText.h"
#include "base/FoundationPrefs.h"
#include "base/IString.h"
#include "base/Log.h"
#include "base/NumberText.h"
#include "base/TextCopy.h"
#include "dialogs/DialogConstants.h"
#include "plat/control.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kInputStrDlgTitleText = 3536, kInputStrDlgGroupText = 5070, kInputStrDlgOkText = 128;
constexpr std::uint32_t kNoLayoutRead = 0x4;
// 31 characters and the terminator: this bounds the starting number and also the length of an
// expression typed over it.
constexpr int kRunnerBufferSize = 32;

InputStrDlgAnswerer gInputStrDlgAnswerer;

// Returns a copy because the LocalString ends with this function; a null text becomes an empty
// caption.
std::string Caption(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// Adds the work area's own origin, as it need not begin at 0. On one from 0 to 1920 a window 160
// wide gets left = (1920 - 160) / 2 = 880. When either rectangle cannot be had, the dialog stays
// where it is.
void CentreOnScreen(zolDialog& dialog) {
  plat::Rect screen;
  zolRect rect;
  if (!plat::WorkArea(&screen) || !dialog.GetRect(rect, 0)) return;
  const int left = screen.left + (screen.Width() - rect.Width()) / 2;
  const int top = screen.top + (screen.Height() - rect.Height()) / 2;
  dialog.SetPosition({static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)}, 1);
}

}  // namespace

// The answerer comes before the test for the frame window, so it also serves a run that has no
// window. The size is limited to 16 bits because the dialog keeps it as one.
std::int16_t RunInputStrBuffer(const char* prompt, char* buffer, int size) {
  if (!buffer || size <= 0 || size > INT16_MAX) return 0;
  if (gInputStrDlgAnswerer) return gInputStrDlgAnswerer(prompt ? prompt : "", buffer, size) ? 1 : 0;
  if (!FrameWindow() || !plat::IsWindow(FrameWindow())) {
    Log::Warning("The text-entry dialog is not available.");
    return 0;
  }
  zolInputStrDlgC dialog(nullptr, prompt, buffer, static_cast<std::int16_t>(size), nullptr,
                         kDlgModal | DialogOwnerFlag());
  if (!dialog.GetSysObj()) return 0;
  return dialog.RunLoop() == 1 ? 1 : 0;
}

zolInputStrDlgC::zolInputStrDlgC(zolUserObj* parent, const char* prompt, char* buffer, std::int16_t size,
                                 void* clientData, std::uint32_t flags)
    : zolDialog(parent, kIdDialog, Caption(kInputStrDlgTitleText).c_str(), DialogRect(50, 50, 210, 131), flags,
                clientData, "Input String"),
      prompt_(prompt),
      buffer_(buffer),
      size_(size) {
  // Without a window there is nothing to fill; RunInputStrBuffer finds this out through GetSysObj
  // and gives 0.
  if (!sysObj) return;
  if (parent && parent->GetSysObj()) {
    LoadLayout(kNoLayoutRead, parent->GetSysObj());
  } else if (!LoadLayout(0, 0)) {
    CentreOnScreen(*this);
  }
  // The caption given here is replaced by the prompt when the dialog opens. No pointer to a
  // control is kept: DoDialog and FitPrompt find them by id.
  AddGroupBox(this, kGroupId, DialogRect(4, 4, 156, 46), Caption(kInputStrDlgGroupText).c_str());
  new zolEditControl(this, kFieldId, 0, "", DialogRect(8, 20, 152, 41));
  new zolPushBtnControl(this, kIdOk, kDefaultButtonFlag, Caption(kInputStrDlgOkText).c_str(),
                        DialogRect(4, 54, 76, 77));
  new zolPushBtnControl(this, kIdCancel, 0, Caption(kCancelText).c_str(), DialogRect(85, 54, 157, 77));
}

zolInputStrDlgC::~zolInputStrDlgC() {
  // A dialog with an owner does not store its place.
  if (!GetOwner()) SaveLayout();
}

void zolInputStrDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    SetControlText(kGroupId, prompt_ ? prompt_ : "");
    FitPrompt();
    SetControlText(kFieldId, buffer_ ? buffer_ : "");
    if (zolControl* field = FindControlById(kFieldId)) {
      // The whole text is selected, so that typing replaces it.
      field->SetFocus(1);
      EditSetSelection(field->GetSysObj(), 0, -1);
      static_cast<zolEventDlg*>(event)->focusSet = 1;
    }
    return;
  }
  if (event->reason != BTN_CLICKED) return;
  if (controlId == kIdOk) {
    if (buffer_ && size_ > 0) {
      // The field is read with room to spare and then cut, so that the text and its terminator fit
      // the caller's buffer: for size_ 32 it reads into 36 bytes, keeps at most 31 and copies at
      // most 32.
      std::vector<char> field(static_cast<std::size_t>(size_) + 4, '\0');
      GetControlText(kFieldId, field.data(), static_cast<int>(field.size()));
      const std::string kept = CutText(field.data(), static_cast<std::size_t>(size_) - 1);
      std::memcpy(buffer_, kept.c_str(), kept.size() + 1);
    }
    event->handled = 1;
    EndDialog(1);
  } else if (controlId == kIdCancel) {
    event->handled = 1;
    EndDialog(0);
  }
}

void zolInputStrDlgC::FitPrompt() {
  // The frame's caption begins a little in from its left edge and wants as
  // much room after it.
  constexpr int kCaptionRoom = 24;
  zolControl* group = FindControlById(kGroupId);
  const plat::Wnd frame = group ? group->GetSysObj() : 0;
  plat::Rect frameRect, outer;
  if (!sysObj || !frame || !prompt_ || !*prompt_ || !plat::GetWindowRect(frame, &frameRect) ||
      !plat::GetWindowRect(sysObj, &outer))
    return;
  // The missing width, measured in the frame's own font. A prompt 200 wide in a frame of 152 gives
  // 200 + 24 - 152 = 72; a prompt that already fits changes nothing.
  const int grow = plat::GetControlTextWidth(frame, prompt_) + kCaptionRoom - frameRect.Width();
  if (grow <= 0) return;
  for (const std::int32_t id : {kGroupId, kFieldId}) {
    zolControl* c = FindControlById(id);
    const plat::Wnd w = c ? c->GetSysObj() : 0;
    plat::Rect r;
    if (!w || !plat::GetWindowRect(w, &r)) continue;
    plat::Point topLeft{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while a child window is moved in those of its
    // parent's client area.
    plat::ScreenToClient(sysObj, &topLeft);
    plat::MoveWindow(w, {topLeft.x, topLeft.y, topLeft.x + r.Width() + grow, topLeft.y + r.Height()}, false);
  }
  // Put where the user left it, the window keeps its left edge; placed
  // afresh, it grows about its middle.
  const int shift = PlacedFromLayout() ? 0 : grow / 2;
  // With grow 72, a window placed afresh moves its left edge 36 to the left and its right edge 36
  // to the right; one placed from the layout gets all 72 on the right.
  plat::MoveWindow(sysObj, {outer.left - shift, outer.top, outer.right + grow - shift, outer.bottom}, true);
}

bool ReadInputValue(const char* text, double* value) {
  if (!text || !*text || !value) return false;
  double read = 0;
  const char* end = nullptr;
  // Infinity and NaN are refused too, and *value is written only after every test has passed.
  if (!EvalValueText(text, &end, &read, 0) || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

bool ReadInputShort(const char* text, std::int16_t* value) {
  if (!text || !value) return false;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // from_chars takes neither leading blanks nor a plus sign, so both are skipped here. The plus in
  // "+-5" stays and makes the text fail. " +12 mm" gives 12, as reading stops at the first
  // character after the digits.
  if (*p == '+' && p[1] != '-') ++p;
  int read = 0;
  const char* end = p + std::strlen(p);
  const auto [stop, error] = std::from_chars(p, end, read);
  // Reading into an int first lets 40000 be refused by the range test instead of wrapping.
  if (error != std::errc() || stop == p || read < INT16_MIN || read > INT16_MAX) return false;
  *value = static_cast<std::int16_t>(read);
  return true;
}

std::int16_t RunInputStrDlg(const char* prompt, double* value) {
  if (!value) return 0;
  char buffer[kRunnerBufferSize] = {};
  if (!FormatNumber(*value, buffer, kRunnerBufferSize, true, CurrentUnitPrefs().DisplayDecimalDigits) || !*buffer)
    return 0;
  if (!RunInputStrBuffer(prompt, buffer, kRunnerBufferSize)) return 0;
  return ReadInputValue(buffer, value) ? 1 : 0;
}

std::int16_t RunInputShortDlg(const char* prompt, std::int16_t* value) {
  if (!value) return 0;
  char buffer[kRunnerBufferSize] = {};
  std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(*value));
  if (!RunInputStrBuffer(prompt, buffer, kRunnerBufferSize)) return 0;
  return ReadInputShort(buffer, value) ? 1 : 0;
}

bool RunInputTextDlg(const char* prompt, std::string* text, int maxChars) {
  if (!text || maxChars <= 0) return false;
  // Room for maxChars characters of up to four UTF-8 bytes each.
  const int size = static_cast<int>(std::min<long long>(4LL * maxChars + 1, INT16_MAX));
  std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
  // strncpy writes no terminator when the text fills its count; the last byte, zero from the
  // start, ends the string.
  std::strncpy(buffer.data(), text->c_str(), buffer.size() - 1);
  if (!RunInputStrBuffer(prompt, buffer.data(), size)) return false;
  *text = buffer.data();
  return true;
}

void SetInputStrDlgAnswerer(InputStrDlgAnswerer answerer) { gInputStrDlgAnswerer = std::move(answerer); }
