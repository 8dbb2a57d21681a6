#pragma once
// Where the platform layer's own notes go. The program points them at its
// log at start-up; until then they go to standard error.
#include <string>

namespace plat {

constexpr int kLogInfo = 2;
constexpr int kLogWarning = 3;

using LogSink = void (*)(int level, const std::string& text);

void SetLogSink(LogSink sink);
void LogNote(int level, const std::string& text);

// The input trace: where each key went (the window that took it, or the
// toolkit), the keys held as the layer sees them, and every shortcut that
// found no command with the reason, so that a keyboard that stops answering
// can be traced to what started it. Off unless the environment variable
// ZOL_INPUT_LOG is set (to anything but "0") or it is switched on here.
void SetInputTrace(bool on);
bool InputTrace();
// A line of the trace (a note "input: ..."), when it is on.
void TraceInput(const std::string& text);

}  // namespace plat
