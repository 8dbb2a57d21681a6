#pragma once
// The text lines of a journal file: event lines of seven integers with a
// comment, and command lines of ":"-separated fields whose first field is the
// command word. Journal files come from outside: every line is read whole
// within a bound, checked, and classed; nothing here trusts its length or its
// numbers.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/JournalRecord.h"

// Longest line read as a line; a longer one is consumed and skipped.
constexpr std::size_t kJournalMaxLine = 4096;
// Longest field of a command line, and the most fields that count.
constexpr std::size_t kJournalMaxField = 79;
constexpr std::size_t kJournalMaxFields = 20;
// Command lines shorter than this are skipped.
constexpr std::size_t kJournalMinCommandLine = 7;

enum class JournalCommand {
  None,
  ClearFile,
  WindowNote,
  FontType,
  FontSize,
  Note,
  NoDelay,
  RestoreDelay,
  ToolTip,
  LoadJourn,
  LoadTw,
  Delay,
  DefaultStart,
  Repaint,
};

// The command of a word ("NOTE"), None for any other text.
JournalCommand JournalCommandOf(std::string_view word);
const char* JournalCommandWord(JournalCommand command);

struct JournalLine {
  enum class Kind { Skipped, Event, Command, Bad };
  Kind kind = Kind::Skipped;
  JournalRecord record;                // an event's fields
  JournalCommand command = JournalCommand::None;
  std::vector<std::string> fields;     // a command's fields, the word first
  std::string problem;                 // why a line is bad
};

// An event as one line: window, param, message, time, wparam, two blanks, x,
// y, then the comment ("Keyboard hit, char=c" for a key, else a blank) and a
// line end.
std::string FormatJournalEvent(const JournalRecord& record);

// Classes one line (without its line end). Seven integers at its start make
// an event; an eighth makes none. Numbers beyond 32 bits, fields longer than
// kJournalMaxField and lines longer than kJournalMaxLine are bad. A line of
// another kind is a command when its first field is a command word, else it
// is skipped.
JournalLine ParseJournalLine(std::string_view line);

// A whole decimal 32-bit number with optional blanks around it; false for
// anything else (no locale is consulted).
bool ParseJournalLong(std::string_view text, std::int32_t* value);
// Blank-separated 32-bit numbers filling exactly count values.
bool ParseJournalLongs(std::string_view text, std::int32_t* values, std::size_t count);

// One line of the file, without its line end (LF, CR LF or CR LF's CR
// alone before LF). Result codes: a whole line; the end of the file (a last
// line without a line end is not a line); a line longer than the bound,
// consumed to its end and given back empty.
enum class JournalRead { Line, End, TooLong };
JournalRead ReadJournalLine(std::FILE* file, std::string& line);
