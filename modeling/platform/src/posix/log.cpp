#include "plat/log.h"

#include <cstdio>

namespace plat {

namespace {

LogSink gSink = nullptr;

}  // namespace

void SetLogSink(LogSink sink) { gSink = sink; }

void LogNote(int level, const std::string& text) {
  if (gSink) {
    gSink(level, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", level >= kLogWarning ? "Warning" : "Note", text.c_str());
}

}  // namespace plat
