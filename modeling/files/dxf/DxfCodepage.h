#pragma once
// Texts of DXF files to UTF-8: files before R2007 hold 8-bit text in the
// code page that $DWGCODEPAGE names ("ANSI_1252", ...); later files hold
// UTF-8. Both may hold \U+XXXX escapes.
#include <cstdint>
#include <string>
#include <string_view>

bool DxfCodePageKnown(std::string_view name);
// Whether the text has bytes above 127 or an escape.
bool DxfTextNeedsConversion(std::string_view text);
// utf8: the file's texts are UTF-8 already (malformed bytes become U+FFFD);
// otherwise bytes above 127 are read in the code page (Latin-1 when the
// page is unknown).
std::string DxfTextToUtf8(std::string_view text, std::string_view codePage, bool utf8);
// Appends the UTF-8 form of a character.
void DxfAppendUtf8(std::string& out, std::uint32_t c);
