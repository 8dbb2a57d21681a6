/*
 * Sends messages to the log under a scope name made from their source, and keeps at most one
 * separate log file open beside it. The MSGLOG and Assert functions differ only in level and all
 * go through Report. The LOGGER functions share gSideLog: start, write, end, then perhaps offer
 * the file to the user. LogSession ties that sequence to a scope, so leaving the scope ends the
 * log and makes the offer unless EndQuietly came first.
 */
#include "base/msglog.h"

#include <memory>
#include <string>
#include <utility>

#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/PathNames.h"
#include "base/ShellOpen.h"
#include "base/TranslatorLogFile.h"

namespace {

using ScopedReport = void (Log::Scope::*)(const std::string&) const;
using UnscopedReport = void (*)(const std::string&);

void Report(int level, UnscopedReport unscoped, ScopedReport scoped, const char* name, const char* message,
            const char* file, int line) {
  // Nothing is built for a record no appender keeps.
  if (!message || !Log::Wanted(level)) return;
  if (!file && line == -1) {
    unscoped(message);
    return;
  }
  std::string scopeName;
  if (name) scopeName = name;
  if (file) {
    if (!scopeName.empty()) scopeName += '\\';
    scopeName += PathFileName(file);
  }
  if (line != -1) {
    if (!scopeName.empty()) scopeName += '\\';
    scopeName += "line " + std::to_string(line);
  }
  const Log::Scope scope(scopeName);
  (scope.*scoped)(message);
}

constexpr int kQuestionStyle = 4;
constexpr int kInformStyle = 1;
constexpr std::uint32_t kTextLogKeptIn = 4111;

// Null when no log is started. It is shared by the whole program, so logs cannot be nested.
std::unique_ptr<TranslatorLogFile> gSideLog;

}  // namespace

void MSGLOG_Info(const char* message, const char* file, int line) {
  Report(Log::Level::Info, &Log::Info, &Log::Scope::Info, nullptr, message, file, line);
}

void MSGLOG_Warning(const char* message, const char* file, int line) {
  Report(Log::Level::Warning, &Log::Warning, &Log::Scope::Warning, nullptr, message, file, line);
}

void MSGLOG_Trace(const char* name, const char* message, const char* file, int line) {
  Report(Log::Level::Trace, &Log::Trace, &Log::Scope::Trace, name, message, file, line);
}

void AssertFailed(const char* message, const char* file, int line) {
  Report(Log::Level::Error, &Log::Error, &Log::Scope::Error, nullptr, message, file, line);
}

// Reports when flag is true, so callers pass the condition that means failure.
void AssertTrue(bool flag, const char* file, int line) {
  if (flag) AssertFailed("Assertion failed", file, line);
}

bool LOGGER_StartLog(const std::string& path) {
  // The running log is left as it is; a second start is reported and refused.
  if (gSideLog) {
    AssertFailed("Cannot start a log file. Use LOGGER_EndLog() to close previous log file.", __FILE__, __LINE__);
    return false;
  }
  try {
    gSideLog = std::make_unique<TranslatorLogFile>(path);
  } catch (const std::string& text) {
    // A constructor that throws a string leaves no log behind, and its text goes to the error log.
    // Other exception types pass on to the caller.
    AssertFailed(text.c_str(), __FILE__, __LINE__);
    gSideLog.reset();
  }
  return gSideLog != nullptr;
}

bool LOGGER_Write(const std::string& text) {
  if (!gSideLog) return false;
  return gSideLog->Write(text);
}

// A started log whose hasOutput is false counts as not open, although LOGGER_EndLog still has it
// to close.
bool LOGGER_IsOpen() { return gSideLog && gSideLog->hasOutput; }

bool LOGGER_EndLog() {
  if (!gSideLog) return false;
  gSideLog.reset();
  return true;
}

void LOGGER_ShowWithLog(const std::string& text, const std::string& path, const std::string& question,
                        const std::string& title) {
  std::string shown = text.empty() ? std::string() : text + "\n\n";
  shown += LanguageText(kTextLogKeptIn) + "\n" + path;
  // The question only where something on this system opens the log.
  if (!ShellCanOpen(path)) {
    RunMessageBoxDlg(shown.c_str(), title.c_str(), kInformStyle);
    return;
  }
  shown += "\n\n" + question;
  // Any answer but 0 opens the log; a failure to open it is only noted as a warning.
  if (RunMessageBoxDlg(shown.c_str(), title.c_str(), kQuestionStyle) != 0 && !ShellOpen(path))
    Log::Warning("The log could not be opened: " + path);
}

void LOGGER_EndLogAndOffer(const std::string& path, const std::string& message, const std::string& title) {
  // Asked before the end, because LOGGER_EndLog drops the object that knows the answer.
  const bool written = LOGGER_IsOpen();
  LOGGER_EndLog();
  if (written) LOGGER_ShowWithLog("", path, message, title);
}

LogSession::LogSession(const char* name, std::string message, std::string title)
    : message_(std::move(message)), title_(std::move(title)) {
  // Without a per-user folder the log is refused rather than written beside
  // whatever the current folder is.
  if (!FILE_GetUserTempFolder().empty()) path_ = FILE_GetTempFilePath(name ? name : "");
  LOGGER_StartLog(path_);
}

// After EndQuietly there is nothing left to do here; otherwise the log is closed and offered.
LogSession::~LogSession() {
  if (!ended_) LOGGER_EndLogAndOffer(path_, message_, title_);
}

// Closes the log without a message box and returns its path, or an empty string if it was not
// open. A second call also returns an empty string and leaves any log started since alone.
std::string LogSession::EndQuietly() {
  if (ended_) return {};
  ended_ = true;
  const bool written = LOGGER_IsOpen();
  LOGGER_EndLog();
  return written ? path_ : std::string();
}
