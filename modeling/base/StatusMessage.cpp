#include "base/StatusMessage.h"

namespace {
StatusMessageHook gHook = nullptr;
}

void SetStatusMessageHook(StatusMessageHook hook) { gHook = hook; }

void ReportStatusText(short type, const char* text) {
  if (gHook) gHook(type, text ? text : "");
}
