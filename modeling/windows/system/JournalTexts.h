#pragma once
// Language texts of the journal, the demo player and the movie writer.
#include <cstdint>

constexpr std::uint32_t kJournalTitleText = 9341;          // "Journal"
constexpr std::uint32_t kJournalDeleteDrawingText = 9342;  // "Ok to delete current drawing data?"
constexpr std::uint32_t kJournalCompleteText = 9343;       // "Journal Playback Complete!"
