#include "files/ExchangeReaders.h"

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>

#include "base/LanguageText.h"
#include "base/Log.h"

namespace {

constexpr std::uint32_t kUnavailableText = 6403;
constexpr std::uint32_t kReaderMissingText = 10150;

// The text with its "%s" marks filled in order; marks left over stay empty.
std::string FilledIn(std::string text, std::initializer_list<const char*> values) {
  std::size_t from = 0;
  for (const char* value : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    const std::string v = value ? value : "";
    text.replace(at, 2, v);
    from = at + v.size();
  }
  return text;
}

}  // namespace

std::string FormatUnavailableText(const char* format) { return FilledIn(LanguageText(kUnavailableText), {format}); }

std::string ReaderMissingText(const char* format, const std::string& why) {
  return FilledIn(LanguageText(kReaderMissingText), {format, why.c_str()});
}



std::string NodeProgram() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    for (const char* name : {"node", "nodejs"}) {
      const std::string candidate = folder + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
  }
  return {};
}
