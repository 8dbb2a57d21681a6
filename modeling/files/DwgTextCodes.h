#pragma once
// Texts of the program in the drawing format's control-code form: underlined
// text (style byte 4) starts with "%%u", the degree, plus-minus and diameter
// signs become "%%D", "%%P" and "%%C", other characters above 127 become
// their byte in the code page the file declares (Windows-1252 without
// one), and characters outside that page become \U+XXXX, counted in lost.
// Files of 2007 and later are UTF-8 and take every character above 127 as
// it stands (unicode). Line breaks become "\P" (multi-line texts) or are
// dropped.
#include <cstdint>
#include <string>
#include <unordered_set>

class DxfCodePageEncoder;

std::string EncodeDwgText(std::uint8_t styleByte, const std::string& utf8, bool multiLine = false,
                          bool unicode = false, const DxfCodePageEncoder* page = nullptr, std::size_t* lost = nullptr);

// A layer name keeps the characters its version allows: in R12 letters,
// digits, "$", "-" and "_", from R2000 on every character but control bytes
// and <>/\":;?*|=`; the others become "_", counted in replaced (the "/"
// between the names of a layer's path is not). Characters above 127 stay
// (unicode) or become their byte of the page the older files are written
// in (Windows-1252 without one; "_" outside it, counted in lost). "0", the
// format's own layer, stays "0". At most 255 bytes, never cut inside a
// character.
std::string EncodeDwgLayerName(const std::string& utf8, bool unicode, const DxfCodePageEncoder* page = nullptr,
                               std::size_t* lost = nullptr, bool r12 = false, std::size_t* replaced = nullptr);

// Adds the characters above 127 that an 8-bit file needs its page for: a
// text's (the signs of their own codes left out) or a name's.
void CollectDwgPageCharacters(const std::string& utf8, bool name, std::unordered_set<std::uint32_t>& characters);
