// Plain-text files both ways and object files opened as meshes, through the
// open and save dispatchers the menus reach them by.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/FileBytes.h"
#include "base/tests/staged_strings.h"
#include "base/document/FileExchangeTypes.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/MeshClass.h"
#include "drafting/TextClass.h"
#include "files/filters/CobImport.h"
#include "files/filters/FilterList.h"
#include "files/filters/TextExchange.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/tests/CobBuilder.h"

namespace {

// Writes small files into the test folder, opens or saves them through the dispatchers by file
// type number, and checks the resulting entities, the bytes and the message boxes. The boxes and
// the entity list pile up across steps, so a test clears them before a step whose outcome it
// counts. The text height is a global that an import can change, so the fixture resets it around
// each test. The last test needs no document and asks the filter list what it offers in each
// direction.
constexpr short kTextFileType = 43;
constexpr short kCobFileType = 45;
constexpr short kImportMode = 102;

class TextCobExchangeTest : public DrawingExchangeTest {
 protected:
  void SetUp() override {
    DrawingExchangeTest::SetUp();
    // The accessor returns a reference to the global setting, so this assignment changes it for
    // the imports that follow.
    TextImportHeight() = 0.25;
  }
  void TearDown() override {
    // Reset here as well, since a file with a TextHeight line leaves its own value behind for
    // whatever runs next.
    TextImportHeight() = 0.25;
    DrawingExchangeTest::TearDown();
  }
  TextClass* AddText(const char* string, const char* name = nullptr) {
    auto* t = new TextClass(Pt3D(0, 0, 0), string);
    if (name) t->SetName(name);
    gEntList->Append(t);
    return t;
  }
};

// One line per entity: a name wins over the text's string, an entity that is no text gives its
// name, and a line break inside a string becomes a space so that the entity keeps to one line.
TEST_F(TextCobExchangeTest, TextExportWritesStringsOrNames) {
  AddText("plain");
  AddText("shown", "named");
  AddText("two\nlines");
  AddLine({{0, 0, 0}, {1, 1, 0}})->SetName("edge");
  // Selected for the second export below; the first one, with mode 0, writes it along with the
  // others.
  AddText("chosen")->Header.SetSelected(1);
  FileSpec out = Spec("out.txt");
  ASSERT_EQ(FILE_SaveFile(out, kTextFileType, 0), 1);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir + "out.txt", bytes));
  EXPECT_EQ(bytes, "plain\nnamed\ntwo lines\nedge\nchosen\n");
  // Mode 3 restricts the export to the selection, which leaves a single line.
  ASSERT_EQ(ExportText(Spec("chosen.txt"), 3), 1);
  bytes.clear();
  ASSERT_TRUE(ReadFileBytes(dir + "chosen.txt", bytes));
  EXPECT_EQ(bytes, "chosen\n");
}

TEST_F(TextCobExchangeTest, TextImportLaysOutTextsInOneUndoGroup) {
  // The TextHeight line is a setting and makes no text, so the file yields three: a, b and c.
  WriteFile("in.txt", "a,b\r\nTextHeight,0.5\r\nc\r\n");
  FileSpec in = Spec("in.txt");
  const int undoBefore = gUndo->GroupCounter();
  ASSERT_EQ(FILE_OpenFile(in, kTextFileType, kImportMode), 1);
  std::vector<TextClass*> texts;
  for (EntData* e : TopLevel())
    if (e->Header.Kind == EntKind::kText) texts.push_back(static_cast<TextClass*>(e));
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->GetText(), "a");
  // The column is 0.75 h times the longest field of any line: "TextHeight".
  EXPECT_NEAR(texts[0]->AccessPts(0)->x, 1.875, 1e-9);
  EXPECT_NEAR(texts[0]->AccessPts(0)->y, 0.55, 1e-9);
  // Two columns of 0.75 × 0.25 × 10 letters: 3.75. The width therefore uses the height in force
  // before the file's own 0.5 was read.
  EXPECT_NEAR(texts[1]->AccessPts(0)->x, 3.75, 1e-9);
  // Only the text after the TextHeight line is looked at here, and it has the new height.
  EXPECT_NEAR(texts[2]->GetSize(true), 0.5, 1e-6);
  EXPECT_EQ(gUndo->GroupCounter(), undoBefore + 1);
  EXPECT_EQ(TextImportHeight(), 0.5);

  boxes.clear();
  // The length is given because a string built from the bare literal would end at the zero byte.
  WriteFile("binary.txt", std::string("a\0b", 3));
  FileSpec binary = Spec("binary.txt");
  EXPECT_EQ(FILE_OpenFile(binary, kTextFileType, kImportMode), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("binary data (the byte 0x00 at offset 1)"), std::string::npos) << boxes[0];
  // The refused file added nothing: these are still the three texts of the first import.
  EXPECT_EQ(TopLevel().size(), 3u);
}

// Fields beyond the twentieth are counted in the box; a last line without
// its line end is told as a possible cut whose loss cannot be counted.
TEST_F(TextCobExchangeTest, TextImportTellsWhatItLeftOut) {
  // The checks below match the wording of the boxes, so the program's strings have to be loaded
  // first.
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  std::string many;
  // Gives "1,2,…,23,": 23 fields against a limit of 20 leave 3 out. The comma at the end does not
  // count as a 24th field.
  for (int i = 1; i <= 23; ++i) many += std::to_string(i) + ",";
  const struct {
    const char* name;
    std::string bytes;
    // Fragments the single box must contain; an empty list means that no box may appear.
    std::vector<const char*> said;
  } cases[] = {
      {"many.txt", many + "\n", {"Entities left out: 3", "cells: 3", "more than 20 fields"}},
      {"open.txt", "a,b\nc", {"read only in part", "Its last line has no line end"}},
      {"whole.txt", "a,b\nc\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    FileSpec file = Spec(c.name);
    boxes.clear();
    // A partial import still answers 1; the loss shows in the box alone.
    ASSERT_EQ(FILE_OpenFile(file, kTextFileType, kImportMode), 1);
    ASSERT_EQ(boxes.size(), c.said.empty() ? 0u : 1u);
    for (const char* text : c.said) EXPECT_NE(boxes[0].find(text), std::string::npos) << boxes[0];
  }
}

TEST_F(TextCobExchangeTest, ObjectFilesOpenAsNamedColouredMeshes) {
  const std::vector<Pt3D> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The twelve numbers are three rows of four with the shift in the last column, so x grows by 5
  // and the square's smallest x goes from 0 to 5.
  WriteFile("in.cob", zoltest::CobBuilder()
                          .Object("plate", square, {{{0, 1, 2, 3}}}, {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0})
                          .Material(0, 1, 0)
                          .End()
                          .Bytes());
  FileSpec in = Spec("in.cob");
  ASSERT_EQ(FILE_OpenFile(in, kCobFileType, kImportMode), 1);
  const std::vector<EntData*> top = TopLevel();
  ASSERT_EQ(top.size(), 1u);
  auto* mesh = static_cast<MeshClass*>(top[0]);
  ASSERT_EQ(mesh->Header.Kind, EntKind::kMesh);
  EXPECT_STREQ(mesh->Name, "plate");
  EXPECT_EQ(mesh->GetColor(), (RGBColor{0, 255, 0}));
  // The quadrilateral stays one face of four corners.
  ASSERT_EQ(mesh->Data.NumFaces, 1);
  // A triangle has a negative fourth index, so 3 here shows the fourth corner was kept.
  EXPECT_EQ(mesh->Data.Faces[0].vertex[3], 3);
  float minX = 1e9f;
  for (int i = 0; i < mesh->Data.NumVertices; ++i) minX = std::min(minX, mesh->Data.Vertices[i].x);
  EXPECT_NEAR(minX, 5, 1e-6) << "moved by the object's transform";

  // Damaged within its second object: the first opens and the box counts the
  // other; cut short within it, the file is refused, as what it lost cannot
  // be counted.
  const zoltest::CobBuilder two = std::move(zoltest::CobBuilder().Object("kept", square, {{{0, 1, 2}}}).Object("bad", square, {{{0, 1, 2}}}));
  std::string damaged = two.Bytes();
  // Past the name "bad" and 24 four-byte values, 3 + 96 bytes on, stands the count to be spoilt.
  const std::size_t count = damaged.find("bad") + 3 + 24 * 4;
  // Four bytes replace four, so the file's length and its other chunks stay as they were and the
  // count alone is wrong.
  damaged.replace(count, 4, zoltest::CobBuilder::U32(0x7FFFFFFF));
  WriteFile("damaged.cob", damaged);
  // Without the end chunk the second object comes last, so dropping three bytes cuts into it and
  // leaves the first whole.
  WriteFile("cut.cob", two.Unended().substr(0, two.Unended().size() - 3));
  FileSpec spoilt = Spec("damaged.cob");
  // Emptied so that the count below covers this file's meshes only.
  list_->DeleteAll();
  boxes.clear();
  ASSERT_EQ(FILE_OpenFile(spoilt, kCobFileType, kImportMode), 1);
  EXPECT_EQ(TopLevel().size(), 1u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("objects: 1"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("its counts do not fit its chunk"), std::string::npos) << boxes[0];
  // Cut inside its second object, it keeps the first and says it ends
  // early; cut inside its first, it is refused.
  FileSpec cut = Spec("cut.cob");
  list_->DeleteAll();
  boxes.clear();
  EXPECT_EQ(FILE_OpenFile(cut, kCobFileType, kImportMode), 1);
  EXPECT_EQ(TopLevel().size(), 1u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("before its end chunk; 1 objects read"), std::string::npos) << boxes[0];
  // 60 bytes cannot hold even the 96 bytes of values that follow an object's name, so the cut
  // falls before the first object is complete.
  WriteFile("cut.cob", two.Unended().substr(0, 60));
  list_->DeleteAll();
  boxes.clear();
  EXPECT_EQ(FILE_OpenFile(cut, kCobFileType, kImportMode), 0);
  EXPECT_EQ(TopLevel().size(), 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("before any whole object: it was cut short"), std::string::npos) << boxes[0];

  boxes.clear();
  // The text form of the format is refused and places nothing.
  WriteFile("text.cob", zoltest::CobBuilder('A').Bytes());
  FileSpec text = Spec("text.cob");
  EXPECT_EQ(FILE_OpenFile(text, kCobFileType, kImportMode), 0);
  EXPECT_EQ(TopLevel().size(), 0u);
}

TEST_F(TextCobExchangeTest, TheSampleModelsOpenWhereInstalled) {
  const std::string model = "/usr/share/assimp/models/COB/molecule.cob";
  // The model comes from an installed package, so without it the test is skipped, not failed.
  if (!std::filesystem::exists(model)) GTEST_SKIP() << "no sample models installed";
  FileSpec in(model.c_str());
  ASSERT_EQ(FILE_OpenFile(in, kCobFileType, kImportMode), 1);
  const std::vector<EntData*> top = TopLevel();
  ASSERT_FALSE(top.empty());
  int quads = 0, triangles = 0;
  for (EntData* e : top) {
    EXPECT_EQ(e->Header.Kind, EntKind::kMesh);
    EXPECT_TRUE(e->Name && *e->Name);
    const MeshData& data = static_cast<MeshClass*>(e)->Data;
    // The conditional picks which counter to raise: a negative fourth index means a triangle.
    for (int f = 0; f < data.NumFaces; ++f) (data.Faces[static_cast<std::size_t>(f)].vertex[3] < 0 ? triangles : quads)++;
  }
  // The objects' quadrilaterals stay quadrilaterals beside their triangles.
  EXPECT_EQ(quads, 384);
  EXPECT_EQ(triangles, 128);
}

TEST(DrawingExchangeFilters, TheMenusListTheFormats) {
  zoltest::FakeFilterPage page;
  const FilterList list = BuildFilterList(&page);
  // Passes the direction on to the description as well, since a filter may describe itself
  // differently for opening and for saving.
  auto described = [&](bool forImport) {
    std::vector<std::string> names;
    for (zolFileFilterC* f : FiltersFor(list, forImport)) names.push_back(f->GetDescription(forImport));
    return names;
  };
  const std::vector<std::string> imports = described(true), exports = described(false);
  // Compares whole names, so a longer description that merely contains the name does not count.
  auto has = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const char* name : {"Adobe Illustrator", "ASCII text", "Caligari Truespace"}) EXPECT_TRUE(has(imports, name)) << name;
  for (const char* name : {"Adobe Illustrator", "Computer Graphics Metafile", "ASCII text"})
    EXPECT_TRUE(has(exports, name)) << name;
  // These two go one way only: the metafile can be saved but not opened, the Truespace file opened
  // but not saved.
  EXPECT_FALSE(has(imports, "Computer Graphics Metafile"));
  EXPECT_FALSE(has(exports, "Caligari Truespace"));
}

}  // namespace
