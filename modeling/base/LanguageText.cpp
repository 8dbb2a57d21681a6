#include "base/LanguageText.h"

#include "base/IString.h"

std::string LanguageText(std::uint32_t id) {
  LocalString text(id);
  if (text.c_str()) return text.c_str();
  return "#" + std::to_string(id);
}
