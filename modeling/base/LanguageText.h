#pragma once
// A text of the language table as a standard string; "#id" while no table
// is loaded, so that messages still say which text they meant.
#include <cstdint>
#include <string>

std::string LanguageText(std::uint32_t id);
