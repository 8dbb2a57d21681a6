#pragma once
#include <cstddef>
#include <string>

// With a buffer and a non-zero size, copies at most size - 1 bytes of the text
// (never splitting a UTF-8 character), terminates it and returns the buffer;
// otherwise returns the text itself.
const char* CopyTextOrOwn(const char* text, char* buffer, int size);

// The text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutText(const std::string& text, std::size_t maxBytes);
