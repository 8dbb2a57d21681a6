/*
 * Shows the program's message boxes and turns the button pressed into each function's own answer.
 * Most go through Box, which has no owner window and so adds the topmost and task-modal flags; the
 * box for the last system error is owned by the frame instead. Null texts are replaced before they
 * reach the toolkit.
 */
#include "windows/system/SystemBoxes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/IString.h"
#include "plat/message_box.h"
#include "plat/process.h"
#include "plat/win32_values.h"
#include "windows/system/LocalText.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kBoxFlags = plat::MB_TOPMOST | plat::MB_TASKMODAL;
constexpr std::uint32_t kTextMemoryCaption = 3986;
constexpr std::uint32_t kTextQuestionCaption = 3481;
constexpr std::uint32_t kTextOkCancel = 3482;
constexpr std::uint32_t kTextLayerUsed = 5301;
constexpr std::uint32_t kTextLayerDelete = 5302;
constexpr std::uint32_t kTextFileError = 5883;
constexpr std::uint32_t kTextErrorCaption = 810;

int Box(const std::string& text, const std::string& caption, std::uint32_t flags) {
  return plat::MessageBox(0, text.c_str(), caption.c_str(), flags | kBoxFlags);
}

}  // namespace

bool Alert(int kind, const char* text, const char* caption) {
  const std::string body = text ? text : "";
  std::string title = caption ? caption : "";
  std::uint32_t flags = plat::MB_OK | plat::MB_ICONEXCLAMATION;
  switch (kind) {
    case kAlertWarning:
    case kAlertError: break;
    case kAlertQuestion: flags = plat::MB_YESNO | plat::MB_ICONQUESTION; break;
    case kAlertInformation: flags = plat::MB_OK | plat::MB_ICONINFORMATION; break;
    // An unknown kind still shows the text with an OK button, but the caller's caption is
    // replaced.
    default: title = "Unknown Alert Option"; break;
  }
  // Runs without a user still see start-up failures.
  std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
  // Without an application no one can answer, so a question counts as not agreed to.
  if (!plat::ApplicationExists()) return false;
  // True only for Yes to a question; the other kinds give false whatever is pressed.
  return Box(body, title, flags) == plat::IDYES && kind == kAlertQuestion;
}

int ShowOutOfMemoryBox() {
  return Box("Insufficient memory to complete operation.\nTry closing other apps or adding more memory.",
             LocalText(kTextMemoryCaption), plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

int AskYesNoCancel(const char* text) {
  const int answer = Box(text ? text : "", LocalText(kTextQuestionCaption), plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
  // Yes gives 1 and No gives 2; anything else, such as Cancel, gives 4.
  return answer == plat::IDYES ? 1 : answer == plat::IDNO ? 2 : 4;
}

bool AskOkCancel() {
  return Box(LocalText(kTextOkCancel), "", plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK;
}

bool AskDeleteUsedLayer() {
  return Box(LocalText(kTextLayerUsed) + "\n" + LocalText(kTextLayerDelete), LocalText(kTextMemoryCaption),
             plat::MB_OKCANCEL | plat::MB_ICONQUESTION) == plat::IDOK;
}

// The argument replaces only the caption, the text being fixed; true is returned whatever happens
// to the box.
bool ShowErrorBox(const char* caption) {
  Box(LocalText(kTextFileError), caption ? caption : LocalText(kTextErrorCaption), plat::MB_OK | plat::MB_ICONSTOP);
  return true;
}

bool ShowErrorText(const char* text) {
  Box(text ? text : "", LocalText(kTextErrorCaption), plat::MB_OK | plat::MB_ICONSTOP);
  return true;
}

std::string SystemErrorText(int code) {
  if (code == 0) return "No error";
  // The description table is the C library's own English one; strerror
  // would follow the locale's message catalogue.
  if (const char* text = strerrordesc_np(code)) return text;
  return "Unknown error " + std::to_string(code);
}

bool ShowLastErrorBox(const char* caption) {
  // Read before anything else, since the calls that build the text and show the box may change
  // errno.
  const int code = errno;
  const std::string text = SystemErrorText(code);
  plat::MessageBox(FrameWindow(), text.c_str(), caption ? caption : "", plat::MB_OK | plat::MB_ICONSTOP);
  return true;
}
