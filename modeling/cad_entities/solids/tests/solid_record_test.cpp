#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/KernelRecordData.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

FeatureRef Ref(double x, std::int32_t topoId) {
  FeatureRef ref;
  ref.P0 = {x, 1, 2};
  ref.P1 = {0, 0, 1};
  ref.P2 = {x, -1, 0.5};
  ref.P3 = {1, 0, 0};
  ref.Id1 = 11;
  ref.Id2 = 12;
  ref.Size = 7.25;
  ref.Type = 1;
  ref.TopoId = topoId;
  ref.Count = 24;
  return ref;
}

// A document with the kernel running and a scratch stream.
class KernelStreamTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    ModelTextClose(nullptr);
    stream_ = std::tmpfile();
    ASSERT_NE(stream_, nullptr);
  }
  void TearDown() override {
    if (stream_) std::fclose(stream_);
    ModelTextClose(nullptr);
    KernelDocumentTest::TearDown();
  }
  std::FILE* stream_ = nullptr;
};

// A solid's record written to and read from a scratch stream, in the form
// the parameter names, with a marker after the record.
class SolidRecordTest : public KernelStreamTest, public ::testing::WithParamInterface<short> {
 protected:
  short Mode() const { return GetParam(); }
  void EndAndRewind() {
    ModelWriteLong(stream_, Mode(), 777);
    ModelTextResetLevel();
    std::fflush(stream_);
    std::rewind(stream_);
  }
};

TEST_P(SolidRecordTest, ReferencesAndBodyRoundTrip) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {4, 5, 6});
  solid->data.featureRefs.Mode = 2;
  solid->data.featureRefs.Add(Ref(1.5, 31));
  solid->data.featureRefs.Add(Ref(-2.5, 32));
  ASSERT_EQ(solid->SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  SolidClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), 777) << "the reader ends at the record's end";
  EXPECT_EQ(loaded.data.featureRefs.Mode, 2);
  EXPECT_TRUE(loaded.data.featureRefs.Present);
  ASSERT_EQ(loaded.data.featureRefs.Refs.size(), 2u);
  const FeatureRef& second = loaded.data.featureRefs.Refs[1];
  EXPECT_DOUBLE_EQ(second.P0.x, -2.5);
  EXPECT_DOUBLE_EQ(second.P2.z, 0.5);
  EXPECT_DOUBLE_EQ(second.Size, 7.25);
  EXPECT_EQ(second.TopoId, 32);
  EXPECT_EQ(second.Count, 24);
  EXPECT_NE(loaded.data.body, nullptr) << "the body after the references is read whole";
  EXPECT_EQ(loaded.data.rebuildState, 0);
}

TEST_P(SolidRecordTest, SolidWithoutReferencesReadsAnEmptyList) {
  SolidClass solid;
  solid.data.featureRefs.Mode = 3;
  ASSERT_EQ(solid.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  SolidClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), 777);
  EXPECT_EQ(loaded.data.featureRefs.Mode, 3);
  EXPECT_FALSE(loaded.data.featureRefs.Present);
  EXPECT_EQ(loaded.data.body, nullptr);
}

// Records of older saves, without the reference section, still read.
TEST_P(SolidRecordTest, OlderRecordsStillRead) {
  for (short saveVersion : {short(kBodyInRecordSaveVersion - 1), kBodyInRecordSaveVersion}) {
    SCOPED_TRACE(saveVersion);
    std::fclose(stream_);
    stream_ = std::tmpfile();
    SolidClass* solid = BlockSolid({0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(WriteBodyOnlyRecord(solid, stream_, Mode(), saveVersion, true), kEntKeep);
    EndAndRewind();
    SolidClass loaded;
    loaded.data.featureRefs.Add(Ref(9, 9));
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, Mode()), 777);
    EXPECT_EQ(loaded.data.featureRefs.Refs.size(), 1u) << "nothing read, nothing changed";
    // The older record without the body in it waits for the kernel block.
    if (saveVersion < kBodyInRecordSaveVersion) EXPECT_EQ(loaded.data.body, nullptr);
    else EXPECT_NE(loaded.data.body, nullptr);
    DeleteAcisEntity(loaded.data.body);
    loaded.data.body = nullptr;
  }
}

// Holes stamped by versions that had no second hole option read it as 2 and
// take the current stamp; other holes and other solids keep theirs.
TEST_P(SolidRecordTest, OlderHolesTakeTheSecondOptionsDefault) {
  struct Case {
    std::uint8_t subtype;
    double stamp;
    std::int16_t s3, s3After;
    double stampAfter;
  };
  const Case cases[] = {{212, 83.0, 0, 2, EntData::kVersionStamp},
                        {214, 83.1, 1, 2, EntData::kVersionStamp},
                        {213, 83.19, 1, 1, 83.19},
                        {120, 83.0, 0, 0, 83.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    std::fclose(stream_);
    stream_ = std::tmpfile();
    SolidClass solid;
    solid.Header.SetSubType(c.subtype);
    solid.data.S3 = c.s3;
    ASSERT_EQ(solid.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
    EndAndRewind();
    SolidClass loaded;
    loaded.Header.SetSubType(c.subtype);
    loaded.VersionStamp = c.stamp;
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(loaded.data.S3, c.s3After);
    EXPECT_NEAR(loaded.VersionStamp, c.stampAfter, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, SolidRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

// Damaged reference sections: the solid fails to load, reads nothing beyond
// its record and keeps the references it had.
struct Damage {
  const char* what;
  std::int32_t count;   // the count the section claims
  int written;          // references actually written
  int truncateBytes;    // bytes cut from the end of the record
};

class SolidRecordDamageTest : public StreamTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SolidRecordDamageTest, DamagedSectionFailsTheSolid) {
  const Damage& d = GetParam();
  const short mode = kModelStreamBinary;
  const long field = ModelWriteLengthBegin(stream_, mode);
  ModelWriteShort(stream_, mode, 102);  // the version with the reference section
  ModelWriteChar(stream_, mode, 0);
  ModelWriteLong(stream_, mode, d.count);
  for (int i = 0; i < d.written; ++i) Ref(i, i).Write(stream_, mode, 1);
  ModelWriteShort(stream_, mode, 0);  // no body
  ModelWriteLengthEnd(stream_, mode, field);
  ModelWriteLong(stream_, mode, 777);
  std::string bytes = Contents();
  bytes.resize(bytes.size() - static_cast<std::size_t>(d.truncateBytes));
  Replace(bytes);

  SolidClass loaded;
  loaded.data.featureRefs.Mode = 2;
  loaded.data.featureRefs.Add(Ref(5, 55));
  EXPECT_EQ(loaded.LoadData(stream_, mode), kEntLoadFailed) << d.what;
  EXPECT_EQ(loaded.data.featureRefs.Mode, 2) << d.what;
  ASSERT_EQ(loaded.data.featureRefs.Refs.size(), 1u) << d.what;
  EXPECT_EQ(loaded.data.featureRefs.Refs[0].TopoId, 55);
}

INSTANTIATE_TEST_SUITE_P(Records, SolidRecordDamageTest,
                         ::testing::Values(Damage{"count above the limit", kMaxFeatureRefs + 1, 1, 0},
                                           Damage{"negative count", -1, 1, 0},
                                           Damage{"count beyond the record's bytes", 50000, 2, 0},
                                           Damage{"count above the references written", 3, 2, 0},
                                           Damage{"record cut short", 2, 2, 34}));


// Damaged records of the body-only versions: a record too short for what
// its version carries fails; a stored body the kernel cannot take leaves the
// solid without one but keeping the data, to be written back unchanged.
struct OldDamage {
  const char* what;
  std::int16_t version;
  int content;        // 0 nothing after the version, 1 the word or flag only, 2 flag and junk body
  int truncateBytes;  // bytes cut from the end of the file
  short expected;
};

class OlderSolidRecordDamageTest : public KernelStreamTest, public ::testing::WithParamInterface<OldDamage> {};

TEST_P(OlderSolidRecordDamageTest, ShortRecordsFailAndUnreadableBodiesAreKept) {
  const OldDamage& d = GetParam();
  const short mode = kModelStreamBinary;
  const std::string junk = "this is not a kernel body at all";
  const long field = ModelWriteLengthBegin(stream_, mode);
  ModelWriteShort(stream_, mode, d.version);
  if (d.content >= 1) {
    if (d.version == 100) ModelWriteULong(stream_, mode, 1);
    else ModelWriteShort(stream_, mode, d.content == 2 ? 1 : 0);
  }
  if (d.content == 2) std::fwrite(junk.data(), 1, junk.size(), stream_);
  ModelWriteLengthEnd(stream_, mode, field);
  // The next record's first bytes, which a short record must not take.
  ModelWriteLong(stream_, mode, 0x01010101);
  std::fflush(stream_);
  if (d.truncateBytes) {
    std::string bytes;
    std::rewind(stream_);
    for (int c = std::fgetc(stream_); c != EOF; c = std::fgetc(stream_)) bytes += static_cast<char>(c);
    bytes.resize(bytes.size() - static_cast<std::size_t>(d.truncateBytes));
    std::fclose(stream_);
    stream_ = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream_);
  }
  std::rewind(stream_);
  SolidClass loaded;
  EXPECT_EQ(loaded.LoadData(stream_, mode), d.expected);
  if (d.expected != kEntKeep) return;
  EXPECT_EQ(ModelReadLong(stream_, mode), 0x01010101) << "the reader ends at the record's end";
  if (d.content == 2) {
    EXPECT_EQ(loaded.data.body, nullptr);
    EXPECT_EQ(loaded.data.rebuildState, 3) << "the next rebuild makes the body again";
    EXPECT_EQ(loaded.data.unreadBody, junk) << "the stored data is kept";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, OlderSolidRecordDamageTest,
    ::testing::Values(OldDamage{"block word record without its word", 100, 0, 0, kEntLoadFailed},
                      OldDamage{"block word record", 100, 1, 0, kEntKeep},
                      OldDamage{"body record without its flag", 101, 0, 0, kEntLoadFailed},
                      OldDamage{"body record without a body", 101, 1, 0, kEntKeep},
                      OldDamage{"body record whose body is not one", 101, 2, 0, kEntKeep},
                      OldDamage{"body record cut by the file's end", 101, 2, 10, kEntLoadFailed},
                      OldDamage{"reference record without its section", 102, 0, 0, kEntLoadFailed}));

}  // namespace
