#pragma once
// CATIA files (file type 38) cannot be read or written: their translator is
// not part of the program. The open and save roads say so and do nothing.
#include <cstdint>

inline constexpr std::int16_t kFileTypeCatia = 38;
inline constexpr const char* kCatiaFormatName = "Catia v4";

// Language text 6403 naming the format, in a message box; nothing is made
// or written. Answers 0.
std::int16_t ReportCatiaUnavailable();
