#include "base/SystemLanguage.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/AsciiCase.h"

std::string GetUserLanguageCode() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  const auto letter = [](char c) { return AsciiLower(c) != AsciiUpper(c); };
  if (locale.size() < 2 || !letter(locale[0]) || !letter(locale[1]) || locale == "C" || locale == "POSIX")
    return "";
  const std::string code{AsciiLower(locale[0]), AsciiLower(locale[1])};
  return code == "sk" ? "sl" : code;
}

void Beep(int) {
  if (isatty(STDERR_FILENO)) std::fputc('\a', stderr);
}

namespace {
BeepListener gBeepListener = nullptr;
}  // namespace

void SetBeepListener(BeepListener listener) { gBeepListener = listener; }

void BeepTimes(int count) {
  if (gBeepListener) gBeepListener(count);
  for (int i = 0; i < count && i < 10; ++i) Beep(0);
}
