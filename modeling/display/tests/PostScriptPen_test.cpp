// Pen drawing into an EPS file: the pen's colour, weight, dash array and
// heads, points that are not numbers, fills and texts of the 2D drawing
// code, and a whole document that ghostscript reads in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/misc/FontTable.h"
#include "display/DrawUtil.h"
#include "display/EpsFile.h"
#include "display/PostScriptOut.h"
#include "display/view/View.h"
#include "drafting/LinePattern.h"

namespace {

namespace fs = std::filesystem;

const double kPostScriptPenNaN = std::nan("");
constexpr double kPostScriptPenInf = std::numeric_limits<double>::infinity();

TEST(PostScriptDashArray, ListsBecomeArraysThatStartOnADash) {
  struct Case {
    const char* name;
    // The first number is the count of elements that follow; a positive element is a dash, a
    // negative one a gap and zero a dot. PostScript arrays must begin with a dash, so {3, -2, 4,
    // -1} turns into dash 4 and a gap of 1 + 2 = 3 across the wrap. Offset 5 = 4 + 1 then starts
    // the line with 2 units of gap left, as the list asks.
    std::vector<double> list;
    double scale;
    bool dashed;
    std::vector<double> array;
    double offset;
  } const cases[] = {
      {"dash and gap", {2, 5, -3}, 2, true, {10, 6}, 0},
      {"starts with a gap", {3, -2, 4, -1}, 1, true, {4, 3}, 5},
      {"dots", {4, 6, -2, 0, -2}, 1, true, {6, 2, 0, 2}, 0},
      {"dashes join", {3, 2, 3, -1}, 1, true, {5, 1}, 0},
      {"gaps only", {2, -1, -1}, 1, true, {0, 2}, 0},
      {"no gap is solid", {2, 3, 4}, 1, false, {}, 0},
      {"no elements", {0}, 1, false, {}, 0},
      {"not a number", {2, kPostScriptPenNaN, -1}, 1, false, {}, 0},
      {"no length", {2, 0, -0.0}, 1, false, {}, 0},
      {"scale zero", {2, 5, -3}, 0, false, {}, 0},
      {"longer than any page", {2, 5, -3}, 1e300, false, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<double> list = c.list;
    // PSDashArray gets a bare pointer without a length, so the short lists of the table are padded
    // with zeros to the full size of a dash list.
    list.resize(DrawUtil::kDashListSize, 0);
    // The stale 99 and -1 prove that a refused list also clears the array and sets the offset to
    // 0.
    std::vector<double> array{99};
    double offset = -1;
    EXPECT_EQ(PSDashArray(list.data(), c.scale, &array, &offset), c.dashed) << c.name;
    EXPECT_EQ(array, c.array) << c.name;
    EXPECT_DOUBLE_EQ(offset, c.offset) << c.name;
  }
}

// A plan view of 100 x 80 model units on 200 x 160 pixels: two points per
// unit on the page, whose origin is view (5, 5).
class PostScriptPenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = std::make_unique<AppContext>();
    globals = context_.get();
    view_.screenLeft = 0;
    view_.screenRight = 200;
    view_.screenTop = 0;
    view_.screenBottom = 160;
    view_.windowMin = {0, 0, 0};
    view_.windowMax = {100, 80, 0};
    gCurView = &view_;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("eps_pen_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const double dashes[2] = {5, -3}, dots[2] = {0, -2};
    LinePattern::Add("eps test dashes", "", 2, dashes);
    // The pattern just added is the last one, so its index is the count less one. Pens refer to a
    // pattern by this index, and it has to fit in eight bits.
    dashed_ = static_cast<std::uint8_t>(LinePattern::Count() - 1);
    LinePattern::Add("eps test dots", "", 2, dots);
    dotted_ = static_cast<std::uint8_t>(LinePattern::Count() - 1);
  }
  void TearDown() override {
    // The pattern and font tables are not owned by the fixture, so they are emptied here;
    // otherwise the entries of one test would still be there in the next.
    LinePattern::Free();
    FontTable::Clear();
    // Both globals point at members of this fixture and are reset before those members are
    // destroyed.
    gCurView = nullptr;
    globals = nullptr;
    fs::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    // Binary mode keeps the line ends as written, since the tests compare the text byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file of a drawing pass, in PostScript output as the writer runs it.
  std::string Document(const std::string& path, const std::function<void()>& draw) {
    EXPECT_TRUE(WriteEpsFile(path, &view_, {10, 10, 60, 60}, "test", [&] {
      // The flag is on only while the pass draws, so that the drawing calls write to the open file
      // and nothing after the pass is affected.
      globals->PostScriptOutput = 1;
      draw();
      globals->PostScriptOutput = 0;
    }));
    return Read(path);
  }
  // Only what the pass wrote.
  std::string Written(const std::function<void()>& draw) {
    const std::string all = Document(Path("part.eps"), draw);
    // The 16 skips the marker itself, 15 characters and its newline. The marker has to stay the
    // last line before the drawing, and showpage the first word after it, or the exact comparisons
    // below fail.
    const std::size_t from = all.find("4 setmiterlimit\n") + 16, to = all.find("showpage");
    return all.substr(from, to - from);
  }
  static void Line(std::vector<Pt3D> points, const Pen* pen) {
    DrawUtil::DrawPolyline(static_cast<int>(points.size()), points.data(), pen, DrawUtil::kModelPoints);
  }
  // Value2 and Flag2 control the head at the first point, Value3 and Flag3 the one at the last.
  // Kind 0 leaves the flag off, so that end gets no head. Length 6 and width 4 come out as 12 and
  // 8 points on the page.
  static Pen ArrowPen(short startKind, short endKind) {
    Pen pen;
    pen.SetValue2(static_cast<std::uint8_t>(startKind));
    pen.SetValue3(static_cast<std::uint8_t>(endKind));
    pen.SetFlag2(startKind != 0);
    pen.SetFlag3(endKind != 0);
    pen.ArrowLength = 6;
    pen.ArrowWidth = 4;
    return pen;
  }
  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }

  std::unique_ptr<AppContext> context_;
  ViewClass view_;
  fs::path dir_;
  std::uint8_t dashed_ = 0, dotted_ = 0;
};

TEST_F(PostScriptPenTest, PenLinesCarryColourWeightAndDashes) {
  // Page coordinates are twice the model ones less 10: (60, 35) becomes (110, 60).
  const std::vector<Pt3D> line = {{10, 10, 0}, {60, 35, 0}};
  struct Case {
    const char* name;
    std::function<void(Pen*)> setup;
    std::vector<const char*> present, absent;
  } const cases[] = {
      {"colour and weight in inches",
       [](Pen* p) {
         p->Color = {255, 0, 0};
         // A negative weight is in inches at 72 points each: 0.5 * 72 = 36.
         p->Weight = -0.5f;
       },
       {"gsave\nnewpath\n 10.000000 10.000000 moveto\n 110.000000 60.000000 lineto\n"
        "1.000 0.000 0.000 setrgbcolor\n36.0000 setlinewidth\nstroke\ngrestore\n"},
       {"setdash", "setlinecap"}},
      {"a positive weight is pixels", [](Pen* p) { p->Weight = 3; }, {"3.0000 setlinewidth"}, {}},
      {"weight 0 is the thinnest", [](Pen* p) { p->Weight = 0; }, {"0.2500 setlinewidth"}, {}},
      {"a weight that is not a number", [](Pen* p) { p->Weight = std::nanf(""); }, {"0.2500 setlinewidth"}, {}},
      {"a huge weight is bounded", [](Pen* p) { p->Weight = -1e30f; }, {"400.0000 setlinewidth"}, {}},
      {"dashes in page points", [this](Pen* p) { p->Pattern = dashed_; }, {"[10.0000 6.0000] 0.0000 setdash\n"},
       {"setlinecap"}},
      {"pattern scale", [this](Pen* p) {
         p->Pattern = dashed_;
         p->Width = 2;
       },
       {"[20.0000 12.0000] 0.0000 setdash\n"}, {}},
      {"dots need round caps", [this](Pen* p) { p->Pattern = dotted_; },
       {"[0.0000 4.0000] 0.0000 setdash\n1 setlinecap\n"}, {}},
      {"an unknown pattern draws solid", [](Pen* p) { p->Pattern = 200; }, {"stroke"}, {"setdash"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh pen, so no setting carries over from the case before.
    Pen pen;
    c.setup(&pen);
    const std::string text = Written([&] { Line(line, &pen); });
    for (const char* s : c.present) EXPECT_NE(text.find(s), std::string::npos) << c.name << ": " << s << "\n" << text;
    for (const char* s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << c.name << ": " << s << "\n" << text;
  }
  // Cleared first so that the check after the drawing shows that this very line set the flag.
  globals->DrewOnScreen = 0;
  EXPECT_EQ(Written([&] { Line(line, nullptr); }),
            "newpath\n 10.000000 10.000000 moveto\n 110.000000 60.000000 lineto\n0.25 setlinewidth\n0 setgray\n"
            "stroke\n")
      << "a line without a pen keeps the plain form";
  EXPECT_TRUE(globals->DrewOnScreen);
  const float patch[9] = {5, 5, 0, 15, 5, 0, 5, 15, 0};
  for (const auto& draw : std::vector<std::function<void()>>{
           [] { PS_Arc({35, 35, 0}, 5, 0, 90); }, [&] { PS_FillPolygon({0, 0, 0}, 1, 3, patch); },
           [] { PS_FillTriangle({0, 0, 0}, 5.0, 5.0, 10.0, 5.0, 5.0, 10.0); }}) {
    globals->DrewOnScreen = 0;
    Written(draw);
    EXPECT_TRUE(globals->DrewOnScreen) << "every primitive tells that it drew";
  }
}

TEST_F(PostScriptPenTest, HeadsArePathsFilledOrStrokedByKind) {
  const std::vector<Pt3D> line = {{10, 10, 0}, {30, 10, 0}, {50, 30, 0}};
  struct Case {
    short start, end;
    int fills, strokes, arcs;  // besides the line's own stroke
  } const cases[] = {
      {1, 0, 1, 0, 0},  {2, 2, 2, 0, 0},  {3, 0, 0, 1, 0},  {5, 6, 0, 2, 0}, {7, 8, 1, 1, 2},
      {9, 10, 1, 1, 0}, {11, 0, 0, 2, 0}, {4, 0, 0, 0, 0},  {0, 99, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Pen pen = ArrowPen(c.start, c.end);
    pen.Color = {0, 0, 255};
    const std::string text = Written([&] { Line(line, &pen); });
    SCOPED_TRACE(testing::Message() << "kinds " << c.start << ", " << c.end << "\n" << text);
    EXPECT_EQ(Count(text, "fill\n"), c.fills);
    // The extra one is the stroke of the line itself, which is drawn whatever its heads are.
    EXPECT_EQ(Count(text, "stroke\n"), 1 + c.strokes);
    EXPECT_EQ(Count(text, " arc\n"), c.arcs);
    // The colour is set again for each painted path, because every path sits in its own gsave and
    // grestore pair and inherits nothing from the line.
    EXPECT_EQ(Count(text, "0.000 0.000 1.000 setrgbcolor"), 1 + c.fills + c.strokes) << "heads in the pen's colour";
    EXPECT_EQ(Count(text, "setdash"), 0);
  }
  // One point has no shaft for a head: only its moveto is written.
  const Pen both = ArrowPen(2, 2);
  EXPECT_EQ(Count(Written([&] { Line({{10, 10, 0}}, &both); }), "fill"), 0);
}

// The path each head kind writes at the end of a line along x, to the byte:
// the tip at page (50, 10), 12 points long and 8 wide.
TEST_F(PostScriptPenTest, EachHeadKindWritesItsOwnPath) {
  const std::vector<Pt3D> line = {{10, 10, 0}, {30, 10, 0}};
  const Pen plain = ArrowPen(0, 0);
  // The same line without heads gives the exact text that comes before any head, so what follows
  // it can be compared alone.
  const std::string shaft = Written([&] { Line(line, &plain); });
  // One head: its path, in the pen's colour and weight, filled or stroked.
  const auto head = [](const std::string& path, const char* paint) {
    return "gsave\nnewpath\n" + path + "0.000 0.000 0.000 setrgbcolor\n1.0000 setlinewidth\n" + paint + "\ngrestore\n";
  };
  // The barbs lie 12 points behind the tip and 4 to either side. The notch is at 80 percent of the
  // length: 50 - 0.8 * 12 = 40.4.
  const std::string chevron =
      " 50.000000 10.000000 moveto\n 38.000000 6.000000 lineto\n 40.400000 10.000000 lineto\n"
      " 38.000000 14.000000 lineto\nclosepath\n";
  const std::string triangle =
      " 50.000000 10.000000 moveto\n 38.000000 14.000000 lineto\n 38.000000 6.000000 lineto\nclosepath\n";
  // Slashes are centred on the tip and reach half the head length, 6 points, each way along x and
  // y; the head's width plays no part.
  const std::string slashRight = " 56.000000 4.000000 moveto\n 44.000000 16.000000 lineto\n";
  const std::string slashLeft = " 56.000000 16.000000 moveto\n 44.000000 4.000000 lineto\n";
  const std::string circle = " 50.000000 10.000000 6.000000 0 360 arc\nclosepath\n";
  // The base stands across the tip, 6 points to each side, and the point looks back along the line
  // to x = 38. The head's length sets both measures, not its width.
  const std::string datum =
      " 50.000000 4.000000 moveto\n 38.000000 10.000000 lineto\n 50.000000 16.000000 lineto\nclosepath\n";
  struct Case {
    short kind;
    std::string head;
  } const cases[] = {
      {1, head(chevron, "fill")},
      {2, head(triangle, "fill")},
      {3, head(chevron, "stroke")},
      {4, ""},
      {5, head(slashRight, "stroke")},
      {6, head(slashLeft, "stroke")},
      {7, head(circle, "fill")},
      {8, head(circle, "stroke")},
      {9, head(datum, "fill")},
      {10, head(datum, "stroke")},
      {11, head(slashLeft, "stroke") + head(" 44.000000 16.000000 moveto\n 56.000000 4.000000 lineto\n", "stroke")},
      {12, ""},
  };
  for (const Case& c : cases) {
    const Pen pen = ArrowPen(0, c.kind);
    const std::string text = Written([&] { Line(line, &pen); });
    // This has to stop the test on a mismatch: if the text were shorter than the shaft, the substr
    // in the next line would throw.
    ASSERT_EQ(text.substr(0, shaft.size()), shaft) << c.kind;
    EXPECT_EQ(text.substr(shaft.size()), c.head) << "kind " << c.kind;
  }
}

TEST_F(PostScriptPenTest, PointsThatAreNotNumbersAreDroppedAndFarOnesCut) {
  Pen pen;
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
    // A bad point ends the run, and a point left alone draws nothing. In the first case the lone
    // start is dropped and the three points after the gap give one moveto and two linetos. In the
    // last case the second segment lies wholly out of reach and disappears.
    int moves, lines;
  } const cases[] = {
      {"a gap where a point is missing", {{10, 10, 0}, {kPostScriptPenNaN, 20, 0}, {20, 20, 0}, {30, 20, 0}, {40, 30, 0}}, 1, 2},
      {"infinite", {{10, 10, 0}, {20, 10, 0}, {kPostScriptPenInf, 0, 0}, {20, 30, 0}, {30, 30, 0}}, 2, 2},
      {"all missing", {{kPostScriptPenNaN, 0, 0}, {0, kPostScriptPenNaN, 0}}, 0, 0},
      {"far away", {{10, 10, 0}, {1e300, 10, 0}}, 1, 1},
      {"far on both sides", {{-1e300, 10, 0}, {1e300, 10, 0}, {1e300, 20, 0}}, 1, 1},
  };
  for (const Case& c : cases) {
    // Lines with and without a pen are written in different forms, so both have to handle the bad
    // points.
    for (const Pen* p : {static_cast<const Pen*>(nullptr), static_cast<const Pen*>(&pen)}) {
      const std::string text = Written([&] { Line(c.points, p); });
      SCOPED_TRACE(testing::Message() << c.name << (p ? " with a pen\n" : "\n") << text);
      EXPECT_EQ(Count(text, "moveto"), c.moves);
      EXPECT_EQ(Count(text, "lineto"), c.lines);
      for (const char* bad : {"nan", "inf", "e+"}) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
      // Printed in fixed notation, 1e300 would have over 300 digits and no exponent, which the
      // search for "e+" cannot see. The distance from each blank to the next blank or newline
      // catches it.
      for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        EXPECT_LT(text.find_first_of(" \n", at + 1) - at, 20u) << "numbers of bounded length";
    }
  }
  const Pt3D far = {kPostScriptPenNaN, 0, 0};
  EXPECT_EQ(Written([&] { PS_Arc(far, 5, 0, 360); }), "");
  // A fill cannot be split at a bad corner as a line can, so one infinite or far corner drops the
  // whole shape.
  const float patch[9] = {5, 5, 0, std::numeric_limits<float>::infinity(), 5, 0, 5, 15, 0};
  EXPECT_EQ(Written([&] { PS_FillPolygon({0, 0, 0}, 1, 3, patch); }), "");
  EXPECT_EQ(Written([&] { PS_FillTriangle({0, 0, 0}, 5.0, 5.0, 1e300, 5.0, 5.0, 15.0); }), "");
}

TEST_F(PostScriptPenTest, FillsEllipsesAndTextsOfTheDeviceGoToTheFile) {
  // The font has to be in the table before the text case looks up its index by name.
  FontTable::Build({{"Times New Roman", true}});
  // Screen pixel (x, y) is page point (x - 10, 150 - y).
  const short xs[3] = {20, 40, 20}, ys[3] = {140, 140, 120};
  struct Case {
    const char* name;
    std::function<void()> draw;
    const char* expected;
  } const cases[] = {
      {"solid fill in the pen colour",
       [&] {
         // The last argument picks the paint: 1 the pen colour, 10 the pattern given by the first
         // argument, 0 the paper's white.
         SetPenColorValue(ColorValueOf({0, 255, 0}));
         FillPolygonPattern(1, 3, xs, ys, 1);
       },
       "newpath\n 10.000000 10.000000 moveto\n 30.000000 10.000000 lineto\n 10.000000 30.000000 lineto\nclosepath\n"
       "0.000 1.000 0.000 setrgbcolor\nfill\n"},
      {"pattern fill", [&] { FillPolygonPattern(7, 3, xs, ys, 10); },
       "newpath\n 10.000000 10.000000 moveto\n 30.000000 10.000000 lineto\n 10.000000 30.000000 lineto\nclosepath\n"
       "pat7 8 1 72 300 32 div div setpattern\nfill\n"},
      {"an erase paints the paper", [&] { FillPolygonPattern(1, 3, xs, ys, 0); },
       "newpath\n 10.000000 10.000000 moveto\n 30.000000 10.000000 lineto\n 10.000000 30.000000 lineto\nclosepath\n"
       "1.000 1.000 1.000 setrgbcolor\nfill\n"},
      {"outlined ellipse",
       [] {
         // The dot case that follows sets no colour and expects this black, so the two have to
         // stay in this order.
         SetPenColorValue(ColorValueOf({0, 0, 0}));
         // The pixel box from (20, 120) to (40, 140) has its centre at page (20, 20) and radii of
         // 10. A unit circle is scaled to fit, and the saved matrix is put back before the stroke
         // so that the line width is not scaled too.
         DrawEllipse(5, 20, 120, 40, 140, 0);
       },
       "gsave\nnewpath\nmatrix currentmatrix\n 20.000000 20.000000 translate 10.000000 10.000000 scale\n"
       " 0 0 1 0 360 arc\nclosepath\nsetmatrix\n0.000 0.000 0.000 setrgbcolor\n0.25 setlinewidth\nstroke\ngrestore\n"},
      {"a dot", [] { DrawDot2D(20, 140, 1); },
       "newpath\n 8.000000 12.000000 moveto\n 12.000000 12.000000 lineto\n 12.000000 8.000000 lineto\n"
       " 8.000000 8.000000 lineto\nclosepath\n0.000 0.000 0.000 setrgbcolor\nfill\n"},
      {"font and text",
       [] {
         SetPenColorValue(ColorValueOf({0, 0, 255}));
         SelectFont(FontTable::FindIndex("Times New Roman"), 12, kFontBold | kFontUnderline);
         // Parentheses delimit a PostScript string and the backslash escapes, so all three get a
         // backslash in front.
         DrawTextAt(30, 140, "(x)\\");
       },
       "/Times-Bold findfont 12 scalefont setfont\n20 10 moveto\n0.000 0.000 1.000 setrgbcolor\n(\\(x\\)\\\\) show\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.draw), c.expected) << c.name;
  const std::string tick = Written([] { InvertTick(20, 140); });
  EXPECT_EQ(Count(tick, "lineto"), 11) << tick;
  EXPECT_EQ(Count(tick, "fill\n"), 1) << "a tick on paper is painted, not inverted";
}

TEST(PostScriptText, Utf8TextsBecomeLatin1) {
  struct Case {
    // A character above U+00FF becomes a single question mark however many bytes it takes, and so
    // does a broken or cut sequence. The byte after a broken lead is kept: in "\xc3(" the
    // parenthesis survives.
    const char* text;
    const char* latin1;
  } const cases[] = {
      {"plain (ASCII)", "plain (ASCII)"}, {"\xc3\xa9t\xc3\xa9 \xc2\xb0", "\xe9t\xe9 \xb0"},
      {"\xe2\x82\xac 5", "? 5"},           {"\xf0\x9f\x99\x82!", "?!"},
      {"\xc3(", "?("},                       {"\xa9 lone", "? lone"},
      {"cut \xe2\x82", "cut ?"},              {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PS_Latin1Text(c.text), c.latin1) << c.text;
  EXPECT_EQ(PS_Latin1Text(nullptr), "");
}

TEST_F(PostScriptPenTest, AWholeDocumentReadsTheSameInEveryLocaleAndGhostscriptTakesIt) {
  FontTable::Build({{"Courier New", true}});
  const auto draw = [this] {
    Pen dashedPen = ArrowPen(1, 7);
    dashedPen.Pattern = dashed_;
    // In inches again: 0.02 * 72 gives a line of 1.44 points.
    dashedPen.Weight = -0.02f;
    Line({{10, 10, 0}, {60, 10, 0}, {60, 60, 0}}, &dashedPen);
    Pen dots = ArrowPen(9, 11);
    dots.Pattern = dotted_;
    // The missing point leaves the first one alone, so the dotted line is drawn from its third
    // point on.
    Line({{10, 60, 0}, {kPostScriptPenNaN, 0, 0}, {20, 50, 0}, {35, 35, 0}}, &dots);
    Line({{10, 30, 0}, {1e300, 30, 0}}, nullptr);
    PSWriteArc({35, 35, 0}, 10, 0, 360);
    const short xs[4] = {30, 50, 50, 30}, ys[4] = {130, 130, 110, 110};
    FillPolygonPattern(4, 4, xs, ys, 1);
    DrawEllipse(2, 60, 60, 80, 70, 0);
    SelectFont(0, 10, kFontItalic);
    DrawTextAt(40, 100, "caf\xc3\xa9 (1/2)");
  };
  const std::string saved = std::setlocale(LC_ALL, nullptr) ? std::setlocale(LC_ALL, nullptr) : "C";
  std::string first;
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    if (!std::setlocale(LC_ALL, locale)) continue;
    SCOPED_TRACE(locale);
    std::string text = Document(Path("doc.eps"), draw);
    // The creation date can differ between two runs, so it is cut out up to the end of the header
    // comments before the texts are compared.
    text.erase(text.find("%%CreationDate:"), text.find("%%EndComments") - text.find("%%CreationDate:"));
    // The first locale that can be set supplies the reference, and each later one has to match it
    // byte for byte.
    if (first.empty()) first = text;
    EXPECT_EQ(text, first);
    // The leading blank or sign limits the search to numbers, since this text also holds the
    // document's own header and procedures.
    for (const char* bad : {" nan", "-nan", " inf", "-inf"}) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
    // The whole document is searched, so a comma in the title or the procedures would fail this as
    // well.
    EXPECT_EQ(text.find(','), std::string::npos) << "no decimal commas";
    // An accented text switches the font to the latin1 encoding first; the plain ASCII text in the
    // test above is written without that step. Pixel (40, 100) is page point (30, 50).
    EXPECT_NE(text.find("currentfont latin1 setfont\n30 50 moveto\n"), std::string::npos);
    // The two UTF-8 bytes of the accented letter become the one Latin-1 byte 0xE9, written as
    // octal 351 so that the file stays ASCII.
    EXPECT_NE(text.find("(caf\\351 \\(1/2\\)) show\n"), std::string::npos);
  }
  // Restored before the ghostscript part, because the skip below leaves the test at once.
  std::setlocale(LC_ALL, saved.c_str());

  if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ghostscript is not installed";
  const std::string path = Path("gs.eps");
  Document(path, draw);
  const std::string log = Path("gs.txt");
  // The nullpage device interprets the whole document but produces no pages, and with -q the log
  // holds only what went wrong.
  const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + path + "' > '" + log + "' 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << Read(log);
  EXPECT_EQ(Read(log), "") << "no PostScript errors";
}

}  // namespace
