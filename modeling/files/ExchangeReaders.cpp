#include "files/ExchangeReaders.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "base/LanguageText.h"
#include "base/Log.h"

namespace {

constexpr std::uint32_t kUnavailableText = 6403;

}  // namespace

std::string FormatUnavailableText(const char* format) {
  std::string text = LanguageText(kUnavailableText);
  const std::size_t at = text.find("%s");
  return at == std::string::npos ? text : text.replace(at, 2, format ? format : "");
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
