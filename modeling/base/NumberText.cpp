/*
 * Turns numbers, angles and fractions into text and reads angles and fractions back. Numbers are
 * first written with a point, and the preferred comma replaces it last, because the trimming of
 * zeros searches for the point. Both angle directions share SplitDegrees, which rounds to whole
 * seconds and drops the sign, so the sign has to be carried separately. The list functions run the
 * single-angle ones over their items. Parsers return 0 for input they reject.
 */
#include "base/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/CLocaleNumbers.h"
#include "base/DegreeSign.h"
#include "base/EvalValueText.h"
#include "base/FoundationPrefs.h"
#include "base/StrUtils.h"

namespace {

// FormatNumber and FormatAngleDMS each keep a static buffer of this size, so a call to one does
// not overwrite the other's result.
constexpr int kSharedSize = 32;

// Replaces each point in the text, so it has to run after the code that looks for '.'.
void UseDecimalComma(char* text) {
  if (!CurrentLocalPrefs().CommaAsDecimal) return;
  for (char* c = text; *c; ++c)
    if (*c == '.') *c = ',';
}

// Formats into the buffer, cutting what does not fit; the decimal point is
// the preference's, never the locale's.
[[gnu::format(printf, 3, 4)]] void FormatInto(char* buffer, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  CFormatV(buffer, static_cast<std::size_t>(size), format, args);
  va_end(args);
}

// The cast keeps bytes above 127, such as those of a degree sign, from reaching isspace as
// negative values.
void SkipNumberBlanks(const std::string& text, std::size_t& pos) {
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

int RoundHalfAwayToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

char* FormatNumber(double value, char* buffer, int16_t size, bool trimZeros, int16_t places) {
  static char shared[kSharedSize];
  if (!buffer || size < 2) {
    buffer = shared;
    size = kSharedSize;
  }
  const bool general = places >= 200;
  // 200 itself becomes 0 here and so means the display places in general form.
  if (general) places = static_cast<int16_t>(places - 200);
  const int16_t display = CurrentUnitPrefs().DisplayDecimalDigits;
  if (places == 0) {
    places = display;
  } else if (places < 0) {
    places = std::max<int16_t>(static_cast<int16_t>(-places), display);
  }
  if (places >= size) places = static_cast<int16_t>(size - 2);
  // The places have to be settled by now, since they take room from the digits before the point:
  // 32 bytes with 3 places give a bound of 10^27.
  const double bound = std::pow(10.0, size - places - 2);
  value = std::clamp(value, -bound, bound);

  bool done = false;
  if (general) {
    FormatInto(buffer, size, "%#*.*g", size - 2, places, value);
    // One more significant digit may avoid the exponent. 1000 with 3 places first gives 1.00e+03,
    // then 1000. without an exponent, so the fixed form below writes 1000.000. Only a text that
    // still has its exponent is kept.
    if (std::strchr(buffer, 'e') && std::fabs(value) > 1)
      FormatInto(buffer, size, "%#*.*g", size - 2, places + 1, value);
    done = std::strchr(buffer, 'e') != nullptr;
  }
  if (!done) {
    FormatInto(buffer, size, "%*.*f", size - 2, places, value);
    // Trimming leaves one zero at the end: with 4 places, 2.5 goes from 2.5000 to 2.50 and 2 from
    // 2.0000 to 2.0.
    std::size_t length = std::strlen(buffer);
    // A text cut by the buffer may have lost its point: its zeros are digits.
    if (trimZeros && length > 0 && buffer[length - 1] == '0' && places > 1 && std::strchr(buffer, '.')) {
      while (length > 3 && buffer[length - 2] == '0') buffer[--length] = '\0';
    }
  }
  StripLeadingBlanks(buffer);
  UseDecimalComma(buffer);
  return *buffer ? buffer : nullptr;
}

int16_t FormatDecimalTrimmed(double value, int16_t width, int16_t places, char* buffer, int32_t size) {
  if (!buffer || size <= 0 || places > width) return 0;
  FormatInto(buffer, size, "%*.*f", width, places, value);
  std::size_t length = std::strlen(buffer);
  if (std::strchr(buffer, '.'))
    while (length > 3 && buffer[length - 1] == '0' && buffer[length - 2] != '.') buffer[--length] = '\0';
  UseDecimalComma(buffer);
  return 1;
}

// Rounding the total once, before splitting, lets carries run through: 29.99999 gives 30, 0, 0 and
// not 29, 59, 60. For 10.5042 the total is 37815, which splits into 10, 30, 15. Each output
// pointer may be null.
double SplitDegrees(double angle, double* degrees, double* minutes, double* seconds) {
  const long long total = std::llround(std::fabs(angle) * 3600.0);  // whole seconds
  const double d = static_cast<double>(total / 3600);
  if (degrees) *degrees = d;
  if (minutes) *minutes = static_cast<double>(total % 3600 / 60);
  if (seconds) *seconds = static_cast<double>(total % 60);
  return d;
}

char* FormatAngleDMS(double angle, uint16_t flags, char* buffer, int16_t size) {
  static char shared[kSharedSize];
  if (!buffer || size < 2) {
    buffer = shared;
    size = kSharedSize;
  }
  if (flags & kAngleRadians) angle *= 57.29577951308232;
  double dd = 0, mm = 0, ss = 0;
  SplitDegrees(angle, &dd, &mm, &ss);
  long degrees = static_cast<long>(dd), minutes = static_cast<long>(mm), seconds = static_cast<long>(ss);
  if (flags & kAngleDropZeros) {
    // Dropping goes from the small end: 10.5 loses its seconds and shows degrees and minutes, 10
    // loses both. Zero minutes before nonzero seconds stay.
    if ((flags & kAngleSeconds) && seconds == 0) flags = static_cast<uint16_t>((flags & ~kAngleSeconds) | kAngleMinutes);
    if ((flags & kAngleMinutes) && minutes == 0) flags = static_cast<uint16_t>(flags & ~kAngleMinutes);
  }
  // The split parts have no sign, so -0.5 needs it written in front of its 0 degrees.
  const char* sign = angle < 0 ? "-" : "";
  if (flags & kAngleSeconds) {
    FormatInto(buffer, size, "%s%ld%s %ld' %ld\"", sign, degrees, kDegreeSign, minutes, seconds);
  } else if (flags & kAngleMinutes) {
    // Seconds not shown are rounded into the minutes, with a carry: 10° 59' 40" becomes 11° 0'.
    if (seconds >= 30) ++minutes;
    if (minutes >= 60) {
      minutes = 0;
      ++degrees;
    }
    FormatInto(buffer, size, "%s%ld%s %ld'", sign, degrees, kDegreeSign, minutes);
  } else {
    // Rounds in two steps, seconds into minutes and minutes into degrees: 10° 29' 30" becomes 11°.
    if (seconds >= 30) ++minutes;
    if (minutes >= 30) ++degrees;
    FormatInto(buffer, size, "%s%ld%s", sign, degrees, kDegreeSign);
  }
  return *buffer ? buffer : nullptr;
}

// Rewrites the input as a plain sum in decimal degrees and has EvalValueText work it out. Each
// pass of the outer loop reads one group of up to three numbers: 10d 30m becomes 10.500000, and 5
// + 2 becomes 5.000000+2.000000, which gives 7. The outputs are written only on success, and each
// may be null.
int16_t ParseAngleDMS(const char* input, double* angle, double* degrees, double* minutes, double* seconds) {
  if (!input || !*input) return 0;
  std::string text = input;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string expression;
  bool groupOk = true;
  while (pos < text.size()) {
    double parts[3] = {0, 0, 0};
    int slot = 0;
    double sign = 1;
    groupOk = true;
    bool ended = false;
    // A group worth 0 adds no number, so the input 0 leaves the expression empty.
    const auto closeGroup = [&] {
      const double value = sign * (parts[0] + parts[1] / 60 + parts[2] / 3600);
      if (value != 0) {
        char number[64];
        CFormat(number, sizeof number, "%lf", value);
        expression += number;
      }
    };
    while (groupOk && pos < text.size() && slot <= 2 && !ended) {
      SkipNumberBlanks(text, pos);
      char* end = nullptr;
      double number = static_cast<double>(CStrToL(text.c_str() + pos, &end, 10));
      // The integer read stopped at a decimal mark. A comma is turned into a point in the local
      // copy, so that 10,5 reads as 10.5.
      if (*end == '.' || *end == ',') {
        *end = '.';
        number = CStrToD(text.c_str() + pos, &end);
      }
      pos = static_cast<std::size_t>(end - text.c_str());
      // The sign counts for the whole group: -10 30 means -(10 + 30/60), or -10.5.
      if (number < 0) {
        sign = -1;
        number = -number;
      }
      SkipNumberBlanks(text, pos);
      if (pos < text.size() && !std::isdigit(static_cast<unsigned char>(text[pos]))) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        // The degree sign is taken both as the single byte B0 and as the UTF-8 pair C2 B0.
        if (c == 'd' || c == 'o' || c == 0xB0 || (c == 0xC2 && pos + 1 < text.size() && text[pos + 1] == '\xB0')) {
          if (slot > 0) groupOk = false;
          slot = 0;
          pos += c == 0xC2 ? 2 : 1;
        } else if (c == 0xC2) {
          groupOk = false;
          ++pos;
        } else if (c == '\'' || c == 'm') {
          if (slot > 1) groupOk = false;
          slot = 1;
          ++pos;
        } else if (c == '"' || c == 's') {
          slot = 2;
          ended = true;
          ++pos;
        } else {
          // A character that is no unit mark, such as an operator, ends the group and is copied
          // into the expression below.
          ended = true;
        }
      }
      // A mark has set the slot; without one the number takes the next slot in turn. So 30' alone
      // fills the minutes, and 10 30 15 fills all three.
      if (slot <= 2) parts[slot] = number;
      ++slot;
      SkipNumberBlanks(text, pos);
      // A sign after a number is an operator between groups, not the sign of the next part.
      if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ended = true;
      if (ended || pos >= text.size() || (groupOk && slot > 2)) {
        closeGroup();
        if (pos < text.size()) expression += text[pos++];
      }
    }
  }
  if (!groupOk) return 0;
  double value = 0;
  if (!expression.empty()) {
    const char* end = nullptr;
    if (!EvalValueText(expression.c_str(), &end, &value, 0)) return 0;
  }
  if (angle) *angle = value;
  // The parts describe the magnitude: -10.5 gives 10, 30 and 0, and only angle holds the minus.
  SplitDegrees(value, degrees, minutes, seconds);
  return 1;
}

// Null angles or a count of 0 give an empty list and still return 1. 10.5 and 20 are written as
// 10° 30';20°.
int16_t FormatAngleList(const double* angles, int16_t count, char* destination, int32_t size) {
  if (!destination) return 0;
  std::string list;
  char text[kSharedSize];
  for (int i = 0; angles && i < count; ++i) {
    if (i) list += ';';
    FormatAngleDMS(angles[i], kAngleSeconds | kAngleDropZeros, text, kSharedSize);
    list += text;
  }
  StrCopyN(destination, list.c_str(), size);
  return 1;
}

// Takes at most 20 fields, or maxAngles if that is less. A bad field does not stop the loop: it is
// counted, its angle keeps the old value, and the result is 0.
int16_t ParseAngleList(const char* text, double* angles, int16_t maxAngles, int16_t* count) {
  if (!text || !angles || !count) return 0;
  FieldSlot fields[20];
  int16_t found = 0;
  SplitFields(text, fields, std::min<int16_t>(20, maxAngles), &found, ";,");
  bool ok = true;
  *count = 0;
  for (int i = 0; i < found; ++i) {
    if (!ParseAngleDMS(fields[i], &angles[i], nullptr, nullptr, nullptr)) ok = false;
    ++*count;
  }
  return ok ? 1 : 0;
}

// Halving is enough because FormatFraction passes a power of two as denominator: 12/16 goes to 6/8
// and then 3/4.
void ReduceFraction(int& numerator, int& denominator) {
  while (numerator >= 2 && numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
}

// The denominator is 2^index, up to 128. 2.375 with index 4 gives 6/16, reduced to 3/8. The whole
// part is left out, except when the fraction rounds up to 1.
void FormatFraction(double value, int16_t index, std::string& numeratorText, std::string& denominatorText,
                    std::string& text) {
  numeratorText.clear();
  denominatorText.clear();
  text.clear();
  if (index < 0 || index > 7) return;
  int denominator = 1 << index;
  // The small addition makes a value just under a whole number, such as 2.9999999, count as 3 with
  // no fraction.
  const double whole = std::trunc(value + 1e-6);
  const double fraction = value - whole;
  if (denominator == 1) return;
  int numerator = RoundHalfAwayToInt(fraction * denominator);
  // 2.999 in sixteenths rounds to 16/16, so the text is the next whole number, 3, and both part
  // texts stay empty.
  if (numerator == denominator) {
    text = std::to_string(RoundHalfAwayToInt(value));
    return;
  }
  if (numerator <= 0) return;
  ReduceFraction(numerator, denominator);
  char buffer[16];
  // The blank flag puts a space before a one-digit numerator over a two- or three-digit
  // denominator, as in 3/16.
  std::snprintf(buffer, sizeof buffer, numerator < 10 && denominator > 10 ? "% d" : "%d", numerator);
  numeratorText = buffer;
  denominatorText = std::to_string(denominator);
  // The bar's length follows index, not the reduced denominator: 3/8 found with index 4 is written
  // 3^__ ^8.
  text = numeratorText + "^" + (index < 3 ? "_ ^" : index < 6 ? "__ ^" : "___ ^") + denominatorText;
}

// 3/8 gives 0.375. Text without a slash or with a zero denominator returns 0 and leaves value
// unchanged.
int16_t ParseFraction(const char* text, double* value) {
  if (!text || !value) return 0;
  FieldSlot fields[2];
  int16_t count = 0;
  SplitFields(text, fields, 2, &count, "/");
  if (count < 2) return 0;
  short numerator = 0, denominator = 0;
  if (CScan(fields[0], "%hd", &numerator) != 1 || CScan(fields[1], "%hd", &denominator) != 1 ||
      denominator == 0)
    return 0;
  *value = static_cast<double>(numerator) / denominator;
  return 1;
}
