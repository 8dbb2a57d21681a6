#pragma once
// One input event of a journal, as the event pump and the journal exchange it.
#include <cstdint>

struct JournalRecord {
  std::int32_t window = 0;  // program window index, negated dialog handle, or 0
  std::int32_t lParam = 0;
  std::int32_t message = 0;
  std::int32_t time = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t wParam = 0;
  std::uint8_t character = 0;  // a typed key; written as a comment, never read back

  friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

constexpr std::int32_t JOURNAL_PAINT_MARK = 22221;
constexpr std::int32_t JOURNAL_MENU_MARK = 22226;
constexpr std::int32_t JOURNAL_CURSOR_MARK = 22227;
