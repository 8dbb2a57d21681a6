#pragma once
// A text of the language table as a standard string. While no table is
// loaded (tests; the program itself cannot start without one) it is "#id",
// so that messages still say which text they meant; with a table, an id
// without a text gives the empty text.
#include <cstdint>
#include <string>

std::string LanguageText(std::uint32_t id);
