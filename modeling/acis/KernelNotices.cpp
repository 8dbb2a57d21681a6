#include "acis/KernelNotices.h"

#include <string>

#include "base/IString.h"
#include "base/Log.h"

namespace {

constexpr short kNoticeStyle = 4;

KernelNoticeHook gHook = nullptr;

}  // namespace

void SetKernelNoticeHook(KernelNoticeHook hook) { gHook = hook; }

void KernelStatusNotice(std::uint32_t textId) {
  if (gHook) {
    gHook(kNoticeStyle, static_cast<int>(textId), nullptr);
    return;
  }
  LocalString text(textId);
  Log::Trace("Status: " + std::string(text.c_str() ? text.c_str() : "") + " (" + std::to_string(textId) + ")");
}

void KernelStatusText(const char* text) {
  if (gHook && text) gHook(kNoticeStyle, 0, text);
}

void KernelStatusClear() {
  if (gHook) gHook(kNoticeStyle, 0, "");
}
