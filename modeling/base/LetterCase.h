#pragma once
// Letter case of UTF-8 texts by code point, the same under every locale:
// the Latin letters (ASCII, Latin-1 and Latin Extended-A), Greek and
// Cyrillic. Other characters stay as they are.
#include <cstdint>
#include <string>

enum class LetterCase { Lower, Upper, CapitalWords };

std::uint32_t ToLowerLetter(std::uint32_t code);
std::uint32_t ToUpperLetter(std::uint32_t code);
// Lower or upper case throughout, or the first letter of the text and each
// one after a blank in upper case (the others kept).
std::string ChangeLetterCase(const std::string& text, LetterCase mode);
