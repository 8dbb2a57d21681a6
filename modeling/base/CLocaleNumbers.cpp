#include "base/CLocaleNumbers.h"

#include <locale.h>

#include <cstdlib>

namespace {

// Made once and kept for the life of the process.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

CNumericScope::CNumericScope() : previous_(CLocale() ? uselocale(CLocale()) : nullptr) {}

CNumericScope::~CNumericScope() {
  if (previous_) uselocale(static_cast<locale_t>(previous_));
}

double CStrToD(const char* text, char** end) { return strtod_l(text, end, CLocale()); }
float CStrToF(const char* text, char** end) { return strtof_l(text, end, CLocale()); }
long CStrToL(const char* text, char** end, int base) { return strtol_l(text, end, base, CLocale()); }
unsigned long CStrToUL(const char* text, char** end, int base) { return strtoul_l(text, end, base, CLocale()); }

int CFormatV(char* buffer, std::size_t size, const char* format, va_list args) {
  const CNumericScope scope;
  return std::vsnprintf(buffer, size, format, args);
}

int CFormat(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = CFormatV(buffer, size, format, args);
  va_end(args);
  return n;
}

std::string CFormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = CFormatV(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (n > 0) {
    text.resize(static_cast<std::size_t>(n));
    CFormatV(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

int CPrint(std::FILE* file, const char* format, ...) {
  const CNumericScope scope;
  va_list args;
  va_start(args, format);
  const int n = std::vfprintf(file, format, args);
  va_end(args);
  return n;
}

int CScan(const char* text, const char* format, ...) {
  const CNumericScope scope;
  va_list args;
  va_start(args, format);
  const int n = std::vsscanf(text, format, args);
  va_end(args);
  return n;
}

std::string DoubleToText(double value) { return CFormatText("%g", value); }
