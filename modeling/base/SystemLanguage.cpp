#include "base/SystemLanguage.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

std::string GetUserLanguageCode() {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  if (locale.size() < 2 || !std::isalpha(static_cast<unsigned char>(locale[0])) ||
      !std::isalpha(static_cast<unsigned char>(locale[1])) || locale == "C" || locale == "POSIX")
    return "";
  std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                   static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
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
