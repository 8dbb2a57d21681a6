// The panel-code deck of meshes laid out as grids, in both formats, with and
// without the run deck's header and footer, through the filter's options.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/filters/PanelDeck.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolMeshFilterC.h"
#include "testing/log_capture.h"
#include "testing/test_env.h"

namespace {

// A mesh through three curves, ten points each, rebuilt as a grid.
PanelDeckMesh CurveMesh(int vertices = 30) {
  // Vertex i lies at x = (i % 10) * 0.5, y = i / 10 and z = -1.25, so the last of 30 (i = 29) is
  // (4.5, 2, -1.25). A count that is no multiple of 30 / 3 leaves a started row: with 31, vertex
  // 30 lies alone at (0, 3, -1.25).
  PanelDeckMesh mesh;
  mesh.name = "wing";
  mesh.subtype = kMeshSubtypeCurves;
  mesh.linkedCurves = 3;
  for (int i = 0; i < vertices; ++i) {
    mesh.vertices.push_back(static_cast<float>(i % 10) * 0.5f);
    mesh.vertices.push_back(static_cast<float>(i / 10));
    mesh.vertices.push_back(-1.25f);
  }
  return mesh;
}

// Returns what the deck writers put into a temporary stream, so the tests compare text without a
// named file. A mesh that the writer leaves out gives an empty string when no frame is asked for.
std::string Deck(const PanelDeckMesh& mesh, std::int16_t format, bool frame = false) {
  std::FILE* f = std::tmpfile();
  if (!f) return {};
  if (frame) WritePanelDeckHeader(f);
  WritePanelDeckMesh(f, mesh, format);
  if (frame) WritePanelDeckFooter(f);
  // The write position is the deck's length, so it must be taken before the rewind. The rewind is
  // also the positioning call that C requires between writing to a stream and reading from it.
  std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

// The search goes on one character behind the start of each match, so overlapping matches count
// too.
int PanelDeckCount(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Counts line ends, so a last line without its newline would not count.
int Lines(const std::string& text) { return PanelDeckCount(text, "\n"); }

// A point list has two head lines, the name and the sizes, then a line for each vertex. The patch
// form has a section for each curve, and the value behind TNODS is 0 on two of the three sections
// and 5 on one.
TEST(PanelDeck, PointListAndPatches) {
  const std::string list = Deck(CurveMesh(), kDeckPointList);
  EXPECT_EQ(list.substr(0, 10), "wing\n3 10\n");
  EXPECT_EQ(Lines(list), 2 + 30);
  // This is vertex 29 of CurveMesh, the last one, with eight decimals.
  EXPECT_NE(list.find("      4.50000000       2.00000000      -1.25000000\n"), std::string::npos);

  const std::string patch = Deck(CurveMesh(), kDeckPatches);
  EXPECT_EQ(patch.substr(0, 43), " &PATCH1 IDPAT = 2, IREV = -1, MAKE = 0,\n  ");
  EXPECT_EQ(PanelDeckCount(patch, " &SECT1 "), 3);
  EXPECT_EQ(PanelDeckCount(patch, "TNODS = 0,"), 2);
  EXPECT_EQ(PanelDeckCount(patch, "TNODS = 5,"), 1);
  EXPECT_LT(patch.find("TNODS = 0,"), patch.find("TNODS = 5,"));
  // The same last vertex in the patch form has four decimals, and the closing BPNODE record
  // follows it directly.
  EXPECT_NE(patch.find("    4.5000     2.0000    -1.2500\n &BPNODE"), std::string::npos);

  // The reversed flag shows in the patch head alone: IREV turns from -1 to 0.
  PanelDeckMesh reversed = CurveMesh();
  reversed.reversed = true;
  EXPECT_NE(Deck(reversed, kDeckPatches).find("IREV = 0,"), std::string::npos);

  // 31 vertices on 3 curves: every vertex in the list, 3 x 10 in patches.
  EXPECT_EQ(Lines(Deck(CurveMesh(31), kDeckPointList)), 2 + 31);
  // CurveMesh gives each vertex the same z, which ends its line, so counting that ending counts
  // the points. 31 / 3 is 10 to a curve, and the odd vertex is dropped.
  EXPECT_EQ(PanelDeckCount(Deck(CurveMesh(31), kDeckPatches), "    -1.2500\n"), 30);
}

TEST(PanelDeck, GridsOfEachKind) {
  // Each case fills the counts its subtype is laid out by: rows times samples for a grid, four
  // defining points for a face, linked curves for a curve mesh. The last case has 3 x 3 counts
  // that fit its 9 vertices and is still left out, so the subtype alone can refuse a mesh.
  struct Case {
    const char* why;
    std::uint8_t subtype;
    int curves, rows, samples, definingPoints, vertices;
    bool written;
    std::string sizes;
  } cases[] = {
      {"sampled grid", kMeshSubtypeGrid, 0, 2, 3, 0, 6, true, "2 3\n"},
      {"four-node face", kMeshSubtypeFace, 0, 0, 0, 4, 4, true, "2 2\n"},
      {"three-node face", kMeshSubtypeFace, 0, 0, 0, 3, 3, false, ""},
      {"mesh without curves", kMeshSubtypeCurves, 0, 0, 0, 0, 6, false, ""},
      {"grid without rows", kMeshSubtypeGrid, 0, 0, 3, 0, 6, false, ""},
      {"other subtype", 2, 3, 3, 3, 4, 9, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PanelDeckMesh mesh;
    mesh.name = "m";
    mesh.subtype = c.subtype;
    mesh.linkedCurves = c.curves;
    mesh.rowCount = c.rows;
    mesh.sampleCount = c.samples;
    mesh.definingPoints = c.definingPoints;
    mesh.vertices.assign(static_cast<std::size_t>(3 * c.vertices), 1.0f);
    const std::string list = Deck(mesh, kDeckPointList);
    EXPECT_EQ(!list.empty(), c.written);
    if (c.written) {
      // The list opens with the name and its newline, "m\n", so the sizes line starts at index 2.
      EXPECT_EQ(list.substr(2, c.sizes.size()), c.sizes);
    }
    // The third format writes nothing, even for the meshes that the point list takes.
    EXPECT_TRUE(Deck(mesh, kDeckThirdFormat).empty());
  }
}

TEST(PanelDeck, HeaderAndFooterUnderAnyLocale) {
  for (const std::string& locale : zoltest::TestLocales()) {
    SCOPED_TRACE(locale);
    // The scope holds the locale while the deck is written, as number formatting in C follows the
    // current locale.
    zoltest::LocaleScope scope(locale);
    const std::string framed = Deck(CurveMesh(), kDeckPatches, true);
    EXPECT_EQ(framed.substr(0, 26), " BOILERPLATE MINIMUM FILE\n");
    EXPECT_NE(framed.find("\n\t\tWRX=0.0,"), std::string::npos);
    const std::string tail = " &SLIN1   NSTLIN=0,                                             &END\n\n";
    // The sizes are unsigned, so without this check a short deck would wrap the subtraction below.
    ASSERT_GT(framed.size(), tail.size());
    EXPECT_EQ(framed.substr(framed.size() - tail.size()), tail);
    // CurveMesh has vertices at x = 0.5, which a locale with a decimal comma would print as 0,5000
    // if the writer followed it.
    EXPECT_EQ(PanelDeckCount(framed, "0,5000"), 0);
    // An empty deck with the frame is the header followed by the footer.
    PanelDeckMesh none;
    const std::string empty = Deck(none, kDeckPatches, true);
    // The header is 26 lines and the footer 7; the default mesh between them adds none.
    EXPECT_EQ(Lines(empty), 26 + 7);
  }
}

TEST(PanelDeck, FilterOptions) {
  zoltest::TempFolder folder("deck");
  zoltest::FakeFilterPage page(folder.File("Dialogs.ini"));
  {
    // The filter lives in an inner block and ends before the second one is made, so the options
    // found later have come through Dialogs.ini, which both pages share.
    zolMeshFilterC filter(&page, 0);
    EXPECT_EQ(filter.GetDescription(true), nullptr);
    ASSERT_EQ(filter.CreateOptionsPage(false), 1);
    EXPECT_FALSE(page.controls[zolMeshFilterC::kFormat3].enabled);
    EXPECT_FALSE(page.controls[zolMeshFilterC::kHeaderFooter].enabled);
    // The test sets both radio buttons itself and then sends the event that tells the filter. The
    // header and footer box becomes available with the second format.
    page.SetChecked(zolMeshFilterC::kFormat1, false);
    page.SetChecked(zolMeshFilterC::kFormat2, true);
    filter.HandleOptionsEvent(zolMeshFilterC::kFormat2, kFilterEventRadio);
    EXPECT_TRUE(page.controls[zolMeshFilterC::kHeaderFooter].enabled);
    page.SetChecked(zolMeshFilterC::kHeaderFooter, true);
    // The commit event carries the controls over into QuadFormat and HeaderFooter, and SaveOptions
    // then keeps those fields, so the commit has to come first.
    filter.HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
    EXPECT_EQ(filter.QuadFormat, 2);
    EXPECT_EQ(filter.HeaderFooter, 1);
    filter.SaveOptions();
  }
  zoltest::FakeFilterPage again(folder.File("Dialogs.ini"));
  zolMeshFilterC reread(&again, 0);
  reread.CreateOptionsPage(false);
  EXPECT_EQ(reread.QuadFormat, 2);
  EXPECT_EQ(reread.HeaderFooter, 1);
  EXPECT_TRUE(again.controls[zolMeshFilterC::kFormat2].checked);
  EXPECT_TRUE(reread.HideOptionsPage());
  EXPECT_FALSE(again.controls[zolMeshFilterC::kFormat2].shown);
}

}  // namespace

#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "base/LanguageText.h"

namespace {

// Meshes of the document written through the filter: a mesh through three
// curves (its rows are its curves), a sampled grid, a four-node face, and a
// three-node face that is left out.
class PanelDeckExport : public DocumentTest {
 protected:
  // Twelve points, x = i % 4 and y = i / 4, make three rows of four. The mesh needs its three
  // curve links, numbered from 1, because the deck takes the row count from them: 12 vertices on 3
  // curves is the "3 4" expected below.
  MeshClass* CurvesMesh() {
    auto* mesh = new MeshClass;
    mesh->Header.SetSubType(kMeshSubtypeCurves);
    std::vector<Pt3D> points;
    for (int i = 0; i < 12; ++i) points.emplace_back(i % 4, i / 4, 0.5);
    mesh->SetVertices(points.data(), 12);
    mesh->SetName("spar");
    gEntList->Append(mesh);
    for (int c = 0; c < 3; ++c) {
      EntData* curve = Add(("curve" + std::to_string(c)).c_str());
      LINK_AddLink(curve, mesh, LINK_MESH_CURVES, static_cast<std::int16_t>(c + 1), 0);
    }
    return mesh;
  }
  // There is no options page here, so the two options are set directly on the filter. A refused
  // export returns a text that no deck holds, which keeps it apart from an empty file.
  std::string Export(std::int16_t format, bool frame) {
    zolMeshFilterC filter(nullptr, 0);
    filter.QuadFormat = format;
    filter.HeaderFooter = frame ? 1 : 0;
    FileSpec file(dir.c_str(), "deck.qm");
    if (filter.Export(file) != 1) return "export failed";
    return zoltest::ReadFile(dir + "deck.qm");
  }
};

// A deck that would hold no mesh (none at all, or only one it cannot lay
// out as a grid) is refused with the reason, and no file is left behind;
// a deck written before keeps its contents.
TEST_F(PanelDeckExport, NothingToWriteIsRefusedAndLeavesNoFile) {
  const Pt3D quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The first pass has an empty document, the second one triangle made of the first three corners.
  // The triangle stays in the document for the checks behind the loop.
  for (const bool triangle : {false, true}) {
    SCOPED_TRACE(triangle);
    if (triangle) gEntList->Append(new MeshClass(quad, 3));
    zoltest::LogCapture log;
    EXPECT_EQ(Export(kDeckPointList, false), "export failed");
    EXPECT_FALSE(std::filesystem::exists(dir + "deck.qm"));
    EXPECT_TRUE(log.Contains(LanguageText(6619))) << "the user is told why";
  }
  // With the patch format and the frame asked for, a header and footer alone are still no reason
  // to replace the file.
  zoltest::WriteFile(dir + "deck.qm", "kept\n");
  EXPECT_EQ(Export(kDeckPatches, true), "export failed");
  EXPECT_EQ(zoltest::ReadFile(dir + "deck.qm"), "kept\n");
}

TEST_F(PanelDeckExport, MeshesOfTheDocumentInBothFormats) {
  CurvesMesh();
  const Pt3D quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto* face = new MeshClass(quad, 4);
  face->SetName("face");
  gEntList->Append(face);
  auto* triangle = new MeshClass(quad, 3);
  triangle->SetName("triangle");
  gEntList->Append(triangle);

  const std::string list = Export(kDeckPointList, true);
  EXPECT_EQ(list.substr(0, 10), "spar\n3 4\n ");
  EXPECT_NE(list.find("face\n2 2\n"), std::string::npos);
  EXPECT_EQ(list.find("triangle"), std::string::npos);
  EXPECT_EQ(list.find("BOILERPLATE"), std::string::npos);  // the frame belongs to the patches only

  const std::string patches = Export(kDeckPatches, true);
  EXPECT_EQ(patches.find(" BOILERPLATE MINIMUM FILE\n"), 0u);
  EXPECT_EQ(PanelDeckCount(patches, " &PATCH1 "), 2);
  // The spar has a section for each of its three curves, the four-node face one for each of its
  // two rows.
  EXPECT_EQ(PanelDeckCount(patches, " &SECT1 "), 3 + 2);
  EXPECT_NE(patches.find(" spar\n &SECT1"), std::string::npos);
  // The spar's last vertex, i = 11, is (11 % 4, 11 / 4, 0.5) = (3, 2, 0.5).
  EXPECT_NE(patches.find("    3.0000     2.0000     0.5000\n &BPNODE"), std::string::npos);
  EXPECT_NE(patches.find(" &SLIN1 "), std::string::npos);

  // Only the selection when the filter exports the selection.
  zolMeshFilterC filter(nullptr, 0);
  // This filter keeps its default format, which the sizes line below shows to be the point list.
  // With the mode flag at 1 the unselected spar stays out.
  filter.modeFlag = 1;
  face->Header.Selected = 1;
  FileSpec file(dir.c_str(), "selected.qm");
  ASSERT_EQ(filter.Export(file), 1);
  const std::string selected = zoltest::ReadFile(dir + "selected.qm");
  EXPECT_EQ(selected.find("spar"), std::string::npos);
  EXPECT_NE(selected.find("face\n2 2\n"), std::string::npos);
}

// A name in a loop of symbolic links is refused with the reason; the links stay.
TEST_F(PanelDeckExport, ANameInALinkLoopIsRefusedAndStaysALink) {
  // The link names itself, so following it ends in ELOOP. The mesh added next makes sure that the
  // refusal comes from the name and not from an empty document.
  ASSERT_EQ(symlink("loop.qm", (dir + "loop.qm").c_str()), 0);
  CurvesMesh();
  zoltest::LogCapture log;
  zolMeshFilterC filter(nullptr, 0);
  FileSpec file(dir.c_str(), "loop.qm");
  EXPECT_EQ(filter.Export(file), 0);
  struct stat st {};
  // lstat looks at the link itself, where stat would follow the loop and fail.
  EXPECT_EQ(lstat((dir + "loop.qm").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(log.Contains(std::strerror(ELOOP)));
}

}  // namespace
