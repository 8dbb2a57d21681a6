#pragma once
#include <string>

// Two-letter code of the user's language, taken from the locale settings
// (LC_ALL, LC_MESSAGES, LANG); Slovak answers "sl" as the language tables
// expect; empty for the C locale or when nothing is set.
std::string GetUserLanguageCode();

// Sounds the terminal bell when standard error is a terminal; the kind is not used.
void Beep(int kind);

// Sounds the bell `count` times (at most 10); callers use the count to tell
// kinds of refusal apart by ear.
void BeepTimes(int count);
// Told the count of every BeepTimes call (tests count refusals); none by default.
using BeepListener = void (*)(int count);
void SetBeepListener(BeepListener listener);
