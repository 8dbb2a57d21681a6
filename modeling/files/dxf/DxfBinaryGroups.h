#pragma once
// The group-code pairs of binary DXF. After the 22-byte sentinel each group
// is its code and its value. The code takes one byte in files of R12 and
// before (255 introduces a code of two bytes) and two bytes, little-endian,
// in later ones. The value's form follows from the code: a text ends at a
// zero byte, a real takes 8 bytes, an integer 2, 4 or 8, a flag 1, and a
// binary chunk a length byte and as many bytes.
//
// The values are given the text the ASCII form holds (reals in their
// shortest exact form, integers in decimal, chunks in hexadecimal), so that
// both forms go through the same section reader and the same checks.
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf/OdDbObjects.h"

inline constexpr std::string_view kDxfBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

bool DxfIsBinary(std::string_view data);

// Appends the pairs of the whole file's bytes (sentinel included) to out;
// their values are kept in values, which must outlive them. Raises OdError,
// naming the byte where it stopped, for a code that is no group code, a file
// that ends inside a value and a text value of a number's code that is not
// written as a number. With cutAt, a file that ends inside a group keeps
// the groups before it and gives the byte where that group starts (0 for a
// whole file).
void DxfSplitBinaryPairs(std::string_view data, std::string& values, std::vector<DxfPair>& out,
                         std::size_t* cutAt = nullptr);

