#pragma once
// Texts of Macintosh drawings are bytes of the Macintosh Roman code page.
#include <string>
#include <string_view>

namespace ClarisCad {

// UTF-8 of the bytes up to the first NUL; control bytes below 32 but tab,
// line feed and carriage return become spaces.
std::string MacRomanToUtf8(std::string_view bytes);

}  // namespace ClarisCad
