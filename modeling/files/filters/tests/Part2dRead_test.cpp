// 2D catalogue parts read from DXF drawings into a document without
// windows: what each kind of record becomes, layers, blocks and inserts,
// the box of what was not converted, reads that fail or are abandoned, the
// catalogue's placing of a part and the copy test; and the parts of the
// installed library parts collection, where there is one.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "math/Pt3DGeometry.h"
#include "base/ProgressReport.h"
#include "base/ShellFolders.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "preferences/ColorPrefs.h"
#include "drafting/EntApiSymbols.h"
#include "drafting/LinePattern.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "files/ExchangeReaders.h"
#include "files/DwgReader.h"
#include "files/filters/tests/dwg_reader_stage.h"
#include "files/Part2dReader.h"
#include "files/Part2dTexts.h"
#include "files/dxf/OdError.h"
#include "files/filters/Part2dCatalog.h"
#include "test_paths.h"

namespace {

// The shortest text that reads back as the same double, with a point in any locale. 32 characters
// hold the longest such text, so the result needs no error check.
std::string Num(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Wraps the pieces in the four sections of a DXF file. Each piece must consist of whole pairs of a
// group code line and a value line, ending in a newline, or the codes and values behind it change
// places. An empty piece leaves its section empty.
std::string Part(const std::string& tables, const std::string& blocks, const std::string& entities) {
  return "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" +
         blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}
// A line along the x axis. The extra groups stand before the coordinates, such as 62 for the
// colour or 60 for visibility.
std::string LineOn(const char* layer, double x1, double x2, const std::string& more = "") {
  return std::string("0\nLINE\n8\n") + layer + "\n" + more + "10\n" + Num(x1) + "\n20\n0\n11\n" + Num(x2) +
         "\n21\n0\n";
}
// The block's base point is the origin, so its members keep their coordinates inside the
// definition.
std::string Block(const char* name, const std::string& entities) {
  return std::string("0\nBLOCK\n8\n0\n2\n") + name + "\n70\n0\n10\n0\n20\n0\n" + entities + "0\nENDBLK\n8\n0\n";
}
// The insert is placed at (5, 0). The scale goes into group 41, the x scale, alone; a negative one
// mirrors. The angle is in degrees.
std::string Insert(const char* name, double sx = 1, double angle = 0) {
  return std::string("0\nINSERT\n8\n0\n2\n") + name + "\n10\n5\n20\n0\n41\n" + Num(sx) + "\n50\n" + Num(angle) + "\n";
}
// Each layer is there for one state: Walls is plain with colour 1, Off has a negative colour,
// which in DXF switches a layer off, Ice has the frozen flag (70 = 1), and Unused gets no
// entities.
const std::string kLayers =
    "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWalls\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nLAYER\n2\nOff\n70\n0\n62\n-3\n6\n"
    "CONTINUOUS\n0\nLAYER\n2\nIce\n70\n1\n62\n3\n6\nCONTINUOUS\n0\nLAYER\n2\nUnused\n70\n0\n62\n5\n6\nCONTINUOUS\n"
    "0\nENDTAB\n";

// A palette of ten reds, index i being red 10 i, for the layers' colours.
class PaletteHost : public LayerHost {
 public:
  // The host registers itself for as long as it lives. It cannot be copied, since the end of a
  // copy would take away the registration of the one still in use.
  PaletteHost() { SetLayerHost(this); }
  ~PaletteHost() override { SetLayerHost(nullptr); }
  PaletteHost(const PaletteHost&) = delete;
  PaletteHost& operator=(const PaletteHost&) = delete;
  bool PaletteColor(int index, RGBColor* out) override {
    *out = RGBColor{static_cast<std::uint8_t>(index * 10), 0, 0};
    return true;
  }
  // The way back from colour to index: red 60 is index 6 and black is 0. A colour with green or
  // blue in it, or a red that is no multiple of 10, gives -1.
  int FindPaletteColor(RGBColor c) override { return c.g == 0 && c.b == 0 && c.r % 10 == 0 ? c.r / 10 : -1; }
};

// A layer table of the names given, as the catalog's drawings carry.
std::string LayerTable(std::initializer_list<const char*> names) {
  std::string table = "0\nTABLE\n2\nLAYER\n";
  for (const char* name : names) table += std::string("0\nLAYER\n2\n") + name + "\n70\n0\n62\n7\n6\nCONTINUOUS\n";
  return table + "0\nENDTAB\n";
}

// Reads drawings given as text and records what the reader shows on the way: progress steps,
// message boxes with their titles, and how often the progress dialog ended. A test can queue
// answers to the boxes and name a step at which the read is to fail.
class Part2dReadTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The name is of no file in the test folder, so a test that needs a line pattern adds it
    // itself, as the catalogue test does with HIDDEN.
    LinePattern::Load(dir + "no-such.lin");
    // The callbacks below capture nothing and reach the running test through this pointer, so it
    // has to be set before the first of them can run.
    Current2d() = this;
    SetMessageBoxDlgAnswerer([](const char* text, const char* title, int) {
      Current2d()->boxes.push_back(text ? text : "");
      Current2d()->titles.push_back(title ? title : "");
      // Answers are used from the front, one to a box. With none left the answer is 0, which also
      // ends a reader that keeps asking to try again.
      if (Current2d()->answers.empty()) return 0;
      const int answer = Current2d()->answers.front();
      Current2d()->answers.pop_front();
      return answer;
    });
    ProgressHooks hooks;
    // Records the step, then throws the reader's own error if the step is the one in failAt. That
    // is how a drawing in good order fails in the middle of the conversion, after some entities
    // exist.
    hooks.showLines = [](const char*, double p, const char* s, double) {
      Current2d()->steps.push_back({s ? s : "", p});
      if (!Current2d()->failAt.empty() && s && Current2d()->failAt == std::string(s)) throw OdError(eBadDxfFile, "damaged");
    };
    // Only the end of the progress dialog is counted; other kinds of progress that end here are
    // passed over.
    hooks.end = [](std::int16_t kind) { Current2d()->ended += kind == kProgressDialog ? 1 : 0; };
    SetProgressHooks(hooks);
  }
  void TearDown() override {
    // The hooks go first, as they use the pointer that is cleared below.
    SetProgressHooks({});
    LinePattern::Free();
    Current2d() = nullptr;
    DocumentTest::TearDown();
  }
  static Part2dReadTest*& Current2d() {
    static Part2dReadTest* current = nullptr;
    return current;
  }

  // The options are taken by value, so whatever the reader does to them stays out of the caller's
  // copy. The result is 1 for a finished read and 0 for a failed one.
  std::int16_t Read(const std::string& text, Part2d::ReadOptions options = {}) {
    return Part2d::ReadDxfOdtText(text, &options);
  }
  // Deleted entities stay in the list with a flag, so they are skipped here. Without members the
  // result is the top level: what lies in a group or a block definition is left out.
  std::vector<EntData*> Entities(bool withMembers = true) const {
    std::vector<EntData*> all;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (!e->GetEnt()->Header.Deleted && (withMembers || !e->GetEnt()->Header.Member)) all.push_back(e->GetEnt());
    return all;
  }
  // Members of groups and blocks count as well, so a polyline's segments are part of the number of
  // lines.
  int CountKind(int kind) const {
    int n = 0;
    for (EntData* e : Entities()) n += e->Header.IsType(kind) ? 1 : 0;
    return n;
  }

  struct Step {
    std::string text;
    double progress;
  };
  std::vector<Step> steps;
  std::vector<std::string> boxes, titles;
  std::deque<int> answers;
  // The text of the step at which the progress hook throws; while it is empty, no step fails.
  std::string failAt;
  int ended = 0;
};

TEST_F(Part2dReadTest, RecordsBecomeEntitiesOnTheirLayersInTheChosenUnit) {
  // One record for each rule: a line coloured by layer (62 = 256), an invisible one (60 = 1), a
  // circle on a layer switched off, text with control codes, a polyline of constant width (43), an
  // empty text, an exact spline, and geometry far outside any drawing.
  const std::string entities =
      LineOn("Walls", 0, 25.4, "62\n256\n") + LineOn("Walls", 0, 1, "60\n1\n") +
      "0\nCIRCLE\n8\nOff\n10\n0\n20\n0\n40\n2.54\n" + "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n" +
      "0\nTEXT\n8\n0\n10\n1\n20\n2\n40\n2.5\n50\n30\n1\n%%uTitle 25%%D\n" +
      "0\nMTEXT\n8\n0\n10\n0\n20\n10\n40\n2.5\n1\n\\A1;Top\n" +
      "0\nLWPOLYLINE\n8\nWalls\n90\n3\n70\n0\n43\n0.5\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n" +
      "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n\n" +
      // Three control points: the exact quadratic, not widened to four.
      "0\nSPLINE\n8\n0\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
      "10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n0\n30\n0\n" +
      "0\nLINE\n8\n0\n10\n1e300\n20\n0\n11\n1\n21\n0\n" +
      // Angles far out, once a hang: refused or made, within a turn.
      "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n1e90\n51\n0\n" +
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0.5\n41\n1e90\n42\n0\n";
  Part2d::ReadOptions mm;
  // Units 2 reads the coordinates as millimetres, while the document counts in inches: 25.4
  // becomes 1.
  mm.Units = 2;
  ASSERT_EQ(Read(Part(kLayers, "", entities), mm), 1);
  EXPECT_EQ(boxes.size(), 1u) << "the statistics box";

  // The invisible line and the empty text make nothing.
  EXPECT_EQ(CountKind(EntKind::kText), 2);
  EXPECT_EQ(CountKind(EntKind::kGroup), 1);
  // Line, circle, arc, spline, two texts and the polyline's group; the line
  // beyond any drawing is counted, not made, and so is each of the far-out
  // arc and ellipse that is refused.
  EXPECT_GE(Entities(false).size(), 7u);
  // The circle and the arc are both of the circle kind, which makes two. Whatever is beyond that,
  // and any ellipse, is a far-out curve that was made. With both refused the count below is 1 + 2
  // - 0 = 3, with both made it is 1.
  const int farCurvesMade = CountKind(EntKind::kCircle) - 2 + CountKind(EntKind::kEllipse);
  EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kOtherObjects], 1 + 2 - farCurvesMade);
  const std::vector<EntData*> all = Entities();
  ASSERT_FALSE(all.empty());
  // Entities follow the order of their records, so the first is the line on Walls.
  EntData* line = all[0];
  ASSERT_TRUE(line->Header.IsType(EntKind::kLine));
  Pt3D a, b;
  ASSERT_EQ(EntApi::GetEndPoints(line, &a, &b), EntApi::kDone);
  EXPECT_NEAR(b.x, 1.0, 1e-12) << "25.4 mm is an inch";
  EXPECT_EQ(line->Header.Pen.GetColor(), (RGBColor{255, 0, 0})) << "by layer: the layer's red";
  EXPECT_EQ(line->GetLayer(), EntApi::LayerIdByName("Walls"));

  TextClass* title = nullptr;
  TextClass* top = nullptr;
  // The first text found is the title and the next one the MTEXT, in file order. The count of two
  // checked above is what makes this split complete.
  for (EntData* e : all)
    if (e->Header.IsType(EntKind::kText)) (title ? top : title) = static_cast<TextClass*>(e);
  ASSERT_TRUE(title && top);
  // The %%u code is taken out of the text and becomes the underline style, and %%D becomes the
  // degree sign.
  EXPECT_EQ(title->GetText(), "Title 25\xC2\xB0");
  EXPECT_EQ(title->GetStyleBits() & Part2d::kUnderlineStyle, Part2d::kUnderlineStyle);
  EXPECT_FLOAT_EQ(title->GetAngle(), 30.0f);
  EXPECT_EQ(top->GetText(), "Top");
  Pt3D at;
  EntApi::GetPoint(top, &at);
  // The record gives y = 10 with a height of 2.5, so the text's own point lies at 10 - 2.5 = 7.5
  // mm.
  EXPECT_NEAR(at.y, 7.5 / 25.4, 1e-9) << "an MTEXT hangs below its point";

  // The polyline's group holds its two segments with the constant width.
  int members = 0;
  // Three vertices on an open polyline give two segments. They are told from the free line by
  // being members.
  for (EntData* e : all)
    if (e->Header.Member && e->Header.IsType(EntKind::kLine)) {
      ++members;
      EXPECT_FLOAT_EQ(e->Header.Pen.GetWeight(), 0.5f);
    }
  EXPECT_EQ(members, 2);

  // Layers: the one switched off is shown, the frozen one hidden, the empty
  // one the read made is gone.
  ASSERT_GT(EntApi::LayerIdByName("Off"), 0);
  EXPECT_TRUE(gLayers->IsLayerShown(static_cast<LayerId>(EntApi::LayerIdByName("Off"))));
  // No record stands on Unused or Ice, so neither name is left when the read is over.
  EXPECT_EQ(EntApi::LayerIdByName("Unused"), -1);
  EXPECT_EQ(EntApi::LayerIdByName("Ice"), -1);

  // Every step showed its progress, the DWG loader's step never.
  ASSERT_FALSE(steps.empty());
  // The progress is a fraction that has to end at exactly 1, so a step added to the reader must
  // keep the last one there.
  EXPECT_DOUBLE_EQ(steps.back().progress, 1.0);
  for (const Step& s : steps) EXPECT_NE(s.text, LanguageText(748));
  EXPECT_GE(ended, 1);
}

// A damaged drawing whose entities come before its tables, its splines
// holding the handle of their layer's record: the handle names a spline, not
// the layer, and the splines, exact and through fit points, are made on the
// layer of their name.
TEST_F(Part2dReadTest, SplinesWhoseHandleIsAlsoTheirLayersAreMadeOnTheLayer) {
  // Both splines and the Walls record have the handle 47. The first spline has control points (10,
  // 20) and knots (40), the second has fit points (11, 21) alone. The layer's colour stands behind
  // the entities in the file, so the red checked below can come only from matching the layer by
  // its name.
  const std::string drawing =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nSPLINE\n5\n47\n8\nWalls\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n"
      "40\n1\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n0\n30\n0\n"
      "0\nSPLINE\n5\n47\n8\nWalls\n11\n0\n21\n0\n11\n3\n21\n1\n0\nENDSEC\n"
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n5\n47\n2\nWalls\n70\n0\n62\n1\n6\nCONTINUOUS\n"
      "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(Read(drawing), 1);
  const std::vector<EntData*> all = Entities();
  ASSERT_EQ(all.size(), 2u);
  for (EntData* spline : all) {
    EXPECT_EQ(spline->GetLayer(), EntApi::LayerIdByName("Walls"));
    EXPECT_EQ(spline->Header.Pen.GetColor(), (RGBColor{255, 0, 0})) << "by layer: the layer's red";
  }
}

TEST_F(Part2dReadTest, BlocksAndInserts) {
  // The counter runs on through the read: the second A becomes A1, the file's own A1 is then taken
  // and becomes A1 with 2 behind it, A12, and the third A becomes A3. Loop1 and Loop2 hold nothing
  // but each other and so end up empty, while Self keeps its line.
  const std::string blocks = Block("A", LineOn("0", 0, 1)) + Block("Self", LineOn("0", 0, 1) + Insert("Self")) +
                             Block("Loop1", Insert("Loop2")) + Block("Loop2", Insert("Loop1")) +
                             Block("Outer", Insert("A")) + Block("Empty", "") +
                             // Names defined again: the counter's digits behind them.
                             Block("A", LineOn("0", 1, 2)) + Block("A1", LineOn("0", 2, 3)) +
                             Block("A", LineOn("0", 3, 4));
  // A scale of -1 comes out as a mirror with a scale of 1, and -90 degrees is brought into one
  // turn as 270.
  const std::string entities = Insert("A", -1, -90) + Insert("Outer") + Insert("Missing");
  ASSERT_EQ(Read(Part("", blocks, entities)), 1);

  // Definitions and placed inserts are both symbols, so they are sorted into two lists here, each
  // in the order in which the entities were made.
  std::vector<SymbolClass*> definitions, instances;
  for (EntData* e : Entities())
    if (e->Header.IsType(EntKind::kSymbol))
      (static_cast<SymbolClass*>(e)->IsDefinition() ? definitions : instances).push_back(static_cast<SymbolClass*>(e));
  std::vector<std::string> names;
  for (SymbolClass* d : definitions) {
    names.push_back(d->Data.SymbolName);
  }
  // The empty block and the blocks that would hold themselves are gone.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "Self", "Outer", "A1", "A12", "A3"}));
  // The nested insert is a member of its outer block; a missing block's
  // insert and the self-inserts are dropped.
  ASSERT_EQ(instances.size(), 3u);
  EXPECT_TRUE(instances[0]->Header.Member) << "the insert inside Outer";
  SymbolClass* mirrored = instances[1];
  EXPECT_EQ(mirrored->Data.MirrorCode, 1);
  EXPECT_NEAR(mirrored->Data.Rotation.z, 270.0, 1e-9);
  EXPECT_EQ(mirrored->Data.ScaleVector.x, 1.0);
}

// Each block places the next one four times: a few lines of file that would
// place 4^23 lines, read as the blocks and references they are. A
// reference whose name differs from INSERT in letter case is none.
TEST_F(Part2dReadTest, DeeplyNestedBlocksAreLookedIntoOnce) {
  // The last level holds its line and no insert. The 23 levels above it hold four inserts each,
  // which with the one in the entities section makes 4 * 23 + 1 = 93 references, and not one of
  // them is expanded.
  constexpr int kLevels = 24;
  std::string blocks;
  for (int i = 0; i < kLevels; ++i) {
    const std::string inner = "N" + std::to_string(i + 1);
    std::string members = LineOn("0", 0, 1);
    for (int k = 0; i + 1 < kLevels && k < 4; ++k) members += Insert(inner.c_str());
    blocks += Block(("N" + std::to_string(i)).c_str(), members);
  }
  const std::string entities = Insert("N0") + "0\nInSERT\n8\n0\n2\nN0\n10\n0\n20\n0\n";
  ASSERT_EQ(Read(Part("", blocks, entities)), 1);
  int definitions = 0, instances = 0;
  for (EntData* e : Entities())
    if (e->Header.IsType(EntKind::kSymbol)) ++(static_cast<SymbolClass*>(e)->IsDefinition() ? definitions : instances);
  EXPECT_EQ(definitions, kLevels);
  EXPECT_EQ(instances, 4 * (kLevels - 1) + 1) << "the reference in other letter case places nothing";
}

TEST_F(Part2dReadTest, StatisticsBoxCountsWhatWasNotConverted) {
  // Objects that are all converted give no box, so a box by itself tells the user that something
  // is missing.
  ASSERT_EQ(Read(Part("", "", LineOn("0", 0, 1) + "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n")), 1);
  EXPECT_TRUE(boxes.empty()) << "lines and circles: no box";

  // A hatch without boundary paths (91 = 0). Three of them must add up in one count.
  const std::string hatch = "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n0\n";
  ASSERT_EQ(Read(Part("", "", hatch + hatch + hatch + "0\nIMAGE\n8\n0\n" + "0\nMTEXT\n8\n0\n1\n\n")), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(titles[0], LanguageText(746));
  // The box shows the text built from the same counts that LastStatistics returns afterwards, so
  // the two cannot drift apart.
  EXPECT_EQ(boxes[0], Part2d::ImportStatisticsText(Part2d::LastStatistics()));
  EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kHatches], 3);
  EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kImages], 1);
  EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kMultilineTexts], 1) << "an empty MTEXT is not converted";
  EXPECT_EQ(boxes[0].front(), '\n');

  // The boxes add up over the reads of a test, so they are cleared before each count that starts
  // anew.
  boxes.clear();
  const std::string beyond = "0\nLINE\n8\n0\n10\n1e300\n20\n0\n11\n1\n21\n0\n";
  ASSERT_EQ(Read(Part("", "", beyond + beyond + LineOn("0", 0, 1))), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kOtherObjects], 2);
  // The whole text is one line, so kinds with a count of zero are left out of the box. The number
  // is padded on the left to four places.
  EXPECT_EQ(boxes[0], "\n" + LanguageText(735) + ":\t   2") << "the refused lines are not lost layers";
}

// Group 42 is the bulge towards the next vertex and 70 the vertex flags, which tell the polyline
// forms apart: 8 for a spline-fit vertex, 32 for a 3D polyline, 64 for a mesh, and 128 with or
// without 64 for a polyface.
std::string Vertex(double x, double y, int flags = 0, double bulge = 0, double z = 0) {
  return "0\nVERTEX\n8\n0\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n30\n" + Num(z) + "\n42\n" + Num(bulge) + "\n70\n" +
         std::to_string(flags) + "\n";
}
// The extra groups belong to the polyline's own head, such as the widths 40 and 41 or the mesh
// counts 71 and 72, so they have to stand before the first vertex. SEQEND closes the vertex list.
std::string Polyline(int flags, const std::string& vertices, const std::string& more = "") {
  return "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n" + std::to_string(flags) + "\n" + more + vertices +
         "0\nSEQEND\n8\n0\n";
}

TEST_F(Part2dReadTest, PolylinesInEachForm) {
  const std::string square = Vertex(0, 0) + Vertex(1, 0) + Vertex(1, 1);
  struct Case {
    const char* what;
    std::string record;
    std::vector<int> kinds;  // of the top-level entities, in order
    float weight;            // of the first one
  };
  // A bulge is the tangent of a quarter of the arc's angle: 1 is 4 * 45 = 180 degrees, a half
  // circle, while 1e-12 is so flat that a line is made. Equal widths of 0.5 give a pen weight of
  // -0.5 here; unequal ones leave it at 1. In a polyface the negative index -3 means vertex 3 with
  // a hidden edge, and the index 9 names no vertex, so that face is dropped.
  const Case cases[] = {
      {"plain, constant width", Polyline(0, square, "40\n0.5\n41\n0.5\n"), {EntKind::kLine, EntKind::kLine}, -0.5f},
      {"plain, widths apart", Polyline(0, square, "40\n0.5\n41\n1\n"), {EntKind::kLine, EntKind::kLine}, 1.0f},
      {"closed", Polyline(1, square), {EntKind::kLine, EntKind::kLine, EntKind::kLine}, 1.0f},
      {"a bulge of 1", Polyline(0, Vertex(0, 0, 0, 1) + Vertex(2, 0)), {EntKind::kCircle}, 1.0f},
      {"a bulge of 1e-12", Polyline(0, Vertex(0, 0, 0, 1e-12) + Vertex(2, 0)), {EntKind::kLine}, 1.0f},
      {"3D polyline", Polyline(8, Vertex(0, 0, 32) + Vertex(1, 0, 32, 0, 1) + Vertex(1, 1, 32)), {EntKind::kLine},
       1.0f},
      {"closed LWPOLYLINE of one vertex", "0\nLWPOLYLINE\n8\n0\n90\n1\n70\n1\n10\n2\n20\n3\n", {EntKind::kPoint}, 1.0f},
      {"spline-fit, all points alike", Polyline(4, Vertex(1, 1, 8) + Vertex(1, 1, 8) + Vertex(1, 1, 8)), {}, 1.0f},
      {"polyface with a hidden edge",
       Polyline(64, Vertex(0, 0, 192) + Vertex(1, 0, 192) + Vertex(1, 1, 192) +
                        "0\nVERTEX\n8\n0\n10\n0\n20\n0\n70\n128\n71\n1\n72\n2\n73\n-3\n"),
       {EntKind::kMesh}, 1.0f},
      {"polyface face beyond its vertices",
       Polyline(64, Vertex(0, 0, 192) + "0\nVERTEX\n8\n0\n10\n0\n20\n0\n70\n128\n71\n1\n72\n2\n73\n9\n"), {}, 1.0f},
      {"closed 3 x 4 mesh",
       Polyline(16 | 1, [] {
         // Three rows of four vertices, in the order of the counts 71 and 72. The height changes
         // between 0 and 1 from one vertex to the next, so the mesh is not flat.
         std::string v;
         for (int i = 0; i < 3; ++i)
           for (int j = 0; j < 4; ++j) v += Vertex(j, i, 64, 0, (i + j) % 2);
         return v;
       }(), "71\n3\n72\n4\n"),
       {EntKind::kMesh}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case counts the entities of the whole document, so those of the case before must be
    // gone.
    gEntList->DeleteAll();
    ASSERT_EQ(Read(Part("", "", c.record)), 1);
    std::vector<int> kinds;
    for (EntData* e : Entities(false)) kinds.push_back(e->Header.Kind);
    EXPECT_EQ(kinds, c.kinds);
    // Two of the cases make nothing and have no first entity to ask for its weight.
    if (!kinds.empty()) {
      EXPECT_FLOAT_EQ(Entities(false)[0]->Header.Pen.GetWeight(), c.weight);
    }
  }
}

TEST_F(Part2dReadTest, FacesInARowShareOneMesh) {
  // A unit square from x = i to i + 1, so neighbours share an edge. The triangle form puts the
  // fourth corner back on the first, at (i, 0).
  auto face = [](int i, bool triangle = false) {
    const std::string x = Num(i), x1 = Num(i + 1);
    return "0\n3DFACE\n8\nWalls\n10\n" + x + "\n20\n0\n11\n" + x1 + "\n21\n0\n12\n" + x1 + "\n22\n1\n13\n" +
           (triangle ? x : x) + "\n23\n" + (triangle ? "0" : "1") + "\n";
  };
  std::string faces;
  // Five faces, a line, then five more, the last of them a triangle. A mesh collects faces while
  // they follow each other, and the triangle joins its mesh like the squares.
  for (int i = 0; i < 5; ++i) faces += face(i);
  faces += LineOn("Walls", 0, 1);
  for (int i = 5; i < 10; ++i) faces += face(i, i == 9);
  ASSERT_EQ(Read(Part(kLayers, "", faces)), 1);
  std::vector<int> kinds;
  for (EntData* e : Entities(false)) kinds.push_back(e->Header.Kind);
  EXPECT_EQ(kinds, (std::vector<int>{EntKind::kMesh, EntKind::kLine, EntKind::kMesh})) << "the line splits them";
}

// One set of points serves the types in the table: the measured points 13 and 14 are (0, 0) and
// (10, 0), the dimension line passes 10 at (0, 5), the text is at 11, and 15 is used by radius and
// diameter. The drawing has no block *D1, so the dimension must be built from these values.
std::string Dimension(int type, double angle, const char* style, const char* text, const std::string& xdata = "") {
  return "0\nDIMENSION\n8\n0\n2\n*D1\n3\n" + std::string(style) + "\n1\n" + text + "\n70\n" + std::to_string(type) +
         "\n10\n0\n20\n5\n11\n5\n21\n6\n13\n0\n23\n0\n14\n10\n24\n0\n15\n3\n25\n4\n50\n" + Num(angle) + "\n" + xdata;
}
// Style overrides travel as extended data: a 1070 pair holds the number of the style variable, and
// the pair behind it holds its value, under 1040 for a real, 1070 for an integer or 1000 for a
// name.
std::string DStyle(const std::string& items) { return "1001\nACAD\n1000\nDSTYLE\n1002\n{\n" + items + "1002\n}\n"; }

TEST_F(Part2dReadTest, DimensionsTakeTheirStyleAndOverrides) {
  // Both styles have arrows of 0.2 (41), an extension gap of 0.05 (42), a text height of 0.3 (140)
  // and two decimals (271). They differ in the overall scale (40), 1 against 2.
  const std::string styles =
      "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n2\nStandard\n40\n1\n41\n0.2\n42\n0.05\n140\n0.3\n271\n2\n0\nDIMSTYLE\n2\n"
      "Big\n40\n2\n41\n0.2\n42\n0.05\n140\n0.3\n271\n2\n0\nENDTAB\n";
  struct Case {
    const char* what;
    std::string record;
    int subtype;
    std::string text;
    double arrow, height, gap;
    int arrowType, tolerance, places;
    double measured = -1;  // -1: not checked
  };
  // The reader turns the placeholder <> into #. At 0 degrees the subtype is 77, at other angles
  // 78. At 30 degrees the distance of 10 along x measures 10 * cos 30 = 8.66. A scale of 2 from
  // the style makes the text 0.6 and leaves the arrows at 0.2, whereas the same scale as an
  // override also doubles arrows and gap, to 0.4 and 0.1.
  const Case cases[] = {
      {"rotated at 0", Dimension(0, 0, "Standard", ""), 77, "#", 0.2, 0.3, 0.05, 2, 1, 2},
      {"rotated at 90", Dimension(0, 90, "Standard", ""), 78, "#", 0.2, 0.3, 0.05, 2, 1, 2},
      {"rotated at 30", Dimension(0, 30, "Standard", ""), 78, "#", 0.2, 0.3, 0.05, 2, 1, 2, 10 * std::sqrt(3.0) / 2},
      {"aligned, a suffix", Dimension(1, 0, "Standard", "<> mm"), 79, "# mm", 0.2, 0.3, 0.05, 2, 1, 2},
      {"a word alone is a prefix", Dimension(1, 0, "Standard", "Gap"), 79, "Gap#", 0.2, 0.3, 0.05, 2, 1, 2},
      {"the style's scale: text only", Dimension(0, 0, "Big", ""), 77, "#", 0.2, 0.6, 0.05, 2, 1, 2},
      {"an override scale: arrows, text and gap", Dimension(0, 0, "Standard", "", DStyle("1070\n40\n1040\n2\n")),
       77, "#", 0.4, 0.6, 0.1, 2, 1, 2},
      {"a dot arrow; tolerances off; DIMUNIT is no places",
       Dimension(0, 0, "Standard", "", DStyle("1070\n6\n1000\n_DOT\n1070\n71\n1070\n0\n1070\n270\n1070\n6\n")), 77,
       "#", 0.2, 0.3, 0.05, 7, 1, 2},
      {"tolerances on", Dimension(0, 0, "Standard", "", DStyle("1070\n71\n1070\n1\n")), 77, "#", 0.2, 0.3, 0.05, 2,
       2, 2},
      {"a style the drawing lacks: its default", Dimension(0, 0, "Missing", ""), 77, "#", 0.2, 0.3, 0.05, 2, 1, 2},
      {"radius with its text", Dimension(4, 0, "Standard", "<> max"), 92, "R # max", 0.2, 0.3, 0.05, 2, 1, 2},
      {"diameter", Dimension(3, 0, "Standard", ""), 94, "\xC3\x98 #", 0.2, 0.3, 0.05, 2, 1, 2},
      {"diameter with its text", Dimension(3, 0, "Standard", "<> H7"), 94, "\xC3\x98 # H7", 0.2, 0.3, 0.05, 2, 1, 2},
      {"ordinate of X", Dimension(6 | 64, 0, "Standard", ""), 96, "#", 0.2, 0.3, 0.05, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    ASSERT_EQ(Read(Part(styles, "", c.record)), 1);
    std::vector<DimenClass*> dims;
    for (EntData* e : Entities())
      if (e->Header.IsType(EntKind::kDimension)) dims.push_back(static_cast<DimenClass*>(e));
    // One record must give one dimension; the fields below are read from the first.
    ASSERT_EQ(dims.size(), 1u);
    const DimenClass& d = *dims[0];
    EXPECT_EQ(d.Header.SubType, c.subtype);
    EXPECT_EQ(d.GetText(), c.text);
    EXPECT_NEAR(d.Style.ArrowLength, c.arrow, 1e-12);
    EXPECT_NEAR(d.Style.FontHeight, c.height, 1e-12);
    EXPECT_NEAR(d.Style.ExtensionGap, c.gap, 1e-12);
    EXPECT_EQ(d.Style.ArrowType, c.arrowType);
    if (c.measured >= 0) {
      EXPECT_NEAR(d.GetMeasuredValue(), c.measured, 1e-9);
    }
    EXPECT_EQ(d.Style.ToleranceType, c.tolerance);
    EXPECT_EQ(d.Style.DecimalPlaces, c.places);
    EXPECT_EQ(d.Style.Unit, -1) << "the document's unit";
    // A converted dimension must not also be counted among those that were not.
    EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kDimensions], 0);
  }
}

// Angular dimensions of two lines measure the quadrant that holds the arc
// point (16); of three points, the angle about the vertex (15) from 14 to 13
// the short way round. Lines that never meet are counted, not converted.
TEST_F(Part2dReadTest, AngularDimensionsMeasureTheirQuadrant) {
  // The style sets two decimals with 271, and the cases of three points expect 2 from it. Those of
  // two lines expect 4, so the decimals depend on the form of the dimension as well.
  const std::string styles = "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n2\nStandard\n271\n2\n0\nENDTAB\n";
  struct At {
    int code;
    double x, y;
  };
  // Writes each point as its group code for x and that code plus 10 for y, as DXF pairs them:
  // point 13 fills groups 13 and 23.
  const auto record = [](int type, std::initializer_list<At> points) {
    std::string text = "0\nDIMENSION\n8\n0\n3\nStandard\n70\n" + std::to_string(type) + "\n";
    for (const At& p : points)
      text += std::to_string(p.code) + "\n" + Num(p.x) + "\n" + std::to_string(p.code + 10) + "\n" + Num(p.y) + "\n";
    return text;
  };
  struct Case {
    const char* what;
    std::string record;
    double degrees;  // 0: not converted
    Pt3D end1, end2;
    int places;
  };
  const double c60 = 0.5, s60 = std::sqrt(3.0) / 2;
  // The first line runs from 13 to 14 and the second from 15 to 10. In the first case they are (1,
  // 0)-(5, 0) and (0, 1)-(0, 5), which meet at the origin, and the arc point (2, 2) picks the ends
  // (5, 0) and (0, 5). With the arc point at (-2, -2) the ends go to the other side of the vertex
  // at the same distance of 5: (-5, 0) and (0, -5).
  const Case cases[] = {
      {"two lines, the first quadrant",
       record(2, {{13, 1, 0}, {14, 5, 0}, {15, 0, 1}, {10, 0, 5}, {16, 2, 2}, {11, 2, 2}}), 90, {5, 0, 0}, {0, 5, 0}, 4},
      {"two lines, the opposite quadrant",
       record(2, {{13, 1, 0}, {14, 5, 0}, {15, 0, 1}, {10, 0, 5}, {16, -2, -2}, {11, -2, -2}}), 90, {-5, 0, 0},
       {0, -5, 0}, 4},
      {"two lines at sixty degrees",
       record(2, {{13, 0, 0}, {14, 10, 0}, {15, 0, 0}, {10, 10 * c60, 10 * s60}, {16, 3, 1}, {11, 3, 1}}), 60,
       {10, 0, 0}, {10 * c60, 10 * s60, 0}, 4},
      {"three points", record(5, {{15, 0, 0}, {14, 10, 0}, {13, 0, 10}, {11, 3, 3}}), 90, {10, 0, 0}, {0, 10, 0}, 2},
      {"three points the long way given",
       record(5, {{15, 0, 0}, {14, 0, 10}, {13, 10, 0}, {11, 3, 3}}), 90, {10, 0, 0}, {0, 10, 0}, 2},
      {"parallel lines", record(2, {{13, 0, 0}, {14, 1, 0}, {15, 0, 1}, {10, 1, 1}, {16, 2, 2}}), 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    ASSERT_EQ(Read(Part(styles, "", c.record)), 1);
    std::vector<DimenClass*> dims;
    for (EntData* e : Entities())
      if (e->Header.IsType(EntKind::kDimension)) dims.push_back(static_cast<DimenClass*>(e));
    // Zero degrees marks a case without a dimension. Its record must show up in the statistics
    // instead.
    if (c.degrees == 0) {
      EXPECT_TRUE(dims.empty());
      EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kDimensions], 1);
      continue;
    }
    ASSERT_EQ(dims.size(), 1u);
    const DimenClass& d = *dims[0];
    EXPECT_EQ(d.Header.SubType, 83);
    // The six points are checked before two of them are used: 1 is the end on the first line and 3
    // the end on the second.
    ASSERT_EQ(d.NumDefPts, 6);
    EXPECT_NEAR(Pt3DDistance(d.Pts[1], c.end1), 0, 1e-9);
    EXPECT_NEAR(Pt3DDistance(d.Pts[3], c.end2), 0, 1e-9);
    EXPECT_NEAR(d.GetMeasuredValue(), c.degrees, 1e-9);
    EXPECT_EQ(d.Style.DecimalPlaces, c.places);
    EXPECT_EQ(d.GetText(), "#");
    EXPECT_EQ(Part2d::LastStatistics().counts[Part2d::kDimensions], 0);
  }
}

TEST_F(Part2dReadTest, FailedAndAbandonedReadsAddNothing) {
  // An entity from before the read, which has to outlive each failure.
  Add("kept");
  struct Case {
    const char* what;
    std::string text;
    std::string failAt;
    int answer;
    std::size_t boxes;
  };
  // The first text breaks off inside its section and fails before any conversion. The others are
  // good drawings that fail at step 731. Answer 0 gives up after one box. Answer 1 tries again,
  // fails at the same step and shows a second box, for which no answer is queued, so 0 ends it.
  const Case cases[] = {
      {"not a drawing", "0\nSECTION\n2\nENTITIES\n", "", 0, 1},
      // The block's definition and member are made before the damage shows.
      {"damage found while converting, no retry", Part(kLayers, Block("A", LineOn("Walls", 0, 1)), Insert("A")),
       LanguageText(731), 0, 1},
      {"damage found while converting, retried", Part(kLayers, Block("A", LineOn("Walls", 0, 1)), Insert("A")),
       LanguageText(731), 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    answers = {c.answer};
    failAt = c.failAt;
    ended = 0;
    EXPECT_EQ(Read(c.text), 0);
    EXPECT_EQ(boxes.size(), c.boxes);
    // The block's definition and its line, made before the failure, must be gone along with the
    // rest.
    EXPECT_EQ(Names(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(EntApi::LayerIdByName("Walls"), -1) << "the layer the read made stays empty and goes";
    // The dialog ends once for each call, with a second attempt too.
    EXPECT_EQ(ended, 1);
  }
  boxes.clear();
  failAt.clear();
  // A file that is missing is reported in a box of its own title and not as a damaged drawing.
  EXPECT_EQ(Part2d::ReadDxfOdt(FileSpec(dir.c_str(), "missing.dxf"), 1, nullptr), 0);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(titles.back(), LanguageText(757));
  boxes.clear();
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // AC1015 is a signature that opens DWG files, so the text reader must name the format instead of
  // looking for DXF groups.
  EXPECT_EQ(Read(std::string("AC1015\0\0\0", 9)), 0) << "a DWG part";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], FormatUnavailableText("DWG"));
}

// DWG parts go through the DWG reader, its loading the second step, where
// Node.js and the library are installed; one that cannot be read says why
// in the reader's box.
TEST_F(Part2dReadTest, DwgPartsAreReadByTheDwgReader) {
  if (!zoltest::DwgReaderInstalled()) GTEST_SKIP() << "Node.js or the DWG library is not installed";
  // The script path is shared by the whole program, so it is set back to empty at the end of the
  // test.
  SetDwgReaderScript(zoltest::kDwgReaderStage + "/readdwg.mjs");
  const std::string arc = ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/dwg/per-entity-2018/Arc.dwg";
  EXPECT_EQ(Part2d::ReadDxfOdt(FileSpec(arc.c_str()), 1, nullptr), 1) << (boxes.empty() ? "" : boxes[0]);
  EXPECT_EQ(CountKind(EntKind::kCircle), 1);
  EXPECT_TRUE(boxes.empty());
  // The loading step, text 748, appears for a DWG part, while the DXF test above checks that it is
  // absent there.
  bool loaded = false;
  for (const Step& s : steps) loaded = loaded || s.text == LanguageText(748);
  EXPECT_TRUE(loaded);

  // Both streams are binary, as a changed line end would damage the drawing. The changed copy is
  // written by a temporary stream, which closes at the end of its statement, before the reader
  // opens the file.
  std::ifstream in(arc, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  bytes[0x18] = '\x01';
  std::ofstream(dir + "locked.dwg", std::ios::binary) << bytes;
  gEntList->DeleteAll();
  EXPECT_EQ(Part2d::ReadDxfOdt(FileSpec(dir.c_str(), "locked.dwg"), 1, nullptr), 0);
  ASSERT_EQ(boxes.size(), 1u);
  // The box says why in the words of text 6477, and nothing of the drawing is added.
  EXPECT_EQ(boxes[0], LanguageText(6477));
  EXPECT_TRUE(Entities().empty());
  SetDwgReaderScript("");
}

TEST_F(Part2dReadTest, CatalogPartsAreGroupedOnTheirLayersInTheWorkPlane) {
  ASSERT_NE(gColorPrefs, nullptr);
  // The host must live as long as layers are asked for their colours, so it stands ahead of the
  // first layer made here.
  const PaletteHost palette;
  Add("before");
  // A layer named by an earlier part is a number while the next is read.
  ASSERT_EQ(EntApi::AddLayer("SCREW", 1, 0, 3), EntApi::kDone);
  // The numbers of both layers are kept, because the checks below are about whether a name comes
  // back to the same layer and not just whether it exists.
  const std::int16_t screw = EntApi::LayerIdByName("SCREW");
  const std::int16_t own = EntApi::LayerIdByName("1");
  ASSERT_GE(own, 0) << "the document's first layer";
  const std::string path = dir + "part.dxf";
  const std::string text = "0\nTEXT\n8\n8\n10\n1\n20\n2\n40\n2.0\n1\nM8\n";
  // The catalogue's drawings name their layers by number. One line goes on each of four layers and
  // a text on layer 8, so that each layer has something that keeps it in the document.
  zoltest::WriteFile(path, Part(LayerTable({"0", "1", "8", "15", "16"}), "",
                                LineOn("0", 0, 25.4) + LineOn("1", 0, 1) + LineOn("15", 0, 1) + LineOn("16", 0, 1) +
                                    text));
  const double dashes[2] = {0.25, -0.125};
  ASSERT_GT(LinePattern::Add("HIDDEN", "__ __", 2, dashes), 0);
  // The work plane's normal along x: the part stands in the y-z plane.
  gWorkPlane->SetFrame(Pt3D(0, 1, 0), Pt3D(0, 0, 1), Pt3D(1, 0, 0), Pt3D(5, 5, 5));
  // SetFrame alone is not enough here: the display frame is brought in line with the new axes
  // before the part is read.
  gWorkPlane->UpdateDisplayFrame();
  // These hooks take the place of the fixture's for the rest of the test, so steps and failAt do
  // nothing here; TearDown removes them.
  ProgressHooks hooks;
  // The values are static so that a callback without captures can store them. They show the state
  // in the middle of the read, which is over when the call returns.
  static Pt3D normalDuringRead;
  static std::int16_t screwDuringRead;
  hooks.showLines = [](const char*, double, const char*, double) {
    normalDuringRead = gWorkPlane->GetNormal();
    screwDuringRead = EntApi::LayerIdByName("1");
  };
  SetProgressHooks(hooks);
  gColorPrefs->SetBackgroundColors(RGBColor{0, 0, 0}, RGBColor{0, 0, 0});
  ASSERT_EQ(Part2d::Insert2dPartFromFile(path.c_str(), "key", "protocol", 1, 0, "Washer"), 1);
  // The part file belongs to the call and is deleted by it, which is why the test writes it anew
  // for the next part.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(normalDuringRead.z, 1) << "read on the world axes";
  // While the part is read, "1" means the SCREW layer, so the part's lines on layer 1 land there.
  // The document's own layer "1" has to step aside for that time and gets its name back
  // afterwards.
  EXPECT_EQ(screwDuringRead, screw);
  EXPECT_EQ(EntApi::LayerIdByName("1"), own) << "the document's own layer keeps its name";
  EXPECT_EQ(gWorkPlane->GetNormal().x, 1) << "the work plane comes back";
  EXPECT_EQ(EntApi::LayerIdByName("SCREW"), screw);
  for (const char* name : {"OUTLINE", "HIDE_BLOCK", "DIMHIDDEN", "TEXT"}) EXPECT_GE(EntApi::LayerIdByName(name), 0) << name;
  // The numbers from the drawing must not stay behind as layers next to the names they became.
  EXPECT_EQ(EntApi::LayerIdByName("0"), -1);
  EXPECT_EQ(EntApi::LayerIdByName("15"), -1);
  EXPECT_FALSE(gLayers->IsLayerShown(static_cast<LayerId>(EntApi::LayerIdByName("HIDE_BLOCK"))));
  EXPECT_FALSE(gLayers->IsLayerShown(static_cast<LayerId>(EntApi::LayerIdByName("DIMHIDDEN"))));
  EXPECT_TRUE(gLayers->IsLayerShown(static_cast<LayerId>(EntApi::LayerIdByName("OUTLINE"))));
  int index = -1;
  gLayers->GetLayerColorIndex(static_cast<LayerId>(EntApi::LayerIdByName("OUTLINE")), &index);
  EXPECT_EQ(index, 1) << "the background's colour on black";
  gLayers->GetLayerColorIndex(static_cast<LayerId>(screw), &index);
  EXPECT_EQ(index, 6);

  // At the top level there are the entity from before and the group; everything from the part is a
  // member of that group.
  const std::vector<EntData*> top = Entities(false);
  ASSERT_EQ(top.size(), 2u);
  auto* group = dynamic_cast<GroupClass*>(top[1]);
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->Name, "Washer");
  EXPECT_EQ(group->catalogKey(), std::optional<std::string>("key"));
  EXPECT_EQ(group->catalogProtocol(), std::optional<std::string>("protocol"));
  EXPECT_EQ(group->LayerCheck, 1);
  // One link for each of the five records: four lines and a text.
  EXPECT_EQ(LINK_CountLinks(group), 5);
  EXPECT_EQ(Part2d::FindCatalogGroup("key"), group);
  // The layers, the members and the group together are one step to undo.
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  for (EntData* e : Entities()) {
    if (!e->Header.Member) continue;
    if (e->Header.IsType(EntKind::kLine)) {
      Pt3D a, b;
      ASSERT_EQ(EntApi::GetEndPoints(e, &a, &b), EntApi::kDone);
      // The work plane's origin is at x = 5, yet the members lie at x = 0: the part is turned into
      // the plane's axes but not moved to its origin.
      EXPECT_NEAR(a.x, 0, 1e-12) << "in the plane across x";
      EXPECT_NEAR(b.x, 0, 1e-12);
      if (e->GetLayer() == screw) {
        EXPECT_EQ(e->Header.Pen.GetPattern(), LinePattern::FindExact("HIDDEN"));
      }
    }
    if (auto* t = dynamic_cast<TextClass*>(e)) {
      // The drawing's height is 2.0 mm: 2.0 * 1.25 = 2.5 mm, which is divided by 25.4 for inches.
      EXPECT_NEAR(t->GetSize(true), 2.5 / 25.4, 1e-7) << "a quarter larger";
      EXPECT_EQ(t->GetFontIndex(), globals->GetDefaultTextFont());
    }
  }

  // On a white background the background's layers are black.
  gColorPrefs->SetBackgroundColors(RGBColor{255, 255, 255}, RGBColor{255, 255, 255});
  // A second part without key, protocol or name. The layer OUTLINE exists by now, so its colour
  // has to be set anew from the background and not just when the layer is made.
  zoltest::WriteFile(path, Part(LayerTable({"0"}), "", LineOn("0", 0, 1)));
  ASSERT_EQ(Part2d::Insert2dPartFromFile(path.c_str(), nullptr, nullptr, 0, 0, nullptr), 1);
  gLayers->GetLayerColorIndex(static_cast<LayerId>(EntApi::LayerIdByName("OUTLINE")), &index);
  EXPECT_EQ(index, 0);
  // A null key leaves the group without a key at all, which is not the same as an empty one.
  EXPECT_FALSE(dynamic_cast<GroupClass*>(gEntList->LastEntity())->catalogKey().has_value());
}

TEST_F(Part2dReadTest, ACatalogPartThatCannotBePlacedLeavesTheDrawing) {
  ASSERT_EQ(EntApi::AddLayer("SCREW", 1, 0, 3), EntApi::kDone);
  const std::int16_t screw = EntApi::LayerIdByName("SCREW"), own = EntApi::LayerIdByName("1");
  const std::string path = dir + "part.dxf";
  gWorkPlane->SetFrame(Pt3D(0, 1, 0), Pt3D(0, 0, 1), Pt3D(1, 0, 0), Pt3D(0, 0, 0));
  struct Case {
    bool change;
    const char* key;
    std::string drawing;
  };
  // One part is placed first, so that a change has a key to find and the undo list has one group
  // to compare with.
  zoltest::WriteFile(path, Part("", "", LineOn("0", 0, 1)));
  ASSERT_EQ(Part2d::Insert2dPartFromFile(path.c_str(), "held", "", 0, 0, nullptr), 1);
  // The entities are compared by address and order below, so even an entity replaced by an equal
  // one would show.
  const std::vector<EntData*> before = Entities();
  // The first two fail on the drawing, once for an insert and once for a change whose key exists.
  // The last two have good drawings, so what stops them is a key that no group has, or none.
  const Case cases[] = {
      {false, "k", "not a drawing"},
      {true, "held", "not a drawing"},
      {true, "unknown", Part(LayerTable({"1"}), "", LineOn("1", 0, 1))},
      {true, nullptr, Part(LayerTable({"1"}), "", LineOn("1", 0, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawing);
    boxes.clear();
    // Each call deletes the file, a failed one too, so it is written again for each case.
    zoltest::WriteFile(path, c.drawing);
    const std::int16_t result = c.change ? Part2d::Change2dPartFromFile(path.c_str(), c.key, "", 0, 0, nullptr)
                                         : Part2d::Insert2dPartFromFile(path.c_str(), c.key, "", 0, 0, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "deleted whatever the result";
    EXPECT_EQ(Entities(), before);
    EXPECT_EQ(EntApi::LayerIdByName("SCREW"), screw) << "named again after a failed read";
    EXPECT_EQ(EntApi::LayerIdByName("1"), own);
    EXPECT_EQ(gWorkPlane->GetNormal().x, 1);
    // The one undo group is that of the part placed first; a failure adds none.
    EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  }
  EXPECT_EQ(Part2d::Insert2dPartFromFile(nullptr, "k", "", 0, 0, nullptr), 0);
}

TEST_F(Part2dReadTest, ACatalogChangeKeepsThePlacementAndDrawOrdersLeadTheList) {
  const std::string path = dir + "part.dxf";
  Add("first");
  // Draw orders are given as doubles and kept as whole numbers, 30.7 as 30 and 10.2 as 10. Num
  // makes the keys, so the part of order 20 is "k20".
  for (double order : {30.7, 10.2, 0.0, 20.0}) {
    zoltest::WriteFile(path, Part("", "", LineOn("0", 0, 1)));
    ASSERT_EQ(Part2d::Insert2dPartFromFile(path.c_str(), ("k" + Num(order)).c_str(), "", 0, order, nullptr), 1);
  }
  // An entity that is no group shows as -1, which keeps it apart from a group of draw order 0.
  auto orderOf = [](EntData* e) {
    auto* group = dynamic_cast<GroupClass*>(e);
    return group ? group->drawOrder() : -1;
  };
  std::vector<int> orders;
  for (EntData* e : Entities(false)) orders.push_back(orderOf(e));
  // Parts with a draw order above 0 stand at the head of the list, sorted upwards whatever the
  // order they came in. A part of order 0 goes to the end, behind the entity that was there first.
  EXPECT_EQ(orders, (std::vector<int>{10, 20, 30, -1, 0}));

  auto* old = dynamic_cast<GroupClass*>(Part2d::FindCatalogGroup("k20"));
  ASSERT_NE(old, nullptr);
  Xform3D shift;
  // The fourth row of the matrix holds the translation, so this moves the group by 7 along y. The
  // type is set along with the values to say that it is a pure translation.
  shift.SetIdentity();
  shift.m[3][1] = 7;
  shift.SetType(XformType::kTranslation);
  XformRequest move;
  move.xform = shift;
  old->Transform(move);
  // The work plane has turned since: the change keeps the part's placement.
  gWorkPlane->SetFrame(Pt3D(0, 1, 0), Pt3D(0, 0, 1), Pt3D(1, 0, 0), Pt3D(0, 0, 0));
  zoltest::WriteFile(path, Part("", "", LineOn("0", 0, 2)));
  ASSERT_EQ(Part2d::Change2dPartFromFile(path.c_str(), "k20", "new", 0, 5, "Changed"), 1);
  EXPECT_TRUE(old->Header.Deleted);
  // The same key finds the new group, because the old one is marked as deleted and no longer
  // counts.
  auto* made = dynamic_cast<GroupClass*>(Part2d::FindCatalogGroup("k20"));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->Name, "Changed");
  EXPECT_EQ(made->drawOrder(), 5);
  EXPECT_EQ(Entities(false).front(), made) << "the lowest draw order leads";
  // The new line runs along x from the drawing, so y = 7 can come only from the old group's move.
  // Had the turned work plane been used, the line would run along y and its x would be 0.
  // Returning true lets the walk go on to the next member.
  made->ForEachLiveMember([](EntData* member) {
    Pt3D a, b;
    EXPECT_EQ(EntApi::GetEndPoints(member, &a, &b), EntApi::kDone);
    EXPECT_NEAR(a.y, 7, 1e-12);
    EXPECT_NEAR(b.y, 7, 1e-12) << "not turned into the plane again";
    EXPECT_GT(b.x, 0);
    return true;
  });
  // One undo takes back the whole change: the old group lives again, and the key leads to it and
  // not to its replacement.
  gUndo->PerformUndo(0);
  EXPECT_FALSE(old->Header.Deleted);
  EXPECT_EQ(Part2d::FindCatalogGroup("k20"), old);
}

TEST_F(Part2dReadTest, CopyTestExitsWithTheResult) {
  std::string folder = GetTempFolder();
  if (folder.back() != '/') folder += '/';
  // A copy left in the shared temporary folder by an earlier run would make the first call
  // succeed, so it is removed beforehand.
  std::filesystem::remove(folder + "dxf_copy");
  EXPECT_EQ(Part2d::DxfCopyTest(), 1) << "no drawing to copy";
  zoltest::WriteFile(folder + "dxf_copy", Part("", "", LineOn("0", 0, 1)));
  // The result is an exit code, 0 for success, the reverse of the readers' 1.
  EXPECT_EQ(Part2d::DxfCopyTest(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder + "dxf_copy.pn"));
  std::filesystem::remove(folder + "dxf_copy");
  std::filesystem::remove(folder + "dxf_copy.pn");
}

TEST_F(Part2dReadTest, LibraryPartsReadWithoutAnErrorBox) {
  const std::filesystem::path library = "/usr/share/librecad/library";
  if (!std::filesystem::exists(library)) GTEST_SKIP() << "no library parts installed";
  int read = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(library)) {
    if (file.path().extension() != ".dxf") continue;
    boxes.clear();
    // The titles are cleared with the boxes for each file, so a box is blamed on the part that
    // raised it.
    titles.clear();
    const std::string path = file.path().string();
    EXPECT_EQ(Part2d::ReadDxfOdt(FileSpec(path.c_str()), 1, nullptr), 1) << path << (boxes.empty() ? "" : boxes[0]);
    // The statistics box is allowed, since a part may hold things that are not converted; a box
    // with another title is an error.
    for (const std::string& title : titles) EXPECT_EQ(title, LanguageText(746)) << path;
    ++read;
    // The document is emptied after each part, so that the entities of the collection do not pile
    // up.
    gEntList->DeleteAll();
  }
  // Without this count the test would pass on a folder that exists but holds no drawings.
  EXPECT_GT(read, 1000);
}

}  // namespace
