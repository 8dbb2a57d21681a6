/*
 * Replays and records user input as journal lines or as records held in memory. During playback,
 * JournalPlayNext reads lines of the file at gLevel, carries out commands on the way, and returns
 * at the next event; a nested journal raises gLevel and its end lowers it again. Recording passes
 * through JournalWriteRecord, which drops repeats and goes to gSink first, else to gRecordFile.
 * The state is file-wide and unlocked, and the shell is reached through gServices, whose members
 * are tested before a call because they may be empty. JournalStopPlayback closes the played files,
 * so a start routine must call it before opening its own.
 */
#include "windows/system/Journal.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "base/document/FileDialog.h"
#include "base/zolTimer.h"
#include "base/JournalLines.h"
#include "windows/system/JournalServices.h"
#include "windows/system/JournalTexts.h"

// In hundredths of a second, so 1 is a pause of 10 ms; zero or less means no pause, as Wait then
// returns at once.
short JournalPlaybackDelay = 1;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen can be stored in a
// File without fclose seeing null.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One open journal of the nesting stack. Assigning an empty PlayedFile closes the file; path and
// line serve the log messages.
struct PlayedFile {
  File file;
  std::string path;
  long line = 0;
};

// Longest a journal waits at one command: ten minutes.
constexpr int kLongestWait = 60000;
// Waiting events digested before a nested journal starts, at most.
constexpr int kPumpLimit = 10000;

JournalServices gServices;

bool gPlaying = false;
bool gRecording = false;
long gEventCount = 0;
// Indexed by gLevel. The outer files stay open at their read position while a nested one plays, so
// playback resumes at the line after LOADJOURN.
std::array<PlayedFile, kJournalLevels> gFiles;
int gLevel = 0;
File gRecordFile;
// The record that the next one is compared with; empty means that the next record is written
// whatever it holds.
std::optional<JournalRecord> gLastWritten;
int gLastPlayedX = 0, gLastPlayedY = 0;
// The pause that NODELAY replaced, put back by RESTOREDELAY.
short gSavedDelay = 0;
std::string gNoteFont;
int gNoteSize = 10;
bool gNoteOpen = false;
long gNoteTime = 0;
std::uint32_t gNoteStart = 0;
// Joined to file names by plain concatenation, so it has to end with a separator.
std::string gFolder;

// Memory playback and recording.
std::vector<JournalRecord> gMemoryRecords;
std::size_t gMemoryNext = 0;
bool gMemoryPlayback = false;
// Not owned: the caller's vector must outlive the recording into it.
std::vector<JournalRecord>* gSink = nullptr;

// Takes copies so that both times can be zeroed and the records' own equality compares the
// remaining fields.
bool SameButTime(JournalRecord a, JournalRecord b) {
  a.time = b.time = 0;
  return a == b;
}

void Wait(int hundredths) {
  if (hundredths <= 0) return;
  // Clamping comes before the multiplication below: at most 10 * 60000 = 600000 ms, so a huge
  // number in a journal can't overflow the int.
  if (hundredths > kLongestWait) hundredths = kLongestWait;
  if (gServices.wait) {
    gServices.wait(hundredths);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10 * hundredths));
}

void Beep() {
  if (gServices.beep) gServices.beep();
}

void ResetDisplay() {
  if (gServices.resetDisplay) gServices.resetDisplay();
  // After a redraw the next input counts as new, even if it equals the last record written.
  gLastWritten.reset();
}

void RemoveNote() {
  if (!gNoteOpen) return;
  gNoteOpen = false;
  gNoteTime = 0;
  if (gServices.closeNoteWindow) gServices.closeNoteWindow();
}

// Called before each line read, so a timed note closes at the first line after its time is up, not
// at the exact moment. A gNoteTime of 0 never expires here.
void CheckNote() {
  if (gNoteOpen && gNoteTime > 0 && static_cast<long>(TickCount() - gNoteStart) > gNoteTime) RemoveNote();
}

// Lets the program digest the effects of the events played so far.
void PumpIdle() {
  if (!gServices.pollEvent) return;
  const bool playing = gPlaying;
  // While gPlaying is false, JournalState tells input readers to take live events; otherwise
  // handling the waiting events would use up journal records. The saved value returns afterwards.
  gPlaying = false;
  for (int i = 0; i < kPumpLimit && gServices.pollEvent(); ++i) {
  }
  gPlaying = playing;
}

void EnableJournalItems(bool idle) {
  MenuEnableItem(kAnimationMenu, kJournalRecordItem, idle);
  MenuEnableItem(kAnimationMenu, kJournalPlayItem, idle);
  MenuEnableItem(kAnimationMenu, kJournalStopItem, !idle);
}

void ShowComplete() {
  ShowMessageBox(kMessageBoxInformation, LanguageText(kJournalCompleteText).c_str(),
                 LanguageText(kJournalTitleText).c_str());
}

void CloseAllPlayed() {
  for (PlayedFile& f : gFiles) f = PlayedFile{};
  gLevel = 0;
}

// Journals written on other systems may separate folders with "\".
std::string Slashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

// Opens a journal for reading: only a regular file, so that a device or a
// pipe named by a journal never blocks the program.
File OpenJournal(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return nullptr;
  return File(std::fopen(path.c_str(), "r"));
}

// Tries the path as written, then below gFolder. The level's entry is replaced only after a
// successful open, so a failure leaves the stack as it was.
bool OpenAtLevel(int level, const std::string& path) {
  std::string used = Slashes(path);
  File file = OpenJournal(used);
  if (!file && !gFolder.empty()) {
    used = gFolder + used;
    file = OpenJournal(used);
  }
  if (!file) return false;
  gFiles[static_cast<std::size_t>(level)] = PlayedFile{std::move(file), used, 0};
  return true;
}

// Names the file and line at gLevel, so a failed LOADJOURN must be logged before the level is
// raised.
void LogLine(const char* what, const std::string& detail = {}) {
  const PlayedFile& f = gFiles[static_cast<std::size_t>(gLevel)];
  Log::Warning("Journal " + f.path + ", line " + std::to_string(f.line) + ": " + what +
               (detail.empty() ? "" : " (" + detail + ")") + "; skipped");
}

// Fields of a note or a tooltip: the point, the time and the text. False
// when a field does not parse (the command is then cancelled).
bool PlacedText(const JournalLine& line, int* x, int* y, int* time, std::string* text) {
  // Text alone is placed where the last played event happened and stays 60 hundredths, or 0.6 s.
  // Four fields give point, time and text; any other count yields an empty text at 10, 10.
  if (line.fields.size() == 2) {
    *x = gLastPlayedX;
    *y = gLastPlayedY;
    *time = 60;
    *text = line.fields[1];
    return true;
  }
  if (line.fields.size() == 4) {
    std::int32_t point[2] = {}, t = 0;
    if (!ParseJournalLongs(line.fields[1], point, 2) || !ParseJournalLong(line.fields[2], &t)) return false;
    *x = point[0];
    *y = point[1];
    *time = t;
    *text = line.fields[3];
    return true;
  }
  *x = 10;
  *y = 10;
  *time = 60;
  text->clear();
  return true;
}

// Splits at each '/', keeping empty parts as blank lines: "a//b" gives "a", "" and "b". An empty
// text gives one empty line.
std::vector<std::string> NoteLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = text.find('/', start);
    lines.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return lines;
}

void WindowNote(const JournalLine& line) {
  std::int32_t r[4] = {}, time = 0;
  if (line.fields.size() != 4 || !ParseJournalLongs(line.fields[1], r, 4) || !ParseJournalLong(line.fields[2], &time)) {
    LogLine("WINDOWNOTE without a rectangle, a time and a text");
    return;
  }
  constexpr std::int32_t kLargest = 4096;
  const plat::Rect rect{r[0], r[1], r[2], r[3]};
  // Checked before the old note is removed, so a bad command leaves the note on the screen alone.
  if (rect.IsEmpty() || rect.Width() > kLargest || rect.Height() > kLargest) {
    LogLine("WINDOWNOTE rectangle out of range");
    return;
  }
  RemoveNote();
  JournalNoteWindow note;
  note.rect = rect;
  note.lines = NoteLines(line.fields[3]);
  note.font = gNoteFont;
  note.size = gNoteSize;
  if (gServices.openNoteWindow) gServices.openNoteWindow(note);
  // Set even when no window service is installed, so the timing runs the same way without a
  // screen.
  gNoteOpen = true;
  gNoteStart = TickCount();
  // A negative time blocks playback: -200 waits 200 hundredths (2 s) and closes the note.
  // Otherwise playback goes on with the note open, and CheckNote closes it later if the time is
  // above 0. INT32_MIN is handled apart because negating it overflows.
  if (time < 0) {
    Wait(time == INT32_MIN ? kLongestWait : -time);
    RemoveNote();
    return;
  }
  gNoteTime = time;
}

void LoadNested(const JournalLine& line) {
  if (line.fields.size() != 2) return;
  // The highest usable level is kJournalLevels - 1, so a LOADJOURN met at level 9 is refused. This
  // also ends a journal that loads itself.
  if (gLevel + 1 >= kJournalLevels) {
    LogLine("LOADJOURN nested too deep", line.fields[1]);
    return;
  }
  PumpIdle();
  if (!OpenAtLevel(gLevel + 1, line.fields[1])) {
    LogLine("LOADJOURN cannot open", line.fields[1]);
    return;
  }
  ++gLevel;
}

void LoadModel(const JournalLine& line) {
  if (line.fields.size() != 2) return;
  // The model is a file of the journal's folder: no path may lead elsewhere.
  const std::string name = Slashes(line.fields[1]);
  if (name.find('/') != std::string::npos || name == "." || name == "..") {
    LogLine("LOADTW takes a file name of the journal's folder", name);
    return;
  }
  if (!gServices.loadModel || !gServices.loadModel(gFolder + name)) LogLine("LOADTW cannot load", name);
}

// A number field of a command within [low, high]; false otherwise.
bool NumberField(const JournalLine& line, std::int32_t low, std::int32_t high, std::int32_t* value) {
  if (line.fields.size() != 2 || !ParseJournalLong(line.fields[1], value) || *value < low || *value > high) {
    LogLine("number out of range or unreadable", line.fields.size() > 1 ? line.fields[1] : std::string());
    return false;
  }
  return true;
}

void RunCommand(const JournalLine& line) {
  int x = 0, y = 0, time = 0;
  std::string text;
  std::int32_t value = 0;
  switch (line.command) {
    case JournalCommand::ClearFile:
      if (gServices.clearDrawing && gServices.clearDrawing()) ResetDisplay();
      break;
    case JournalCommand::WindowNote:
      WindowNote(line);
      break;
    case JournalCommand::FontType:
      // Cleared first, so an unknown font, or a missing fontKnown service, falls back to the
      // default font instead of keeping the previous one.
      gNoteFont.clear();
      if (line.fields.size() == 2 && gServices.fontKnown && gServices.fontKnown(line.fields[1])) gNoteFont = line.fields[1];
      break;
    case JournalCommand::FontSize:
      if (NumberField(line, 1, 1000, &value)) gNoteSize = value;
      break;
    case JournalCommand::Note:
      if (!PlacedText(line, &x, &y, &time, &text)) {
        LogLine("NOTE point or time unreadable");
        break;
      }
      if (gServices.drawNote) gServices.drawNote(x, y, text, gNoteFont, gNoteSize);
      Wait(time);
      break;
    case JournalCommand::NoDelay:
      gSavedDelay = JournalPlaybackDelay;
      JournalPlaybackDelay = 0;
      break;
    case JournalCommand::RestoreDelay:
      JournalPlaybackDelay = gSavedDelay;
      break;
    case JournalCommand::ToolTip:
      if (!PlacedText(line, &x, &y, &time, &text)) {
        LogLine("TOOLTIP point or time unreadable");
        break;
      }
      if (gServices.showToolTip) gServices.showToolTip(x, y, text);
      Wait(time);
      if (gServices.hideToolTip) gServices.hideToolTip();
      break;
    case JournalCommand::LoadJourn:
      LoadNested(line);
      break;
    case JournalCommand::LoadTw:
      LoadModel(line);
      break;
    case JournalCommand::Delay:
      // The range is that of a short, which makes the cast lossless.
      if (NumberField(line, INT16_MIN, INT16_MAX, &value)) JournalPlaybackDelay = static_cast<short>(value);
      break;
    case JournalCommand::DefaultStart:
      if (gServices.defaultStart) gServices.defaultStart();
      break;
    case JournalCommand::Repaint:
      if (gServices.repaint) gServices.repaint();
      break;
    case JournalCommand::None:
      break;
  }
}

enum class LineResult { Event, Other, EndOfFile };

// Takes one line from the current file and fills the record only for an Event result. Commands run
// in here, so gLevel and gPlaying may differ afterwards.
LineResult ReadOneLine(JournalRecord& record) {
  CheckNote();
  PlayedFile& played = gFiles[static_cast<std::size_t>(gLevel)];
  if (!played.file) return LineResult::EndOfFile;
  std::string text;
  const JournalRead read = ReadJournalLine(played.file.get(), text);
  if (read == JournalRead::End) return LineResult::EndOfFile;
  // Counted before the line is judged, so overlong and bad lines keep the numbers in the log
  // right.
  ++played.line;
  if (read == JournalRead::TooLong) {
    LogLine("line longer than 4096 characters");
    return LineResult::Other;
  }
  const JournalLine line = ParseJournalLine(text);
  switch (line.kind) {
    case JournalLine::Kind::Event:
      record = line.record;
      // The pause falls before the event is handed out, so a DELAY command takes effect from the
      // next event on.
      Wait(JournalPlaybackDelay);
      gLastPlayedX = record.x;
      gLastPlayedY = record.y;
      ++gEventCount;
      return LineResult::Event;
    case JournalLine::Kind::Command:
      RunCommand(line);
      return LineResult::Other;
    case JournalLine::Kind::Bad:
      LogLine(line.problem.c_str());
      return LineResult::Other;
    case JournalLine::Kind::Skipped:
      break;
  }
  return LineResult::Other;
}

// The end shows on the call after the last record: with two records, the third call stops playback
// and returns false. Memory playback neither pauses nor counts events.
bool PlayNextFromMemory(JournalRecord& record) {
  if (gMemoryNext >= gMemoryRecords.size()) {
    JournalStopPlayback();
    return false;
  }
  record = gMemoryRecords[gMemoryNext++];
  return true;
}

bool WriteLine(const std::string& line) {
  // Flushing after each line makes a write error show at the line that caused it, and leaves the
  // lines so far in the file if the program ends abruptly.
  if (std::fputs(line.c_str(), gRecordFile.get()) >= 0 && std::fflush(gRecordFile.get()) == 0) return true;
  // A journal that cannot be written is not kept going as if it were.
  Log::Warning("The journal cannot be written; recording stopped");
  gRecordFile.reset();
  gRecording = false;
  EnableJournalItems(true);
  return false;
}

}  // namespace

void SetJournalServices(JournalServices services) { gServices = std::move(services); }
const JournalServices& GetJournalServices() { return gServices; }

short JournalState() { return gPlaying ? 1 : 0; }

// The condition groups as (gRecording || gSink) ? 1 : 0, so recording into memory counts too.
short JournalIsRecording() { return gRecording || gSink ? 1 : 0; }

long JournalEventCount() { return gEventCount; }
void JournalResetEventCount() { gEventCount = 0; }
const std::string& JournalFolder() { return gFolder; }
int JournalLevel() { return gLevel; }

bool JournalPlayNext(JournalRecord& record) {
  if (!gPlaying) return false;
  if (gMemoryPlayback) return PlayNextFromMemory(record);
  if (gServices.escapePressed && gServices.escapePressed()) {
    // Escape inside a nested journal ends the whole playback quietly; in the
    // outermost file the end is announced.
    const bool outermost = gLevel == 0;
    gPlaying = false;
    RemoveNote();
    CloseAllPlayed();
    if (outermost) ShowComplete();
    Beep();
    return false;
  }
  // Commands, bad lines and skipped lines keep the loop going, so one call may run many commands
  // before it returns an event. The end of a nested file continues in the outer one; the end of
  // the outermost file returns false.
  for (;;) {
    const LineResult result = ReadOneLine(record);
    if (result == LineResult::Event) return true;
    if (result == LineResult::EndOfFile) {
      const bool nested = gLevel > 0;
      JournalEndFile();
      Beep();
      if (!nested || !gPlaying) return false;
    }
    // The services a command calls may have ended playback, so the state is tested again before
    // the next line.
    if (!gPlaying) return false;
  }
}

bool JournalWriteRecord(const JournalRecord& record) {
  if (gSink) {
    // A repeat reports success since nothing failed: equal moves at times 5, 6 and 7 leave one
    // record, with time 5.
    if (gLastWritten && SameButTime(*gLastWritten, record)) return true;
    gSink->push_back(record);
    gLastWritten = record;
    return true;
  }
  if (!gRecording || !gRecordFile) return false;
  if (gLastWritten && SameButTime(*gLastWritten, record)) {
    gLastWritten = record;
    return true;
  }
  if (!WriteLine(FormatJournalEvent(record))) return false;
  ++gEventCount;
  gLastWritten = record;
  return true;
}

short JournalWriteNoDelay() {
  if (gRecording && gRecordFile) WriteLine("NODELAY\n");
  return 1;
}

short JournalWriteRestoreDelay() {
  if (gRecording && gRecordFile) WriteLine("RESTOREDELAY\n");
  return 1;
}

// Takes one record from the playback whatever its kind, so each call has to match one
// JournalWriteMenuChoice of the recording. True means a journal was playing, even if the choice
// came out as 0.
bool JournalReadMenuChoice(int* command) {
  if (!gPlaying) return false;
  JournalRecord record;
  const bool read = JournalPlayNext(record);
  if (command) *command = read && record.lParam == JOURNAL_MENU_MARK ? record.message : 0;
  return true;
}

void JournalWriteMenuChoice(int command) {
  if (!JournalIsRecording()) return;
  JournalRecord record;
  record.lParam = JOURNAL_MENU_MARK;
  record.message = command;
  record.time = 1;
  // A choice is an answer, never a repeat of the record before it.
  gLastWritten.reset();
  JournalWriteRecord(record);
}

void JournalStartRecording() {
  FileSpec spec;
  // Asked first, so cancelling the dialog changes no journal state.
  if (!FileDialog::Save(kJournalFileType, spec)) return;
  ResetDisplay();
  PumpIdle();
  JournalStopPlayback();
  gRecording = true;
  gEventCount = 0;
  gLastWritten.reset();
  EnableJournalItems(false);
  const std::string path = spec.Folder() + spec.Name();
  gRecordFile.reset(std::fopen(path.c_str(), "w+"));
  if (!gRecordFile) {
    Log::Warning("The journal " + path + " cannot be created");
    gRecording = false;
  }
}

void JournalStop() {
  if (gPlaying) {
    // Cleared before the message box opens, so readers that ask JournalState give the box live
    // input, not journal records.
    gPlaying = false;
    ShowComplete();
  }
  gRecording = false;
  gSink = nullptr;
  gRecordFile.reset();
  gEventCount = 0;
  RemoveNote();
  JournalStopPlayback();
  EnableJournalItems(true);
}

void JournalStartPlayback() {
  CloseAllPlayed();
  // Undoes a DELAY or NODELAY left over from an earlier journal; JournalPlayFile itself doesn't
  // reset the pause.
  JournalPlaybackDelay = 1;
  FileSpec spec;
  if (!FileDialog::Open(spec, kJournalFileType)) return;
  JournalPlayFile(spec.Name(), spec.Folder());
}

short JournalPlayFile(const std::string& name, const std::string& folder) {
  // The question comes before any change, so a refusal returns 0 with the drawing and the journal
  // state untouched.
  if (gServices.drawingHasEntities && gServices.drawingHasEntities()) {
    if (!ShowMessageBox(kMessageBoxQuestion, LanguageText(kJournalDeleteDrawingText).c_str(),
                        LanguageText(kJournalTitleText).c_str()))
      return 0;
    if (gServices.clearDrawing) gServices.clearDrawing();
  }
  if (gServices.setWindowTitle) gServices.setWindowTitle(name);
  ResetDisplay();
  PumpIdle();
  // Must precede OpenAtLevel, as it closes the file at each level. It also leaves memory playback,
  // which JournalPlayNext would otherwise prefer to the file.
  JournalStopPlayback();
  gFolder = Slashes(folder);
  if (!OpenAtLevel(0, gFolder + Slashes(name))) {
    Log::Warning("The journal " + gFolder + name + " cannot be opened");
    return 0;
  }
  gPlaying = true;
  gRecording = false;
  gRecordFile.reset();
  gEventCount = 0;
  gLastPlayedX = gLastPlayedY = 0;
  return 1;
}

void JournalEndFile() {
  RemoveNote();
  gFiles[static_cast<std::size_t>(gLevel)] = PlayedFile{};
  if (gLevel > 0) {
    --gLevel;
    return;
  }
  if (gPlaying) {
    gPlaying = false;
    ShowComplete();
  }
}

void JournalPlayRecords(std::vector<JournalRecord> records) {
  CloseAllPlayed();
  gMemoryRecords = std::move(records);
  gMemoryNext = 0;
  gMemoryPlayback = true;
  gPlaying = true;
}

void JournalStartRecording(std::vector<JournalRecord>* sink) {
  gSink = sink;
  gLastWritten.reset();
}

void JournalStopRecording() {
  gSink = nullptr;
  gRecording = false;
  gRecordFile.reset();
  gLastWritten.reset();
}

void JournalStopPlayback() {
  gPlaying = false;
  gMemoryPlayback = false;
  gMemoryRecords.clear();
  gMemoryNext = 0;
  CloseAllPlayed();
}
