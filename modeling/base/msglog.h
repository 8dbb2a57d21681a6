#pragma once
// Reporting functions called throughout the program. A message with a source
// position is reported inside a scope named after the file's name part and
// the line; a failed check is logged and the caller goes on.

void MSGLOG_Info(const char* message, const char* file, int line);
void MSGLOG_Warning(const char* message, const char* file, int line);
void MSGLOG_Trace(const char* name, const char* message, const char* file, int line);
void AssertFailed(const char* message, const char* file, int line);
// Diagnostic texts that are kept in the code but go nowhere.
inline void TraceNoop(const char*, const char*, int) {}
// Reports "Assertion failed" when flag is true (callers pass the failure condition).
void AssertTrue(bool flag, const char* file, int line);

// Checks a condition that must hold; reports the expression when it does not.
#define ZOL_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : AssertFailed(#cond, __FILE__, __LINE__))
