#include "ui/commands/Palettes.h"

#include <cstring>
#include <string>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "ui/commands/StatusLine.h"

namespace {

constexpr std::uint32_t kReplacedText = 49;
constexpr std::uint32_t kReplacementText = 50;

std::string gStatusMessage;

// Every message has the first occurrence of one language text replaced by
// another; without texts it stays as it is.
std::string Substituted(const char* message) {
  std::string text = message ? message : "";
  const LocalString from(kReplacedText), to(kReplacementText);
  if (from.c_str() && *from.c_str()) {
    if (const auto at = text.find(from.c_str()); at != std::string::npos)
      text.replace(at, std::strlen(from.c_str()), to.c_str() ? to.c_str() : "");
  }
  if (text.size() >= StatusLine::kMessageSize) text.resize(StatusLine::kMessageSize - 1);
  return text;
}

}  // namespace

void ShowStatusMessage(short type, std::uint8_t, const char* message) {
  if (globals && globals->Printing) return;
  const std::string text = Substituted(message);
  StatusLine* line = GetStatusLine();
  gStatusMessage = type == 5 && line ? line->prompt : text;
  if (!gStatusMessage.empty()) Log::Trace("Status: " + gStatusMessage);
  if (!line) return;
  // Without a drawing window nothing is shown, and a prompt is not kept.
  if (!globals || globals->CurDrawWindow == -1) {
    line->SetMessage(gStatusMessage.c_str());
    return;
  }
  line->ShowMessage(type, text.c_str());
}

void ShowStatusText(short type, int textId) {
  if (textId <= 0) {
    ShowStatusMessage(type, 0, nullptr);
    return;
  }
  const LocalString text(static_cast<std::uint32_t>(textId));
  ShowStatusMessage(type, 0, text.c_str());
}

const char* LastStatusMessage() { return gStatusMessage.c_str(); }
