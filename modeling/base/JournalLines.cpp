#include "base/JournalLines.h"
#include "base/AsciiChars.h"

#include <array>
#include <cinttypes>
#include <limits>

namespace {

constexpr std::array<std::pair<JournalCommand, const char*>, 13> kWords{{
    {JournalCommand::ClearFile, "CLEARFILE"},
    {JournalCommand::WindowNote, "WINDOWNOTE"},
    {JournalCommand::FontType, "FONTTYPE"},
    {JournalCommand::FontSize, "FONTSIZE"},
    {JournalCommand::Note, "NOTE"},
    {JournalCommand::NoDelay, "NODELAY"},
    {JournalCommand::RestoreDelay, "RESTOREDELAY"},
    {JournalCommand::ToolTip, "TOOLTIP"},
    {JournalCommand::LoadJourn, "LOADJOURN"},
    {JournalCommand::LoadTw, "LOADTW"},
    {JournalCommand::Delay, "DELAY"},
    {JournalCommand::DefaultStart, "DEFAULTSTART"},
    {JournalCommand::Repaint, "REPAINT"},
}};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

enum class Number { None, Fits, TooBig };

// A signed decimal number at the start of text; advances past it.
Number ReadNumber(std::string_view& text, std::int32_t* value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || !IsAsciiDigit(text[i])) return Number::None;
  std::int64_t v = 0;
  bool tooBig = false;
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
    if (!tooBig) v = v * 10 + (text[i] - '0');
    if (v > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) tooBig = true;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) tooBig = true;
  text.remove_prefix(i);
  if (tooBig) return Number::TooBig;
  *value = static_cast<std::int32_t>(v);
  return Number::Fits;
}

void JournalLinesSkipBlanks(std::string_view& text) {
  while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
}

// Fields split at ":", empty ones dropped; false when one is too long.
bool SplitFields(std::string_view line, std::vector<std::string>& fields) {
  while (!line.empty()) {
    const std::size_t colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    if (!field.empty()) {
      if (field.size() > kJournalMaxField) return false;
      if (fields.size() < kJournalMaxFields) fields.emplace_back(field);
    }
    if (colon == std::string_view::npos) break;
    line.remove_prefix(colon + 1);
  }
  return true;
}

}  // namespace

JournalCommand JournalCommandOf(std::string_view word) {
  for (const auto& [command, text] : kWords)
    if (word == text) return command;
  return JournalCommand::None;
}

const char* JournalCommandWord(JournalCommand command) {
  for (const auto& [c, text] : kWords)
    if (c == command) return text;
  return "";
}

std::string FormatJournalEvent(const JournalRecord& r) {
  std::array<char, 256> text{};
  char comment[32] = " ";
  if (r.character != 0) std::snprintf(comment, sizeof comment, "Keyboard hit, char=%c", r.character);
  std::snprintf(text.data(), text.size(),
                "%" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 "  %" PRId32 " %" PRId32 " %s\n", r.window,
                r.lParam, r.message, r.time, r.wParam, r.x, r.y, comment);
  return text.data();
}

bool ParseJournalLong(std::string_view text, std::int32_t* value) {
  return ParseJournalLongs(text, value, 1);
}

bool ParseJournalLongs(std::string_view text, std::int32_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    JournalLinesSkipBlanks(text);
    if (ReadNumber(text, &values[i]) != Number::Fits) return false;
    if (!text.empty() && !IsSpaceOrTab(text.front())) return false;
  }
  JournalLinesSkipBlanks(text);
  return text.empty();
}

JournalLine ParseJournalLine(std::string_view line) {
  JournalLine out;
  if (line.size() > kJournalMaxLine) {
    out.kind = JournalLine::Kind::Bad;
    out.problem = "line too long";
    return out;
  }
  // Seven integers at the start make an event; an eighth makes none.
  std::string_view rest = line;
  std::int32_t v[8] = {};
  std::size_t read = 0;
  for (; read < 8; ++read) {
    JournalLinesSkipBlanks(rest);
    std::string_view before = rest;
    const Number n = ReadNumber(rest, &v[read]);
    if (n == Number::TooBig) {
      out.kind = JournalLine::Kind::Bad;
      out.problem = "number beyond 32 bits";
      return out;
    }
    // A number must end at a blank or the line's end: "7x" is no number.
    if (n == Number::None || (!rest.empty() && !IsSpaceOrTab(rest.front()))) {
      rest = before;
      break;
    }
  }
  if (read == 7) {
    out.kind = JournalLine::Kind::Event;
    out.record.window = v[0];
    out.record.lParam = v[1];
    out.record.message = v[2];
    out.record.time = v[3];
    out.record.wParam = v[4];
    out.record.x = v[5];
    out.record.y = v[6];
    return out;
  }
  if (line.size() < kJournalMinCommandLine) return out;
  // The command is the first field as a whole: a word inside a note's text
  // or a comment never runs.
  const std::string_view word = Trim(line.substr(0, line.find(':')));
  out.command = JournalCommandOf(word);
  if (out.command == JournalCommand::None) return out;
  if (!SplitFields(line, out.fields)) {
    out.kind = JournalLine::Kind::Bad;
    out.problem = "field longer than 79 characters";
    out.command = JournalCommand::None;
    out.fields.clear();
    return out;
  }
  out.kind = JournalLine::Kind::Command;
  out.fields[0] = std::string(word);
  return out;
}

JournalRead ReadJournalLine(std::FILE* file, std::string& line) {
  line.clear();
  bool tooLong = false;
  for (;;) {
    const int c = std::getc(file);
    if (c == EOF) return JournalRead::End;
    if (c == '\n') break;
    if (tooLong) continue;
    // One character more than the bound may be the CR of a CR LF end.
    if (line.size() > kJournalMaxLine) {
      tooLong = true;
      line.clear();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (tooLong || line.size() > kJournalMaxLine) {
    line.clear();
    return JournalRead::TooLong;
  }
  return JournalRead::Line;
}
