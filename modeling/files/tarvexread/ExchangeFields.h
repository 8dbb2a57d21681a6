#pragma once
// One routine moves every field of every record of the older format, in
// the stream's direction, by a format string of one letter per field:
//
//   b s i l   8-, 16-, 32-bit integers (pointers), packed
//   c         raw bytes (char*)
//   f         floats (float*), d R x E doubles (double*), packed reals
//   D         older extended reals (double*), read only
//   V         points through an array of Pt3D pointers (null: not stored
//             when reading, zeros when writing)
//   .w        a mask (int) and its target of width w (i/l 32, s 16, else
//             8 bits): one packed 0 or 1
//   C         counted string: std::uint16_t* buffer size (in: bytes the
//             buffer holds; out: bytes stored before the terminator), char*
//   S         allocated string: std::optional<std::string>* (null: absent)
//   L         the layer number byte (std::uint8_t*)
//
// A repeat count (digits, or '*'/'A' taking an int) applies to the next
// letter; blanks keep it. Texts are UTF-8 in the program and Windows-1252
// in the file. Other letters go to their registered handler, or are
// skipped consuming nothing.
//
// Result: reading 0, writing the bytes written, plus what handlers answer;
// -1 when the file failed or reading ran past its end.
#include <cstdarg>
#include <cstdint>

namespace tarvex {

struct OldFormatStream;

// Takes its own arguments from the cursor; answers a byte count.
using FieldHandler = int (*)(OldFormatStream& stream, int repeat, std::va_list* args);

int ExchangeFields(OldFormatStream& stream, const char* format, ...);
int ExchangeFieldsV(OldFormatStream& stream, const char* format, std::va_list* args);

void RegisterFieldLetter(char letter, FieldHandler handler);
bool IsFieldLetterRegistered(char letter);
// Empties the table (every stream's close does).
void ClearFieldLetters();

}  // namespace tarvex
