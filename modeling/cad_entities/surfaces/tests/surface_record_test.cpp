// The kernel surface's record in both forms of the model file: the record
// version, facets and body by save version and "CompactFile", the fields
// in their documented order, the construction data and the body coming
// back, hostile values and facet blocks, a cut record, and the body-only
// records of earlier saves of this program still loading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/KernelRecordData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfaceBuilders.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"
#include "kernel/FacetBodies.h"
#include "preferences/PrefsMgr.h"

namespace {

constexpr std::int32_t kSurfaceRecordMarker = 777;
constexpr std::uint8_t kRuledType = 11;

// A flat square sheet.
kern::BodyPtr Square() {
  kern::BodyPtr wire, sheet;
  EXPECT_TRUE(kern::PolylineWire({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, wire).ok());
  EXPECT_TRUE(kern::CoverPlanarWire(*wire, sheet).ok());
  return sheet;
}

bool BuildSquare(ASurfClass* surface) { return ReplaceAcisEntity(surface, Square().release(), 0); }

// The facets stored with a surface, as a full file keeps them.
struct StoredFacets {
  std::vector<DPt3D> vertices;
  std::vector<DPt3D> normals;
  std::vector<FacetRecord> facets;
};

// Face 5 of a square: four corners, one normal, two triangles whose normal
// indices differ from their vertex indices.
StoredFacets SquareFacets() {
  return {{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
          {{0, 0, 1}},
          {{{0, 1, 2, -1}, {0, 0, 0, -1}, {0, 0}}, {{0, 2, 3, -1}, {0, 0, 0, -1}, {0, 0}}}};
}

std::unique_ptr<FaceListClass> FaceListOf(const StoredFacets& stored) {
  auto faces = std::make_unique<FaceListClass>();
  const std::size_t face = faces->AppendFace(5, 4, 1, 2);
  for (const DPt3D& v : stored.vertices) faces->AddVertexAt(face, v.x, v.y, v.z);
  for (const DPt3D& n : stored.normals) faces->AddNormalAt(face, n.x, n.y, n.z);
  for (const FacetRecord& f : stored.facets) faces->AddFacetAt(face, f.vertex, f.normal);
  return faces;
}

// The record as documented, written field by field: record version 1 with
// the older facet block (the given counts ahead of it), 2 with the
// face-list block after a 1, both with the kernel block's word for the
// body; 3 with the body word, the fail state and the body; 4 as 3 with
// the scale mark between the fail state and the body.
void WriteDocumentedRecord(ModelStream* s, short kind, short version, ASurfClass& surface, const StoredFacets& stored,
                           const std::int32_t counts[3]) {
  const long field = ModelWriteLengthBegin(s, kind);
  ModelWriteShort(s, kind, version);
  for (int i = 0; i < 3; ++i) ModelWriteLong(s, kind, counts[i]);
  for (const std::int32_t value : {std::int32_t{surface.IntParams[0]}, std::int32_t{surface.IntParams[1]},
                                   std::int32_t{surface.Options[0]}, std::int32_t{surface.Options[1]},
                                   std::int32_t{surface.IsoU}, std::int32_t{surface.IsoV}})
    ModelWriteLong(s, kind, value);
  for (const Pt3D& axis : {surface.XAxis, surface.YAxis})
    for (const double c : {axis.x, axis.y, axis.z}) ModelWriteDouble(s, kind, c);
  for (const double value : surface.RealParams) ModelWriteDouble(s, kind, value);
  for (const std::uint8_t flag : {surface.Reversed, surface.Silhouette, surface.Facets.RetryState})
    ModelWriteChar(s, kind, static_cast<std::int8_t>(flag));
  if (version == 1) {
    for (const auto* points : {&stored.vertices, &stored.normals})
      for (const DPt3D& p : *points)
        for (const float c : {p.x, p.y, p.z}) ModelWriteFloat(s, kind, c);
    for (const FacetRecord& f : stored.facets) {
      for (const int v : f.vertex) ModelWriteLong(s, kind, v);
      for (const int n : f.normal) ModelWriteLong(s, kind, n);
    }
  } else {
    ModelWriteULong(s, kind, 1);
    FaceListOf(stored)->Write(s, kind);
  }
  ModelWriteULong(s, kind, 1);
  if (version >= 3) {
    ModelWriteChar(s, kind, 0);
    if (version >= 4) ModelWriteShort(s, kind, surface.NonUniformScale);
    WriteRecordBody(&surface, s, kind, true);
  }
  ModelWriteLengthEnd(s, kind, field);
}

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
  void FreshStream() {
    std::fclose(stream_);
    stream_ = std::tmpfile();
    ModelTextClose(nullptr);
  }
  std::string Bytes() {
    std::fflush(stream_);
    std::string bytes(static_cast<std::size_t>(std::ftell(stream_)), '\0');
    std::rewind(stream_);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), stream_), bytes.size());
    return bytes;
  }
  // The version of the record at the start of the stream, which is left
  // there.
  short RecordVersion() {
    ModelReadLength(stream_, Mode());
    const short version = ModelReadShort(stream_, Mode());
    std::rewind(stream_);
    ModelTextClose(nullptr);
    return version;
  }
  void EndAndRewind() {
    ModelWriteLong(stream_, Mode(), kSurfaceRecordMarker);
    ModelTextResetLevel();
    std::fflush(stream_);
    std::rewind(stream_);
  }
  // A flat square sheet bound to a new surface.
  static void BindSquare(ASurfClass* surface) { ASSERT_TRUE(ReplaceAcisEntity(surface, Square().release(), 1)); }
  // A listed surface of the type with a body and stored facets.
  ASurfClass* ListedSurface(std::uint8_t type) {
    auto* surface = new ASurfClass;
    surface->Header.SetSubType(type);
    BindSquare(surface);
    surface->Facets.TakeFaces(FaceListOf(SquareFacets()));
    list_.Append(surface);
    return surface;
  }
  EntData* Listed() {
    auto* entity = new ASurfClass;
    list_.Append(entity);
    return entity;
  }
  std::FILE* stream_ = nullptr;
};

// Save versions 0 to 2 write record version 1 with the older facet block,
// 3 to 5 version 2 with the face-list block, both leaving the body to the
// kernel block; 6 to 9 version 3 with the body in the record, later ones
// version 4, which adds the linked copy's scale mark. A compact
// file keeps no facets and leaves out the body of an up-to-date surface
// that its builder makes again from its inputs, unless something depends
// on it; that surface is rebuilt when it is first shown.
TEST_P(SurfaceRecordTest, VersionsFacetsAndBodiesBySaveVersion) {
  const struct {
    short saveVersion, record;
  } versions[] = {{0, 1}, {2, 1}, {3, 2}, {6, 3}, {9, 3}, {10, 4}};
  enum Subject { kBodyOnly, kBuiltFromInputs, kWithDependant };
  SetSurfaceBuilder(kRuledType, BuildSquare);
  for (const auto& v : versions)
    for (const bool compact : {false, true})
      for (const Subject subject : {kBodyOnly, kBuiltFromInputs, kWithDependant}) {
        SCOPED_TRACE("save version " + std::to_string(v.saveVersion) + (compact ? " compact" : " full") +
                     " subject " + std::to_string(subject));
        FreshStream();
        PrefsMgr prefs;
        prefs.filePrefs.CompactFile = compact ? 1 : 0;
        ASurfClass* surface = ListedSurface(subject == kBodyOnly ? ASURF_BODY : kRuledType);
        surface->NonUniformScale = 1;
        if (subject != kBodyOnly) LINK_AddLink(Listed(), surface, LINK_RULED_SURF, 1, LinkFlag::kDependency);
        if (subject == kWithDependant) LINK_AddLink(surface, Listed(), LINK_RULED_SURF, 2, LinkFlag::kDependency);
        ASSERT_EQ(surface->SaveData(stream_, Mode(), v.saveVersion), kEntKeep);
        EndAndRewind();
        EXPECT_EQ(RecordVersion(), v.record);
        ASurfClass loaded;
        loaded.Header.SetSubType(surface->Header.SubType);
        ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
        EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker) << "the reader ends at the record's end";
        EXPECT_EQ(loaded.NonUniformScale, v.record >= 4 ? 1 : 0) << "older records read no mark";
        ASSERT_EQ(loaded.Facets.HasFaces(), !compact);
        if (!compact) {
          const FaceRecord& face = loaded.Facets.Faces()->Face(0);
          EXPECT_EQ(face.vertices.size(), 4U);
          ASSERT_EQ(face.facets.size(), 2U);
          EXPECT_EQ(face.facets[1].vertex[2], 3) << "vertex indices before normal indices";
          EXPECT_EQ(face.facets[1].normal[2], 0);
        }
        if (v.record < 3) {
          EXPECT_EQ(loaded.Body, nullptr);
          EXPECT_NE(*loaded.KernelBodyPlaceholder(), 0) << "waits for the kernel block's body";
          continue;
        }
        const bool leftOut = compact && subject == kBuiltFromInputs;
        EXPECT_EQ(loaded.Body == nullptr, leftOut);
        loaded.BuildDisplayPoints(1, 0, 0);
        EXPECT_NE(loaded.Body, nullptr) << "rebuilt when first shown";
      }
  SetSurfaceBuilder(kRuledType, nullptr);
}

// A body is left out only where a rebuild makes it again: not for a type
// whose builder is not installed, nor for a surface out of date or failed.
TEST_P(SurfaceRecordTest, ACompactFileKeepsTheBodiesNoRebuildMakes) {
  PrefsMgr prefs;
  ASurfClass* surface = ListedSurface(kRuledType);
  LINK_AddLink(Listed(), surface, LINK_RULED_SURF, 1, LinkFlag::kDependency);
  EXPECT_TRUE(surface->ShouldSaveBody(10)) << "no builder installed";
  SetSurfaceBuilder(kRuledType, BuildSquare);
  EXPECT_FALSE(surface->ShouldSaveBody(10));
  surface->FailState = 3;
  EXPECT_TRUE(surface->ShouldSaveBody(10));
  surface->FailState = 0;
  surface->Header.OutOfDate = 1;
  EXPECT_TRUE(surface->ShouldSaveBody(10));
  SetSurfaceBuilder(kRuledType, nullptr);
}

// The fields in their documented order: the option words and isoline
// counts as plain widened values, a handle word of 1 ahead of the
// face-list block, the older facet block's floats and indices.
TEST_P(SurfaceRecordTest, TheFieldsLieInTheirDocumentedOrder) {
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  for (const short saveVersion : {2, 3, 6, 10}) {
    SCOPED_TRACE(saveVersion);
    ASurfClass* surface = ListedSurface(ASURF_BODY);
    surface->IntParams = {-5, 70000};
    surface->Options[0] = -3;
    surface->Options[1] = 9;
    surface->IsoU = 4;
    surface->IsoV = 6;
    surface->XAxis = {0, 0, 1};
    surface->RealParams[2] = 0.25;
    surface->Reversed = 1;
    surface->Silhouette = 101;
    surface->NonUniformScale = 1;
    FreshStream();
    ASSERT_EQ(surface->SaveData(stream_, Mode(), saveVersion), kEntKeep);
    const std::string written = Bytes();
    FreshStream();
    const std::int32_t counts[3] = {4, 1, 2};
    const short version = saveVersion < 3 ? 1 : saveVersion < 6 ? 2 : saveVersion < 10 ? 3 : 4;
    WriteDocumentedRecord(stream_, Mode(), version, *surface, SquareFacets(), counts);
    EXPECT_TRUE(written == Bytes());
  }
}

// The option words and the copy mode beyond the documented ones ride in the
// upper halves of the widened words, and a reader that keeps the low 16
// bits gets the documented words.
TEST_P(SurfaceRecordTest, FurtherOptionWordsRideInTheUpperHalves) {
  ASurfClass surface;
  surface.Options = {-1, 7, 3, -2};
  surface.CopyMode = 5;
  surface.IsoU = 2;
  ASSERT_EQ(surface.SaveData(stream_, Mode(), 10), kEntKeep);
  EndAndRewind();
  ModelReadLength(stream_, Mode());
  ModelReadShort(stream_, Mode());
  for (int i = 0; i < 5; ++i) ModelReadLong(stream_, Mode());
  for (const std::int16_t word : {-1, 7, 2})
    EXPECT_EQ(static_cast<std::int16_t>(ModelReadLong(stream_, Mode())), word);
  std::rewind(stream_);
  ModelTextClose(nullptr);
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(loaded.Options, surface.Options);
  EXPECT_EQ(loaded.CopyMode, 5);
  EXPECT_EQ(loaded.IsoU, 2);
}

// Facet counts and indices of an older facet block are bounded by the
// record: counts it cannot hold fail the record before anything is
// allocated; indices outside the block drop the facets, which are made
// again, and the surface loads.
TEST_P(SurfaceRecordTest, DamagedFacetBlocks) {
  const struct {
    const char* name;
    std::int32_t counts[3];
    int facet, corner, vertex, normal;
    short result;
    std::size_t facets;
  } cases[] = {
      {"sound", {4, 1, 2}, 0, 0, 0, 0, kEntKeep, 2},
      {"a vertex count beyond the record", {1 << 30, 1, 2}, 0, 0, 0, 0, kEntLoadFailed, 0},
      {"a facet count beyond the record", {4, 1, 0x7fffffff}, 0, 0, 0, 0, kEntLoadFailed, 0},
      {"a negative normal count", {4, -1, 2}, 0, 0, 0, 0, kEntLoadFailed, 0},
      {"a vertex index past the vertices", {4, 1, 2}, 1, 2, 4, 0, kEntKeep, 0},
      {"a normal index past the normals", {4, 1, 2}, 0, 1, 1, 1, kEntKeep, 0},
      {"a negative vertex index", {4, 1, 2}, 1, 0, -1, 0, kEntKeep, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStream();
    ASurfClass* surface = ListedSurface(ASURF_BODY);
    StoredFacets stored = SquareFacets();
    stored.facets[static_cast<std::size_t>(c.facet)].vertex[c.corner] = c.vertex;
    stored.facets[static_cast<std::size_t>(c.facet)].normal[c.corner] = c.normal;
    WriteDocumentedRecord(stream_, Mode(), 1, *surface, stored, c.counts);
    EndAndRewind();
    ASurfClass loaded;
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), c.result);
    if (c.result != kEntKeep) continue;
    EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker);
    EXPECT_EQ(loaded.Facets.HasFaces() ? loaded.Facets.Faces()->Face(0).facets.size() : 0U, c.facets);
  }
}

// A block of exactly three vertices holds triangles: the fourth indices are
// -1 whatever was stored.
TEST_P(SurfaceRecordTest, ABlockOfThreeVerticesHoldsTriangles) {
  ASurfClass surface;
  const StoredFacets stored{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}}, {{{0, 1, 2, 2}, {0, 0, 0, 0}, {0, 0}}}};
  const std::int32_t counts[3] = {3, 1, 1};
  WriteDocumentedRecord(stream_, Mode(), 1, surface, stored, counts);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  ASSERT_TRUE(loaded.Facets.HasFaces());
  const FacetRecord& f = loaded.Facets.Faces()->Face(0).facets.at(0);
  EXPECT_EQ(f.vertex[3], -1);
  EXPECT_EQ(f.normal[3], -1);
}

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
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker) << "the reader ends at the record's end";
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
    FreshStream();
    ASurfClass surface;
    BindSquare(&surface);
    ASSERT_EQ(WriteBodyOnlyRecord(&surface, stream_, Mode(), saveVersion, true), kEntKeep);
    EndAndRewind();
    ASurfClass loaded;
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker);
    const ASurfClass fresh;
    EXPECT_EQ(loaded.Options[0], fresh.Options[0]);
    EXPECT_EQ(loaded.IsoU, fresh.IsoU);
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
  surface.Header.SetSubType(ASURF_PROFILE);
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
  loaded.Header.SetSubType(ASURF_PROFILE);
  loaded.IntParams = {3, 3};
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker);
  EXPECT_EQ(loaded.Options[0], SurfConstruction::kSweptAndCovered);
  EXPECT_EQ(loaded.IntParams[0], 31);
  EXPECT_EQ(loaded.XAxis.z, 1) << "the plane normal";
  EXPECT_EQ(loaded.IsoV, 6);
  const ASurfClass fresh;
  EXPECT_EQ(loaded.IntParams[1], fresh.IntParams[1]);
  EXPECT_EQ(loaded.RealParams[6], fresh.RealParams[6]);
  EXPECT_NE(loaded.Body, nullptr);
}

// The body-only record with the construction section of its third
// version, which saves of this program wrote until now.
TEST_P(SurfaceRecordTest, TheSectionRecordOfEarlierSavesStillLoads) {
  ASurfClass surface;
  BindSquare(&surface);
  ASSERT_EQ(WriteBodyOnlyRecord(&surface, stream_, Mode(), kBodyInRecordSaveVersion, true,
                                [](ModelStream* s, short kind) {
                                  ModelWriteShort(s, kind, 3);
                                  ModelWriteShort(s, kind, 7);
                                  ModelWriteShort(s, kind, 3);
                                  ModelWriteChar(s, kind, 101);
                                  ModelWriteShort(s, kind, 2);
                                  ModelWriteChar(s, kind, 1);
                                  ModelWriteLong(s, kind, 12);
                                  ModelWriteLong(s, kind, -7);
                                  for (const std::int16_t option : {1, -2, 3, 4}) ModelWriteShort(s, kind, option);
                                  for (int i = 0; i < 6; ++i) ModelWriteDouble(s, kind, i == 2 ? 1 : 0);
                                  for (int i = 0; i < 7; ++i) ModelWriteDouble(s, kind, 0.5 * i);
                                }),
            kEntKeep);
  EndAndRewind();
  ASurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kSurfaceRecordMarker);
  EXPECT_EQ(loaded.IsoU, 7);
  EXPECT_EQ(loaded.Silhouette, 101);
  EXPECT_EQ(loaded.CopyMode, 2);
  EXPECT_EQ(loaded.Reversed, 1);
  EXPECT_EQ(loaded.IntParams[1], -7);
  EXPECT_EQ(loaded.Options[3], 4);
  EXPECT_EQ(loaded.XAxis.z, 1);
  EXPECT_EQ(loaded.RealParams[6], 3);
  EXPECT_NE(loaded.Body, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Forms, SurfaceRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const auto& info) { return info.param == kModelStreamText ? "Text" : "Binary"; });

}  // namespace
