#include "ui/commands/Palettes.h"

#include <string>

#include "base/IString.h"
#include "base/Log.h"
#include "ui/commands/StatusLine.h"

namespace {
std::string gStatusMessage;
}  // namespace

void ShowStatusMessage(short, int textId, const char* text) {
  if (text) {
    gStatusMessage = text;
  } else if (textId == 0) {
    gStatusMessage.clear();  // no text: the message is cleared
  } else {
    LocalString s(static_cast<std::uint32_t>(textId));
    gStatusMessage = s.c_str() ? s.c_str() : "";
  }
  if (!gStatusMessage.empty()) Log::Trace("Status: " + gStatusMessage);
  if (StatusLine* line = GetStatusLine()) {
    line->SetMessage(gStatusMessage.c_str());
    line->Draw();
  }
}

const char* LastStatusMessage() { return gStatusMessage.c_str(); }

