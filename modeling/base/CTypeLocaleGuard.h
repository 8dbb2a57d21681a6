#pragma once
// Switches the C library's character-type category to the user's default
// locale for the guard's lifetime and restores the earlier setting after.
#include <clocale>
#include <string>

class CTypeLocaleGuard {
 public:
  CTypeLocaleGuard() {
    if (const char* current = std::setlocale(LC_CTYPE, nullptr)) saved_ = current;
    std::setlocale(LC_CTYPE, "");
  }
  ~CTypeLocaleGuard() {
    if (!saved_.empty()) std::setlocale(LC_CTYPE, saved_.c_str());
  }
  CTypeLocaleGuard(const CTypeLocaleGuard&) = delete;
  CTypeLocaleGuard& operator=(const CTypeLocaleGuard&) = delete;

 private:
  std::string saved_;
};
