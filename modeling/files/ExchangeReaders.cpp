#include "files/ExchangeReaders.h"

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


