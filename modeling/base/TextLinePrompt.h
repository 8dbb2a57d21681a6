#pragma once
// The prompt for one line of text. Until the shell installs its dialog the
// prompt answers "cancelled" and logs what it would have asked.
#include <functional>
#include <string>

// Shows the prompt with `text` as the starting text; true with the new text
// in `text` (at most maxChars characters) when the user confirmed.
bool PromptForTextLine(const char* prompt, std::string* text, int maxChars);

using TextLinePrompter = std::function<bool(const char* prompt, std::string* text, int maxChars)>;
void SetTextLinePrompter(TextLinePrompter answerer);
