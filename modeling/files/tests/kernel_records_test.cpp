#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/KernelNotices.h"
#include "acis/TopologyIds.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/IString.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/NativeModel.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"
#include "preferences/PrefsMgr.h"
#include "native_fixture.h"
#include "testing/ModelSaveTypes.h"

namespace {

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
    // Shown, as a load shows it again: the record carries the kind of its
    // display points.
    solid->BuildDisplayPoints(1, 0, 0);

    kern::BodyPtr sheet, edge;
    ASSERT_TRUE(kern::PieceBody(kern::Faces(*solid->data.body).front(), sheet).ok());
    ASSERT_TRUE(kern::PieceBody(kern::Edges(*solid->data.body).front(), edge).ok());
    auto* surface = new ASurfClass;
    surface->Header.SubType = 225;
    ReplaceAcisEntity(surface, sheet.release(), 1);
    gEntList->Append(surface);
    surface->BuildDisplayPoints(1, 0, 0);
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
    curve->BuildDisplayPoints(1, 0, 0);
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

struct KernelRecordsForm {
  short type;
  const char* name;
};

class KernelRecordForms : public KernelRecords, public ::testing::WithParamInterface<KernelRecordsForm> {};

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
  EXPECT_EQ(dynamic_cast<SolidClass*>(loaded[0])->data.faceIds, saved[0].faces);
  EXPECT_EQ(dynamic_cast<SolidClass*>(loaded[0])->data.edgeIds, saved[0].edges);

  // What was read saves to the same bytes.
  ASSERT_EQ(FILE_SaveFile(Spec("two"), type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
}

// Full files bring a shown solid's facets back as they were saved; the
// reopened model saves to the same bytes.
TEST_P(KernelRecordForms, FullFilesBringTheFacetsBack) {
  const short type = GetParam().type;
  PrefsMgr prefs;
  prefs.filePrefs.CompactFile = 0;
  MakeKernelDocument();
  auto* solid = dynamic_cast<SolidClass*>(Entities()[0]);
  ASSERT_NE(solid, nullptr);
  solid->data.faceList.Ensure(solid);
  ASSERT_TRUE(solid->data.faceList.HasFaces());
  const FaceListClass saved = *solid->data.faceList.Faces();
  ASSERT_EQ(FILE_SaveFile(Spec("one"), type, kWholeModel), 1);

  ASSERT_TRUE(Reload("one", type));
  auto* loaded = dynamic_cast<SolidClass*>(Entities()[0]);
  ASSERT_NE(loaded, nullptr);
  const FaceListClass* faces = loaded->data.faceList.Faces();
  ASSERT_NE(faces, nullptr);
  ASSERT_EQ(faces->GetCount(), saved.GetCount());
  EXPECT_EQ(faces->VertexCount(), saved.VertexCount());
  EXPECT_EQ(faces->FacetCount(), saved.FacetCount());
  for (int i = 0; i < saved.GetCount(); ++i) EXPECT_EQ(faces->GetFaceId(i), saved.GetFaceId(i));
  ASSERT_EQ(FILE_SaveFile(Spec("two"), type, kWholeModel), 1);
  EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
}

INSTANTIATE_TEST_SUITE_P(Forms, KernelRecordForms,
                         ::testing::Values(KernelRecordsForm{kBinaryType, "Binary"}, KernelRecordsForm{kTextType, "Text"}),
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
  EXPECT_EQ(solid->data.body, nullptr);
  EXPECT_EQ(solid->data.rebuildState, 3);
  EXPECT_EQ(IdsOf(loaded[1]), saved[1]);
  EXPECT_EQ(IdsOf(loaded[2]), saved[2]);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSolidBody, ::testing::ValuesIn(kBodyDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of a text model with every line end changed to the given one.
std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

// The text form that saves before hexadecimal bodies wrote: each body's
// binary data as it is after its flag, with the record's length field
// (the last field of eleven characters before the body) made to fit.
std::string WithRawBodies(std::string text) {
  for (std::size_t at = text.rfind("\n1\n"); at != std::string::npos; at = at ? text.rfind("\n1\n", at - 1) : std::string::npos) {
    const std::size_t sizeLine = at + 3;
    const std::size_t sizeEnd = text.find('\n', sizeLine);
    if (sizeEnd == std::string::npos || sizeEnd == sizeLine || text.compare(sizeEnd + 1, 8, "4B424459") != 0) continue;
    const long size = std::stol(text.substr(sizeLine, sizeEnd - sizeLine));
    std::string raw;
    std::size_t p = sizeEnd + 1;
    while (static_cast<long>(raw.size()) < size) {
      if (text[p] == '\n') {
        ++p;
        continue;
      }
      raw += static_cast<char>(std::stoi(text.substr(p, 2), nullptr, 16));
      p += 2;
    }
    if (size % 40 == 0) ++p;  // the empty line after a full last line
    const std::size_t hexEnd = p + 1;
    const long shrink = static_cast<long>(hexEnd - sizeLine) - size;
    text.replace(sizeLine, hexEnd - sizeLine, raw);
    // The record's length field: "%11ld" on a line of its own.
    std::size_t field = std::string::npos;
    for (std::size_t q = text.rfind('\n', at); q != std::string::npos && q >= 12; q = text.rfind('\n', q - 1)) {
      const std::string line = text.substr(q - 11, 11);
      if (text[q - 12] == '\n' && line.find_first_not_of(' ') != std::string::npos &&
          line.find_first_not_of(" 0123456789") == std::string::npos && line.back() != ' ') {
        field = q - 11;
        break;
      }
    }
    if (field == std::string::npos) return {};
    char value[16];
    std::snprintf(value, sizeof value, "%11ld", std::stol(text.substr(field, 11)) - shrink);
    text.replace(field, 11, value);
  }
  return text;
}

TEST_F(KernelRecords, TextModelsWithSolidsSurviveLineEndConversions) {
  MakeKernelDocument();
  const std::vector<Ids> saved = AllIds();
  ASSERT_EQ(FILE_SaveFile(Spec("lf"), kTextType, kWholeModel), 1);
  const std::string lf = zoltest::ReadFile(Path("lf"));
  ASSERT_EQ(lf.find('\r'), std::string::npos);
  const std::string raw = WithRawBodies(lf);
  ASSERT_FALSE(raw.empty());
  ASSERT_NE(raw.find("\n1\nKBDY"), std::string::npos);

  const std::pair<const char*, std::string> forms[] = {{"CR LF", WithLineEnds(lf, "\r\n")},
                                                       {"CR", WithLineEnds(lf, "\r")},
                                                       {"LF CR", WithLineEnds(lf, "\n\r")},
                                                       {"raw bodies of older saves", raw}};
  for (const auto& [name, bytes] : forms) {
    ASSERT_TRUE(zoltest::WriteFile(Path("converted"), bytes));
    ASSERT_TRUE(Reload("converted", kTextType)) << name;
    const std::vector<EntData*> loaded = Entities();
    ASSERT_EQ(loaded.size(), 3u) << name;
    for (EntData* entity : loaded) EXPECT_NE(GetAcisEntity(entity), nullptr) << name;
    EXPECT_EQ(AllIds(), saved) << name;
    // Saved again, the model is the one written first.
    ASSERT_EQ(FILE_SaveFile(Spec("again"), kTextType, kWholeModel), 1);
    EXPECT_EQ(zoltest::ReadFile(Path("again")), lf) << name;
  }
}

// A model whose solid body cannot be restored: the load succeeds, says so,
// and the next save writes the stored body back byte for byte.
class UnreadableBody : public KernelRecords {
 protected:
  void SetUp() override {
    KernelRecords::SetUp();
    SetSilentMessages(false);
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title) + "|" + text);
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetSilentMessages(true);
    KernelRecords::TearDown();
  }
  // The solid's kernel data, as it lies in a binary file.
  static std::string SolidBody(const std::string& file) {
    const std::size_t at = file.find("KBDY");
    if (at == std::string::npos) return {};
    std::uint32_t length = 0;
    for (int i = 8; i < 12; ++i) length = (length << 8) | static_cast<unsigned char>(file[at + i]);
    return file.substr(at, 12 + length);
  }
  std::vector<std::string> boxes_;
};

// Damage inside the solid's shape, the first shape of the file.
struct ShapeDamage {
  const char* name;
  const char* at;  // the text the damage starts at
  std::size_t offset;
  const char* bytes;
};

const ShapeDamage kShapeDamages[] = {
    {"TableWord", "TShapes", 1, "X"},
    {"CountRaised", "Curve2ds 24", 9, "99"},
    {"BitFlipped", "Curves 12\n", 10, "\x81"},
};

class UnreadableBodies : public UnreadableBody, public ::testing::WithParamInterface<ShapeDamage> {};

TEST_P(UnreadableBodies, AreReportedAndWrittenBackUnchanged) {
  MakeKernelDocument();
  const Ids surfaceIds = IdsOf(Entities()[1]);
  ASSERT_EQ(FILE_SaveFile(Spec("good"), kBinaryType, kWholeModel), 1);
  std::string bytes = zoltest::ReadFile(Path("good"));
  const ShapeDamage& damage = GetParam();
  const std::size_t at = bytes.find(damage.at);
  ASSERT_NE(at, std::string::npos);
  std::memcpy(&bytes[at + damage.offset], damage.bytes, std::strlen(damage.bytes));
  const std::string damaged = SolidBody(bytes);
  ASSERT_FALSE(damaged.empty());
  ASSERT_TRUE(zoltest::WriteFile(Path("bad"), bytes));

  ASSERT_TRUE(Reload("bad", kBinaryType));
  std::vector<EntData*> loaded = Entities();
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_EQ(GetAcisEntity(loaded[0]), nullptr);
  ASSERT_NE(GetUnreadBody(loaded[0]), nullptr);
  EXPECT_TRUE(*GetUnreadBody(loaded[0]) == damaged) << GetUnreadBody(loaded[0])->size() << " bytes kept";
  EXPECT_EQ(IdsOf(loaded[1]), surfaceIds);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(": 1\n"), std::string::npos) << boxes_[0];
  char name[64];
  EntTypeName(loaded[0]->Header.Kind, loaded[0]->Header.SubType, name, sizeof name, loaded[0]->Header.EntityId);
  EXPECT_NE(boxes_[0].find(name), std::string::npos) << boxes_[0];

  // Through a binary save, and through a text save and load.
  ASSERT_EQ(FILE_SaveFile(Spec("kept"), kBinaryType, kWholeModel), 1);
  EXPECT_TRUE(SolidBody(zoltest::ReadFile(Path("kept"))) == damaged);
  ASSERT_EQ(FILE_SaveFile(Spec("kept.txt"), kTextType, kWholeModel), 1);
  boxes_.clear();
  ASSERT_TRUE(Reload("kept.txt", kTextType));
  EXPECT_EQ(boxes_.size(), 1u);
  ASSERT_EQ(FILE_SaveFile(Spec("kept2"), kBinaryType, kWholeModel), 1);
  EXPECT_TRUE(SolidBody(zoltest::ReadFile(Path("kept2"))) == damaged);

  // A body bound later replaces the kept data.
  loaded = Entities();
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block(1, 1, 1, block).ok());
  ReplaceAcisEntity(loaded[0], block.release(), 1);
  ASSERT_EQ(FILE_SaveFile(Spec("rebuilt"), kBinaryType, kWholeModel), 1);
  EXPECT_FALSE(SolidBody(zoltest::ReadFile(Path("rebuilt"))) == damaged);
  EXPECT_TRUE(GetUnreadBody(loaded[0])->empty());
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableBodies, ::testing::ValuesIn(kShapeDamages),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::pair<int, std::string>> gNotices;

void KeepNotice(short style, int textId, const char* text) {
  gNotices.emplace_back(style * 1000 + textId, text ? text : "-");
}

TEST_F(KernelRecords, OlderVersionKeepsTheBodiesInOneKernelBlock) {
  MakeKernelDocument();
  const std::vector<Ids> saved = AllIds();
  // Version 5, then the document it gave saved again in the oldest form.
  for (const short version : {5, 2}) {
    SCOPED_TRACE(version);
    const std::string name = "v" + std::to_string(version);
    FILE_SetSaveVersion(version);
    ASSERT_EQ(FILE_SaveFile(Spec(name.c_str()), kBinaryType, kWholeModel), 1);
    const std::string bytes = zoltest::ReadFile(Path(name.c_str()));
    EXPECT_EQ(bytes.find("KBDY"), std::string::npos);

    gNotices.clear();
    SetKernelNoticeHook(KeepNotice);
    ASSERT_TRUE(Reload(name.c_str(), kBinaryType));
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
}

}  // namespace

namespace {

// The raw triangle export writes the facets of every shown body (or of the
// selected ones) and says how many bodies and facets it wrote; a file it
// cannot make is told instead.
TEST_F(KernelRecords, RawTrianglesHoldTheFacetsOfTheShownBodies) {
  constexpr short kRawTriangles = 31;
  constexpr short kSelected = 3;
  MakeKernelDocument();
  std::vector<std::string> boxes;
  SetSilentMessages(false);
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    boxes.push_back(text);
    return 1;
  });
  const auto bodiesIn = [](const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find("BODY "); at != std::string::npos; at = text.find("BODY ", at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(FILE_SaveFile(Spec("all.tri"), kRawTriangles, kWholeModel), 1);
  const std::string all = zoltest::ReadFile(Path("all.tri"));
  EXPECT_EQ(bodiesIn(all), 2) << "the solid and the surface; the curve has no faces";
  EXPECT_NE(all.find("FACE "), std::string::npos);

  Entities()[1]->Header.Selected = 1;
  EXPECT_EQ(FILE_SaveFile(Spec("picked.tri"), kRawTriangles, kSelected), 1);
  EXPECT_EQ(bodiesIn(zoltest::ReadFile(Path("picked.tri"))), 1);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find(" =    1\n"), std::string::npos) << "the count of bodies first: " << boxes[1];

  EXPECT_EQ(FILE_SaveFile(FileSpec(Path("no such folder").c_str(), "x.tri"), kRawTriangles, kWholeModel), 0);
  ASSERT_EQ(boxes.size(), 3u) << "a file that cannot be made is told, and no count";
  EXPECT_EQ(boxes[2].find(" = "), std::string::npos) << boxes[2];
  SetMessageBoxDlgAnswerer(nullptr);
  SetSilentMessages(true);
}

}  // namespace
