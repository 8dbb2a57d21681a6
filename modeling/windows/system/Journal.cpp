#include "windows/system/Journal.h"

#include <cstddef>
#include <optional>

namespace {

std::vector<JournalRecord> gPlayback;
std::size_t gNext = 0;
bool gPlaying = false;
std::vector<JournalRecord>* gSink = nullptr;
std::optional<JournalRecord> gPrevious;

bool SameButTime(JournalRecord a, JournalRecord b) {
  a.time = b.time = 0;
  return a == b;
}

}  // namespace

short JournalState() { return gPlaying ? 1 : 0; }

short JournalRecordEvent(short) { return gSink ? 1 : 0; }

bool JournalReadRecord(JournalRecord& record) {
  if (!gPlaying) return false;
  if (gNext >= gPlayback.size()) {
    JournalStopPlayback();
    return false;
  }
  record = gPlayback[gNext++];
  return true;
}

void JournalWriteRecord(const JournalRecord& record) {
  if (!gSink) return;
  if (gPrevious && SameButTime(*gPrevious, record)) return;
  gSink->push_back(record);
  gPrevious = record;
}

void JournalPlayRecords(std::vector<JournalRecord> records) {
  gPlayback = std::move(records);
  gNext = 0;
  gPlaying = true;
}

void JournalStartRecording(std::vector<JournalRecord>* sink) {
  gSink = sink;
  gPrevious.reset();
}

void JournalStopRecording() { JournalStartRecording(nullptr); }

void JournalStopPlayback() {
  gPlaying = false;
  gPlayback.clear();
  gNext = 0;
}
