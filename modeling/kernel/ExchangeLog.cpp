/*
 * Searches the log backwards for the summary label and reads the decimal count behind it.
 */
#include "kernel/ExchangeLog.h"

#include <cstdlib>
#include <cstring>

namespace kern {

int ExchangeLogLeftOut(const std::string& logText) {
  const std::size_t at = logText.rfind(ExchangeLogLeftOutWords);
  if (at == std::string::npos) return 0;
  const char* number = logText.c_str() + at + std::strlen(ExchangeLogLeftOutWords);
  const long count = std::strtol(number, nullptr, 10);
  // Missing digits, negatives and counts from 1000000000 up all give 0.
  return count > 0 && count < 1000000000 ? static_cast<int>(count) : 0;
}

}  // namespace kern
