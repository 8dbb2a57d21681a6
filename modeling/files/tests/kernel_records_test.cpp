#include <cstring>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/KernelNotices.h"
#include "acis/TopologyIds.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/IString.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/NativeModel.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "native_fixture.h"

namespace {

constexpr short kBinaryType = 1;
constexpr short kTextType = 2;
constexpr short kWholeModel = -1;

struct Ids {
  std::vector<int> faces, edges;
  bool operator==(const Ids&) const = default;
};

Ids IdsOf(EntData* entity) {
  Ids ids;
  GetEntityTopologyIds(entity, kIdFaces, ids.faces);
  GetEntityTopologyIds(entity, kIdEdges, ids.edges);
  return ids;
}

// A document of a block solid, a kernel surface made from one of its faces
// and a kernel curve made from one of its edges, each with its own ids.
class KernelRecords : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  void TearDown() override {
    SetKernelNoticeHook(nullptr);
    NativeFileTest::TearDown();
  }

  void MakeKernelDocument() {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(10, 6, 4, block).ok());
    // Plain (history-free) subtypes: the load reduces parentless solids and
    // surfaces to these, so the second save matches the first.
    auto* solid = new SolidClass;
    solid->Header.SubType = 16;
    ReplaceAcisEntity(solid, block.release(), 1);
    gEntList->Append(solid);

    kern::BodyPtr sheet, edge;
    ASSERT_TRUE(kern::PieceBody(kern::Faces(*solid->Body).front(), sheet).ok());
    ASSERT_TRUE(kern::PieceBody(kern::Edges(*solid->Body).front(), edge).ok());
    auto* surface = new ASurfClass;
    surface->Header.SubType = 225;
    ReplaceAcisEntity(surface, sheet.release(), 1);
    gEntList->Append(surface);
    auto* curve = new ACurveClass;
    curve->PId = 77;
    curve->R3 = 2.5;
    curve->nurbData = std::make_unique<NurbData>();
    curve->nurbData->degree = 1;
    curve->nurbData->controlPoints = {{0, 0, 0}, {10, 0, 0}};
    curve->nurbData->weights = {1, 1};
    curve->nurbData->knots = {0, 0, 1, 1};
    curve->nurbData->paramEnd = 1;
    ReplaceAcisEntity(curve, edge.release(), 1);
    gEntList->Append(curve);
  }

  std::vector<EntData*> Entities() const {
    std::vector<EntData*> entities;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) entities.push_back(e->GetEnt());
    return entities;
  }
  std::vector<Ids> AllIds() const {
    std::vector<Ids> all;
    for (EntData* entity : Entities()) all.push_back(IdsOf(entity));
    return all;
  }

  bool Reload(const std::string& name, short type) {
    ClearDocument();
    FileSpec spec = Spec(name);
    return FILE_ReadModel(&spec, type, kOpenNewDocument) == 1;
  }
};

struct Form {
  short type;
  const char* name;
};

class KernelRecordForms : public KernelRecords, public ::testing::WithParamInterface<Form> {};

TEST_P(KernelRecordForms, EachEntityGetsItsOwnBodyBack) {
  const short type = GetParam().type;
  MakeKernelDocument();
  const std::vector<Ids> saved = AllIds();
  ASSERT_EQ(saved[0].faces.size(), 6u);
  ASSERT_EQ(FILE_SaveFile(Spec("one"), type, kWholeModel), 1);

  ASSERT_TRUE(Reload("one", type));
  const std::vector<EntData*> loaded = Entities();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_NE(dynamic_cast<SolidClass*>(loaded[0]), nullptr);
  EXPECT_NE(dynamic_cast<ASurfClass*>(loaded[1]), nullptr);
  auto* curve = dynamic_cast<ACurveClass*>(loaded[2]);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->PId, 77);
  EXPECT_EQ(curve->R3, 2.5);
  ASSERT_NE(curve->nurbData, nullptr);
  EXPECT_EQ(curve->nurbData->knots, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(curve->nurbData->controlPoints.at(1).x, 10);
  for (EntData* entity : loaded) {
    EXPECT_NE(GetAcisEntity(entity), nullptr);
    EXPECT_FALSE(HasAcisBodyPlaceholder(entity));
  }
  EXPECT_EQ(AllIds(), saved);
  EXPECT_EQ(dynamic_cast<SolidClass*>(loaded[0])->faceIds, saved[0].faces);
  EXPECT_EQ(dynamic_cast<SolidClass*>(loaded[0])->edgeIds, saved[0].edges);

  // What was read saves to the same bytes.
  ASSERT_EQ(FILE_SaveFile(Spec("two"), type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
}

INSTANTIATE_TEST_SUITE_P(Forms, KernelRecordForms,
                         ::testing::Values(Form{kBinaryType, "Binary"}, Form{kTextType, "Text"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damage to the body of the solid, the first record's kernel data.
struct BodyDamage {
  const char* name;
  std::size_t offset;  // from the start of the kernel data
  const char* bytes;
};

const BodyDamage kBodyDamages[] = {
    {"Envelope", 0, "XBDY"},
    {"LengthBeyondTheFile", 8, "\x7F\xFF\xFF\xF0"},
    {"Payload", 24, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"},
};

class DamagedSolidBody : public KernelRecords, public ::testing::WithParamInterface<BodyDamage> {};

TEST_P(DamagedSolidBody, SolidWaitsForRebuildAndTheOthersAreIntact) {
  MakeKernelDocument();
  const std::vector<Ids> saved = AllIds();
  ASSERT_EQ(FILE_SaveFile(Spec("good"), kBinaryType, kWholeModel), 1);
  std::string bytes = zoltest::ReadFile(Path("good"));
  const std::size_t body = bytes.find("KBDY");
  ASSERT_NE(body, std::string::npos);
  const BodyDamage& damage = GetParam();
  std::memcpy(&bytes[body + damage.offset], damage.bytes, std::strlen(damage.bytes));
  zoltest::WriteFile(Path("bad"), bytes);

  ASSERT_TRUE(Reload("bad", kBinaryType));
  const std::vector<EntData*> loaded = Entities();
  ASSERT_EQ(loaded.size(), 3u);
  auto* solid = dynamic_cast<SolidClass*>(loaded[0]);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->Body, nullptr);
  EXPECT_EQ(solid->rebuildState, 3);
  EXPECT_EQ(IdsOf(loaded[1]), saved[1]);
  EXPECT_EQ(IdsOf(loaded[2]), saved[2]);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSolidBody, ::testing::ValuesIn(kBodyDamages),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::pair<int, std::string>> gNotices;

void KeepNotice(short style, int textId, const char* text) {
  gNotices.emplace_back(style * 1000 + textId, text ? text : "-");
}

TEST_F(KernelRecords, OlderVersionKeepsTheBodiesInOneKernelBlock) {
  MakeKernelDocument();
  const std::vector<Ids> saved = AllIds();
  FILE_SetSaveVersion(5);
  ASSERT_EQ(FILE_SaveFile(Spec("v5"), kBinaryType, kWholeModel), 1);
  const std::string bytes = zoltest::ReadFile(Path("v5"));
  EXPECT_EQ(bytes.find("KBDY"), std::string::npos);

  gNotices.clear();
  SetKernelNoticeHook(KeepNotice);
  ASSERT_TRUE(Reload("v5", kBinaryType));
  for (EntData* entity : Entities()) {
    EXPECT_NE(GetAcisEntity(entity), nullptr);
    EXPECT_FALSE(HasAcisBodyPlaceholder(entity));
    EXPECT_EQ(entity->RebindMark, 1);
  }
  EXPECT_EQ(AllIds(), saved);
  // The reading notice, each restored body by its index, then the status line is cleared.
  const LocalString restoring(12);
  const std::string stem = restoring.c_str() ? restoring.c_str() : "";
  const std::vector<std::pair<int, std::string>> expected = {
      {4011, "-"}, {4000, stem + "_0"}, {4000, stem + "_1"}, {4000, stem + "_2"}, {4000, ""}};
  EXPECT_EQ(gNotices, expected);
}

}  // namespace
