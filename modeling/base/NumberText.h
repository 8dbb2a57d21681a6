#pragma once
// Texts of numbers, angles (degrees, minutes, seconds) and fractions in
// powers of two. Shown numbers follow the unit preferences' display decimal
// places and the decimal-comma preference, read at each call.

#include <cstdint>
#include <string>

// Angle flags of FormatAngleDMS.
constexpr int16_t kAngleMinutes = 1;
constexpr int16_t kAngleSeconds = 2;
constexpr int16_t kAngleDropZeros = 4;
constexpr uint16_t kAngleRadians = 0x8000;

// places 0: the display decimal places; below 0: at least -places and the
// display places; 200 and up: general (exponent) form with places - 200.
// Values are kept within +-10^(size - places - 2). Without a usable buffer
// (null or size below 2) a shared 32-byte buffer is used, which the next such
// call overwrites. Null when the text is empty.
char* FormatNumber(double value, char* buffer, int16_t size, bool trimZeros, int16_t places);
// Fixed form, trailing zeros removed down to one digit after the point.
int16_t FormatDecimalTrimmed(double value, int16_t width, int16_t places, char* buffer, int32_t size);

// Whole degrees, minutes and seconds of |angle|, rounded to the nearest second.
double SplitDegrees(double angle, double* degrees, double* minutes, double* seconds);
char* FormatAngleDMS(double angle, uint16_t flags, char* buffer, int16_t size);
// Reads 10d 30m, 10°30'15", 30' and expressions of such groups (5 + 2).
int16_t ParseAngleDMS(const char* text, double* angle, double* degrees, double* minutes, double* seconds);
int16_t FormatAngleList(const double* angles, int16_t count, char* destination, int32_t size);
int16_t ParseAngleList(const char* text, double* angles, int16_t maxAngles, int16_t* count);

void ReduceFraction(int& numerator, int& denominator);
// The fraction part of a value in 1/2^index for stacked fraction texts.
void FormatFraction(double value, int16_t index, std::string& numeratorText, std::string& denominatorText,
                    std::string& text);
int16_t ParseFraction(const char* text, double* value);
