// The text record: the record version each file version takes and what it
// keeps, a later version skipped whole, and byte counts that do not fit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cad_entities/misc/FontTable.h"
#include "drafting/TextClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "testing/record_stream.h"

namespace {

using zoltest::AtMarker;
using zoltest::FilePtr;
using zoltest::WriteMarker;

// The font table is shared by the program and the record stores fonts by name, so each test starts
// with two known fonts and clears the table afterwards. A test may rebuild the table in between to
// stand for another machine.
class TextRecord : public ::testing::Test {
 protected:
  void SetUp() override { FontTable::Build({{"Arial", true}, {"Courier New", true}}); }
  void TearDown() override { FontTable::Clear(); }

  // Saves the text, then reads it back into a fresh one; the record must end
  // right before what follows it.
  static void RoundTrip(TextClass& written, short mode, short fileVersion, TextClass& read) {
    // A failed ASSERT in this helper ends only the helper; the calling test goes on with its own
    // checks.
    FilePtr f(std::tmpfile());
    // The level is reset before writing and again before reading, so that the reader does not
    // start from where the writer left it.
    ModelTextResetLevel();
    ASSERT_EQ(written.SaveData(f.get(), mode, fileVersion), kEntKeep);
    // The marker follows the record directly. It is found again only if LoadData reads exactly as
    // many bytes as SaveData wrote.
    WriteMarker(f.get());
    std::rewind(f.get());
    ModelTextResetLevel();
    ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
    EXPECT_TRUE(AtMarker(f.get()));
  }
};

// The file versions lie on both sides of each change: 5 takes record version 1, 6 and 9 take 2,
// and 10 takes 3. Version 1 holds neither justification nor long text, so those come back as 0 and
// empty, while font, style bits, angle, size and axis survive in each version.
TEST_F(TextRecord, EachFileVersionKeepsWhatItsRecordVersionHolds) {
  // Longer than the 255 characters of the short text field, so the short text comes back cut to
  // 255 while the long text keeps all 300.
  const std::string longBox(300, 'w');
  const struct Case {
    short fileVersion;
    short recordVersion;
    std::uint8_t justification;  // read back
    const char* longText;        // read back; null: the long box text
  } cases[] = {
      {5, 1, 0, ""},
      {6, 2, 2, nullptr},
      {9, 2, 2, nullptr},
      {10, 3, 2, nullptr},
  };
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "form " << mode << " file version " << c.fileVersion);
      EXPECT_EQ(TextClass::RecordVersionFor(c.fileVersion), c.recordVersion);
      TextClass written({1, 2, 3});
      written.Header.SubType = TextClass::kBox;
      written.SetText(longBox);
      written.SetFontId(FontTable::IdOfName("Courier New"));
      written.SetStyleBits(0x19);
      written.SetSize(0.5, true);
      written.Own.Style.SetAngle(30);
      // Not of unit length on purpose: the length has to survive the record and not be normalized
      // away.
      written.Own.XAxis = {2, 0, 0};
      written.SetJustification(2);
      TextClass read;
      RoundTrip(written, mode, c.fileVersion, read);
      EXPECT_EQ(read.GetText(), longBox.substr(0, 255));
      EXPECT_EQ(read.GetLongText(), c.longText ? c.longText : longBox);
      EXPECT_EQ(read.GetJustification(), c.justification);
      EXPECT_EQ(read.GetFontIndex(), FontTable::IdOfName("Courier New"));
      EXPECT_EQ(read.GetStyleBits(), 0x19);
      EXPECT_FLOAT_EQ(read.GetAngle(), 30.0f);
      EXPECT_DOUBLE_EQ(read.GetSize(true), 0.5);
      EXPECT_DOUBLE_EQ(read.Own.XAxis.x, 2.0);
    }
  }
}

// The characters take one, two and four bytes in UTF-8. The four-byte one needs two units in
// UTF-16, so a conversion that takes one unit per character would lose it.
TEST_F(TextRecord, TextsOutsideAsciiComeBackTheSame) {
  TextClass written({0, 0, 0});
  written.SetText("\xC3\x98 12 \xC2\xB1 0.1 \xC2\xB0 \xF0\x9F\x93\x90");
  TextClass read;
  RoundTrip(written, kModelStreamBinary, 10, read);
  EXPECT_EQ(read.GetText(), written.GetText());
  EXPECT_EQ(read.FullText(), written.GetText());
}

TEST_F(TextRecord, AFontTheTableLacksKeepsItsNameInTheFile) {
  TextClass written({0, 0, 0});
  written.SetText("x");
  // With no entry there is no name to look up when saving, so the file gets a substitute name that
  // the reader resolves to the default font.
  written.SetFontId(777);  // no entry has it
  FilePtr f(std::tmpfile());
  written.SaveData(f.get(), kModelStreamBinary, 10);
  std::rewind(f.get());
  TextClass read;
  ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
  EXPECT_EQ(read.GetFontIndex(), FontTable::IdOfName("Arial")) << "UNDEFINED resolves to the default font";

  // A name of another machine's font: resolved here, written back as read.
  FilePtr first(std::tmpfile()), second(std::tmpfile());
  TextClass other({0, 0, 0});
  other.SetFontId(FontTable::IdOfName("Courier New"));
  other.SaveData(first.get(), kModelStreamBinary, 10);
  // The table loses Courier New between saving and loading, as if the file had moved to a machine
  // without that font.
  FontTable::Build({{"Arial", true}});
  std::rewind(first.get());
  TextClass moved;
  ASSERT_EQ(moved.LoadData(first.get(), kModelStreamBinary), kEntKeep);
  moved.SaveData(second.get(), kModelStreamBinary, 10);
  std::rewind(first.get());
  std::rewind(second.get());
  // Both buffers are cut to the number of bytes read, so the comparison covers length as well as
  // content.
  std::string a(2048, '\0'), b(2048, '\0');
  a.resize(std::fread(a.data(), 1, a.size(), first.get()));
  b.resize(std::fread(b.data(), 1, b.size(), second.get()));
  EXPECT_EQ(a, b);
}

// A record of the given version whose long text byte count is n, followed by n bytes.
void WriteRecord(std::FILE* f, short version, std::int16_t n, int bytes) {
  // Lays the fields out by hand instead of calling SaveData, so that the version and the byte
  // count can be given values a text would not write.
  const short mode = kModelStreamBinary;
  const long field = ModelWriteLengthBegin(f, mode);
  ModelWriteShort(f, mode, version);
  char text[255] = "older";
  ModelWriteBytes(f, mode, text, 255);
  char font[64] = "Arial";
  ModelWriteBytes(f, mode, font, 64);
  ModelWriteShort(f, mode, 12);
  ModelWriteChar(f, mode, 0);
  ModelWriteFloat(f, mode, 1.0f);
  ModelWriteFloat(f, mode, 0.0f);
  for (int i = 0; i < 9; ++i) ModelWriteDouble(f, mode, i % 4 == 2 ? 1.0 : 0.0);
  ModelWriteChar(f, mode, 1);
  // The count is written as given and need not match the bytes that follow; 400 with 8 bytes makes
  // a count that runs past the record.
  ModelWriteShort(f, mode, n);
  for (int i = 0; i < bytes; ++i) ModelWriteChar(f, mode, 'a');
  // Closes the length field over the bytes really written. The record's length is therefore right
  // even when the count inside is not, and a reader can use it to skip to the end.
  ModelWriteLengthEnd(f, mode, field);
}

// Version 3 is the one file version 10 takes, so 4 counts as later; its count of 2 does match its
// bytes, which leaves the version as the only reason to skip. Every case must also leave the
// stream at the marker, so that whatever follows the record can still be read.
TEST_F(TextRecord, ALaterVersionOrABadByteCountIsSkippedWhole) {
  const struct Case {
    const char* what;
    short version;
    std::int16_t count;
    int bytes;
  } cases[] = {
      {"a later record version", 4, 2, 2},
      {"a negative count", 3, -2, 0},
      {"an odd count of UTF-16 bytes", 3, 3, 3},
      {"a count beyond the record", 3, 400, 8},
      {"a count beyond the record, version 2", 2, 400, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilePtr f(std::tmpfile());
    WriteRecord(f.get(), c.version, c.count, c.bytes);
    WriteMarker(f.get());
    std::rewind(f.get());
    TextClass read;
    EXPECT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntSkip);
    EXPECT_TRUE(AtMarker(f.get()));
  }
}

}  // namespace
