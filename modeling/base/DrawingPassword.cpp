#include "base/DrawingPassword.h"

#include <algorithm>

namespace {
DrawingPasswordPrompter gPrompter = nullptr;
}  // namespace

void SetDrawingPasswordPrompter(DrawingPasswordPrompter prompter) { gPrompter = prompter; }

void WipeSecret(std::string& secret) {
  volatile char* bytes = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = '\0';
  secret.clear();
  secret.shrink_to_fit();
}

bool AskDrawingPassword(std::string* answer) {
  if (!answer) return false;
  WipeSecret(*answer);
  if (!gPrompter) return false;
  std::string typed;
  const bool confirmed = gPrompter(&typed);
  if (confirmed) {
    answer->reserve(typed.size());
    for (const char c : typed) answer->push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  WipeSecret(typed);
  return confirmed;
}
