/*
 * Passes notes to the installed sink, or to stderr while there is none, and input traces the same
 * way while tracing is on.
 */
#include "plat/log.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

LogSink gSink = nullptr;

int& TraceState() {
  // The environment is read once, at first use; unset, empty or "0" means off.
  static int state = [] {
    const char* value = std::getenv("ZOL_INPUT_LOG");
    return value && *value && std::string(value) != "0" ? 1 : 0;
  }();
  return state;
}

}  // namespace

void SetLogSink(LogSink sink) { gSink = sink; }

void LogNote(int level, const std::string& text) {
  if (gSink) {
    gSink(level, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", level >= kLogWarning ? "Warning" : "Note", text.c_str());
}

void SetInputTrace(bool on) { TraceState() = on ? 1 : 0; }

bool InputTrace() { return TraceState() != 0; }

void TraceInput(const std::string& text) {
  if (InputTrace()) LogNote(kLogInfo, "input: " + text);
}

}  // namespace plat
