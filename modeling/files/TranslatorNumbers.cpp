#include "files/TranslatorNumbers.h"

#include <charconv>

std::string DoubleToString(double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}
