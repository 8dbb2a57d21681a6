#pragma once
// Bounded operations on NUL-terminated 8-bit strings. Functions that report
// success return 1, failure 0; null pointers are accepted and fail.

#include <cstdint>
#include <string>

constexpr int kFieldSize = 80;  // one slot of SplitFields: at most 79 characters
using FieldSlot = char[kFieldSize];

int16_t StrCopyN(char* destination, const char* source, int32_t size);
int16_t StrCatN(char* destination, const char* source, int32_t size);
// Copies source[first..last] (inclusive), cut to fit the destination's size.
int16_t StrCopyRange(char* destination, int32_t size, const char* source, int16_t first, int16_t last);
int16_t StrFindIndex(const char* text, const char* pattern);
const char* StrFindLast(const char* text, const char* pattern);
const char* StrEndsWith(const char* text, const char* pattern);
// n > 0: the first n characters (a string that ends earlier differs unless
// both end together); n < 0: the whole strings; n = 0: false.
int16_t StrEqualN(const char* a, const char* b, int16_t n);
int16_t StrEqualNoCaseN(const char* a, const char* b, int16_t n);
// The destination receives the source with the first occurrence of the
// pattern replaced; 1 when there was one. Source and destination must differ.
int16_t StrReplaceFirst(const char* source, char* destination, int32_t size, const char* pattern,
                        const char* replacement);
// In place; occurrences directly followed by exception (when given) are kept.
// A longer replacement needs the whole result to fit below capacity.
bool StrReplaceAll(char* text, const char* pattern, const char* replacement, int32_t capacity,
                   const char* exception);
// Mode 2 lower case, 3 capitalised words, any other upper case. A null
// destination changes the source in place; otherwise it must hold the source.
char* StrChangeCase(char* source, char* destination, int16_t mode);
void StrChangeCaseInPlace(char* text, int16_t mode);
void StdStrToLower(std::string& text);
void StdStrToUpper(std::string& text);
bool HasSuffixNoCase(const char* name, const char* const* suffixes, int16_t count);
char* StripLeadingBlanks(char* text);
// Splits at runs of the separators (and LF) into at most maxFields slots.
void SplitFields(const char* text, FieldSlot* fields, int16_t maxFields, int16_t* count, const char* separators);
