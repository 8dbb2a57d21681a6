#pragma once
// Conversions between UTF-8 and the system's 8-bit code page. The program's
// 8-bit texts are UTF-8, so both copy the text, cut at a whole character to
// fit the destination. A negative source length means up to the NUL.

#include <cstddef>
#include <cstdint>
#include <string>

int32_t Utf8ToAnsi(const char* source, int32_t sourceLength, char* destination, int32_t size);
int32_t AnsiToUtf8(const char* source, int32_t sourceLength, char* destination, int32_t size);

// Appends one code point to a UTF-8 text.
void AppendUtf8(std::string& out, uint32_t code);
// The code point at *at, stepping past it; a byte that starts no whole
// sequence stands for itself.
uint32_t NextUtf8Code(const std::string& text, std::size_t* at);
// The longest length up to n that ends at a whole character.
std::size_t Utf8CutLength(const std::string& text, std::size_t n);
// The characters of a UTF-8 text: the bytes that start one.
std::size_t Utf8CharacterCount(const std::string& text);
// UTF-8 to UTF-16 units (NextUtf8Code's reading), and back up to the first
// zero unit (a lone surrogate becomes U+FFFD).
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& units);
