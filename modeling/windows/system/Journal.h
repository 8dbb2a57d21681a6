#pragma once
// The journal of user input: records written into a journal file while
// recording and read back from one during playback, with the command lines a
// journal may hold (notes, tooltips, pauses, nested journals, model loads).
// Every input reader of the shell asks JournalState first and takes its
// events from JournalPlayNext during playback; after reading an event it asks
// JournalIsRecording and hands the event to JournalWriteRecord.
//
// Records can also be played from and recorded into memory (scripted runs
// and tests): JournalPlayRecords and JournalStartRecording(sink).
#include <cstdint>
#include <string>
#include <vector>

#include "base/JournalRecord.h"

constexpr short kAnimationMenu = 202;
constexpr short kJournalRecordItem = 11;
constexpr short kJournalStopItem = 12;
constexpr short kJournalPlayItem = 13;
// The file-dialog type of journal files.
constexpr short kJournalFileType = 55;
// Nesting levels of journal files (LOADJOURN), 0 to 9.
constexpr int kJournalLevels = 10;

// Non-zero while a journal is played back.
short JournalState();
// Non-zero while a journal is recorded; writes nothing itself.
short JournalIsRecording();
// The next event record of the playback; false when there is none (the end
// of a file, the end of the playback, or Escape).
bool JournalPlayNext(JournalRecord& record);
// Writes the record unless it equals the previous one in every field but the
// time; false when the journal could not be written (recording then stops).
bool JournalWriteRecord(const JournalRecord& record);
// Lines that make a replay skip, then restore, the pause before each event.
short JournalWriteNoDelay();
short JournalWriteRestoreDelay();

// A pop-up menu's choice (the chosen command id, 0 when dismissed) as a
// menu-choice record. Reading: false unless a journal is played back; a
// record of another kind gives 0.
bool JournalReadMenuChoice(int* command);
void JournalWriteMenuChoice(int command);

// The Animation menu's Record, Stop and Play commands.
void JournalStartRecording();
void JournalStop();
void JournalStartPlayback();
// Plays folder + name; asks before deleting a drawing that holds entities.
// 1 when the playback started.
short JournalPlayFile(const std::string& name, const std::string& folder);
// Ends the file of the current level: playback goes on in the outer file, or
// ends with the completion message after the outermost one.
void JournalEndFile();

// Hundredths of a second waited before each played event.
extern short JournalPlaybackDelay;
// Records written or played since recording or playback started.
long JournalEventCount();
void JournalResetEventCount();
const std::string& JournalFolder();
int JournalLevel();

// Plays the records back, first to last.
void JournalPlayRecords(std::vector<JournalRecord> records);
// Records into sink until JournalStopRecording; null stops.
void JournalStartRecording(std::vector<JournalRecord>* sink);
void JournalStopRecording();
// Ends playback without a message and closes the played files.
void JournalStopPlayback();
