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

// A solid's record written to and read from a scratch stream, in the form
// the parameter names, with a marker after the record.
class SolidRecordTest : public zoltest::KernelDocumentTest, public ::testing::WithParamInterface<short> {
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
  short Mode() const { return GetParam(); }
  void EndAndRewind() {
    ModelWriteLong(stream_, Mode(), 777);
    ModelTextResetLevel();
    std::fflush(stream_);
    std::rewind(stream_);
  }
  std::FILE* stream_ = nullptr;
};

TEST_P(SolidRecordTest, ReferencesAndBodyRoundTrip) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {4, 5, 6});
  solid->References.Mode = 2;
  solid->References.Add(Ref(1.5, 31));
  solid->References.Add(Ref(-2.5, 32));
  ASSERT_EQ(solid->SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  SolidClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), 777) << "the reader ends at the record's end";
  EXPECT_EQ(loaded.References.Mode, 2);
  EXPECT_TRUE(loaded.References.Present);
  ASSERT_EQ(loaded.References.Refs.size(), 2u);
  const FeatureRef& second = loaded.References.Refs[1];
  EXPECT_DOUBLE_EQ(second.P0.x, -2.5);
  EXPECT_DOUBLE_EQ(second.P2.z, 0.5);
  EXPECT_DOUBLE_EQ(second.Size, 7.25);
  EXPECT_EQ(second.TopoId, 32);
  EXPECT_EQ(second.Count, 24);
  EXPECT_NE(loaded.Body, nullptr) << "the body after the references is read whole";
  EXPECT_EQ(loaded.rebuildState, 0);
}

TEST_P(SolidRecordTest, SolidWithoutReferencesReadsAnEmptyList) {
  SolidClass solid;
  solid.References.Mode = 3;
  ASSERT_EQ(solid.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  SolidClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), 777);
  EXPECT_EQ(loaded.References.Mode, 3);
  EXPECT_FALSE(loaded.References.Present);
  EXPECT_EQ(loaded.Body, nullptr);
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
    loaded.References.Add(Ref(9, 9));
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, Mode()), 777);
    EXPECT_EQ(loaded.References.Refs.size(), 1u) << "nothing read, nothing changed";
    // The older record without the body in it waits for the kernel block.
    if (saveVersion < kBodyInRecordSaveVersion) EXPECT_EQ(loaded.Body, nullptr);
    else EXPECT_NE(loaded.Body, nullptr);
    loaded.Body = nullptr;
    DeleteAcisEntity(GetAcisEntity(&loaded));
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
  loaded.References.Mode = 2;
  loaded.References.Add(Ref(5, 55));
  EXPECT_EQ(loaded.LoadData(stream_, mode), kEntLoadFailed) << d.what;
  EXPECT_EQ(loaded.References.Mode, 2) << d.what;
  ASSERT_EQ(loaded.References.Refs.size(), 1u) << d.what;
  EXPECT_EQ(loaded.References.Refs[0].TopoId, 55);
}

INSTANTIATE_TEST_SUITE_P(Records, SolidRecordDamageTest,
                         ::testing::Values(Damage{"count above the limit", kMaxFeatureRefs + 1, 1, 0},
                                           Damage{"negative count", -1, 1, 0},
                                           Damage{"count beyond the record's bytes", 50000, 2, 0},
                                           Damage{"count above the references written", 3, 2, 0},
                                           Damage{"record cut short", 2, 2, 34}));

}  // namespace
