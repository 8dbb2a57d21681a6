// The kernel surface's record in both forms of the model file: the
// construction data and the body come back, hostile values take safe ones,
// a cut section fails the record, and records of older saves without the
// section still load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "acis/AcisBinding.h"
#include "acis/KernelRecordData.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "kernel/FacetBodies.h"

namespace {

constexpr std::int32_t kMarker = 777;

class SurfaceRecordTest : public zoltest::KernelDocumentTest, public ::testing::WithParamInterface<short> {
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
    ModelWriteLong(stream_, Mode(), kMarker);
    ModelTextResetLevel();
    std::fflush(stream_);
    std::rewind(stream_);
  }
  // A flat square sheet bound to a new surface.
  static void BindSquare(ASurfClass* surface) {
    kern::BodyPtr wire, sheet;
    ASSERT_TRUE(kern::PolylineWire({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, wire).ok());
    ASSERT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
    ASSERT_TRUE(ReplaceAcisEntity(surface, sheet.release(), 1));
  }
  std::FILE* stream_ = nullptr;
};

TEST_P(SurfaceRecordTest, ConstructionDataAndBodyComeBack) {
  ASurfClass surface;
  BindSquare(&surface);
  surface.IsoU = 7;
  surface.IsoV = 3;
  surface.Silhouette = 101;
  surface.CopyMode = 2;
  surface.Reversed = 1;
  surface.IntParams = {12, -7};
  surface.Options = {1, -2, 3, 4};
  surface.XAxis = {1, 2, 3};
  surface.YAxis = {-4, 5, 0.5};
  surface.RealParams = {0.1, 0.2, 0.3, -0.4, 5, 6, 1e-4};
  ASSERT_EQ(surface.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker) << "the reader ends at the record's end";
  EXPECT_EQ(loaded.IsoU, 7);
  EXPECT_EQ(loaded.IsoV, 3);
  EXPECT_EQ(loaded.Silhouette, 101);
  EXPECT_EQ(loaded.CopyMode, 2);
  EXPECT_EQ(loaded.Reversed, 1);
  EXPECT_EQ(loaded.XAxis.z, 3);
  EXPECT_EQ(loaded.IntParams, surface.IntParams);
  EXPECT_EQ(loaded.Options, surface.Options);
  EXPECT_EQ(loaded.YAxis.x, -4);
  EXPECT_EQ(loaded.YAxis.z, 0.5);
  EXPECT_EQ(loaded.RealParams, surface.RealParams);
  EXPECT_NE(loaded.Body, nullptr) << "the body after the section is read whole";
  EXPECT_EQ(loaded.FailState, 0);
}

TEST_P(SurfaceRecordTest, HostileValuesTakeSafeOnes) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  ASurfClass surface;
  surface.RealParams = {kNaN, std::numeric_limits<double>::infinity(), 2, 3, 0, 0, 1e-6};
  surface.XAxis = {kNaN, 0, 1};
  surface.IsoU = -4;
  ASSERT_EQ(surface.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(loaded.RealParams[0], 0);
  EXPECT_EQ(loaded.RealParams[1], 0);
  EXPECT_EQ(loaded.XAxis.x, 0);
  EXPECT_EQ(loaded.IsoU, 0);
  EXPECT_EQ(loaded.RealParams[3], 3);
}

// The record cut inside the construction section fails to load and leaves
// the surface as it was.
TEST_P(SurfaceRecordTest, ACutSectionFailsTheRecord) {
  ASurfClass surface;
  surface.IntParams[0] = 9;
  ASSERT_EQ(surface.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  std::fflush(stream_);
  std::rewind(stream_);
  // Rewrite the record's length so that it ends a few bytes into the section.
  const long start = std::ftell(stream_);
  ModelReadLength(stream_, Mode());
  ModelReadShort(stream_, Mode());
  const long cut = std::ftell(stream_) + 6 - start;
  std::fseek(stream_, start, SEEK_SET);
  if (Mode() == kModelStreamText) {
    std::fprintf(stream_, "%11ld", cut);
  } else {
    ModelWriteLong(stream_, Mode(), static_cast<std::int32_t>(cut));
  }
  std::fflush(stream_);
  std::rewind(stream_);
  ASurfClass loaded;
  EXPECT_EQ(loaded.LoadData(stream_, Mode()), kEntLoadFailed);
  EXPECT_EQ(loaded.IntParams[0], 0);
}

// Records of older saves (the body in the kernel block, or in the record
// without the section) load and keep a new surface's construction data.
TEST_P(SurfaceRecordTest, OlderRecordsStillLoad) {
  for (const short saveVersion : {static_cast<short>(kBodyInRecordSaveVersion - 1), kBodyInRecordSaveVersion}) {
    SCOPED_TRACE(saveVersion);
    std::fclose(stream_);
    stream_ = std::tmpfile();
    ModelTextClose(nullptr);
    ASurfClass surface;
    BindSquare(&surface);
    ASSERT_EQ(WriteBodyOnlyRecord(&surface, stream_, Mode(), saveVersion, true), kEntKeep);
    EndAndRewind();
    ASurfClass loaded;
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker);
    EXPECT_EQ(loaded.Options[0], 0);
    EXPECT_EQ(loaded.IsoU, 2);
    if (saveVersion < kBodyInRecordSaveVersion) {
      EXPECT_EQ(loaded.Body, nullptr) << "waits for the kernel block";
    } else {
      EXPECT_NE(loaded.Body, nullptr);
    }
  }
}

// A region's section of the first version, without the builders' inputs,
// reads its fields into the construction parameters and the body.
TEST_P(SurfaceRecordTest, AFirstVersionSectionStillLoads) {
  ASurfClass surface;
  surface.Header.SetSubType(ASurfClass::kRegionSubType);
  BindSquare(&surface);
  ASSERT_EQ(WriteBodyOnlyRecord(&surface, stream_, Mode(), kBodyInRecordSaveVersion, true,
                                [](ModelStream* s, short kind) {
                                  ModelWriteShort(s, kind, 1);
                                  ModelWriteShort(s, kind, SurfConstruction::kSweptAndCovered);
                                  ModelWriteLong(s, kind, 31);
                                  for (int i = 0; i < 8; ++i) ModelWriteDouble(s, kind, i == 4 ? 1 : 0);
                                  ModelWriteShort(s, kind, 5);
                                  ModelWriteShort(s, kind, 6);
                                  ModelWriteChar(s, kind, 2);
                                  ModelWriteShort(s, kind, 0);
                                  ModelWriteShort(s, kind, 1);
                                  ModelWriteChar(s, kind, 0);
                                  for (int i = 0; i < 4; ++i) ModelWriteDouble(s, kind, 9);
                                }),
            kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  loaded.Header.SetSubType(ASurfClass::kRegionSubType);
  loaded.IntParams = {3, 3};
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker);
  EXPECT_EQ(loaded.Options[0], SurfConstruction::kSweptAndCovered);
  EXPECT_EQ(loaded.IntParams[0], 31);
  EXPECT_EQ(loaded.XAxis.z, 1) << "the plane normal";
  EXPECT_EQ(loaded.IsoV, 6);
  const ASurfClass fresh;
  EXPECT_EQ(loaded.IntParams[1], fresh.IntParams[1]);
  EXPECT_EQ(loaded.RealParams[6], fresh.RealParams[6]);
  EXPECT_NE(loaded.Body, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, SurfaceRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
