/*
 * Saves dimensions to temporary files and loads them back, checking what survives in the record
 * version that a given file version selects. One filled dimension is saved for eight file versions
 * and compared with a table of expected fields. Records written by hand with damage then show that
 * LoadData refuses them, leaves the object as it was and still lands on the bytes that follow. The
 * model header version is state that outlives a test; it is set before saving and loading because
 * it decides whether AltLayout is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/LengthUnits.h"
#include "dimensions/DimenClass.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Temp() { return File(std::tmpfile(), &std::fclose); }

// A linear dimension with three texts, a tolerance and an edge reference.
void Fill(DimenClass& d) {
  d.Header.SetSubType(77);
  d.Style.ToleranceType = 3;
  d.Style.UpperTolerance = 0.002;
  d.Style.LowerTolerance = -0.001;
  d.Style.Unit = kUnitFeetInches;
  d.Style.DimLeadingZeros = 0;
  d.Style.DimFlags = DimFlag::kDriving;
  d.Style.LeaderPresent = 1;
  d.SetStyleFlag2(true);
  d.SetStyleValue(7);
  d.SetText("2X # THRU");
  d.WitnessPts[3] = {1, 2, 3};
  // 70000 does not fit in 16 bits, where it would come back as 4464, so an id stored too narrowly
  // shows up.
  d.EdgeId1 = 70000;
  d.EdgeRef1 = std::make_unique<FeatureRef>();
  d.EdgeRef1->Size = 4.5;
}

TEST(DimenRecord, EachFileVersionWritesItsRecordAndReadsBack) {
  struct Case {
    short fileVersion, recordVersion;
    std::int16_t tolerance, unit, leadingZeros, dimFlags, altLayout, leader;
    double lower;
    bool construction, edgeRef;
  };
  // Fields that a record is too old to hold come back as fixed values, not as Fill set them.
  // Tolerance type 3 reads as 1 below record 10, AltLayout reads as 1 there although Fill does not
  // touch it, and LeaderPresent reads as 0 below record 12. Record 7 is the first here with
  // witness points and edge ids, record 8 the first with edge references.
  const Case cases[] = {
      {1, 2, 1, 3, 1, 0, 1, 0, -0.001, false, false},
      {3, 4, 1, 3, 1, 0, 1, 0, -0.001, false, false},
      {4, 5, 1, 3, 1, DimFlag::kDriving, 1, 0, -0.001, false, false},
      {5, 7, 1, 3, 0, DimFlag::kDriving, 1, 0, -0.001, true, false},
      {7, 8, 1, 3, 0, DimFlag::kDriving, 1, 0, -0.001, true, true},
      {8, 10, 3, 3, 0, DimFlag::kDriving, 0, 0, -0.001, true, true},
      {9, 12, 3, 3, 0, DimFlag::kDriving, 0, 1, -0.001, true, true},
      {10, 14, 3, 3, 0, DimFlag::kDriving, 0, 1, -0.001, true, true},
  };
  ModelSetHeaderVersion(8.4);
  for (const Case& c : cases) {
    SCOPED_TRACE("file version " + std::to_string(c.fileVersion));
    DimenClass written;
    Fill(written);
    File f = Temp();
    ASSERT_EQ(written.SaveData(f.get(), kModelStreamBinary, c.fileVersion), kEntKeep);
    // A reader that stops early leaves record bytes in front of this marker, and one that runs on
    // eats into it.
    std::fputs("AFTER", f.get());
    std::rewind(f.get());
    // The length field stands before the version, so it is read past here. LoadData needs both,
    // hence the second rewind.
    ModelReadLength(f.get(), kModelStreamBinary);
    EXPECT_EQ(ModelReadShort(f.get(), kModelStreamBinary), c.recordVersion);
    std::rewind(f.get());
    DimenClass read;
    read.Header.SetSubType(77);
    ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
    char after[8] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, f.get()));
    EXPECT_STREQ(after, "AFTER") << "the record is read to its end";
    EXPECT_EQ(read.Style.ToleranceType, c.tolerance);
    EXPECT_EQ(read.Style.Unit, c.unit);
    EXPECT_DOUBLE_EQ(read.Style.LowerTolerance, c.lower);
    EXPECT_EQ(read.Style.DimLeadingZeros, c.leadingZeros);
    EXPECT_EQ(read.Style.DimFlags, c.dimFlags);
    EXPECT_EQ(read.Style.AltLayout, c.altLayout);
    EXPECT_EQ(read.Style.LeaderPresent, c.leader);
    EXPECT_FALSE(read.GetStyleFlag1());
    EXPECT_EQ(read.GetStyleFlag2(), c.recordVersion >= 14) << "the older-format style flags from record 14 on";
    EXPECT_EQ(read.GetStyleValue(), c.recordVersion >= 14 ? 7 : 0);
    EXPECT_EQ(read.NeedsRegen, 1);
    EXPECT_EQ(read.GetText(), "2X # THRU");
    EXPECT_EQ(read.WitnessPts[3].z, c.construction ? 3 : 0);
    EXPECT_EQ(read.EdgeId1, c.construction ? 70000 : 0);
    ASSERT_EQ(read.EdgeRef1 != nullptr, c.edgeRef);
    if (c.edgeRef) {
      EXPECT_EQ(read.EdgeRef1->Size, 4.5);
    }
    EXPECT_EQ(read.EdgeRef2, nullptr);
    EXPECT_EQ(std::string(read.Style.StandardName.data()), c.recordVersion >= 4 ? "ISO" : "");
  }
}

TEST(DimenRecord, AltLayoutFollowsTheHeadersVersion) {
  for (double header : {8.05, 8.4}) {
    SCOPED_TRACE(header);
    ModelSetHeaderVersion(header);
    DimenClass written;
    written.Style.AltLayout = 5;
    File f = Temp();
    // 8.05 picks file version 8, which gives record 10; 8.4 picks file version 12.
    ASSERT_EQ(written.SaveData(f.get(), kModelStreamBinary, header < 8.1 ? 8 : 12), kEntKeep);
    std::rewind(f.get());
    DimenClass read;
    ASSERT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntKeep);
    // A version-10 record stated as 8.05 holds no such field: the reader
    // must not take the following bytes for it.
    EXPECT_EQ(read.Style.AltLayout, header < 8.1 ? 0 : 5);
  }
  // The header version stays set after the test, so it is put back to the value the first test
  // uses.
  ModelSetHeaderVersion(8.4);
}

// Writes a record by hand: version, then the fields up to the item count.
void WriteHead(std::FILE* f, short count) {
  const short m = kModelStreamBinary;
  for (int i = 0; i < 5; ++i) ModelWriteDouble(f, m, 0.1);
  for (int i = 0; i < 3; ++i) ModelWriteShort(f, m, 1);
  for (int i = 0; i < 5; ++i) ModelWriteChar(f, m, 1);
  ModelWriteShort(f, m, -1);
  ModelWriteShort(f, m, 0);
  for (int i = 0; i < 6; ++i) ModelWriteDouble(f, m, 0.1);
  for (int i = 0; i < 3; ++i) ModelWriteChar(f, m, 1);
  for (int i = 0; i < 9; ++i) ModelWriteDouble(f, m, 0);
  ModelWriteShort(f, m, 32000);
  ModelWriteChar(f, m, 0);
  ModelWriteDouble(f, m, 0.25);
  ModelWriteShort(f, m, count);
}

TEST(DimenRecord, DamagedRecordsAreSkippedByTheirLength) {
  struct Case {
    const char* name;
    short version, count;
    bool cut;
  };
  // The highest record version in the table above is 14, and 55 is the item count of the rows with
  // a bad version, so 15 and 56 lie one step outside.
  const Case cases[] = {
      {"version 0", 0, 55, false},  {"version 15", 15, 55, false}, {"count 56", 12, 56, false},
      {"count -1", 12, -1, false},  {"cut inside the items", 12, 55, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File f = Temp();
    const long field = ModelWriteLengthBegin(f.get(), kModelStreamBinary);
    ModelWriteShort(f.get(), kModelStreamBinary, c.version);
    WriteHead(f.get(), c.count);
    // The cut case writes 3 items where 55 are announced. The length is closed after them, so a
    // reader going by the count alone would run into the marker.
    for (int i = 0; i < (c.cut ? 3 : 55); ++i) ModelWriteULong(f.get(), kModelStreamBinary, 0);
    ModelWriteLengthEnd(f.get(), kModelStreamBinary, field);
    std::fputs("AFTER", f.get());
    std::rewind(f.get());
    DimenClass read;
    read.SetText("kept");
    EXPECT_EQ(read.LoadData(f.get(), kModelStreamBinary), kEntSkip);
    EXPECT_EQ(read.GetText(), "kept") << "a refused record changes nothing";
    char after[8] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, f.get()));
    EXPECT_STREQ(after, "AFTER");
  }
}

}  // namespace
