/*
 * Registers the built-in symbol font and rewrites text to the codes under which that font shows
 * its symbols.
 */
#include "ui/SymbolFont.h"

#include <cstddef>
#include <string>

#include "base/Log.h"
#include "plat/font.h"

bool EnsureSymbolFont() {
  // The static runs its initialiser once, so a failure is remembered too: no second try and no
  // second warning.
  static const bool added = [] {
    unsigned long size = 0;
    const unsigned char* data = SymbolFontData(&size);
    const std::string family = plat::AddProgramFont(data, size);
    if (family.empty()) Log::Warning("The tolerancing symbol font could not be added: symbols show as blanks.");
    return !family.empty();
  }();
  return added;
}

std::string SymbolFontText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 4);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    // U+0080..U+009F is C2 80..C2 9F; U+F080..U+F09F is EF 82 80..EF 82 9F.
    if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += "\xEF\x82";
      out += static_cast<char>(next);
      // Skips the second byte, already written: C2 85 becomes EF 82 85. A C2 that ends the text is
      // copied unchanged.
      ++i;
    } else {
      out += static_cast<char>(lead);
    }
  }
  return out;
}
