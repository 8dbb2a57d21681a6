#pragma once
// Conversions between UTF-8 and the system's 8-bit code page. The program's
// 8-bit texts are UTF-8, so both copy the text, cut at a whole character to
// fit the destination. A negative source length means up to the NUL.

#include <cstdint>
#include <string>

int32_t Utf8ToAnsi(const char* source, int32_t sourceLength, char* destination, int32_t size);
int32_t AnsiToUtf8(const char* source, int32_t sourceLength, char* destination, int32_t size);

// Appends one code point to a UTF-8 text.
void AppendUtf8(std::string& out, uint32_t code);
