#include "base/MessageBoxDlg.h"

#include <string>
#include <utility>

#include "base/Log.h"

namespace {
bool gSilent = false;
MessageBoxDlgAnswerer gAnswerer;
constexpr int kYesNoStyle = 260;
constexpr int kOkCancelStyle = 513;
constexpr int kOkStyle = 769;
}  // namespace

void SetMessageBoxDlgAnswerer(MessageBoxDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

void SetSilentMessages(bool silent) { gSilent = silent; }
bool SilentMessages() { return gSilent; }

int RunMessageBoxDlg(const char* text, const char* title, int style) {
  if (gAnswerer) return gAnswerer(text ? text : "", title ? title : "", style);
  Log::Warning(std::string("The message box is not available: ") + (title ? title : "") + ": " + (text ? text : ""));
  return 0;
}

bool ShowMessageBox(int kind, const char* text, const char* title) {
  if (gSilent) return false;
  const int style = kind == 2 ? kYesNoStyle : kind == 4 ? kOkCancelStyle : kOkStyle;
  return RunMessageBoxDlg(text, title, style) != 0;
}
