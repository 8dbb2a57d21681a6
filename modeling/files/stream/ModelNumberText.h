#pragma once
// The text of numbers in the text model, as the C library prints them in the
// "C" locale, without its format parsing and locale look-ups. Each writes
// into out (room for kModelNumberTextMax characters, no NUL) and answers the
// count written.
#include <cstdint>

constexpr int kModelNumberTextMax = 48;

// "%d" (and "%hd", "%ld") of value.
int ModelDecimalText(char* out, long value);
// "%08X" of value.
int ModelHexText(char* out, std::uint32_t value);
// "%26.16f" when that reads back to the same bits, otherwise "%26.17g".
int ModelDoubleText(char* out, double value);
// "%18.8f" when that reads back to the same float, otherwise "%18.9g".
int ModelFloatText(char* out, float value);
