#pragma once
// The size of a text as a message box lays it out: its lines (one more than
// its line breaks; "\r\n" is one break) and the length in characters of the
// longest of them.
#include <string_view>

int CountTextLines(std::string_view text, int& longestLine, int& lineCount);
