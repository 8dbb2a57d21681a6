#pragma once
// Life of the kernel layer, its named options and its tolerances.
#include <string>
#include <string_view>

#include "kernel/Outcome.h"

namespace kern {

// Quiets the modelling library's own console output and sets the default
// options and tolerances. Calling it twice changes nothing.
Outcome Start();
void Stop();
bool IsStarted();

// The modelling library's own version, for the about box.
struct LibraryVersion {
  int major = 0, minor = 0, point = 0;
};
LibraryVersion ModellingLibraryVersion();

// Named options. Unknown names are refused with err::BadArgument.
Outcome SetOption(std::string_view name, double value);
Outcome GetOption(std::string_view name, double& value);

inline constexpr double DefaultResAbs = 1e-6;
inline constexpr double DefaultResFit = 1e-3;

double ResAbs();
double ResFit();
void SetResAbs(double value);
void SetResFit(double value);

// Sets the absolute resolution for the lifetime of the object and puts the
// previous value back afterwards.
class ResAbsScope {
 public:
  explicit ResAbsScope(double value) : saved_(ResAbs()) { SetResAbs(value); }
  ~ResAbsScope() { SetResAbs(saved_); }
  ResAbsScope(const ResAbsScope&) = delete;
  ResAbsScope& operator=(const ResAbsScope&) = delete;

 private:
  double saved_;
};

// Millimetres per model unit recorded in saved kernel data, and the value
// found in the data restored last.
inline constexpr double InchUnits = 25.4;
double FileUnits();
void SetFileUnits(double millimetresPerUnit);

}  // namespace kern
