#pragma once
// The line the STEP and IGES readers end their log with: how many of the
// file's entities failed to be read or translated, which the caller counts
// as left out of the import.
#include <string>

namespace kern {

inline constexpr const char* ExchangeLogLeftOutWords = "Entities left out:";

// The count of the log's last summary line; 0 without one.
int ExchangeLogLeftOut(const std::string& logText);

}  // namespace kern
