/*
 * Checks record length fields, counted lists, blocks and the model file header.
 * ModelWriteLengthBegin sets aside a field and returns its position, which ModelWriteLengthEnd
 * needs to fill the field in once the record is written. The header tests use files in a temporary
 * folder, with clock, name and version set through calls that take no stream.
 */
#include <cstdint>
#include <string>

#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelPlacement.h"
#include "stream_fixture.h"
#include "testing/test_env.h"

namespace {

using LengthFields = StreamTest;

TEST_F(LengthFields, BinaryFieldCountsItselfAndTheRecord) {
  const long field = ModelWriteLengthBegin(stream_, kModelStreamBinary);
  ModelWriteLong(stream_, kModelStreamBinary, 5);
  ModelWriteLengthEnd(stream_, kModelStreamBinary, field);
  ModelWriteShort(stream_, kModelStreamBinary, 9);
  // The field's own 4 bytes count: 4 + 4 for the long makes 8. The 9 stands after the record, so
  // filling the field in must leave the stream at the record's end, not at the field.
  EXPECT_EQ(Contents(), std::string("\0\0\0\x08\0\0\0\x05\0\x09", 10));
  EXPECT_EQ(ModelReadLength(stream_, kModelStreamBinary), 8);
}

TEST_F(LengthFields, TextFieldIsALineOfElevenCharacters) {
  const long field = ModelWriteLengthBegin(stream_, kModelStreamText);
  ModelWriteShort(stream_, kModelStreamText, 3);
  ModelWriteLengthEnd(stream_, kModelStreamText, field);
  // Eleven characters and a line break make 12, and "3" with its break adds 2, hence 14.
  EXPECT_EQ(Contents(), "         14\n3\n");
  EXPECT_EQ(ModelReadLength(stream_, kModelStreamText), 14);
  EXPECT_EQ(ModelReadShort(stream_, kModelStreamText), 3);
}

// A field is filled in whether its record still stands in the stream's
// buffer or has partly reached the file, nested in another or not.
TEST_F(LengthFields, FieldsAreFilledWhereverTheirRecordStands) {
  const int counts[] = {1, 3000, 30000};  // within, across and far past the buffer
  for (short kind : {kModelStreamBinary, kModelStreamText}) {
    for (int count : counts) {
      SCOPED_TRACE(std::to_string(kind) + ", " + std::to_string(count) + " values");
      Replace("");
      const long outer = ModelWriteLengthBegin(stream_, kind);
      const long inner = ModelWriteLengthBegin(stream_, kind);
      for (int i = 0; i < count; ++i) ModelWriteShort(stream_, kind, static_cast<std::int16_t>(i));
      ModelWriteLengthEnd(stream_, kind, inner);
      // Taken before anything else is written, while the stream stands at the end of the record.
      // With one value in binary, inner is 4 and the position 10, so the length is 6; the outer
      // one becomes 4 + 6 + 2 = 12.
      const long innerLength = std::ftell(stream_) - inner;
      ModelWriteShort(stream_, kind, 77);
      ModelWriteLengthEnd(stream_, kind, outer);
      const long outerLength = std::ftell(stream_) - outer;
      ModelWriteShort(stream_, kind, -1);
      // Called only to flush and rewind; the text it returns is not needed.
      Contents();
      EXPECT_EQ(ModelReadLength(stream_, kind), outerLength);
      EXPECT_EQ(ModelReadLength(stream_, kind), innerLength);
      int wrong = 0;
      for (int i = 0; i < count; ++i) wrong += ModelReadShort(stream_, kind) != static_cast<std::int16_t>(i);
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(ModelReadShort(stream_, kind), 77);
      EXPECT_EQ(ModelReadShort(stream_, kind), -1);
    }
  }
}

TEST_F(LengthFields, OtherKindsWriteNoField) {
  for (short kind : {kPlainTextStream, kPlainBinaryStream}) {
    Replace("");
    ModelWriteLengthBegin(stream_, kind);
    EXPECT_EQ(Contents(), "");
  }
}

TEST_F(LengthFields, PdfContainersRoundTripInBothForms) {
  PlacementRecord record;
  record.values[2] = 0.5;
  record.flagA = true;
  record.number = -4;
  // The default record and the empty set check that an entry with nothing set keeps its place.
  const std::vector<PlacementRecord> placements{record, PlacementRecord{}};
  const std::vector<ShortSet> sets{{3, -1, 7}, {}};
  for (short kind : {kModelStreamText, kModelStreamBinary}) {
    Replace("");
    ModelWritePlacementList(stream_, kind, placements);
    ModelWriteShortSetList(stream_, kind, sets);
    Contents();
    std::vector<PlacementRecord> placementsBack;
    std::vector<ShortSet> setsBack;
    EXPECT_TRUE(ModelReadPlacementList(stream_, kind, placementsBack));
    EXPECT_TRUE(ModelReadShortSetList(stream_, kind, setsBack));
    EXPECT_EQ(placementsBack, placements);
    EXPECT_EQ(setsBack, sets);
  }
}

TEST_F(LengthFields, CountsBeyondTheFileAreRefused) {
  // Claims 1073741824 records with no byte behind them; the reader must refuse the count and leave
  // the list empty.
  ModelWriteInt(stream_, kModelStreamBinary, 1 << 30);
  Contents();
  std::vector<PlacementRecord> list;
  EXPECT_FALSE(ModelReadPlacementList(stream_, kModelStreamBinary, list));
  EXPECT_TRUE(list.empty());
}

TEST_F(LengthFields, RawKindCarriesOnlyBlocks) {
  const char bytes[] = "BM\x01\x02";
  ModelWriteShort(stream_, kModelStreamRaw, 5);
  ModelWriteBlock(stream_, kModelStreamRaw, bytes, 4);
  EXPECT_EQ(Contents(), std::string(bytes, 4));
}

std::time_t FixedClock() { return 0; }

// The header settings outlive a single file, so SetUp sets the clock and version before each test,
// and TearDown passes null for clock and name so that a test's choice does not carry over.
class ModelHeader : public ::testing::Test {
 protected:
  void SetUp() override {
    ModelSetHeaderClock(FixedClock);
    ModelSetHeaderVersion(kProgramVersionNumber);
    folder_ = zoltest::MakeTempFolder("header");
  }
  void TearDown() override {
    ModelSetHeaderClock(nullptr);
    ModelSetHeaderName(nullptr);
  }
  std::string folder_;
};

TEST_F(ModelHeader, TextHeaderIsSixLinesAndTheCountIsPatchedInPlace) {
  const std::string path = folder_ + "h.txt";
  ModelStream* out = ModelFileOpen(kModelStreamText, kModelFileWrite, path.c_str(), nullptr, 1);
  ASSERT_NE(out, nullptr);
  ModelWriteShort(out, kModelStreamText, 1);
  // The patch comes after a value has been written: the count keeps its width of eleven
  // characters, so the 1 behind it does not move.
  ModelPatchHeaderCount(out, kModelStreamText, 12);
  ModelFileClose(out, kModelStreamText);
  const std::string text = zoltest::ReadFile(path);
  EXPECT_EQ(text.substr(0, 12), "8.63\nSolids\n");
  EXPECT_NE(text.find("\nWin32\n         12\n1\n"), std::string::npos) << text;

  double version = 0;
  ModelStream* in = ModelFileOpen(kModelStreamText, kModelFileRead, path.c_str(), &version, 1);
  ASSERT_NE(in, nullptr);
  EXPECT_DOUBLE_EQ(version, 8.63);
  EXPECT_EQ(ModelGetHeaderCount(), 12);
  EXPECT_EQ(ModelReadShort(in, kModelStreamText), 1);
  ModelFileClose(in, kModelStreamText);
}

TEST_F(ModelHeader, NamesAreCutTo23Characters) {
  ModelSetHeaderName("123456789012345678901234567890");
  EXPECT_STREQ(ModelGetHeaderName(), "12345678901234567890123");
}

TEST_F(ModelHeader, AVersionFieldStartingWithNLeavesThePreset) {
  const std::string path = folder_ + "n.txt";
  zoltest::WriteFile(path, "nn\nSolids\n\n\nWin32\n          4\n");
  // The version is preset because the call leaves it alone for a field such as "nn"; the rest of
  // the header is still read, as the count of 4 shows.
  double version = 8.63;
  ModelStream* in = ModelFileOpen(kModelStreamText, kModelFileRead, path.c_str(), &version, 1);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(version, 8.63);
  EXPECT_EQ(ModelGetHeaderCount(), 4);
  ModelFileClose(in, kModelStreamText);
}

TEST(SaveVersions, HeaderAndMasterVersionsFollowTheCode) {
  struct Case {
    short code;
    double header;
    short master;
  } cases[] = {{0, 86.3, 0}, {2, 86.3, 1}, {5, 37.7, 1}, {6, 43.6, 2}, {7, 43.6, 2}, {8, 61.5, 2}, {9, 84.0, 5},
               {10, 86.3, 5}};
  // Both numbers are compared exactly. Codes 0 and 10 share a header version and differ in the
  // master version, while 7 and 8 do the reverse.
  for (const Case& c : cases) {
    EXPECT_EQ(HeaderVersionForSaveVersion(c.code), c.header) << c.code;
    EXPECT_EQ(MasterVersionForSaveVersion(c.code), c.master) << c.code;
  }
}

}  // namespace
