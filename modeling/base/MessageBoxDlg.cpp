#include "base/MessageBoxDlg.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/Log.h"

namespace {
bool gSilent = false;
MessageBoxDlgAnswerer gMessageBoxAnswerer;
MessageBoxDlgAnswerer gShower;
MessageBoxDlgOnceAnswerer gOnceAnswerer;
MessageBoxDlgOnceAnswerer gOnceShower;
constexpr int kYesNoStyle = 0x104;
constexpr int kOkCancelStyle = 0x201;
constexpr int kOkStyle = 0x301;
constexpr FileID kMessageBoxFile = 35;
constexpr const char* kDoNotShowKey = "DoNotShow";
constexpr const char* kDefaultAnswerKey = "DefaultAnswer";

void LogUnshown(const char* text, const char* title) {
  Log::Warning(std::string("The message box is not available: ") + (title ? title : "") + ": " + text);
}

bool ReadMessageBoxFlag(const char* key, const char* entry) {
  if (!key || !*key) return false;
  const std::string path = FILE_GetFilePath(kEnvironFolderID, kMessageBoxFile);
  if (path.empty()) return false;
  IniFile ini(path, false);
  return ini.GetBool(key, entry, false);
}
}  // namespace

void SetMessageBoxDlgAnswerer(MessageBoxDlgAnswerer answerer) { gMessageBoxAnswerer = std::move(answerer); }
void SetMessageBoxDlgShower(MessageBoxDlgAnswerer shower) { gShower = std::move(shower); }
void SetMessageBoxDlgOnceAnswerer(MessageBoxDlgOnceAnswerer answerer) { gOnceAnswerer = std::move(answerer); }
void SetMessageBoxDlgOnceShower(MessageBoxDlgOnceAnswerer shower) { gOnceShower = std::move(shower); }

void SetSilentMessages(bool silent) { gSilent = silent; }
bool SilentMessages() { return gSilent; }

int RunMessageBoxDlg(const char* text, const char* title, int style) {
  if (!text) return 0;
  if (gMessageBoxAnswerer) return gMessageBoxAnswerer(text, title ? title : "", style);
  // A silent run has no one to answer: a box would wait for ever.
  if (gSilent) return 0;
  if (gShower) return gShower(text, title, style);
  LogUnshown(text, title);
  return 0;
}

int MessageBoxStyleOfKind(int kind) {
  return kind == kMessageBoxQuestion ? kYesNoStyle : kind == kMessageBoxOkCancel ? kOkCancelStyle : kOkStyle;
}

bool ShowMessageBox(int kind, const char* text, const char* title) {
  if (gSilent) return false;
  return RunMessageBoxDlg(text, title, MessageBoxStyleOfKind(kind)) != 0;
}

bool GetMessageBoxDoNotShow(const char* key) { return ReadMessageBoxFlag(key, kDoNotShowKey); }
bool GetMessageBoxDefaultAnswer(const char* key) { return ReadMessageBoxFlag(key, kDefaultAnswerKey); }

void SetMessageBoxAnswer(const char* key, bool doNotShow, bool answer) {
  if (!key || !*key) return;
  const std::string path = FILE_GetFilePath(kEnvironFolderID, kMessageBoxFile);
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  IniFile ini(path);
  ini.SetBool(key, kDoNotShowKey, doNotShow);
  ini.SetBool(key, kDefaultAnswerKey, answer);
}

int RunMessageBoxDlgOnce(const char* text, const char* title, int style, const char* key) {
  if (GetMessageBoxDoNotShow(key)) return style == 1 ? 0 : (GetMessageBoxDefaultAnswer(key) ? 1 : 0);
  if (!text) return 0;
  bool doNotShow = false;
  int answer = 0;
  if (gOnceAnswerer) {
    answer = gOnceAnswerer(text, title ? title : "", style, &doNotShow);
  } else if (gMessageBoxAnswerer) {
    answer = gMessageBoxAnswerer(text, title ? title : "", style);
  } else if (gSilent) {
    return 0;
  } else if (gOnceShower) {
    answer = gOnceShower(text, title, style, &doNotShow);
  } else {
    LogUnshown(text, title);
    return 0;
  }
  if (doNotShow) SetMessageBoxAnswer(key, true, answer != 0);
  return answer;
}
