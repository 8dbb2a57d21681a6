#pragma once
// Reporting functions called throughout the program. A message with a source
// position is reported inside a scope named after the file's name part and
// the line; a failed check is logged and the caller goes on.
//
// The side log: at most one plain text file, kept open while a translator
// writes its complaints into it, then offered to the user for viewing.
#include <string>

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

// Opens the side log at the path (replacing the file); true when this call
// opened it. A side log already open stays open and the call is refused.
bool LOGGER_StartLog(const std::string& path);
// Appends the text as it is; false when no side log is open.
bool LOGGER_Write(const std::string& text);
// Whether a side log is open and has been written to.
bool LOGGER_IsOpen();
// Closes the side log; false when none was open.
bool LOGGER_EndLog();
// One box: the text, where the log is, and, where a program on this system
// opens the log, the question (Yes opens it).
void LOGGER_ShowWithLog(const std::string& text, const std::string& path, const std::string& question,
                        const std::string& title);
// Closes the side log and, when something was written, shows where it is in
// one box (LOGGER_ShowWithLog, the message the question).
void LOGGER_EndLogAndOffer(const std::string& path, const std::string& message, const std::string& title);

// Brackets one side log named name in the per-user temporary folder.
class LogSession {
 public:
  LogSession(const char* name, std::string message, std::string title);
  ~LogSession();
  LogSession(const LogSession&) = delete;
  LogSession& operator=(const LogSession&) = delete;

  const std::string& Path() const { return path_; }
  // Closes the log without a box, for a caller that tells it in its own
  // box: the log's path when something was written, else empty.
  std::string EndQuietly();

 private:
  std::string path_;
  std::string message_;
  std::string title_;
  bool ended_ = false;
};
