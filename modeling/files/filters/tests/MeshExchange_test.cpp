// STL, VRML and 3D Studio through the document: the exact bytes of both STL
// forms from a mesh, the mesh parameters asked only for bodies and a cancel
// that writes nothing, STL files read back as one mesh a solid, VRML scenes
// of both versions, and 3D Studio meshes grouped, coloured and smoothed.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "acis/KernelImport.h"
#include "base/FoundationPrefs.h"
#include "base/CLocaleNumbers.h"
#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/StatusMessage.h"
#include "base/document/FileCommands.h"
#include "base/document/FileExchangeTypes.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/LineClass.h"
#include "files/PointListExport.h"
#include "files/StlFile.h"
#include "display/view/ColorPalette.h"
#include "files/filters/ExchangeFileTypes.h"
#include "files/filters/FacetExchange.h"
#include "preferences/ColorPrefs.h"
#include "files/filters/StlExport.h"
#include "files/filters/TdsImport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolMeshSceneFilters.h"
#include "files/filters/zolSTLFilterC.h"
#include "files/filters/zolVRMLFilterC.h"
#include "files/tests/TdsBuilder.h"
#include "kernel/Primitives.h"

namespace {

// The fixture the tests below share. They put entities into gEntList or import them from files
// under dir, then check the written bytes, the entities made and the message texts gathered in
// boxes.
class MeshExchangeTest : public DocumentTest {
 protected:
  // Inches are the starting unit. Tests that want to see scaling switch to millimetres, where a
  // model length of 1 is written as 25.4.
  void SetUp() override {
    DocumentTest::SetUp();
    UseUnit(kUnitInch);
  }
  // The asker goes first because a test's lambda may hold references to that test's locals. The
  // published preferences point at units_, a member of this fixture, so the earlier ones must be
  // back before the fixture is destroyed.
  void TearDown() override {
    SetMeshParamsAsker({});
    PublishFoundationPrefs(previous_);
    DocumentTest::TearDown();
  }
  // May be called several times in a test. The first call alone keeps what was published before; a
  // later call gets back the fixture's own preferences, and saving those would make TearDown
  // publish a pointer to units_ again.
  void UseUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    if (!published_) previous_ = before;
    published_ = true;
  }
  FileSpec Spec(const std::string& name) const { return FileSpec(dir.c_str(), name.c_str()); }
  // A unit square as one quad facing +z, and a face whose corners coincide.
  MeshClass* AddSquare(const char* name = nullptr) {
    auto* mesh = new MeshClass;
    const Pt3D points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 2}};
    const Pt3D normals[] = {{0, 0, 1}};
    mesh->SetVertices(points, 5);
    mesh->SetNormals(normals, 1);
    MeshFace faces[2];
    // The quad names points 0 to 3, and each corner uses the single normal. STL splits it into the
    // triangles 0, 1, 2 and 2, 3, 0.
    faces[0].vertex[0] = 0, faces[0].vertex[1] = 1, faces[0].vertex[2] = 2, faces[0].vertex[3] = 3;
    faces[0].normal[0] = faces[0].normal[1] = faces[0].normal[2] = faces[0].normal[3] = 0;
    // All three corners are point 4, so this face has no area. STL export leaves it out, while
    // VRML export writes it as 4, 4, 4, -1.
    faces[1].vertex[0] = faces[1].vertex[1] = faces[1].vertex[2] = 4;
    faces[1].normal[0] = faces[1].normal[1] = faces[1].normal[2] = 0;
    mesh->SetFaces(faces, 2);
    if (name) mesh->SetName(name);
    gEntList->Append(mesh);
    return mesh;
  }
  // A solid body 4 long in x, for the tests that need something to facet. The ASSERT macros need a
  // function returning void, and a failure here leaves this helper but not the test that called
  // it.
  void AddBlock() {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 3, 1}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  }
  // Entities marked deleted still stand in the list, so the flag has to be checked along with the
  // kind.
  int CountOf(int kind) const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == kind && !e->GetEnt()->Header.Deleted) ++n;
    return n;
  }
  // The pointers are the list's own entities in list order, not copies, so they must not be used
  // after gEntList->DeleteAll().
  std::vector<MeshClass*> Meshes() const {
    std::vector<MeshClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (e->GetEnt()->Header.Kind == EntKind::kMesh && !e->GetEnt()->Header.Deleted)
        out.push_back(static_cast<MeshClass*>(e->GetEnt()));
    return out;
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when an import opens it. The name is joined straight onto dir, which therefore has to end with
  // a separator.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir + name, std::ios::binary) << bytes;
  }

  zolUnitPrefsGroup units_;
  FoundationPrefs previous_;
  // Set by the first UseUnit; from then on previous_ holds the preferences to restore and must not
  // be overwritten.
  bool published_ = false;
};

// Puts the four bytes together from the last to the first, since binary STL is little-endian; the
// result does not depend on the machine's byte order. The bytes 00 00 80 3F become 0x3F800000,
// which is 1.0. The caller must leave four bytes after the offset.
float FloatAt(const std::string& s, std::size_t at) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return std::bit_cast<float>(bits);
}

TEST_F(MeshExchangeTest, StlTextOfAMeshInMillimetres) {
  AddSquare();
  UseUnit(kUnitMillimetre);
  // With 2 as the last argument the whole model is written; with 3, used further down, just the
  // selected entities.
  ASSERT_EQ(ExportStlText(Spec("square.stl"), 2), 1);
  // One quad gives two facets, and the face without area gives none. A mesh without a name is
  // written as "solid ascii", and the model's 1 inch stands as 25.4.
  EXPECT_EQ(zoltest::ReadFile(dir + "square.stl"),
            "solid ascii\n"
            " facet normal  0.000000  0.000000  1.000000\n  outer loop\n"
            "   vertex   0.000000  0.000000  0.000000\n   vertex  25.400000  0.000000  0.000000\n"
            "   vertex  25.400000 25.400000  0.000000\n  endloop\n endfacet\n"
            " facet normal  0.000000  0.000000  1.000000\n  outer loop\n"
            "   vertex  25.400000 25.400000  0.000000\n   vertex   0.000000 25.400000  0.000000\n"
            "   vertex   0.000000  0.000000  0.000000\n  endloop\n endfacet\n"
            "endsolid\n");
}

TEST_F(MeshExchangeTest, StlBinaryHeaderCountRecordsAndAttributes) {
  AddSquare("named");
  UseUnit(kUnitMillimetre);
  ASSERT_EQ(ExportStlBinary(Spec("square.stl"), 2), 1);
  const std::string bytes = zoltest::ReadFile(dir + "square.stl");
  // The file is an 80-byte header, a 4-byte count and 50 bytes a facet, so two facets make 84 +
  // 100 = 184 bytes.
  ASSERT_EQ(bytes.size(), 84u + 2 * 50) << "the degenerate face is left out of records and count";
  EXPECT_EQ(bytes.substr(0, 80), StlBinaryHeader(kExchangeProductName));
  EXPECT_EQ(bytes.substr(0, 11), "Created by ");
  EXPECT_EQ(bytes.substr(80, 4), std::string("\x02\0\0\0", 4));
  // A record holds the normal, then three corners, 12 bytes each, then two attribute bytes. The
  // normal's z is at 8, and the second corner starts at 12 + 12 = 24.
  EXPECT_EQ(FloatAt(bytes, 84 + 8), 1.0f) << "facet normal z";
  EXPECT_EQ(FloatAt(bytes, 84 + 24), 25.4f) << "second corner x in millimetres";
  // The attribute bytes follow 12 floats, at offset 48 of the record, and are two spaces. The
  // second record starts at 84 + 50 = 134.
  EXPECT_EQ(bytes.substr(84 + 48, 2), "  ");
  EXPECT_EQ(bytes.substr(134 + 48, 2), "  ");
}

TEST_F(MeshExchangeTest, StlNamesSolidsAndWritesNothingWithoutMeshes) {
  AddSquare("first");
  // The second mesh has no name and is the selected one, so the two exports below can be told
  // apart by their first line.
  AddSquare()->Header.Selected = 1;
  ASSERT_EQ(ExportStlText(Spec("two.stl"), 2), 1);
  const std::string text = zoltest::ReadFile(dir + "two.stl");
  EXPECT_EQ(text.rfind("solid first\n", 0), 0u);
  EXPECT_NE(text.find("endsolid\nsolid ascii\n"), std::string::npos);
  // Starting with "solid ascii" shows that the unselected mesh, which is named and comes first in
  // the list, was left out.
  ASSERT_EQ(ExportStlText(Spec("selected.stl"), 3), 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "selected.stl").rfind("solid ascii\n", 0), 0u);

  // The entities stay in the list but are marked deleted, and to the exports that is a model
  // without meshes.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.Deleted = 1;
  Write("old.stl", "keep");
  boxes.clear();
  // The model must be found empty before the file is opened for writing, otherwise the old
  // contents would already be gone.
  EXPECT_EQ(ExportStlBinary(Spec("old.stl"), 2), 0);
  EXPECT_EQ(zoltest::ReadFile(dir + "old.stl"), "keep") << "an old file is left as it was";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], LanguageText(837));
  EXPECT_EQ(ExportStlText(Spec("none.stl"), 2), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "none.stl"));

  AddSquare();
  // The folder in this path does not exist, so the file cannot be created although there is a mesh
  // to write.
  FileSpec missing((dir + "no folder/").c_str(), "x.stl");
  boxes.clear();
  EXPECT_EQ(ExportStlText(missing, 2), 0);
  ASSERT_EQ(boxes.size(), 1u) << "a file not created is told";
  const std::string notCreated = LanguageText(6882);
  // The message text has a %s where the export puts its own words, so just the part before it is
  // compared.
  EXPECT_EQ(boxes[0].rfind(notCreated.substr(0, notCreated.find("%s")), 0), 0u) << boxes[0];
}

TEST_F(MeshExchangeTest, MeshParametersAskedForBodiesAndCancelWritesNothing) {
  int asked = 0;
  FacetSettings given;
  // Answering false stands for the user's cancel. The counter shows how often the export asked.
  SetMeshParamsAsker([&](EntData*, FacetSettings& s) {
    ++asked;
    given = s;
    return false;
  });
  AddSquare();
  ASSERT_EQ(ExportStlText(Spec("mesh.stl"), 2), 1);
  EXPECT_EQ(asked, 0) << "meshes alone need no faceting";

  AddBlock();
  Write("block.stl", "old");
  // The model now holds a mesh and a body. The body makes the export ask, once for the whole
  // export, and the cancel must come before the old file is touched.
  EXPECT_EQ(ExportStlBinary(Spec("block.stl"), 2), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "block.stl"), "old");
  EXPECT_EQ(ExportStlText(Spec("new.stl"), 2), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "new.stl"));

  std::vector<std::uint8_t> noDrawWhileAsked;
  // This asker accepts. While it runs it records each entity's NoDraw flag in list order, which
  // shows what the user would see behind the question.
  SetMeshParamsAsker([&](EntData* preview, FacetSettings&) {
    EXPECT_EQ(preview->Header.Kind, EntKind::kSolid);
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) noDrawWhileAsked.push_back(e->GetEnt()->Header.NoDraw);
    return true;
  });
  // The square was added first and the block last, so selecting the last entity exports the block
  // alone. The flags seen are then 1 for the square and 0 for the block.
  gEntList->FirstEntity()->Header.Selected = 0;
  gEntList->LastEntity()->Header.Selected = 1;
  ASSERT_EQ(ExportStlBinary(Spec("block.stl"), 3), 1);
  EXPECT_EQ(noDrawWhileAsked, (std::vector<std::uint8_t>{1, 0})) << "only what is exported shows";
  EXPECT_EQ(gEntList->FirstEntity()->Header.NoDraw, 0) << "and everything again afterwards";
  const std::string bytes = zoltest::ReadFile(dir + "block.stl");
  // A block has six faces of at least two triangles each, so 12 facets is the least it can give.
  ASSERT_GE(bytes.size(), 84u + 12 * 50);
  // Reads just the two low bytes of the little-endian count, which is enough below 65536 facets.
  // The next check ties the count to the file's length.
  const std::uint32_t count = static_cast<unsigned char>(bytes[80]) | (static_cast<unsigned char>(bytes[81]) << 8);
  EXPECT_EQ(bytes.size(), 84u + 50 * count);

  zolSTLFilterC stl(nullptr, 0);
  stl.modeFlag = 1;
  // Index 0 takes the file's numbers as inches, the unit the block was written in, so its x extent
  // must come back as 4.
  stl.UnitsIndex = 0;
  FileSpec file = Spec("block.stl");
  ASSERT_EQ(stl.Import(&file), 1) << "what was written reads back";
  Pt3D low, high;
  gEntList->LastEntity()->GetExtents(0, &low, &high);
  EXPECT_NEAR(high.x - low.x, 4, 1e-5);
}

// Filled by a status hook whose lambda captures nothing, so the list has to live outside the test.
// Each entry is the message type followed by its text, such as "5" for type 5 with an empty text.
std::vector<std::string> gStatusTexts;

TEST_F(MeshExchangeTest, StlFilesReadAsOneMeshASolid) {
  // Its legs are 25.4 long, which is 1 inch when the file is read as millimetres.
  const std::string facet =
      " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 25.4 0 0\n   vertex 0 25.4 0\n"
      "  endloop\n endfacet\n";
  const std::string same =
      " facet normal 0 0 1\n  outer loop\n   vertex 1 1 1\n   vertex 1 1 1\n   vertex 1 1 1\n"
      "  endloop\n endfacet\n";
  // Solid a holds a facet without area and two good ones with a blank line between them, solid b
  // holds one, and the last solid holds none. That makes two meshes, of two faces and one face.
  Write("two.stl", "solid a\n" + same + facet + "\n" + facet + "endsolid a\nsolid b\n" + facet +
                       "endsolid b\nsolid empty\nendsolid\n");
  zolSTLFilterC stl(nullptr, 0);
  stl.modeFlag = 1;
  // Index 2 reads the file as millimetres.
  stl.UnitsIndex = 2;
  FileSpec file = Spec("two.stl");
  gStatusTexts.clear();
  SetStatusMessageHook([](short type, const char* text) { gStatusTexts.push_back(std::to_string(type) + text); });
  ASSERT_EQ(stl.Import(&file), 1);
  SetStatusMessageHook(nullptr);
  ASSERT_FALSE(gStatusTexts.empty());
  EXPECT_EQ(gStatusTexts.front(), "4" + LanguageText(3726)) << "the text form told first";
  EXPECT_EQ(gStatusTexts.back(), "5") << "then the prompt again";
  const std::vector<MeshClass*> meshes = Meshes();
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->Data.NumFaces, 2) << "the degenerate first facet starts nothing";
  EXPECT_EQ(meshes[1]->Data.NumFaces, 1);
  EXPECT_NEAR(meshes[0]->Data.Vertices[1].x, 1.0, 1e-6) << "millimetres into inches";

  // The count says 9, but a single 50-byte record follows the header. Its 12 floats are all 1.0,
  // so its corners coincide and no mesh comes of it either.
  std::string wrongCount(80, ' ');
  wrongCount += std::string("\x09\0\0\0", 4);
  for (int k = 0; k < 12; ++k) wrongCount += std::string("\0\0\x80\x3F", 4);
  wrongCount += "  ";
  Write("count.stl", wrongCount);
  boxes.clear();
  FileSpec counted = Spec("count.stl");
  EXPECT_EQ(stl.Import(&counted), 0) << "all corners coincide: nothing placed";
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0], LanguageText(3729));

  // The file ends 25 bytes after the header and count, halfway through a record. The one box must
  // name the file.
  Write("short.stl", std::string(84 + 25, '\0'));
  boxes.clear();
  FileSpec cut = Spec("short.stl");
  EXPECT_EQ(stl.Import(&cut), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("short.stl " + LanguageText(3728)), std::string::npos);
}

// Two triangles of one square in the file's coordinates.
void AddSquareMesh(zoltest::TdsBuilder& b, float z, const char* material) {
  // With a material, one group names both triangles. Without one, no group is written, and the
  // mesh comes in with the grey checked below.
  std::vector<zoltest::TdsBuilder::Group> groups;
  if (material) groups.push_back({material, {0, 1}});
  b.Mesh({{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}, {{0, 1, 2}, {0, 2, 3}}, groups);
}

TEST_F(MeshExchangeTest, TdsMeshesGroupedColouredAndMerged) {
  zoltest::TdsBuilder b;
  b.MaterialBytes("red", 255, 0, 0);
  // The same red given as floats: 1.0 has to become 255, so that this material and the first one
  // share a mesh when grouping is on.
  b.MaterialFloats("also red", 1, 0, 0);
  b.MaterialBytes("blue", 0, 0, 255);
  AddSquareMesh(b, 0, "red");
  AddSquareMesh(b, 1, "also red");
  AddSquareMesh(b, 2, "blue");
  AddSquareMesh(b, 3, nullptr);
  Write("scene.3ds", b.Bytes());
  // Grouped, the first red square gives one quad and the second adds two triangles, so that mesh
  // has 1 + 2 = 3 faces; blue and the square without material have one each. Ungrouped, each
  // square becomes a mesh of one quad.
  struct Case {
    bool group;
    std::vector<int> faces;  // faces of each mesh, in order
  };
  // A merged square starts a mesh as one quad; added to one, it is two
  // triangles. Both reds are one colour.
  const Case cases[] = {{true, {3, 1, 1}}, {false, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group ? "grouped" : "a mesh a face");
    // Marks the meshes of the round before as deleted, so that Meshes() returns this round's
    // alone.
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    zol3DSFilterC filter(nullptr, "3DS");
    filter.GroupMesh = c.group ? 1 : 0;
    filter.modeFlag = 1;
    FileSpec file = Spec("scene.3ds");
    ASSERT_EQ(filter.Import(&file), 1);
    const std::vector<MeshClass*> meshes = Meshes();
    std::vector<int> faces;
    for (MeshClass* m : meshes) faces.push_back(m->Data.NumFaces);
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(meshes.front()->GetColor(), (RGBColor{255, 0, 0})) << "bytes over 255";
    EXPECT_EQ(meshes.back()->GetColor(), (RGBColor{128, 128, 128}));
  }
}

TEST_F(MeshExchangeTest, TdsSmoothingStopsAt500Faces) {
  // The two sizes on either side of the limit: 499 faces are smoothed, 500 are not.
  for (const int triangles : {499, 500}) {
    SCOPED_TRACE(triangles);
    zoltest::TdsBuilder b;
    std::vector<Pt3D> vertices;
    std::vector<std::array<int, 3>> faces;
    // A fan of bent triangles, none merging with the next.
    for (int i = 0; i <= triangles; ++i) vertices.push_back({std::cos(i * 0.01), std::sin(i * 0.01), (i % 2) * 0.5});
    // The loop before adds triangles + 1 rim points, so the shared centre gets the index triangles
    // + 1. The rim's z goes between 0 and 0.5, which tilts neighbouring triangles against each
    // other.
    vertices.push_back({0, 0, 0});
    for (int i = 0; i < triangles; ++i) faces.push_back({triangles + 1, i, i + 1});
    b.Mesh(vertices, faces);
    Write("fan.3ds", b.Bytes());
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    zol3DSFilterC filter(nullptr, "3DS");
    filter.modeFlag = 1;
    FileSpec file = Spec("fan.3ds");
    ASSERT_EQ(filter.Import(&file), 1);
    const std::vector<MeshClass*> meshes = Meshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->Data.NumFaces, triangles);
    // Smoothed normals leave the facet's own plane.
    const MeshData& d = meshes[0]->Data;
    // Face 10 lies inside the fan and has a neighbour on both sides, so smoothing must turn its
    // normals.
    const MeshFace& face = d.Faces[10];
    const DPt3D& p0 = d.Vertices[static_cast<std::size_t>(face.vertex[0])];
    const DPt3D& p1 = d.Vertices[static_cast<std::size_t>(face.vertex[1])];
    const DPt3D& p2 = d.Vertices[static_cast<std::size_t>(face.vertex[2])];
    DPt3D plane;
    DPt3DPlaneNormal(&plane, p0, p1, p2);
    const DPt3D& stored = d.Normals[static_cast<std::size_t>(face.normal[1])];
    // The dot product of two unit normals is 1 when they agree. Below 0.999 they are more than
    // about 2.5 degrees apart, so the stored normal is no longer the facet's own.
    const bool smoothed = plane.x * stored.x + plane.y * stored.y + plane.z * stored.z < 0.999f;
    EXPECT_EQ(smoothed, triangles < 500);
  }
}

TEST_F(MeshExchangeTest, TdsFailuresAndTheOpenDispatcher) {
  // Has to run before the lookups by type number below, which expect a reader for type 33 and a
  // writer for type 5.
  InstallExchangeFileTypes();
  Write("bad.3ds", "not a 3ds file");
  FileSpec bad = Spec("bad.3ds");
  boxes.clear();
  EXPECT_EQ(Import3ds(&bad, nullptr, ImportTarget::Insert), 0) << "a failure answers 0";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("is not a valid 3DS file"), std::string::npos);
  // A missing file specification is answered with 0, like a file that cannot be read.
  EXPECT_EQ(Import3ds(nullptr, nullptr), 0);

  zoltest::TdsBuilder b;
  AddSquareMesh(b, 0, nullptr);
  Write("one.3ds", b.Bytes());
  ASSERT_NE(FILE_TypeReader(33), nullptr);
  FileSpec one = Spec("one.3ds");
  // Calls the registered reader directly, so this covers the table entry as well as the import
  // behind it.
  EXPECT_EQ(FILE_TypeReader(33)(one, 0), 1);
  EXPECT_EQ(CountOf(EntKind::kMesh), 1);
  EXPECT_EQ(Meshes()[0]->Data.NumFaces, 1) << "the square merged into one quad";

  ASSERT_NE(FILE_TypeWriter(5), nullptr);
  FileSpec out = Spec("saved.stl");
  // Goes through the save dispatcher. The first line of the result shows that type 5 is the text
  // form of STL.
  EXPECT_EQ(FILE_SaveFile(out, 5, 0), 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "saved.stl").rfind("solid ascii\n", 0), 0u);
}

// A damaged object of a 3DS file is left out and the box counts its faces;
// the objects around it come in.
TEST_F(MeshExchangeTest, DamagedTdsFilesAreCalledDamaged) {
  // Three corners, so the valid indices are 0 to 2 and the 9 used below points outside the object.
  const std::vector<Pt3D> corners{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  zoltest::TdsBuilder first;
  first.Mesh(corners, {{0, 1, 9}});
  first.Mesh(corners, {{0, 1, 2}});
  Write("first.3ds", first.Bytes());
  // The damaged object stands between two good ones, so the import has to carry on after it: three
  // faces in the file, two in the document.
  zoltest::TdsBuilder later;
  later.Mesh(corners, {{0, 1, 2}});
  later.Mesh(corners, {{0, 9, 2}});
  later.Mesh(corners, {{0, 1, 2}});
  Write("later.3ds", later.Bytes());
  // The rows for later.3ds differ in the text they look for. Exactly one box is allowed, so both
  // texts must stand in the same message.
  const struct {
    const char* file;
    std::int16_t result;
    int faces;
    const char* box;
  } cases[] = {{"first.3ds", 1, 1, "#6394 first.3ds"},  // read only in part
               {"later.3ds", 1, 2, "#6399 1"},  // entities left out
               {"later.3ds", 1, 2, "faces: 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    gEntList->DeleteAll();
    boxes.clear();
    FileSpec file = Spec(c.file);
    EXPECT_EQ(Import3ds(&file, nullptr, ImportTarget::Insert), c.result);
    int faces = 0;
    for (MeshClass* mesh : Meshes()) faces += mesh->Data.NumFaces;
    EXPECT_EQ(faces, c.faces);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
  }
}

TEST_F(MeshExchangeTest, VrmlScenesOfBothVersions) {
  // The pen's 51 becomes 51 / 255 = 0.2 in the file.
  AddSquare()->Header.Pen.SetColor(RGBColor{255, 0, 51});
  auto* spot = new LightClass(LightKind::kSpot, Pt3D(1, 0, 0), Pt3D(0, 0, -1), 0.5);
  gEntList->Append(spot);
  auto* point = new LightClass(LightKind::kPoint, Pt3D(0, 1, 0), Pt3D(0, 0, -1), 1);
  // A light that is switched off is still written, with "on FALSE".
  point->Block.On = 0;
  gEntList->Append(point);
  gEntList->Append(new LightClass(LightKind::kDistant, Pt3D(0, 0, 1), Pt3D(1, 0, 0), 0.75));
  // The ambient light adds nothing to the text expected below, which has nodes for the spot, point
  // and distant lights alone.
  gEntList->Append(new LightClass(LightKind::kAmbient, Pt3D(0, 0, 1), Pt3D(1, 0, 0), 0.75));
  UseUnit(kUnitMillimetre);
  zolVRMLFilterC vrml(nullptr, 0);
  vrml.modeFlag = 1;  // the lights are written all the same
  // The square is the one selected entity, so it is the one shape written; the lights come before
  // it though none of them is selected.
  gEntList->FirstEntity()->Header.Selected = 1;
  FileSpec file = Spec("v1.wrl");
  ASSERT_EQ(vrml.Export(file), 1);
  // Light positions are scaled to millimetres like the shape's points, 1 becoming 25.4, while
  // directions and normals keep their values.
  EXPECT_EQ(zoltest::ReadFile(dir + "v1.wrl"),
            "#VRML V1.0 ascii\n#\n# created by: Norwen Tarvex Duzevuru V8\n#\nSeparator\n{\n"
            "\tSpotLight\n\t{\n\t\ton\t\tTRUE\n\t\tintensity\t0.5000\n\t\tcolor\t1.0000 1.0000 1.0000\n"
            "\t\tdirection\t0.0000 0.0000 -1.0000\n\t\tlocation\t25.4000 0.0000 0.0000\n\t}\n"
            "\tPointLight\n\t{\n\t\ton\t\tFALSE\n\t\tintensity\t1.0000\n\t\tcolor\t1.0000 1.0000 1.0000\n"
            "\t\tlocation\t0.0000 25.4000 0.0000\n\t}\n"
            "\tDirectionalLight\n\t{\n\t\ton\t\tTRUE\n\t\tintensity\t0.7500\n\t\tcolor\t1.0000 1.0000 1.0000\n"
            "\t\tdirection\t1.0000 0.0000 0.0000\n\t}\n"
            "\tSeparator\n\t{\n\t\tMaterial\n\t\t{\n\t\t\tdiffuseColor 1.0000 0.0000 0.2000\n\t\t}\n"
            "\t\tCoordinate3\n\t\t{\n\t\t\tpoint [ 0.00000  0.00000  0.00000,\n\t\t\t\t\t25.40000  0.00000  0.00000,\n"
            "\t\t\t\t\t25.40000 25.40000  0.00000,\n\t\t\t\t\t 0.00000 25.40000  0.00000,\n"
            "\t\t\t\t\t50.80000 50.80000 50.80000]\n\t\t}\n"
            "\t\tNormal\n\t\t{\n\t\t\tvector [ 0.00000  0.00000  1.00000]\n\t\t}\n"
            "\t\tIndexedFaceSet\n\t\t{\n\t\t\tcoordIndex [0, 1, 2, 3, -1,\n\t\t\t\t\t\t4, 4, 4, -1]\n"
            "\t\t\tnormalIndex [0, 0, 0, 0, -1,\n\t\t\t\t\t\t0, 0, 0, -1]\n\t\t}\n\t}\n"
            "}\n");

  // The same filter and model now write version 2.0, which starts with a background and contains
  // no lights.
  vrml.Version1 = 0;
  FileSpec second = Spec("v2.wrl");
  ASSERT_EQ(vrml.Export(second), 1);
  const std::string v2 = zoltest::ReadFile(dir + "v2.wrl");
  EXPECT_EQ(v2.rfind("#VRML V2.0 utf8\n#\n# created by: Norwen Tarvex Duzevuru V8\n#\nBackground\n{\n\tskyColor [ ", 0),
            0u);
  EXPECT_EQ(v2.find("Light"), std::string::npos);
  EXPECT_NE(v2.find("diffuseColor 1.000000 0.000000 0.200000 specularColor"), std::string::npos);
  EXPECT_NE(v2.find("\t\t[\n\t\t\t0, 1, 2, 3, -1,\n\t\t\t4, 4, 4, -1\n\t\t]\n"), std::string::npos);
  EXPECT_NE(v2.find("\t\t\t[\n\t\t\t\t 0.00000  0.00000  0.00000,\n"), std::string::npos);
  EXPECT_EQ(v2.substr(v2.size() - 5), "\t}\n}\n");

  // With nothing selected there is no shape to write. The lights alone do not make a scene: the
  // export answers 0, shows one box and creates no file.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Header.Selected = 0;
  boxes.clear();
  FileSpec none = Spec("none.wrl");
  EXPECT_EQ(vrml.Export(none), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], LanguageText(696));
  EXPECT_FALSE(std::filesystem::exists(dir + "none.wrl"));
}

// Shapes take the colour the shaded window shows them in, in both versions:
// a black or white pen is shaded grey, and a black shape in the file would
// be no colour at all.
TEST_F(MeshExchangeTest, VrmlShapesTakeTheColourTheyAreShadedIn) {
  // Black is written as 120 / 255 = 0.4706 and white as 150 / 255 = 0.5882, while blue passes
  // unchanged. Version 1 writes four decimals and version 2 six, so each needs its own text.
  const struct Case {
    RGBColor pen;
    const char* v1;
    const char* v2;
  } cases[] = {{{0, 0, 0}, "diffuseColor 0.4706 0.4706 0.4706\n", "diffuseColor 0.470588 0.470588 0.470588 "},
               {{255, 255, 255}, "diffuseColor 0.5882 0.5882 0.5882\n", "diffuseColor 0.588235 0.588235 0.588235 "},
               {{0, 0, 255}, "diffuseColor 0.0000 0.0000 1.0000\n", "diffuseColor 0.000000 0.000000 1.000000 "}};
  MeshClass* square = AddSquare();
  zolVRMLFilterC vrml(nullptr, 0);
  for (const Case& c : cases) {
    square->Header.Pen.SetColor(c.pen);
    for (const std::int16_t version1 : {1, 0}) {
      SCOPED_TRACE(version1 ? c.v1 : c.v2);
      vrml.Version1 = version1;
      // Each export overwrites the same file, so the text searched is always that of the version
      // just written.
      FileSpec file = Spec("shaded.wrl");
      ASSERT_EQ(vrml.Export(file), 1);
      EXPECT_NE(zoltest::ReadFile(dir + "shaded.wrl").find(version1 ? c.v1 : c.v2), std::string::npos);
    }
  }
}

// Two triangles over four vertices, named.
MeshClass* AddTwoTriangles(const char* name) {
  auto* mesh = new MeshClass;
  const Pt3D points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Pt3D normals[] = {{0, 0, 1}};
  mesh->SetVertices(points, 4);
  mesh->SetNormals(normals, 1);
  MeshFace faces[2];
  // The fourth vertex is not set, which leaves both faces triangles; the facet file shows them
  // with -1 in the fourth place.
  faces[0].vertex[0] = 0, faces[0].vertex[1] = 1, faces[0].vertex[2] = 2;
  faces[1].vertex[0] = 0, faces[1].vertex[1] = 2, faces[1].vertex[2] = 3;
  for (MeshFace& f : faces) f.normal[0] = f.normal[1] = f.normal[2] = 0;
  mesh->SetFaces(faces, 2);
  mesh->SetName(name);
  gEntList->Append(mesh);
  return mesh;
}

TEST_F(MeshExchangeTest, FacetFileOfAMeshAndItsHiddenNeighbour) {
  AddTwoTriangles("pair");
  // Not shown, so it must be missing from the file, whose second line counts one object.
  AddTwoTriangles("hidden")->Header.Shown = 0;
  UseUnit(kUnitMillimetre);  // facet files stay in inches
  ASSERT_EQ(ExportFacet(Spec("pair.fac"), 0), 1);
  // Vertex numbers in the file start at 1: the face 0, 2, 3 is written as "1 3 4 -1". The line "2
  // 3" before the facets stands for two facets of three corners.
  EXPECT_EQ(zoltest::ReadFile(dir + "pair.fac"),
            "FACET FILE Duzevuru V8\n1\npair\n9\n4 0 0\n"
            "     0.00000      0.00000      0.00000\n     1.00000      0.00000      0.00000\n"
            "     1.00000      1.00000      0.00000\n     0.00000      1.00000      0.00000\n"
            "1\nAllFaces\n2 3\n1 2 3 -1\n1 3 4 -1\n");
  boxes.clear();
  FileSpec missing((dir + "no folder/").c_str(), "x.fac");
  EXPECT_EQ(ExportFacet(missing, 0), 0);
  EXPECT_EQ(boxes.size(), 1u) << "a file not created is told";
}

// Sums the counts the outline hook is given. It lies outside the test because the hook's lambda
// captures nothing.
int gOutlinesDrawn = 0;

TEST_F(MeshExchangeTest, FacetFilesReadBackAsMeshesAndFaces) {
  // The palette must exist before the colours below are looked up in it.
  ColorPalette::Create();
  zolColorPrefsGroup colours;
  // The background is given palette colour 4 on purpose: a facet with that colour would not be
  // seen, and one case below expects the foreground in its place.
  colours.Background = ColorPalette::GetColor(4, nullptr);
  colours.Foreground = RGBColor{1, 2, 3};
  // gColorPrefs is about to point at a local of this test, so the old pointer has to be put back
  // before the test ends.
  zolColorPrefsGroup* savedColours = gColorPrefs;
  gColorPrefs = &colours;
  SetFacetOutlineHooks({nullptr, [](const DPt3D*, int count) { gOutlinesDrawn += count; }, nullptr});
  const std::string square = "4 0 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
  // Wraps facet lines into a complete object on the four points of the square. The part passed in
  // starts with the number of facets and their corner count.
  auto object = [&](const std::string& part) { return "o\n9\n" + square + "1\nAllFaces\n" + part; };
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> faces;  // faces of each entity placed
    RGBColor colour;         // of the first
  };
  const RGBColor unchanged = MeshClass().GetColor();
  // The number after a facet's corners is its colour. The first case takes colour 2 from its first
  // facet, not 7 from the second, whose fourth corner 0 makes it a triangle. With -1 the mesh
  // keeps its default colour, and colour 4 equals the background, so the foreground is used.
  const Case cases[] = {
      {"quad then triangle", "FACET FILE\n1\n" + object("2 4\n1 2 3 4 2\n1 3 4 0 7\n"), {2}, ColorPalette::GetColor(2, nullptr)},
      {"two objects", "FACET FILE\n2\n" + object("2 3\n1 2 3 -1\n1 3 4 -1\n") + object("2 3\n1 2 3 300\n1 3 4 2\n"),
       {2, 2}, unchanged},
      {"one facet: a face entity", "FACET FILE\n1\n" + object("1 3\n1 2 3 4\n"), {1}, RGBColor{1, 2, 3}},
      {"count 0", "FACET FILE\n0\n", {}, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
    Write("in.fac", c.text);
    gOutlinesDrawn = 0;
    fits = 0;
    ASSERT_EQ(ImportFacet(Spec("in.fac"), ImportTarget::Insert), 1);
    // Holds for the file with no objects too: it answers 1 and the view is still fitted.
    EXPECT_EQ(fits, 1) << "the view is fitted";
    const std::vector<MeshClass*> meshes = Meshes();
    std::vector<int> faces;
    int facets = 0;
    for (MeshClass* m : meshes) {
      faces.push_back(m->Data.NumFaces);
      facets += m->Data.NumFaces;
    }
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(gOutlinesDrawn, facets) << "every facet's outline drawn";
    for (MeshClass* m : meshes) {
      EXPECT_TRUE(m->IndicesValid());
      for (int f = 0; f < m->Data.NumFaces; ++f) {
        const MeshFace& face = m->Data.Faces[static_cast<std::size_t>(f)];
        // Fourth vertex and fourth normal must be absent together, or a triangle would refer to a
        // normal for a corner it lacks.
        EXPECT_EQ(face.vertex[3] < 0, face.normal[3] < 0) << "a triangle names no fourth normal";
      }
    }
    if (!meshes.empty()) {
      EXPECT_EQ(meshes[0]->GetColor(), c.colour);
      EXPECT_NEAR(meshes[0]->Data.Normals[0].z, 1, 1e-6);
    }
  }

  // The second object names point 9 where the square has four points. The import still answers 1,
  // since the first object was already placed.
  Write("bad.fac", "FACET FILE\n2\n" + object("1 3\n1 2 3 -1\n") + object("1 3\n1 2 9 -1\n"));
  for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
  boxes.clear();
  EXPECT_EQ(ImportFacet(Spec("bad.fac"), ImportTarget::Insert), 1);
  EXPECT_EQ(Meshes().size(), 1u) << "the object before the damage stays";
  EXPECT_EQ(boxes.size(), 1u) << "the damage is told";

  InstallExchangeFileTypes();
  ASSERT_NE(FILE_TypeReader(7), nullptr);
  ASSERT_NE(FILE_TypeWriter(7), nullptr);
  // A facet file named by path opens through the facet reader.
  for (MeshClass* m : Meshes()) m->Header.Deleted = 1;
  Write("named.fac", "FACET FILE\n1\n" + object("2 3\n1 2 3 -1\n1 3 4 -1\n"));
  // Taken before opening, so that the check below counts what this one open adds.
  const int groups = gUndo->CountUndoGroups();
  FILE_OpenNamedFile(dir.c_str(), "named.fac", 1);
  EXPECT_EQ(Meshes().size(), 1u);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1) << "one undo group, the dispatcher's";
  // The hooks and the colour preferences are global, so they are put back here; the pointer to the
  // local colours must not outlive the test.
  SetFacetOutlineHooks({});
  gColorPrefs = savedColours;
  ColorPalette::Destroy();
}

// Going through unsigned char keeps bytes above 7F to two digits; a signed char would be extended
// to FFFFFF80 and the like.
std::string Hex(const std::string& bytes) {
  std::string s;
  for (unsigned char c : bytes) s += CFormatText("%02X", c);
  return s;
}

TEST_F(MeshExchangeTest, PointListRecords) {
  // An empty model is no failure here: the export answers 1 and leaves a file of zero bytes, where
  // STL export answers 0 and creates none.
  ASSERT_EQ(ExportPointLists(Spec("empty.etq"), 2), 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "empty.etq"), "") << "an empty model";

  auto* group = new EntData;
  group->Header.SetKind(EntKind::kGroup);
  gEntList->Append(group);
  LineClass* line = LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 2, 3});
  ASSERT_EQ(line->Header.SubType, 1);
  gEntList->Append(line);
  auto* curve = new EntData;
  curve->Header.SetKind(EntKind::kSpline);
  // 17 points make the count 0x11 in the record, and the last point's x of 16 can be recognised at
  // the end of the file.
  std::vector<Pt3D> points(17);
  for (int i = 0; i < 17; ++i) points[static_cast<std::size_t>(i)] = Pt3D(i, 0, 0);
  curve->AssignDisplayPoints(points.data(), kDispPolyline, 17);
  gEntList->Append(curve);
  // This group is hidden, the next has an owner and the last entity is a light. None of the three
  // adds a byte to the size checked below.
  auto* hidden = new EntData;
  hidden->Header.SetKind(EntKind::kGroup);
  hidden->Header.Shown = 0;
  gEntList->Append(hidden);
  auto* owned = new EntData;
  owned->Header.SetKind(EntKind::kGroup);
  owned->Header.Owner = 5;
  gEntList->Append(owned);
  auto* other = new EntData;
  other->Header.SetKind(EntKind::kLight);
  gEntList->Append(other);

  ASSERT_EQ(ExportPointLists(Spec("all.etq"), 2), 1);
  const std::string bytes = zoltest::ReadFile(dir + "all.etq");
  ASSERT_EQ(bytes.size(), 8u + 32 + 8 + 204);
  EXPECT_EQ(Hex(bytes.substr(0, 8)), "0001000000000000") << "a group: an empty record";
  // Numbers are written high byte first. After the line's 8-byte head, which ends in the count 2,
  // come the points 0, 0, 0 and 1, 2, 3; 3F800000 is 1.0.
  EXPECT_EQ(Hex(bytes.substr(8, 32)), "00010001000000020000000000000000000000003F8000004000000040400000");
  EXPECT_EQ(Hex(bytes.substr(40, 8)), "0001000100000011") << "17 display points";
  // The last 12 bytes are the 17th point: 41800000 is 16.0, followed by two zeros.
  EXPECT_EQ(Hex(bytes.substr(bytes.size() - 12)), "41800000" "00000000" "00000000");

  line->Header.Selected = 1;
  ASSERT_EQ(ExportPointLists(Spec("selected.etq"), 3), 1);
  EXPECT_EQ(zoltest::ReadFile(dir + "selected.etq").size(), 32u) << "only the selected line";

  FileSpec missing((dir + "no folder/").c_str(), "x.etq");
  // A folder that does not exist makes the export answer 0, and it must not be created along the
  // way.
  EXPECT_EQ(ExportPointLists(missing, 2), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "no folder"));
}

}  // namespace
