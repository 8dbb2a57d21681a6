#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/FileVersions.h"
#include "cad_entities/core/EntData.h"
#include "files/stream/tests/stream_fixture.h"

namespace {

struct RecordCase {
  short fileVersion;
  short mode;
};

class EntRecordTest : public StreamTest, public ::testing::WithParamInterface<RecordCase> {
 protected:
  std::unique_ptr<EntData> RoundTrip(EntData& source, short fileVersion, short mode) {
    EntData::WriteBinaryHeader(stream_, mode, &source, fileVersion);
    ModelWriteLong(stream_, mode, 424242);  // what follows the record
    std::rewind(stream_);
    auto loaded = std::make_unique<EntData>();
    EXPECT_EQ(EntData::ReadBinaryHeader(stream_, mode, loaded.get()), 1);
    EXPECT_EQ(ModelReadLong(stream_, mode), 424242) << "the reader stops exactly at the record's end";
    return loaded;
  }
};

void Fill(EntData& e) {
  e.Header.SetKind(EntKind::kSolid);
  e.Header.SubType = 12;
  e.Header.LayerId = 7;
  e.Header.Owner = 300;
  e.Header.Selected = 1;
  e.Header.BitFlags = 0x00008000u;
  e.Header.Pen.StyleIndex = 3;
  e.Header.Pen.Color = {200, 10, 128};
  e.Header.Pen.Width = 2.5f;
  const Pt3D pts[2] = {{1, 2, 3}, {-4.5, 5.25, 1e-9}};
  e.AssignPoints(pts, 2);
  e.AllocMiscData(3);
  std::memcpy(e.MiscData, "\x01\xFE\x7F", 3);
  e.SetName("Bracket");
  e.ExtraFlag = 1;
  e.VersionStamp = 86.25;
}

TEST_P(EntRecordTest, CommonRecordRoundTripsInEveryFileVersion) {
  const auto [fv, mode] = GetParam();
  FILE_SetReadVersion(61.5);
  EntData source;
  Fill(source);
  auto loaded = RoundTrip(source, fv, mode);

  const EntHeader& h = loaded->Header;
  EXPECT_EQ(h.Kind, EntKind::kSolid);
  EXPECT_EQ(h.SubType, 12);
  EXPECT_EQ(h.LayerId, 7);
  EXPECT_EQ(h.Owner, 300);
  EXPECT_EQ(h.EntityId, source.Header.EntityId);
  EXPECT_EQ(h.Selected, 0) << "loaded entities are not selected";
  EXPECT_EQ(h.Pen.Color, (RGBColor{200, 10, 128}));
  EXPECT_FLOAT_EQ(h.Pen.Width, 2.5f);
  ASSERT_EQ(loaded->NumDefPts, 2);
  EXPECT_DOUBLE_EQ(loaded->Pts[1].y, 5.25);
  EXPECT_DOUBLE_EQ(loaded->Pts[1].z, 1e-9);
  ASSERT_EQ(loaded->MiscDataLen, 3);
  EXPECT_EQ(std::memcmp(loaded->MiscData, "\x01\xFE\x7F", 3), 0);
  ASSERT_NE(loaded->Name, nullptr);
  EXPECT_STREQ(loaded->Name, "Bracket");

  // Later additions appear only in the files that carry them.
  EXPECT_EQ(h.Pen.StyleIndex, fv >= 6 ? 3 : 0);
  EXPECT_EQ(loaded->ExtraFlag, fv >= 6 ? 1 : 0);
  EXPECT_NEAR(loaded->VersionStamp, fv >= 9 ? 86.25 : 61.5, 1e-5);
  EXPECT_EQ(h.BitFlags, fv >= 2 ? 0x00008000u : 0x80000000u)
      << "older header blocks mark their entities as not scaled with their sheet";

  const std::string bytes = Contents();
  const bool named = bytes.find("FlagData") != std::string::npos && bytes.find("twLineFont") != std::string::npos &&
                     bytes.find("RGB8") != std::string::npos;
  EXPECT_EQ(named, ModelStreamIsText(mode)) << "section names exist in text files only";
}

INSTANTIATE_TEST_SUITE_P(VersionsAndForms, EntRecordTest, ::testing::ValuesIn([] {
                           std::vector<RecordCase> cases;
                           for (short fv = 0; fv <= 10; ++fv)
                             for (short mode : {kModelStreamText, kModelStreamBinary}) cases.push_back({fv, mode});
                           return cases;
                         }()),
                         [](const auto& info) {
                           return std::string(info.param.mode == kModelStreamText ? "Text" : "Binary") + "V" +
                                  std::to_string(info.param.fileVersion);
                         });

class EntRecordEdges : public EntRecordTest {};

TEST_F(EntRecordEdges, LineFlavourSubtypeAndPointCount) {
  const Pt3D pts[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
  EntData line;
  line.Header.SetKind(EntKind::kLine);
  line.Header.SubType = 7;
  line.AssignPoints(pts, 5);
  auto old = RoundTrip(line, 5, kModelStreamBinary);
  EXPECT_EQ(old->Header.SubType, 1) << "older files know no subtype 7";
  EXPECT_EQ(old->NumDefPts, 5);
  EXPECT_EQ(line.Header.SubType, 7) << "the writer restores the entity's subtype";

  std::rewind(stream_);
  auto recent = RoundTrip(line, 9, kModelStreamBinary);
  EXPECT_EQ(recent->Header.SubType, 7);
  EXPECT_EQ(recent->NumDefPts, 3);
}

TEST_F(EntRecordEdges, UnnamedEntityAndNothingMode) {
  EntData plain;
  plain.Header.SetKind(EntKind::kUnclassed);
  auto loaded = RoundTrip(plain, 10, kModelStreamText);
  EXPECT_EQ(loaded->Name, nullptr);
  EXPECT_EQ(loaded->Header.Kind, EntKind::kUnclassed);

  std::rewind(stream_);
  const long before = std::ftell(stream_);
  EntData other;
  EXPECT_EQ(other.Load(stream_, kEntLoadNothingMode), kEntSkip);
  EXPECT_EQ(std::ftell(stream_), before) << "the nothing mode reads nothing";
}

TEST_F(EntRecordEdges, BadVersionsFailTheLoad) {
  ModelWriteShort(stream_, kModelStreamBinary, 7);
  std::rewind(stream_);
  EntData e;
  EXPECT_EQ(e.Load(stream_, kModelStreamBinary), kEntLoadFailed);

  std::fclose(stream_);
  stream_ = std::tmpfile();
  ModelWriteShort(stream_, kModelStreamBinary, 6);  // header version
  ModelWriteLong(stream_, kModelStreamBinary, 0);
  ModelWriteLong(stream_, kModelStreamBinary, 0);
  ModelWriteShort(stream_, kModelStreamBinary, 0);
  ModelWriteShort(stream_, kModelStreamBinary, 9);  // block version
  std::rewind(stream_);
  EXPECT_EQ(e.Load(stream_, kModelStreamBinary), kEntLoadFailed);
}

class GenericEntity : public EntData {
 public:
  GenericEntity() { Header.SetKind(EntKind::kGeneric); }
  int StoredKind() const override { return 44; }
};

TEST_F(EntRecordEdges, GenericEntityWritesItsStoredKind) {
  GenericEntity generic;
  auto loaded = RoundTrip(generic, 10, kModelStreamBinary);
  EXPECT_EQ(loaded->Header.Kind, 44);
  EXPECT_EQ(generic.Header.Kind, EntKind::kGeneric);
}

}  // namespace
