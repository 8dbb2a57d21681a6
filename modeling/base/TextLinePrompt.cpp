#include "base/TextLinePrompt.h"

#include "base/Log.h"

namespace {
TextLinePrompter gTextLineAnswerer;
}  // namespace

void SetTextLinePrompter(TextLinePrompter answerer) { gTextLineAnswerer = std::move(answerer); }

bool PromptForTextLine(const char* prompt, std::string* text, int maxChars) {
  if (!text) return false;
  if (!gTextLineAnswerer) {
    Log::Warning(std::string("No text prompt is available: ") + (prompt ? prompt : ""));
    return false;
  }
  std::string entered = *text;
  if (!gTextLineAnswerer(prompt, &entered, maxChars)) return false;
  // Cut at a character boundary.
  std::size_t bytes = 0;
  int chars = 0;
  while (bytes < entered.size()) {
    std::size_t next = bytes + 1;
    while (next < entered.size() && (static_cast<unsigned char>(entered[next]) & 0xC0) == 0x80) ++next;
    if (++chars > maxChars) break;
    bytes = next;
  }
  *text = entered.substr(0, bytes);
  return true;
}
