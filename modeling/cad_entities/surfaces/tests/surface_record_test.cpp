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
  surface.ConstructionType = SurfConstruction::kDrawnOnFace;
  surface.FaceId = 4711;
  surface.FaceU = 0.25;
  surface.FaceV = -1.5;
  surface.PlaneNormal = {0, 1, 0};
  surface.PlaneNormal2 = {0, 0, -1};
  surface.UCount = 7;
  surface.VCount = 3;
  surface.Silhouette = 101;
  surface.CopyMode = 2;
  surface.Option = 1;
  surface.Reversed = 1;
  surface.Values = {0.5, -2, 31, 32};
  surface.IntParam = {12, -7};
  surface.ShortParam = {1, -2, 3, 4};
  surface.PointParam = {Pt3D{1, 2, 3}, Pt3D{-4, 5, 0.5}};
  surface.RealParam = {0.1, 0.2, 0.3, -0.4, 5, 6, 1e-4};
  ASSERT_EQ(surface.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker) << "the reader ends at the record's end";
  EXPECT_EQ(loaded.ConstructionType, SurfConstruction::kDrawnOnFace);
  EXPECT_EQ(loaded.FaceId, 4711);
  EXPECT_EQ(loaded.FaceU, 0.25);
  EXPECT_EQ(loaded.FaceV, -1.5);
  EXPECT_EQ(loaded.PlaneNormal.y, 1);
  EXPECT_EQ(loaded.PlaneNormal2.z, -1);
  EXPECT_EQ(loaded.UCount, 7);
  EXPECT_EQ(loaded.VCount, 3);
  EXPECT_EQ(loaded.Silhouette, 101);
  EXPECT_EQ(loaded.CopyMode, 2);
  EXPECT_EQ(loaded.Option, 1);
  EXPECT_EQ(loaded.Reversed, 1);
  EXPECT_EQ(loaded.Values, surface.Values);
  EXPECT_EQ(loaded.IntParam, surface.IntParam);
  EXPECT_EQ(loaded.ShortParam, surface.ShortParam);
  EXPECT_EQ(loaded.PointParam[1].x, -4);
  EXPECT_EQ(loaded.PointParam[1].z, 0.5);
  EXPECT_EQ(loaded.RealParam, surface.RealParam);
  EXPECT_NE(loaded.Body, nullptr) << "the body after the section is read whole";
  EXPECT_EQ(loaded.FailState, 0);
}

TEST_P(SurfaceRecordTest, HostileValuesTakeSafeOnes) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  ASurfClass surface;
  surface.FaceU = kNaN;
  surface.FaceV = std::numeric_limits<double>::infinity();
  surface.PlaneNormal = {kNaN, 0, 0};
  surface.PlaneNormal2 = {0, 0, 0};
  surface.UCount = -4;
  surface.Values = {kNaN, 1, 2, 3};
  ASSERT_EQ(surface.SaveData(stream_, Mode(), kBodyInRecordSaveVersion), kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(loaded.FaceU, 0);
  EXPECT_EQ(loaded.FaceV, 0);
  EXPECT_EQ(loaded.PlaneNormal.z, 1) << "a normal without a direction takes the z axis";
  EXPECT_EQ(loaded.PlaneNormal2.z, 1);
  EXPECT_EQ(loaded.UCount, 0);
  EXPECT_EQ(loaded.Values[0], 0);
  EXPECT_EQ(loaded.Values[3], 3);
}

// The record cut inside the construction section fails to load and leaves
// the surface as it was.
TEST_P(SurfaceRecordTest, ACutSectionFailsTheRecord) {
  ASurfClass surface;
  surface.FaceId = 9;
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
  EXPECT_EQ(loaded.FaceId, 0);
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
    EXPECT_EQ(loaded.ConstructionType, 0);
    EXPECT_EQ(loaded.UCount, 2);
    if (saveVersion < kBodyInRecordSaveVersion) {
      EXPECT_EQ(loaded.Body, nullptr) << "waits for the kernel block";
    } else {
      EXPECT_NE(loaded.Body, nullptr);
    }
  }
}

// A section of the first version, without the builders' inputs, reads its
// fields and the body and leaves the inputs as a new surface has them.
TEST_P(SurfaceRecordTest, AFirstVersionSectionStillLoads) {
  ASurfClass surface;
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
  loaded.IntParam = {3, 3};
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker);
  EXPECT_EQ(loaded.ConstructionType, SurfConstruction::kSweptAndCovered);
  EXPECT_EQ(loaded.FaceId, 31);
  EXPECT_EQ(loaded.VCount, 6);
  EXPECT_EQ(loaded.Values[3], 9);
  const ASurfClass fresh;
  EXPECT_EQ(loaded.IntParam, fresh.IntParam);
  EXPECT_EQ(loaded.RealParam, fresh.RealParam);
  EXPECT_NE(loaded.Body, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, SurfaceRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
