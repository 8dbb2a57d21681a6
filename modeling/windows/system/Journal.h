#pragma once
// The journal of user input: records written while recording and read back
// during playback. Journal files are not read or written yet; records are
// played from and recorded into memory.
#include <cstdint>
#include <vector>

struct JournalRecord {
  std::int32_t window = 0;  // program window index, negated dialog handle, or 0
  std::int32_t lParam = 0;
  std::int32_t message = 0;
  std::int32_t time = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t wParam = 0;
  std::uint8_t character = 0;

  friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

constexpr std::int32_t JOURNAL_PAINT_MARK = 22221;
constexpr std::int32_t JOURNAL_MENU_MARK = 22226;
constexpr std::int32_t JOURNAL_CURSOR_MARK = 22227;

// Non-zero while a journal is played back.
short JournalState();
// Non-zero while a journal is recorded; writes nothing itself.
short JournalRecordEvent(short flag);
// The next record of the playback; false when playback has ended (it then stops).
bool JournalReadRecord(JournalRecord& record);
// Keeps the record unless it equals the previous one in every field but the time.
void JournalWriteRecord(const JournalRecord& record);

// Plays the records back, first to last.
void JournalPlayRecords(std::vector<JournalRecord> records);
// Records into sink until JournalStopRecording; null stops.
void JournalStartRecording(std::vector<JournalRecord>* sink);
void JournalStopRecording();
void JournalStopPlayback();
