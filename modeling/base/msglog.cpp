#include "base/msglog.h"

#include <string>

#include "base/Log.h"
#include "base/PathNames.h"

namespace {

using ScopedReport = void (Log::Scope::*)(const std::string&) const;
using UnscopedReport = void (*)(const std::string&);

void Report(UnscopedReport unscoped, ScopedReport scoped, const char* name, const char* message, const char* file,
            int line) {
  if (!message) return;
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

}  // namespace

void MSGLOG_Info(const char* message, const char* file, int line) {
  Report(&Log::Info, &Log::Scope::Info, nullptr, message, file, line);
}

void MSGLOG_Warning(const char* message, const char* file, int line) {
  Report(&Log::Warning, &Log::Scope::Warning, nullptr, message, file, line);
}

void MSGLOG_Trace(const char* name, const char* message, const char* file, int line) {
  Report(&Log::Trace, &Log::Scope::Trace, name, message, file, line);
}

void AssertFailed(const char* message, const char* file, int line) {
  Report(&Log::Error, &Log::Scope::Error, nullptr, message, file, line);
}

void AssertTrue(bool flag, const char* file, int line) {
  if (flag) AssertFailed("Assertion failed", file, line);
}
