#pragma once
// The language choice and the language-file creation options kept in
// "Strings.ini" (section "IString") and "StrSysIds.ini".
#include <string>

// [IString] "Language_new" of "Strings.ini"; "Auto" selects the user's system language.
std::string ChosenLanguage(const std::string& defaultLanguage);

// Runs the first creation option of "Strings.ini" that is set and resets it.
void RunLanguageFileCreation(const std::string& chosenLanguage);
