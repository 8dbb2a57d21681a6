/*
 * Pins the text form of the model: how values, sections, strings, blocks and raw bytes are laid
 * out, and how reads behave on damaged, overlong or missing text. The codec keeps its section
 * level and its past-the-end mark outside the stream, so section begin and end calls must pair up.
 * ModelTextClose clears both, and the fixture calls it around each test.
 */
#include <cstdint>
#include <string>

#include "files/stream/ModelStream.h"
#include "files/stream/ModelTextCodec.h"
#include "stream_fixture.h"

namespace {

using TextStream = StreamTest;
constexpr short kTextCodecText = kModelStreamText;

TEST_F(TextStream, ValuesUseTheirFormatsOnePerLineOutsideSections) {
  ModelWriteChar(stream_, kTextCodecText, static_cast<std::int8_t>(200));
  ModelWriteShort(stream_, kTextCodecText, static_cast<std::int16_t>(0x8020));
  ModelWriteULong(stream_, kTextCodecText, 0xABCu);
  ModelWriteLong(stream_, kTextCodecText, -7);
  ModelWriteFloat(stream_, kTextCodecText, 1.5f);
  ModelWriteDouble(stream_, kTextCodecText, 0.25);
  ModelWriteBool(stream_, kTextCodecText, true);
  // -56 is 200 as a signed byte, and -32736 is 0x8020 (32800 - 65536). The unsigned long is eight
  // hex digits, and true is 84, the code of 'T'.
  EXPECT_EQ(Contents(), "-56\n-32736\n00000ABC\n-7\n        1.50000000\n        0.2500000000000000\n84\n");
  // The cast undoes the sign: -56 is 200 again as an unsigned byte.
  EXPECT_EQ(static_cast<std::uint8_t>(ModelReadChar(stream_, kTextCodecText)), 200);
  EXPECT_EQ(ModelReadShort(stream_, kTextCodecText), static_cast<std::int16_t>(0x8020));
  EXPECT_EQ(ModelReadULong(stream_, kTextCodecText), 0xABCu);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), -7);
  EXPECT_EQ(ModelReadFloat(stream_, kTextCodecText), 1.5f);
  EXPECT_EQ(ModelReadDouble(stream_, kTextCodecText), 0.25);
  EXPECT_TRUE(ModelReadBool(stream_, kTextCodecText));
}

TEST_F(TextStream, SectionsShareALineAndNestWithIndentation) {
  ModelWriteSectionBegin(stream_, kTextCodecText, "outer");
  ModelWriteLong(stream_, kTextCodecText, 1);
  ModelWriteSectionBegin(stream_, kTextCodecText, "inner");
  ModelWriteLong(stream_, kTextCodecText, 2);
  ModelWriteLong(stream_, kTextCodecText, 3);
  ModelWriteSectionEnd(stream_, kTextCodecText);
  ModelWriteSectionEnd(stream_, kTextCodecText);
  ModelWriteLong(stream_, kTextCodecText, 4);
  // Inside a section values share a line, each followed by a blank, and an inner section is
  // indented by two. The closing # has a line of its own, and once the level is back to zero the 4
  // ends its line at once.
  EXPECT_EQ(Contents(), "\n# outer\n1 \n  # inner\n  2 3 \n  #\n\n#\n4\n");
  ModelReadSectionBegin(stream_, kTextCodecText);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 1);
  ModelReadSectionBegin(stream_, kTextCodecText);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 2);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 3);
  ModelReadSectionEnd(stream_, kTextCodecText);
  ModelReadSectionEnd(stream_, kTextCodecText);
  EXPECT_EQ(ModelTextSectionLevel(), 0);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 4);
}

// A value that cannot be read stops the reader of a long line of values:
// the section still ends at its closing line.
TEST_F(TextStream, ASectionEndsAtItsOwnLineAfterAValueThatCannotBeRead) {
  ModelWriteSectionBegin(stream_, kTextCodecText, "values");
  for (int i = 0; i < 7; ++i) ModelWriteDouble(stream_, kTextCodecText, i);
  ModelWriteSectionEnd(stream_, kTextCodecText);
  ModelWriteLong(stream_, kTextCodecText, 42);
  std::string text = Contents();
  // Seven values of 26 characters and a blank each make 189; counted from the first digit, after 8
  // blanks, 181 are left, more than the 127 that must be passed.
  ASSERT_GT(text.find('\n', text.find("0.0")) - text.find("0.0"), 127u) << "a line longer than a value line";
  // Overwrites the blank before the 1, so the value starts with "x1.0" and the length of the line
  // stays the same.
  text[text.find("1.0") - 1] = 'x';
  Replace(text);
  ModelReadSectionBegin(stream_, kTextCodecText);
  EXPECT_EQ(ModelReadDouble(stream_, kTextCodecText), 0.0);
  EXPECT_EQ(ModelReadDouble(stream_, kTextCodecText), 0.0) << "the damaged value";
  // Has to skip the values 2 to 6 still unread and stop behind the closing #, or 42 would not come
  // next.
  ModelReadSectionEnd(stream_, kTextCodecText);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 42);
  EXPECT_FALSE(ModelTextReadPastEnd());
}

// A read past the end belongs to the stream it happened on: the next stream
// read after a close starts without it.
TEST_F(TextStream, ClosingForgetsAReadPastTheEnd) {
  Replace("5\n");
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 5);
  // Zero could also be a stored value; the past-the-end mark tells the two apart.
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 0);
  EXPECT_TRUE(ModelTextReadPastEnd());
  ModelTextClose(nullptr);
  EXPECT_FALSE(ModelTextReadPastEnd());
  Replace("6\n");
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 6);
  EXPECT_FALSE(ModelReadPastEnd(stream_, kTextCodecText));
}

TEST_F(TextStream, EveryLineEndReadsTheSame) {
  for (const char* end : {"\r", "\n", "\r\n", "\n\r"}) {
    const std::string e(end);
    // The doubled end gives the empty line that the writer puts before a section's title. Ends of
    // two characters, in either order, must not put the reads that follow out of step.
    Replace("12" + e + "  -3.5" + e + e + "# s" + e + "7 8 " + e + "#" + e + "9" + e);
    EXPECT_EQ(ModelReadShort(stream_, kTextCodecText), 12) << e.size();
    EXPECT_EQ(ModelReadDouble(stream_, kTextCodecText), -3.5);
    ModelReadSectionBegin(stream_, kTextCodecText);
    EXPECT_EQ(ModelReadInt(stream_, kTextCodecText), 7);
    EXPECT_EQ(ModelReadInt(stream_, kTextCodecText), 8);
    ModelReadSectionEnd(stream_, kTextCodecText);
    EXPECT_EQ(ModelReadInt(stream_, kTextCodecText), 9);
  }
}

TEST_F(TextStream, LongLineIsCutWithoutLosingACharacter) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += static_cast<char>('a' + i % 26);
  // First in the stream, and after a line that has filled the buffer.
  for (const std::string before : {"", "first\n"}) {
    Replace(before + line + "\nnext\n");
    // Room for the 127 characters a call may store and the NUL.
    char buffer[128];
    if (!before.empty()) {
      ASSERT_EQ(ModelTextReadLine(stream_, buffer, 127), 1);
    }
    ASSERT_EQ(ModelTextReadLine(stream_, buffer, 127), 1);
    EXPECT_EQ(std::string(buffer), line.substr(0, 127));
    ASSERT_EQ(ModelTextReadLine(stream_, buffer, 127), 1);
    // The other 73 characters come with the next call, so the cut drops none, and the line break
    // behind them is passed before "next".
    EXPECT_EQ(std::string(buffer), line.substr(127));
    ASSERT_EQ(ModelTextReadLine(stream_, buffer, 127), 1);
    EXPECT_STREQ(buffer, "next");
    // At the end the result is 0 and the buffer is emptied, so no earlier line is left in it.
    EXPECT_EQ(ModelTextReadLine(stream_, buffer, 127), 0);
    EXPECT_STREQ(buffer, "");
  }
}

TEST_F(TextStream, UnparsableValueReadsAsZero) {
  Replace("abc\n\n");
  EXPECT_EQ(ModelReadDouble(stream_, kTextCodecText), 0.0);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 0);
  EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 0);  // past the end
}

TEST_F(TextStream, BlocksAreHexLinesOfFortyBytes) {
  struct Case {
    int length;
    std::string lines;  // digit counts of the written lines
  };
  // 100 bytes are 40 + 40 + 20, two digits each. 80 bytes fill two lines exactly and a third,
  // empty one follows, which the read must pass too, or 42 would be out of step.
  for (const Case& c : {Case{100, "80,80,40"}, Case{80, "80,80,0"}, Case{3, "6"}}) {
    Replace("");
    std::string data;
    for (int i = 0; i < c.length; ++i) data += static_cast<char>(i * 7);
    ModelWriteBlock(stream_, kTextCodecText, data.data(), c.length);
    ModelWriteLong(stream_, kTextCodecText, 42);
    const std::string text = Contents();
    std::string counts;
    size_t start = 0;
    for (size_t nl = text.find('\n'); nl != std::string::npos; start = nl + 1, nl = text.find('\n', start))
      counts += (counts.empty() ? "" : ",") + std::to_string(nl - start);
    EXPECT_EQ(counts, c.lines + ",2") << c.length;
    std::string back(static_cast<size_t>(c.length), '\0');
    EXPECT_EQ(ModelReadBlock(stream_, kTextCodecText, back.data(), c.length), c.length);
    EXPECT_EQ(back, data);
    EXPECT_EQ(ModelReadLong(stream_, kTextCodecText), 42) << c.length;
  }
}

TEST_F(TextStream, StringsStandOnTheirOwnLineOrAfterTheBlank) {
  ModelWriteString(stream_, kTextCodecText, "hello world");
  ModelWriteString(stream_, kTextCodecText, "");
  ModelWriteSectionBegin(stream_, kTextCodecText, "name");
  ModelWriteString(stream_, kTextCodecText, "in section");
  ModelWriteSectionEnd(stream_, kTextCodecText);
  ModelWriteStdString(stream_, kTextCodecText, std::string(300, 'q'));
  // The length counts the characters, 11 here, and stands on a line before the text.
  EXPECT_EQ(Contents().substr(0, 17), "11\nhello world\n0\n");
  char buffer[256];
  ModelReadString(stream_, kTextCodecText, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "hello world");
  ModelReadString(stream_, kTextCodecText, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
  ModelReadSectionBegin(stream_, kTextCodecText);
  ModelReadString(stream_, kTextCodecText, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "in section");
  ModelReadSectionEnd(stream_, kTextCodecText);
  ModelReadString(stream_, kTextCodecText, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), std::string(255, 'q'));
}

TEST_F(TextStream, RawBytesAreOneLine) {
  ModelWriteBytes(stream_, kPlainTextStream, "raw data", 8);
  EXPECT_EQ(Contents(), "raw data\n");
  char buffer[16] = {};
  // Fifteen are asked for but the line holds 8, and its break is not counted.
  EXPECT_EQ(ModelReadBytes(stream_, kPlainTextStream, buffer, 15), 8);
  EXPECT_EQ(ModelReadBytes(stream_, kPlainTextStream, buffer, 15), -1);
}

}  // namespace
