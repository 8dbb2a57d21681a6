#pragma once
// What several filters share about their options: the dialog settings file,
// the list of length units and the language texts of a page.
#include <cstdint>
#include <string>
#include <vector>

// The dialog settings file, where the filters keep their options when no
// dialog names it (the batch export of the shell); tests may name another.
std::string FilterSettingsFilePath();
void UseFilterSettingsFile(const std::string& path);

// The units list of the exchange pages: entry index to length unit code
// (0 inch, 1 foot, 2 millimetre, 3 centimetre, 4 metre; -1 for any other
// index) and the entry that shows a document unit.
std::int16_t UnitCodeOfEntry(int entry);
int UnitEntryOfCode(std::int16_t unitCode);
// The entry of the document's current length unit.
int DocumentUnitEntry();
std::vector<std::string> UnitEntries();

std::vector<std::string> LanguageTexts(std::uint32_t first, std::uint32_t last);
