// The curve block of curve records through the native file: lines keep
// their subtype, points and edge id in both forms; a kept record of a curve
// kind writes its block back unchanged; files without the block, and blocks
// of another version or with a wrong length, still load.
#include <cstdio>
#include <string>
#include <vector>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "cad_entities/core/CurveBlock.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

struct CurveRecordsForm {
  short type;
  short stream;
  const char* name;
};
const CurveRecordsForm kCurveRecordsForms[] = {{kBinaryType, kModelStreamBinary, "binary"}, {kTextType, kModelStreamText, "text"}};

// How a test entity writes its curve block.
enum class Block { kNone, kEdgeId, kVersion2, kLengthPastRecord };

void WriteTestBlock(ModelStream* stream, short mode, Block block, std::int32_t edgeId) {
  if (block == Block::kNone) return;  // as records written before the block was filled in
  if (block == Block::kEdgeId) {
    WriteCurveBlockFields(stream, mode, edgeId);
    return;
  }
  const long field = ModelWriteLengthBegin(stream, mode);
  if (block == Block::kVersion2) {
    ModelWriteShort(stream, mode, 2);
    for (int i = 0; i < 5; ++i) ModelWriteLong(stream, mode, 1000 + i);
    ModelWriteLengthEnd(stream, mode, field);
    return;
  }
  ModelWriteShort(stream, mode, CurveBlock::kVersion);
  ModelWriteSectionBegin(stream, mode, "CURVE");
  ModelWriteSectionBegin(stream, mode, "Edge Id");
  ModelWriteLong(stream, mode, edgeId);
  ModelWriteSectionEnd(stream, mode);
  ModelWriteSectionEnd(stream, mode);
  // A length that reaches past the record and the file.
  const long end = std::ftell(stream);
  std::fseek(stream, field, SEEK_SET);
  if (mode == kModelStreamText)
    ModelWriteBytes(stream, mode, "       4000", 11);
  else
    ModelWriteLong(stream, mode, 4000);
  std::fseek(stream, end, SEEK_SET);
}

// A record of a curve kind whose block the test chooses.
class BlockWriter : public EntData {
 public:
  BlockWriter(int kind, Block block, std::int32_t edgeId) : block_(block), edgeId_(edgeId) { Header.SetKind(kind); }
  short WriteCurveBlock(ModelStream* stream, short mode, short) const override {
    WriteTestBlock(stream, mode, block_, edgeId_);
    return CurveBlock::kRead;
  }
  // Lines have no class data; the other kinds wrap theirs in a length field.
  short SaveData(ModelStream* stream, short mode, short) override {
    if (Header.Kind == EntKind::kLine) return kEntKeep;
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteDouble(stream, mode, 0.25);
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }

 private:
  Block block_;
  std::int32_t edgeId_;
};

// A kernel curve written without its block.
class BlocklessKernelCurve : public ACurveClass {
 public:
  short WriteCurveBlock(ModelStream*, short, short) const override { return CurveBlock::kRead; }
};

std::vector<EntData*> Entities() {
  std::vector<EntData*> out;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) out.push_back(e->GetEnt());
  return out;
}

class CurveRecordTest : public NativeFileTest {
 protected:
  LineClass* AddLine(std::uint8_t subType, std::vector<Pt3D> points, std::int32_t edgeId) {
    LineClass* line = LineClass::ConstructEmpty();
    line->Header.SetSubType(subType);
    line->AssignPoints(points.data(), static_cast<int>(points.size()));
    line->Regenerate();
    line->edgeId = edgeId;
    gEntList->Append(line);
    return line;
  }
  EntData* AddWriter(int kind, Block block, std::int32_t edgeId, const char* name) {
    auto* entity = new BlockWriter(kind, block, edgeId);
    const Pt3D points[2] = {{1, 2, 3}, {4, 5, 6}};
    entity->AssignPoints(points, 2);
    entity->SetName(name);
    entity->ExtraFlag = 5;
    gEntList->Append(entity);
    return entity;
  }
  void SaveAndReload(const CurveRecordsForm& form, const char* file) {
    ASSERT_EQ(FILE_SaveFile(Spec(file), form.type, kWholeModel), 1);
    gEntList->DeleteAll();
    FileSpec spec = Spec(file);
    ASSERT_EQ(FILE_OpenFile(spec, form.type, kOpenImport), 1);
  }
};

TEST_F(CurveRecordTest, LinesKeepSubtypePointsAndEdgeIdInBothForms) {
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    AddLine(LineSubType::kPolyline, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0);
    AddLine(LineSubType::kSegments, {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}}, 41);
    AddLine(LineSubType::kConstruction, {{0, 0, 0}, {0, 3, 0}}, -7);
    AddLine(LineSubType::kMidpoint, {{-2, 0, 0}, {2, 2, 0}}, 123456);
    SaveAndReload(form, form.name);
    const std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 4u);
    const std::uint8_t subTypes[] = {1, 2, 3, 7};
    const std::int32_t ids[] = {0, 41, -7, 123456};
    const int counts[] = {3, 4, 2, 3};
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      SCOPED_TRACE(i);
      auto* line = dynamic_cast<LineClass*>(loaded[i]);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->Header.SubType, subTypes[i]);
      EXPECT_EQ(line->edgeId, ids[i]);
      EXPECT_EQ(line->NumDefPts, counts[i]);
    }
    auto* midpoint = dynamic_cast<LineClass*>(loaded[3]);
    EXPECT_EQ(midpoint->GetNumDefPoints(), 2);
    EXPECT_DOUBLE_EQ(midpoint->Pts[2].x, 0);
    EXPECT_DOUBLE_EQ(midpoint->Pts[2].y, 1);
  }
}

// A record of a curve kind that has no class here keeps its block byte for
// byte: the document saves to the same bytes after a load.
TEST_F(CurveRecordTest, KeptCurveRecordsWriteTheirBlockBack) {
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    AddWriter(EntKind::kCircle, Block::kEdgeId, 99, "circle");
    AddWriter(EntKind::kBSpline, Block::kVersion2, 0, "spline");
    AddLine(LineSubType::kPolyline, {{0, 0, 0}, {1, 0, 0}}, 5);
    const std::string first = std::string(form.name) + " first";
    const std::string second = std::string(form.name) + " second";
    ASSERT_EQ(FILE_SaveFile(Spec(first), form.type, kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec(first);
    ASSERT_EQ(FILE_ReadModel(&spec, form.type, kOpenNewDocument), 1);
    std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 3u);
    ASSERT_NE(dynamic_cast<GenericClass*>(loaded[0]), nullptr);
    EXPECT_EQ(loaded[0]->StoredKind(), EntKind::kCircle);
    EXPECT_EQ(loaded[0]->ExtraFlag, 5);
    EXPECT_EQ(loaded[1]->ExtraFlag, 5);
    EXPECT_EQ(dynamic_cast<LineClass*>(loaded[2])->edgeId, 5);
    ASSERT_EQ(FILE_SaveFile(Spec(second), form.type, kWholeModel), 1);
    EXPECT_EQ(zoltest::ReadFile(Path(second)), zoltest::ReadFile(Path(first)));
  }
}

// Files of the build that wrote no curve block, a block of a later version
// and a version-1 block whose length reaches past the file: every entity
// loads with its name, flags and points, and the next record is read right.
TEST_F(CurveRecordTest, MissingAndDamagedBlocksStillLoad) {
  struct Case {
    const char* name;
    Block block;
    std::int32_t edgeId;
  };
  const Case cases[] = {
      {"no block", Block::kNone, 0},
      {"later version", Block::kVersion2, 0},
      {"length past the record", Block::kLengthPastRecord, 31},
  };
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(form.name) + " " + c.name);
      gEntList->DeleteAll();
      AddWriter(EntKind::kLine, c.block, 31, "line");
      AddWriter(EntKind::kEllipse, c.block, 31, "ellipse");
      AddLine(LineSubType::kPolyline, {{7, 8, 9}, {1, 0, 0}}, 12);
      SaveAndReload(form, (std::string(form.name) + c.name).c_str());
      const std::vector<EntData*> loaded = Entities();
      ASSERT_EQ(loaded.size(), 3u);
      auto* line = dynamic_cast<LineClass*>(loaded[0]);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->edgeId, c.edgeId);
      for (EntData* e : {loaded[0], loaded[1]}) {
        char name[32] = {};
        EXPECT_STREQ(e->GetName(name, sizeof name), e == loaded[0] ? "line" : "ellipse");
        EXPECT_EQ(e->ExtraFlag, 5);
        ASSERT_EQ(e->NumDefPts, 2);
        EXPECT_DOUBLE_EQ(e->Pts[1].z, 6);
      }
      auto* last = dynamic_cast<LineClass*>(loaded[2]);
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->edgeId, 12);
      EXPECT_DOUBLE_EQ(last->Pts[0].z, 9);
    }
  }
}

// Ellipses and conics come back as their own classes with their data, the
// record after them read right.
TEST_F(CurveRecordTest, EllipsesAndConicsComeBackAsTheirClasses) {
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    EllipseClass* ellipse = AddEllipse();
    ASSERT_TRUE(ellipse->Regenerate());
    auto* conic = new ConicClass;
    conic->Header.SetSubType(ConicSubType::kThreePoints);
    conic->SetRho(0.66);
    const Pt3D apex[3] = {{0, 0, 0}, {4, 0, 0}, {1, 3, 0}};
    conic->AssignPoints(apex, 3);
    ASSERT_TRUE(conic->Regenerate());
    gEntList->Append(conic);
    AddLine(LineSubType::kPolyline, {{7, 8, 9}, {1, 0, 0}}, 12);
    const EllipseData before = ellipse->GetData();
    SaveAndReload(form, (std::string(form.name) + " ellipse").c_str());
    std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 3u);
    auto* e = dynamic_cast<EllipseClass*>(loaded[0]);
    auto* c = dynamic_cast<ConicClass*>(loaded[1]);
    ASSERT_TRUE(e && c);
    EXPECT_EQ(e->Header.SubType, EllipseSubType::kCentreSideCorner);
    EXPECT_NEAR(e->GetMajorRadius(), before.MajorRadius, 1e-12);
    EXPECT_NEAR(e->GetMinorRadius(), before.MinorRadius, 1e-12);
    EXPECT_EQ(e->GetStartAngle(), 20);
    EXPECT_EQ(e->GetEndAngle(), 250);
    EXPECT_EQ(c->GetRho(), 0.66);
    EXPECT_DOUBLE_EQ(c->Pts[2].y, 3);
    EXPECT_EQ(dynamic_cast<LineClass*>(loaded[2])->edgeId, 12);
  }
}

// Points come back as points with their marker style and owner counts; the
// record after them is read right.
TEST_F(CurveRecordTest, PointsComeBackAsPoints) {
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    PointClass* point = PointClass::ConstructAt({1.5, -2, 3});
    ASSERT_NE(point, nullptr);
    point->Header.Pen.SetValue2(PointStyle::kSquare);
    gEntList->Append(point);
    PointClass* owner = PointClass::ConstructAt({0, 0, 0});
    ASSERT_NE(owner, nullptr);
    owner->Header.SetSubType(PointSubType::kSurfaceGridOwner);
    owner->Header.Shown = 0;
    owner->Header.LayerId = 0x0300;
    owner->countU = 7;
    owner->countV = 9;
    gEntList->Append(owner);
    AddLine(LineSubType::kPolyline, {{7, 8, 9}, {1, 0, 0}}, 12);
    SaveAndReload(form, (std::string(form.name) + " point").c_str());
    std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 3u);
    auto* readOwner = dynamic_cast<PointClass*>(loaded[1]);
    ASSERT_NE(readOwner, nullptr);
    EXPECT_EQ(readOwner->countU, 7);
    EXPECT_EQ(readOwner->countV, 9);
    EXPECT_EQ(readOwner->Header.Drawn, 1);
    loaded.erase(loaded.begin() + 1);
    auto* p = dynamic_cast<PointClass*>(loaded[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->Position().x, 1.5);
    EXPECT_DOUBLE_EQ(p->Position().y, -2);
    EXPECT_DOUBLE_EQ(p->Position().z, 3);
    EXPECT_EQ(p->MarkerStyle(), PointStyle::kSquare);
    auto* line = dynamic_cast<LineClass*>(loaded[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->edgeId, 12);
  }
}

TEST_F(CurveRecordTest, KernelCurvesWrittenWithoutTheBlockKeepTheirData) {
  for (const CurveRecordsForm& form : kCurveRecordsForms) {
    SCOPED_TRACE(form.name);
    gEntList->DeleteAll();
    auto* curve = new BlocklessKernelCurve;
    curve->S1 = 3;
    curve->R1 = 2.5;
    curve->ExtraFlag = 9;
    curve->SetName("edge");
    gEntList->Append(curve);
    AddLine(LineSubType::kPolyline, {{0, 0, 0}, {1, 0, 0}}, 4);
    SaveAndReload(form, form.name);
    const std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 2u);
    auto* read = dynamic_cast<ACurveClass*>(loaded[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->S1, 3);
    EXPECT_DOUBLE_EQ(read->R1, 2.5);
    EXPECT_EQ(read->ExtraFlag, 9);
    EXPECT_EQ(dynamic_cast<LineClass*>(loaded[1])->edgeId, 4);
  }
}

}  // namespace
