#pragma once
// Reading text lines from files: 8-bit text with CR, LF or CR LF line ends,
// and UTF-16 little-endian text (after its byte-order mark) read as UTF-8.
// A line longer than the buffer comes back in pieces of size - 1 characters;
// nothing is lost between the pieces.

#include <cstdint>
#include <cstdio>

int16_t ReadLine(std::FILE* file, char* buffer, int32_t size);
int16_t ReadLineUtf16(std::FILE* file, char* buffer, int32_t size);
