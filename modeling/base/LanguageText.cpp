#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"

#include "base/IString.h"

std::string LanguageText(std::uint32_t id) {
  LocalString text(id);
  if (text.c_str()) return text.c_str();
  return "#" + std::to_string(id);
}

std::string LanguageTextWith(std::uint32_t id, const std::string& value) {
  std::string text = LanguageText(id);
  const std::size_t at = text.find("%s");
  if (at == std::string::npos) return text + " " + value;
  return text.replace(at, 2, value);
}
