#include "acis/KernelNotices.h"

#include <string>

#include "base/IString.h"
#include "base/Log.h"

void KernelStatusNotice(std::uint32_t textId) {
  LocalString text(textId);
  Log::Trace("Status: " + std::string(text.c_str() ? text.c_str() : "") + " (" + std::to_string(textId) + ")");
}
