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

}  // namespace plat
