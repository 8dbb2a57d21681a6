#pragma once
// The group-code pairs of ASCII DXF text: a code line and a value line each.
// Lines end at LF, CR LF or CR. Pair i starts on line 2i + 1.
#include <string_view>
#include <vector>

#include "files/dxf/OdDbObjects.h"

// The group codes a file may hold.
constexpr int kDxfLowestCode = -5;
constexpr int kDxfHighestCode = 1071;

// Appends the pairs of the text; raises OdError for a code line that is not
// a group code, a code without its value line or a value of a numeric code
// that is not written as a number. Value lines of any length are taken (the
// format's limit of 2049 is often passed by long texts); the converters cut
// what their entities cannot hold.
// With cut, a file that ends between a code and its value keeps the pairs
// before that code and tells so.
void DxfSplitPairs(std::string_view text, std::vector<DxfPair>& out, bool* cut = nullptr);

// Whether the value of a code is text (as opposed to a number).
bool DxfIsTextCode(int code);
// Whether the value of a code must be a number: reals, integers and flags.
bool DxfIsNumberCode(int code);
// Whether the value line is written as a number, whatever its size: a number
// too large for a double is the reader's to judge, a text such as "1,5" is
// not one at all.
bool DxfWrittenAsNumber(std::string_view value);
// The value line without blanks at either end.
std::string_view DxfTrim(std::string_view value);
// Numbers of value lines; false when the line holds none.
bool DxfParseReal(std::string_view value, double& out);
bool DxfParseInt(std::string_view value, long long& out);
// A handle in hexadecimal; 0 for none or a bad one.
OdDbHandle DxfParseHandle(std::string_view value);
