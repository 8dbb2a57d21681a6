#include "base/LetterCase.h"

#include "base/TextEncoding.h"

namespace {

// Ranges whose upper and lower forms lie a fixed distance apart.
struct Shift {
  std::uint32_t first, last;  // upper case
  std::uint32_t distance;
};
constexpr Shift kShifts[] = {
    {'A', 'Z', 32},        {0xC0, 0xD6, 32},      {0xD8, 0xDE, 32},  // Latin-1 without the sign ×
    {0x391, 0x3A1, 32},    {0x3A3, 0x3AB, 32},                       // Greek, no final sigma gap
    {0x410, 0x42F, 32},    {0x400, 0x40F, 80},                       // Cyrillic
};

// Latin Extended-A pairs upper and lower case as even and odd neighbours,
// except where the dotted and dotless i and the long s break the order.
bool InPairedBlock(std::uint32_t code) {
  return (code >= 0x100 && code <= 0x12F) || (code >= 0x132 && code <= 0x137) ||
         (code >= 0x14A && code <= 0x177);
}
bool InOddPairedBlock(std::uint32_t code) {
  return (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
}

}  // namespace

std::uint32_t ToLowerLetter(std::uint32_t code) {
  for (const Shift& s : kShifts)
    if (code >= s.first && code <= s.last) return code + s.distance;
  if (InPairedBlock(code) && code % 2 == 0) return code + 1;
  if (InOddPairedBlock(code) && code % 2 == 1) return code + 1;
  if (code == 0x178) return 0xFF;
  return code;
}

std::uint32_t ToUpperLetter(std::uint32_t code) {
  for (const Shift& s : kShifts)
    if (code >= s.first + s.distance && code <= s.last + s.distance) return code - s.distance;
  if (InPairedBlock(code) && code % 2 == 1) return code - 1;
  if (InOddPairedBlock(code) && code % 2 == 0) return code - 1;
  if (code == 0xFF) return 0x178;
  return code;
}

std::string ChangeLetterCase(const std::string& text, LetterCase mode) {
  std::string out;
  out.reserve(text.size());
  bool wordStart = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::uint32_t code = NextUtf8Code(text, &at);
    // A byte that starts no whole character is kept as it is.
    if (at - start == 1 && code >= 0x80) {
      out.push_back(text[start]);
      wordStart = false;
      continue;
    }
    std::uint32_t changed = code;
    if (mode == LetterCase::Lower)
      changed = ToLowerLetter(code);
    else if (mode == LetterCase::Upper || wordStart)
      changed = ToUpperLetter(code);
    wordStart = code == ' ';
    AppendUtf8(out, changed);
  }
  return out;
}
