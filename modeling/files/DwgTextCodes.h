#pragma once
// Texts of the program in the drawing format's control-code form: underlined
// text (style byte 4) starts with "%%u", the degree, plus-minus and diameter
// signs become "%%D", "%%P" and "%%C", other characters of the Windows-1252
// page above 127 become "%%" and their byte in three digits, and characters
// outside that page become \U+XXXX: ASCII for the versions before 2007.
// Files of 2007 and later are UTF-8 and take every character above 127 as
// it stands (unicode). Line breaks become "\P" (multi-line texts) or are
// dropped.
#include <cstdint>
#include <string>

std::string EncodeDwgText(std::uint8_t styleByte, const std::string& utf8, bool multiLine = false,
                          bool unicode = false);

// A layer name keeps letters, digits, "$", "-" and "_"; other ASCII
// characters become "_"; characters above 127 stay (unicode) or become
// their byte of the Windows-1252 page the older files are written in ("_"
// outside it); "0" becomes "0_". At most 255 bytes, never cut inside a
// character.
std::string EncodeDwgLayerName(const std::string& utf8, bool unicode);
