#pragma once
// Texts of the program in the drawing format's control-code form: underlined
// text (style byte 4) starts with "%%u", the degree, plus-minus and diameter
// signs become "%%D", "%%P" and "%%C", other characters of the Windows-1252
// page above 127 become "%%" and their byte in three digits, and characters
// outside that page become \U+XXXX. The result is ASCII, the same in every
// file version; line breaks become "\P" (multi-line texts) or are dropped.
#include <cstdint>
#include <string>

std::string EncodeDwgText(std::uint8_t styleByte, const std::string& utf8, bool multiLine = false);
