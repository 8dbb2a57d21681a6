// Journal lines: events and commands told apart, numbers checked to 32 bits,
// commands taken only from the first field, and whole lines read within a
// bound whatever their ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/test_env.h"
#include "base/JournalLines.h"
#include "test_paths.h"

namespace {

using Kind = JournalLine::Kind;

TEST(JournalLines, ClassesEachLine) {
  const std::string longField(80, 'x');
  const struct {
    const char* what;
    std::string line;
    Kind kind;
    JournalCommand command;
    std::size_t fields;
  } cases[] = {
      {"an event with a key comment", "3 7 258 900 97  12 40 Keyboard hit, char=a", Kind::Event, JournalCommand::None, 0},
      {"an idle event", "0 0 0 0 0  0 0  ", Kind::Event, JournalCommand::None, 0},
      {"an eighth integer makes no event", "3 7 258 900 97  12 40 5", Kind::Skipped, JournalCommand::None, 0},
      {"six integers are no event", "3 7 258 900 97  12", Kind::Skipped, JournalCommand::None, 0},
      {"a number glued to text is no number", "3 7 258 900 97  12 40x", Kind::Skipped, JournalCommand::None, 0},
      {"beyond 32 bits", "3 7 258 4294967296 0  1 1", Kind::Bad, JournalCommand::None, 0},
      {"just beyond the top", "2147483648 0 0 0 0  0 0", Kind::Bad, JournalCommand::None, 0},
      {"the lowest number fits", "-2147483648 0 0 1 0  0 0", Kind::Event, JournalCommand::None, 0},
      {"a note naming another command", "NOTE:-1 40:0:CLEARFILE is not run", Kind::Command, JournalCommand::Note, 4},
      {"a comment naming a command", "# CLEARFILE the drawing", Kind::Skipped, JournalCommand::None, 0},
      {"a word inside text", "Press CLEARFILE", Kind::Skipped, JournalCommand::None, 0},
      {"WINDOWNOTE is not NOTE", "WINDOWNOTE:10 10 210 60:-100:First/Second", Kind::Command, JournalCommand::WindowNote, 4},
      {"NODELAY is not DELAY", "NODELAY", Kind::Command, JournalCommand::NoDelay, 1},
      {"blanks around the word", "  DELAY :5", Kind::Command, JournalCommand::Delay, 2},
      {"shorter than seven characters", "DELAY:", Kind::Skipped, JournalCommand::None, 0},
      {"empty fields dropped", "LOADJOURN::inner.mj::", Kind::Command, JournalCommand::LoadJourn, 2},
      {"a field of 80 characters", "NOTE:" + longField, Kind::Bad, JournalCommand::None, 0},
      {"at most 20 fields count", "REPAINT" + std::string(30, ':') + std::string("a:b:c:d:e:f:g:h:i:j:k:l:m:n:o:p:q:r:s:t:u:v"),
       Kind::Command, JournalCommand::Repaint, 20},
      {"longer than the bound", std::string(kJournalMaxLine + 1, '1'), Kind::Bad, JournalCommand::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JournalLine line = ParseJournalLine(c.line);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.fields.size(), c.fields);
  }
}

TEST(JournalLines, EventFieldsInFileOrder) {
  const JournalLine line = ParseJournalLine("-5 22226 51723 1 513  -4 70 ");
  ASSERT_EQ(line.kind, Kind::Event);
  const JournalRecord& r = line.record;
  EXPECT_EQ(r.window, -5);
  EXPECT_EQ(r.lParam, 22226);
  EXPECT_EQ(r.message, 51723);
  EXPECT_EQ(r.time, 1);
  EXPECT_EQ(r.wParam, 513);
  EXPECT_EQ(r.x, -4);
  EXPECT_EQ(r.y, 70);
}

TEST(JournalLines, WrittenEventsReadBack) {
  JournalRecord key;
  key.window = 2;
  key.lParam = 0x1E0001;
  key.message = 258;
  key.time = 123456;
  key.wParam = 'a';
  key.x = 17;
  key.y = -3;
  key.character = 'a';
  EXPECT_EQ(FormatJournalEvent(key), "2 1966081 258 123456 97  17 -3 Keyboard hit, char=a\n");
  EXPECT_EQ(FormatJournalEvent(JournalRecord{}), "0 0 0 0 0  0 0  \n");
  for (JournalRecord r : {key, JournalRecord{}}) {
    std::string text = FormatJournalEvent(r);
    text.pop_back();
    const JournalLine line = ParseJournalLine(text);
    ASSERT_EQ(line.kind, Kind::Event);
    r.character = 0;  // a comment only
    EXPECT_EQ(line.record, r);
  }
}

TEST(JournalLines, NumberFields) {
  std::int32_t v[4] = {};
  EXPECT_TRUE(ParseJournalLongs(" 10 10  210 60 ", v, 4));
  EXPECT_EQ(v[2], 210);
  EXPECT_FALSE(ParseJournalLongs("10 10 210", v, 4)) << "too few";
  EXPECT_FALSE(ParseJournalLongs("10 10 210 60 5", v, 4)) << "too many";
  EXPECT_FALSE(ParseJournalLong("1,5", v)) << "no decimal comma in any locale";
  EXPECT_FALSE(ParseJournalLong("0x10", v));
  EXPECT_FALSE(ParseJournalLong("99999999999", v));
  EXPECT_TRUE(ParseJournalLong("-100", v));
  EXPECT_EQ(v[0], -100);
}

TEST(JournalLines, ReadsWholeLinesWithinTheBound) {
  const std::string path = zoltest::MakeTempFolder("journal-lines") + "lines.mj";
  const std::string huge(kJournalMaxLine * 3, 'n');
  ASSERT_TRUE(zoltest::WriteFile(path, "first\r\n" + huge + "\nDELAY:3\n\nlast without end"));
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string line;
  std::vector<std::pair<JournalRead, std::string>> got;
  for (JournalRead r; (r = ReadJournalLine(f, line)) != JournalRead::End;) got.emplace_back(r, line);
  std::fclose(f);
  const std::vector<std::pair<JournalRead, std::string>> want = {
      {JournalRead::Line, "first"},
      {JournalRead::TooLong, ""},
      {JournalRead::Line, "DELAY:3"},
      {JournalRead::Line, ""},
  };
  EXPECT_EQ(got, want) << "CR LF ends as LF; the unfinished last line is not a line";
}

}  // namespace

namespace {

TEST(JournalLines, ShippedDemoJournalsHoldOnlyCommandsAndEvents) {
  const std::string path = std::string(ZOL_DATA_SOURCE_DIR) + "/JournalDemos/Common/Welcome.mj";
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr) << path;
  std::string line;
  int lines = 0;
  for (JournalRead r; (r = ReadJournalLine(f, line)) != JournalRead::End; ++lines) {
    ASSERT_EQ(r, JournalRead::Line);
    const Kind kind = ParseJournalLine(line).kind;
    EXPECT_TRUE(kind == Kind::Command || kind == Kind::Event) << line;
  }
  std::fclose(f);
  EXPECT_GT(lines, 0);
}

}  // namespace
