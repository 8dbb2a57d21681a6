// Illustrator files written from the window's view and read back: the
// geometry that comes back, the file's own shape, and files that Ghostscript
// makes from PostScript.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "base/FileBytes.h"
#include "display/view/ShadedRenderOptions.h"
#include "kernel/Primitives.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/HiddenLineCurveLines.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/PolyClass.h"
#include "drafting/TextClass.h"
#include "files/filters/AiImport.h"
#include "files/filters/tests/drawing_exchange_fixture.h"

namespace {

// Adds to the drawing fixture a way to export to "out.ai", read that file back and compare points.
// One model unit is 72 points in the file, and each export replaces the one before.
class AiExchangeTest : public DrawingExchangeTest {
 protected:
  std::string Export(std::int16_t scope = 2) {
    // EXPECT is used because an ASSERT cannot return from a function that gives back a value.
    EXPECT_EQ(ExportAi(Spec("out.ai"), scope), 1);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(dir + "out.ai", bytes));
    return bytes;
  }
  // Exports, empties the document and reads the file back.
  std::vector<EntData*> RoundTrip(const ImportAiOptions& options = {}) {
    Export();
    // The document is emptied between writing and reading, so TopLevel() gives just what came from
    // the file. Use the returned entities, not those made before the call.
    ClearDocument();
    AiModel model;
    std::string reason;
    EXPECT_TRUE(ReadAiFile(dir + "out.ai", model, reason)) << reason;
    PlaceAiModel(model, options);
    return TopLevel();
  }
  PolyClass* AddSquare(double x, double y, RGBColor fill, bool outlined) {
    auto* p = new PolyClass;
    // The first corner is repeated as the fifth to close the outline, which is why the tests
    // expect five points for a square.
    const Pt3D corners[5] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}, {x, y, 0}};
    p->Header.SubType = PolyClass::kSubtypePoints;
    p->AssignPoints(corners, 5);
    p->SetFillColor(fill);
    p->SetFillPattern(1);
    p->Own.OutlineShown = outlined ? 1 : 0;
    p->Regenerate();
    gEntList->Append(p);
    return p;
  }
  // The first defining points; a Bezier chain has two slope slots after.
  static void ExpectPoints(EntData* e, const std::vector<Pt3D>& expected) {
    const int slots = e->Header.Kind == EntKind::kBSpline ? 2 : 0;
    // A failed ASSERT leaves only this helper, and the calling test goes on. It guards the loop
    // below from reading points that do not exist; z is not compared.
    ASSERT_EQ(e->GetNumDefPoints(), static_cast<int>(expected.size()) + slots);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Pt3D& p = *e->AccessPts(static_cast<int>(i));
      EXPECT_NEAR(p.x, expected[i].x, 1e-5) << i;
      EXPECT_NEAR(p.y, expected[i].y, 1e-5) << i;
    }
  }
  static std::string LayerOf(EntData* e) {
    // Zeroed so that the name reads as empty if nothing is written to it.
    char name[256] = {};
    gLayers->GetLayerName(e->Header.LayerId, name, sizeof name);
    return name;
  }
};

TEST_F(AiExchangeTest, FilledAndStrokedPathsComeBack) {
  AddSquare(0, 0, {255, 0, 0}, true);
  AddSquare(2, 0, {0, 0, 255}, false);
  AddLine({{0, 2, 0}, {1, 3, 0}, {2, 2, 0}}, {0, 128, 0});
  const Pt3D bezier[4] = {{0, 4, 0}, {1, 5, 0}, {2, 5, 0}, {3, 4, 0}};
  EntData* curve = nullptr;
  ASSERT_EQ(EntApi::NewBSplineFromPoints(BSplSubType::kBezierChain, bezier, 4, &curve), EntApi::kDone);
  gEntList->Append(curve);

  const std::vector<EntData*> back = RoundTrip();
  // The entities come back in the order they were added, and the indexes below rely on it:
  // outlined square, plain square, polyline, curve.
  ASSERT_EQ(back.size(), 4u);
  auto* outlined = static_cast<PolyClass*>(back[0]);
  ASSERT_EQ(outlined->Header.Kind, EntKind::kPolygon);
  EXPECT_EQ(outlined->Header.SubType, PolyClass::kSubtypePoints);
  ExpectPoints(outlined, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
  EXPECT_EQ(outlined->FillColor(), (RGBColor{255, 0, 0}));
  EXPECT_NE(outlined->FillPattern(), 0);
  EXPECT_EQ(outlined->Own.OutlineShown, 1);
  auto* filled = static_cast<PolyClass*>(back[1]);
  ExpectPoints(filled, {{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}, {2, 0, 0}});
  EXPECT_EQ(filled->Own.OutlineShown, 0);
  // A stroked polyline comes back as a group of its two lines.
  ASSERT_EQ(back[2]->Header.Kind, EntKind::kGroup);
  const std::vector<EntData*> pieces = static_cast<GroupClass*>(back[2])->Members();
  ASSERT_EQ(pieces.size(), 2u);
  ExpectPoints(pieces[0], {{0, 2, 0}, {1, 3, 0}});
  // The two lines share the point (1, 3), where the polyline was split.
  ExpectPoints(pieces[1], {{1, 3, 0}, {2, 2, 0}});
  EXPECT_EQ(pieces[1]->GetColor(), (RGBColor{0, 128, 0}));
  ASSERT_EQ(back[3]->Header.Kind, EntKind::kBSpline);
  ExpectPoints(back[3], {bezier[0], bezier[1], bezier[2], bezier[3]});
}

TEST_F(AiExchangeTest, NestedGroupsComeBackAsSeparateGroups) {
  auto* outer = new GroupClass;
  auto* inner = new GroupClass;
  // The colours tell the groups apart after the trip: red sits directly in the outer group, green
  // in the inner one.
  PolyClass* a = AddSquare(0, 0, {255, 0, 0}, false);
  PolyClass* b = AddSquare(2, 0, {0, 255, 0}, false);
  inner->AddMember(b);
  gEntList->Append(inner);
  outer->AddMember(a);
  outer->AddMember(inner);
  gEntList->Append(outer);
  auto* strokes = new GroupClass;
  strokes->AddMember(AddLine({{0, 2, 0}, {1, 2, 0}}));
  gEntList->Append(strokes);
  const std::string file = Export();
  // "*u" opens a group in the file. This export only serves the check of the text; RoundTrip
  // writes the file again.
  EXPECT_NE(file.find("*u\r\n"), std::string::npos);

  const std::vector<EntData*> back = RoundTrip();
  // Each group closed in the file stands alone: the inner one first. A
  // stroked path joins no group, and a group left empty is none.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2]->Header.Kind, EntKind::kLine);
  const std::vector<EntData*> innerBack = static_cast<GroupClass*>(back[0])->Members();
  const std::vector<EntData*> outerBack = static_cast<GroupClass*>(back[1])->Members();
  ASSERT_EQ(innerBack.size(), 1u);
  ASSERT_EQ(outerBack.size(), 1u);
  EXPECT_EQ(static_cast<PolyClass*>(innerBack[0])->FillColor(), (RGBColor{0, 255, 0}));
  EXPECT_EQ(static_cast<PolyClass*>(outerBack[0])->FillColor(), (RGBColor{255, 0, 0}));
}

TEST_F(AiExchangeTest, RotatedTextsAndEscapedNamesComeBack) {
  EntData* made = nullptr;
  const Pt3D at{1, 1, 0};
  ASSERT_EQ(EntApi::NewText(&at, &made), EntApi::kDone);
  auto* text = static_cast<TextClass*>(made);
  // Parentheses delimit a PostScript string and the backslash escapes, so this text and the layer
  // names break the file's syntax unless they are escaped on writing and unescaped on reading.
  text->SetText("f(x) \\ y");
  text->SetSize(0.25, true);
  text->SetAngle(30);
  text->Regenerate();
  gEntList->Append(text);
  for (const char* layer : {"a(b)", "c\\d", "e)"}) {
    EntData* line = AddLine({{0, 0, 0}, {2, 2, 0}});
    ASSERT_EQ(EntApi::SetLayerByName(line, layer, 1), EntApi::kDone);
  }

  const std::string file = Export();
  // Without the C++ escapes the file holds (a\(b\)) Ln and, below, (c\\d) Ln.
  EXPECT_NE(file.find("(a\\(b\\)) Ln\r\n"), std::string::npos);
  EXPECT_NE(file.find("(c\\\\d) Ln\r\n"), std::string::npos);
  const std::vector<EntData*> back = RoundTrip();
  std::vector<std::string> layers;
  TextClass* readText = nullptr;
  // Sorting by kind keeps the test free of where the text falls among the lines, while the layer
  // names must still come in the order the lines were added.
  for (EntData* e : back) {
    if (e->Header.Kind == EntKind::kText) readText = static_cast<TextClass*>(e);
    if (e->Header.Kind == EntKind::kLine) layers.push_back(LayerOf(e));
  }
  ASSERT_TRUE(readText);
  EXPECT_EQ(readText->GetText(), "f(x) \\ y");
  EXPECT_NEAR(readText->GetAngle(), 30, 1e-4);
  EXPECT_NEAR(readText->GetSize(true), 0.25, 1e-6);
  EXPECT_NEAR(readText->AccessPts(0)->x, 1, 1e-5);
  EXPECT_NEAR(readText->AccessPts(0)->y, 1, 1e-5);
  EXPECT_EQ(layers, (std::vector<std::string>{"a(b)", "c\\d", "e)"}));
}

TEST_F(AiExchangeTest, TheFilesShape) {
  const std::string empty = Export();
  // rfind with position 0 can match only at the very start, so this asks that the file begins with
  // the header.
  EXPECT_EQ(empty.rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n", 0), 0u);
  EXPECT_NE(empty.find("\r\n%AI5_NumLayers: 0\r\n%AI5_OpenViewLayers: \r\n"), std::string::npos);
  EXPECT_EQ(empty.find("%AI5_BeginLayer"), std::string::npos);
  EXPECT_NE(empty.find("%%BoundingBox: 0 0 0 0\r\n"), std::string::npos);
  // "%%EOF" with its CR LF is 7 characters, so nothing may follow it.
  EXPECT_EQ(empty.substr(empty.size() - 7), "%%EOF\r\n");

  // The line spans 2 by 1 units from (1, 1). Moved to the page origin it runs from 0 0 to 144 72,
  // the numbers looked for below.
  AddLine({{1, 1, 0}, {3, 2, 0}}, {255, 255, 255});
  // Scope 3 with nothing selected: the layer is counted, no block written.
  const std::string none = Export(3);
  EXPECT_NE(none.find("%AI5_NumLayers: 1\r\n%AI5_OpenViewLayers: 7\r\n"), std::string::npos);
  EXPECT_EQ(none.find("%AI5_BeginLayer"), std::string::npos);

  const std::string file = Export();
  // The box of what is drawn, its lower corner on the page origin.
  EXPECT_NE(file.find("%%BoundingBox: 0 0 144 72\r\n"), std::string::npos);
  // A white line is stroked in no ink; every line ends in CR LF.
  EXPECT_NE(file.find("\r\n 0.000000 0.000000 0.000000 0 K\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\n 0.000000 0.000000 m\r\n 144.000000 72.000000 L\r\nS\r\n"), std::string::npos);
  for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
    ASSERT_EQ(file[at - 1], '\r') << at;
}

// A solid as the display mode shows it: its edges, its shaded faces or its
// hidden-line view.
TEST_F(AiExchangeTest, SolidsFollowTheDisplayMode) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {2, 1, 1}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  // The search goes on one character after each hit because neighbouring operators share a line
  // end: "\r\nS\r\nS\r\n" holds two strokes, at 0 and 3, and a step past the whole match would
  // miss the second.
  auto count = [](const std::string& file, const char* paint) {
    int n = 0;
    for (std::size_t at = file.find(paint); at != std::string::npos; at = file.find(paint, at + 1)) ++n;
    return n;
  };
  InstallHiddenLineCurveLines();
  ShadedRenderOptions options;
  ShadedRenderOptions* saved = gRenderOptions;
  // The global points at a local object for the length of the loop, so it has to be put back
  // before the test returns. The loop uses EXPECT throughout; an ASSERT there would return past
  // the restoring line.
  gRenderOptions = &options;
  struct Case {
    int mode;
    bool faces, lines;
  };
  // Each mode must give one sort of output and not the other: mode 3 faces, modes 1 and 7 lines.
  for (const Case& c : {Case{1, false, true}, Case{3, true, false}, Case{7, false, true}}) {
    SCOPED_TRACE(c.mode);
    options.CurrentMode = static_cast<DisplayMode>(c.mode);
    const std::string file = Export();
    // A block has six faces, and at least two triangles for each make 12. Where no faces are
    // expected the count only has to stay below 12, and likewise below 4 for the strokes.
    EXPECT_EQ(count(file, "\r\nb\r\n") >= 12, c.faces);
    EXPECT_EQ(count(file, "\r\nS\r\n") >= 4, c.lines);
  }
  gRenderOptions = saved;
}

// The filter's three options on a filled path of two lines, which "F"
// closes with a third.
TEST_F(AiExchangeTest, TheImportOptions) {
  struct Case {
    ImportAiOptions options;
    std::vector<int> kinds;
  };
  // The same path gives one polygon with all options on, a group with the second one off, and
  // loose lines with all off. The third line is the closing one from (1, 1) back to (0, 0).
  const Case cases[] = {
      {{true, true, true}, {EntKind::kPolygon}},
      {{true, false, true}, {EntKind::kGroup}},
      {{false, false, false}, {EntKind::kLine, EntKind::kLine, EntKind::kLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds.size());
    ClearDocument();
    AiModel model;
    // ReadAi takes the file's text directly, so no file is written, and plain LF line ends are
    // read as well as the exporter's CR LF.
    ReadAi("%%EndSetup\n0 0 m\n72 0 L\n72 72 L\nF\n", model);
    PlaceAiModel(model, c.options);
    std::vector<int> kinds;
    for (EntData* e : TopLevel()) kinds.push_back(e->Header.Kind);
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST(AiExportNumbers, WidthsAndEscapes) {
  struct Width {
    float weight;
    double expected;
  };
  // The sign of the weight changes the rule: -0.5 becomes 18, 36 times its size, while 72 becomes
  // 2, a 36th of it. Zero stays zero.
  for (const Width& w : {Width{0, 0}, Width{-0.5f, 18}, Width{72, 2}}) EXPECT_DOUBLE_EQ(AiLineWidth(w.weight), w.expected);
  // Each parenthesis and backslash gains a backslash, so 5 characters become 8, well within the
  // limit of 191.
  EXPECT_EQ(AiEscape("a(b)\\", 191), "a\\(b\\)\\\\");
  // The cut never splits an escape.
  EXPECT_EQ(AiEscape("ab(", 3), "ab");
  // The limit counts escaped characters: "ab\(" needs 4. With 3 the whole escape is dropped, as a
  // lone backslash at the end would escape whatever follows the string.
  EXPECT_EQ(AiEscape("ab(", 4), "ab\\(");
}

// Illustrator files made by Ghostscript's converter from the tests'
// PostScript read with the same geometry.
TEST_F(AiExchangeTest, GhostscriptsConversionsReadBack) {
  std::string converter;
  std::error_code error;
  // With the error code passed in, a missing folder gives an empty loop instead of an exception,
  // and the test is then skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/ghostscript", error))
    if (std::filesystem::exists(entry.path() / "lib/ps2ai.ps")) converter = (entry.path() / "lib/ps2ai.ps").string();
  if (converter.empty() || std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript";
  // Four shapes, a filled rectangle, a stroked line, a curve and a text, with positions in
  // multiples of 72 points so that they read back as whole units.
  WriteFile("in.ps",
            "%!PS\n"
            "newpath 72 72 moveto 216 72 lineto 216 144 lineto 72 144 lineto closepath 1 0 0 setrgbcolor fill\n"
            "newpath 72 216 moveto 144 288 lineto 0 0 1 setrgbcolor 2 setlinewidth stroke\n"
            "newpath 288 288 moveto 360 432 432 432 504 288 curveto 0 setgray stroke\n"
            "/Helvetica findfont 24 scalefont setfont 72 432 moveto (Hello) show\nshowpage\n");
  // The converter prints its result to standard output, which becomes "in.ai"; -q keeps
  // Ghostscript's own start-up messages out of it.
  const std::string command = "gs -q -dNODISPLAY -dNOSAFER '" + converter + "' '" + dir + "in.ps' > '" + dir +
                              "in.ai' 2> /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  AiModel model;
  std::string reason;
  ASSERT_TRUE(ReadAiFile(dir + "in.ai", model, reason)) << reason;
  ASSERT_GT(PlaceAiModel(model, {}), 0);
  const std::vector<EntData*> back = TopLevel();
  ASSERT_EQ(back.size(), 4u);
  ASSERT_EQ(back[0]->Header.Kind, EntKind::kPolygon);
  ExpectPoints(back[0], {{1, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 2, 0}, {1, 1, 0}});
  EXPECT_EQ(static_cast<PolyClass*>(back[0])->FillColor(), (RGBColor{255, 0, 0}));
  ASSERT_EQ(back[1]->Header.Kind, EntKind::kLine);
  ExpectPoints(back[1], {{1, 3, 0}, {2, 4, 0}});
  EXPECT_EQ(back[1]->GetColor(), (RGBColor{0, 0, 255}));
  ASSERT_EQ(back[2]->Header.Kind, EntKind::kBSpline);
  // The control points divided by 72: 288, 360, 432 and 504 become 4, 5, 6 and 7.
  ExpectPoints(back[2], {{4, 4, 0}, {5, 6, 0}, {6, 6, 0}, {7, 4, 0}});
  ASSERT_EQ(back[3]->Header.Kind, EntKind::kText);
  EXPECT_EQ(static_cast<TextClass*>(back[3])->GetText(), "Hello");
  // A 24 point font is a third of a unit high.
  EXPECT_NEAR(static_cast<TextClass*>(back[3])->GetSize(true), 24.0 / 72, 1e-6);
}

// A file cut short brings what came before the cut and says that it ends
// early (what followed cannot be counted); one cut before any path is
// refused. A whole file that spoils a text, or begins a group inside a
// path, opens with the text or the group counted in its box.
TEST_F(AiExchangeTest, AFileCutShortKeepsWhatCameBeforeAndSpoiltTextsAndGroupsAreCounted) {
  // Holds one whole stroked line and then a text that is begun but has no characters yet, so a cut
  // right after it leaves one entity.
  const std::string head = "%!PS-Adobe-3.0\n%%EndSetup\n0 0 m\n72 0 L\nS\n0 To\n1 0 0 1 10 10 0 Tp\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::int16_t result;
    std::size_t entities;
    const char* box;
  };
  // Each case gives the bytes, the result of ImportAi, the number of top-level entities and a part
  // of the message. "cut-between.ai" ends after a whole text, so both entities come in, yet the
  // missing end line is still reported. In "spoilt.ai" the text lacks its opening parenthesis; the
  // line survives and the text is counted.
  const Case cases[] = {
      {"cut.ai", head, 1, 1, "9811 without its \"%%Trailer\" or \"%%EOF\" line"},
      {"cut-between.ai", head + "(a) Tx\nTO\n", 1, 2, "9811 without its \"%%Trailer\" or \"%%EOF\" line"},
      {"cut-first.ai", "%!PS-Adobe-3.0\n%%EndSetup\n0 0 m\n72 0 L\n", 0, 0, "before any whole path or text"},
      {"spoilt.ai", head + "a) Tx\nTO\n%%EOF\n", 1, 1, "texts: 1"},
      // The second group's start moved before the first path's paint.
      {"group-moved.ai", "%!PS-Adobe-3.0\n%%EndSetup\n*u\n0 0 m\n72 0 L\n*u\nS\n*U\n9 9 m\n72 72 L\nS\n*U\n%%EOF\n", 1, 2,
       "groups: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list_->DeleteAll();
    WriteFile(c.name, c.bytes);
    FileSpec file = Spec(c.name);
    // Emptied for each case so that the check for exactly one message box speaks of this import
    // alone.
    boxes.clear();
    EXPECT_EQ(ImportAi(file), c.result);
    EXPECT_EQ(TopLevel().size(), c.entities);
    // An ASSERT, because the next line reads boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
  }
}

}  // namespace
