#pragma once
// Numbers in files, settings, expressions and dialog fields are written and
// read in the "C" form (a point before the decimals, no grouping), whatever
// locale the process runs under. The toolkit sets the process locale from the
// user's environment at start-up, so the C library's own conversions would
// write and expect a decimal comma under many user locales; these run in the
// "C" locale for the calling thread only.
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

// strtod, strtof, strtol and strtoul as in the "C" locale.
double CStrToD(const char* text, char** end);
float CStrToF(const char* text, char** end);
long CStrToL(const char* text, char** end, int base);
unsigned long CStrToUL(const char* text, char** end, int base);

// snprintf, vsnprintf, fprintf and sscanf as in the "C" locale.
[[gnu::format(printf, 3, 4)]] int CFormat(char* buffer, std::size_t size, const char* format, ...);
int CFormatV(char* buffer, std::size_t size, const char* format, va_list args);
[[gnu::format(printf, 1, 2)]] std::string CFormatText(const char* format, ...);
[[gnu::format(printf, 2, 3)]] int CPrint(std::FILE* file, const char* format, ...);
[[gnu::format(scanf, 2, 3)]] int CScan(const char* text, const char* format, ...);

// The value as a stream writes it by default: at most 6 significant digits,
// trailing zeros dropped, exponent form only for very large or small values
// ("%g" in the "C" locale): 45.67, 100, 33.3333.
std::string DoubleToText(double value);

// Runs the calling thread in the "C" locale for the guard's lifetime, for
// code that calls the C library's conversions itself.
class CNumericScope {
 public:
  CNumericScope();
  ~CNumericScope();
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  void* previous_;
};
