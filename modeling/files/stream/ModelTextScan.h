#pragma once
// Numbers of the text model read as the C library's scanf conversions
// "%ld", "%lX", "%f" and "%lf" read them in the "C" locale: leading white
// space skipped, then the longest run of characters that can begin a number
// taken, the character that ends it put back, and the run converted by
// strtol, strtoul, strtof or strtod, so that values come back bit for bit and
// a damaged field consumes the same characters.
#include "files/stream/ModelStream.h"

enum class TextScan {
  kValue,    // a value was converted
  kNoValue,  // the characters do not form a number
  kEnd,      // the input ended before any character of a value
};

TextScan ModelScanLong(ModelStream* stream, long* value);
TextScan ModelScanHex(ModelStream* stream, unsigned long* value);
TextScan ModelScanFloat(ModelStream* stream, float* value);
TextScan ModelScanDouble(ModelStream* stream, double* value);

// The same from a NUL-terminated text.
TextScan ModelScanLong(const char* text, long* value);
TextScan ModelScanHex(const char* text, unsigned long* value);
TextScan ModelScanFloat(const char* text, float* value);
TextScan ModelScanDouble(const char* text, double* value);
