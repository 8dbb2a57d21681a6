// Render-property records in whole model files of both forms: records of
// both classes come back with their links, a record of a version this
// reader does not know stays a generic entity, and saves after the first
// load give the bytes they read.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/AcisPicks.h"
#include "acis/FaceEvaluation.h"
#include "acis/KernelImport.h"
#include "acis/SurfaceCurvature.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "files/tests/native_fixture.h"
#include "kernel/Primitives.h"
#include "rurarivadev/RenderUtils.h"
#include "rurarivadev/zolRenderDecal.h"
#include "rurarivadev/zolRenderProps.h"
#include "testing/ModelSaveTypes.h"

namespace {

// A record of kind 34 as a later program might write it.
class LaterRenderProps : public EntData {
 public:
  LaterRenderProps() { Header.SetKind(EntKind::kRenderProps); }
  short SaveData(ModelStream* stream, short mode, short) override {
    const long field = ModelWriteLengthBegin(stream, mode);
    ModelWriteShort(stream, mode, 9);
    ModelWriteStdString(stream, mode, "a later record");
    ModelWriteLengthEnd(stream, mode, field);
    return kEntKeep;
  }
};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RenderPropsFile : public NativeFileTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    RegisterRenderPropsRecords();
  }
  void TearDown() override {
    FILE_RegisterRecordClass(EntKind::kRenderProps, nullptr);
    FILE_RegisterRecordClass(EntKind::kModelRenderProps, nullptr);
    FILE_RegisterRecordClass(EntKind::kRenderDecal, nullptr);
    NativeFileTest::TearDown();
  }
};

TEST_P(RenderPropsFile, RecordsComeBackAndUnknownOnesStayAsRead) {
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {2, 0, 0});
  gEntList->Append(line);
  auto* face = new zolRenderMaterial("");
  face->SetWholeEntity(0);
  face->FaceIds() = {3, 8};
  auto* faces = new zolRenderProps(face);
  gEntList->Append(faces);
  LINK_AddLink(line, faces, LINK_RENDER_PROPS, 0, 1);
  zolRenderProps* whole = nullptr;
  zolRenderSpec spec;
  ASSERT_EQ(RENU_AssignSpecToEntity(line, &spec, &whole), 0) << "an item without a file is no material";
  auto* material = new zolRenderMaterial("");
  whole = new zolRenderProps(material);
  whole->_BackDrop = 1;
  gEntList->Append(whole);
  LINK_AddLink(line, whole, LINK_RENDER_PROPS, 0, 1);
  RENU_GetModelSunLight(1)->latitude = 47.5;
  gEntList->Append(new LaterRenderProps);

  ASSERT_EQ(FILE_SaveFile(Spec("one"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec1 = Spec("one");
  ASSERT_EQ(FILE_ReadModel(&spec1, GetParam(), kOpenNewDocument), 1);

  int records = 0, generic = 0;
  LineClass* readLine = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* x = e->GetEnt();
    if (auto* g = dynamic_cast<GenericClass*>(x)) generic += g->SectionKind() == EntKind::kRenderProps;
    if (dynamic_cast<zolRenderProps*>(x) && x->Header.Kind == EntKind::kRenderProps) ++records;
    if (auto* l = dynamic_cast<LineClass*>(x)) readLine = l;
  }
  EXPECT_EQ(records, 2);
  EXPECT_EQ(generic, 1) << "the later record is kept as read";
  ASSERT_NE(readLine, nullptr);
  zolRenderProps* found = nullptr;
  zolRenderMaterial* foundMaterial = nullptr;
  ASSERT_EQ(RENU_FindEntityMaterial(readLine, &found, &foundMaterial, nullptr), 1);
  EXPECT_EQ(found->_BackDrop, 1) << "the whole-entity record, not the face material";
  ASSERT_NE(RENU_GetModelSunLight(0), nullptr);
  EXPECT_EQ(RENU_GetModelSunLight(0)->latitude, 47.5);
  EXPECT_EQ(RENU_GetModelRenderFlags(0), nullptr) << "no wireframe settings were saved";

  // The first load names the records after their former default names;
  // from then on a save gives the bytes it read.
  ASSERT_EQ(FILE_SaveFile(Spec("two"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec2 = Spec("two");
  ASSERT_EQ(FILE_ReadModel(&spec2, GetParam(), kOpenNewDocument), 1);
  ASSERT_EQ(FILE_SaveFile(Spec("three"), GetParam(), kWholeModel), 1);
  EXPECT_EQ(Bytes(Path("two")), Bytes(Path("three")));
}

// Decals in whole model files: each comes back linked to its owner with its
// modes, and saves after the first load give the bytes they read.
TEST_P(RenderPropsFile, DecalsComeBackLinkedToTheirOwner) {
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {2, 0, 0});
  gEntList->Append(line);
  auto* decal = new zolRenderDecal;
  const Pt3D points[2] = {{1, 0, 0}, {1, 0, -1.5}};
  decal->AssignPoints(points, 2);
  decal->_FaceId = 5;
  decal->SetWrapMode(zolRenderDecal::kWrapCylindrical);
  decal->SetOpaqueness(0.25);
  decal->SetImageFile("missing-logo.bmp");
  gEntList->Append(decal);
  LINK_AddLink(line, decal, LINK_RENDER_DECAL, 0, 1);
  ASSERT_EQ(FILE_SaveFile(Spec("decal1"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec1 = Spec("decal1");
  ASSERT_EQ(FILE_ReadModel(&spec1, GetParam(), kOpenNewDocument), 1);
  zolRenderDecal* read = nullptr;
  LineClass* readLine = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    if (auto* d = dynamic_cast<zolRenderDecal*>(e->GetEnt())) read = d;
    if (auto* l = dynamic_cast<LineClass*>(e->GetEnt())) readLine = l;
  }
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetOwner(), readLine);
  EXPECT_EQ(read->_FaceId, 5);
  EXPECT_EQ(read->GetWrapMode(), zolRenderDecal::kWrapCylindrical);
  EXPECT_EQ(read->GetMode(), zolRenderDecal::kMaskFactor);
  EXPECT_EQ(read->GetImageFile(), "missing-logo.bmp") << "the name stays as stored";
  EXPECT_NEAR(read->GetWrapRadius(), 1.5, 1e-12);
  ASSERT_EQ(FILE_SaveFile(Spec("decal2"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec2 = Spec("decal2");
  ASSERT_EQ(FILE_ReadModel(&spec2, GetParam(), kOpenNewDocument), 1);
  ASSERT_EQ(FILE_SaveFile(Spec("decal3"), GetParam(), kWholeModel), 1);
  EXPECT_EQ(Bytes(Path("decal2")), Bytes(Path("decal3")));
}

// Places a new decal on the body's face nearest the point, as placing it
// by hand does; null when the point finds no face.
zolRenderDecal* PlaceDecalNear(EntData* body, const Pt3D& near) {
  Pt3D foot, at, normal;
  double u = 0, v = 0, c1 = 0, c2 = 0;
  int face = -1;
  if (!ClosestPointOnEntityFaces(body, near, &foot, &u, &v, &face) ||
      !EvaluateEntityFace(body, face, u, v, &at, &normal) || !FaceCurvaturesAtParam(body, face, u, v, &c1, &c2))
    return nullptr;
  auto* decal = new zolRenderDecal;
  decal->SetWidth(0.8);
  decal->SetHeight(0.5);
  if (!decal->PlaceAt(at, normal, c1, c2, 0)) {
    delete decal;
    return nullptr;
  }
  decal->_FaceId = face;
  decal->_FaceU = u;
  decal->_FaceV = v;
  gEntList->Append(decal);
  LINK_AddLink(body, decal, LINK_RENDER_DECAL, 0, 1);
  return decal;
}

// The decal model: a block with a decal on its top and a cylinder with one
// wrapped round its side. Each comes back on its face with its wrap and
// stays there when it regenerates. With ZOL_DECAL_MODEL naming a file the
// model is written there too, for a look at it in the program.
TEST_P(RenderPropsFile, DecalsOnABlockAndACylinderComeBackOnTheirFaces) {
  ASSERT_EQ(KernelStart(), 1);
  AppContext context;
  AppContext* const saved = globals;
  globals = &context;
  struct Restore {
    AppContext* saved;
    ~Restore() { globals = saved; }
  } const restore{saved};
  kern::BodyPtr block, cylinder;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {3, 2, 1}, block).ok());
  ASSERT_TRUE(kern::CylinderCone({5, 1, 0}, {5, 1, 2}, 1.0, 1.0, 1.0, nullptr, cylinder).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  EntData* blockEntity = gEntList->LastEntity();
  ASSERT_EQ(ImportKernelEntity(std::move(cylinder)), 1);
  EntData* cylinderEntity = gEntList->LastEntity();
  struct Case {
    EntData* body;
    Pt3D near;
    std::int16_t wrap;
  } const cases[] = {{blockEntity, {1.5, 1, 1.2}, zolRenderDecal::kWrapPlanar},
                     {cylinderEntity, {5, -0.2, 1}, zolRenderDecal::kWrapCylindrical}};
  for (const Case& c : cases) {
    zolRenderDecal* decal = PlaceDecalNear(c.body, c.near);
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->GetWrapMode(), c.wrap);
  }
  if (const char* out = std::getenv("ZOL_DECAL_MODEL"); out && *out && GetParam() == kBinaryType) {
    const std::string path(out);
    const std::size_t slash = path.rfind('/');
    ASSERT_NE(slash, std::string::npos);
    EXPECT_EQ(FILE_SaveFile(FileSpec(path.substr(0, slash + 1).c_str(), path.substr(slash + 1).c_str()), GetParam(),
                            kWholeModel),
              1);
  }
  ASSERT_EQ(FILE_SaveFile(Spec("decals"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("decals");
  ASSERT_EQ(FILE_ReadModel(&spec, GetParam(), kOpenNewDocument), 1);
  std::vector<zolRenderDecal*> decals;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* d = dynamic_cast<zolRenderDecal*>(e->GetEnt())) decals.push_back(d);
  ASSERT_EQ(decals.size(), 2u);
  for (std::size_t i = 0; i < decals.size(); ++i) {
    SCOPED_TRACE(i);
    zolRenderDecal* d = decals[i];
    ASSERT_NE(d->FindOwnerBody(), nullptr);
    EXPECT_EQ(d->GetWrapMode(), cases[i].wrap);
    Pt3D before, after;
    d->GetPts(&before, 0);
    ASSERT_TRUE(d->Regenerate());
    d->GetPts(&after, 0);
    EXPECT_NEAR((after - before).Length(), 0, 1e-7) << "it stays on its face";
    EXPECT_TRUE(d->IsPlaced());
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, RenderPropsFile, ::testing::Values(kBinaryType, kTextType),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return std::string(info.param == kTextType ? "Text" : "Binary");
                         });

}  // namespace
