#pragma once
// A language text with a value put in.
#include <cstdint>
#include <string>

// The text with its first "%s" replaced by value (value after a space when
// the text has none).
std::string LanguageTextWith(std::uint32_t id, const std::string& value);
