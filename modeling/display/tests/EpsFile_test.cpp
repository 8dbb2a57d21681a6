// The EPS writer: primitives in the "C" number form, the header's bounding
// box in the same frame as the content (checked by rendering the file with
// ghostscript), empty drawings, fills, fonts and texts that need escapes.
#include "display/EpsFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/CLocaleNumbers.h"
#include "display/PostScriptOut.h"
#include "display/view/View.h"

namespace {

namespace fs = std::filesystem;

// A plan view of 100 x 80 model units on 200 x 160 pixels: two points per unit.
class EpsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.screenLeft = 0;
    view_.screenRight = 200;
    view_.screenTop = 0;
    view_.screenBottom = 160;
    view_.windowMin = {0, 0, 0};
    view_.windowMax = {100, 80, 0};
    // The process id keeps test processes running side by side from sharing a folder, which
    // TearDown of either would delete.
    dir_ = fs::temp_directory_path() / ("eps_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Read(const std::string& path) {
    // Binary mode keeps the bytes as written, so line ends and the checks on the file's tail are
    // exact.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // What the primitives write while a file of the box is open.
  std::string Written(const std::function<void()>& draw) {
    const std::string path = Path("part.eps");
    EXPECT_TRUE(WriteEpsFile(path, &view_, {10, 10, 60, 60}, "test", draw));
    const std::string all = Read(path);
    // The miter limit line is the last of the setup before the drawing; its 16 characters, line
    // end included, are skipped. The drawing ends where showpage begins, so the slice holds just
    // what draw wrote.
    const std::size_t from = all.find("4 setmiterlimit\n") + 16, to = all.find("showpage");
    return all.substr(from, to - from);
  }

  ViewClass view_;
  fs::path dir_;
};

TEST_F(EpsFileTest, PrimitivesWritePagePointsOfOneFrame) {
  // The box 10..60 padded by 5 on each side: the page starts at view (5, 5).
  struct Case {
    const char* name;
    std::function<void()> draw;
    // Page coordinates are (model - 5) x 2: the line's end (60, 35) becomes (110, 60), and the
    // arc's radius of 10 becomes 20. PS_Text takes screen pixels instead: (30, 140) is model (15,
    // 10), hence page (20, 10).
    const char* expected;
  } const cases[] = {
      {"line", [] { const Pt3D p[2] = {{10, 10, 0}, {60, 35, 0}}; PS_Polyline(2, p); },
       "newpath\n 10.000000 10.000000 moveto\n 110.000000 60.000000 lineto\n0.25 setlinewidth\n0 setgray\nstroke\n"},
      {"arc", [] { PS_Arc({35, 35, 0}, 10, 0, 90); },
       "newpath\n 60.000000 60.000000 20.000000 0.000000 90.000000 arc\n0.25 setlinewidth\n0 setgray\nstroke\n"},
      {"solid fill", [] { const float p[9] = {5, 5, 0, 15, 5, 0, 5, 15, 0}; PS_FillPolygon({255, 0, 0}, 1, 3, p); },
       "newpath\n 0.000000 0.000000 moveto\n 20.000000 0.000000 lineto\n 0.000000 20.000000 lineto\nclosepath\n"
       "1.000 0.000 0.000 setrgbcolor\nfill\n"},
      {"pattern fill", [] { const float p[9] = {5, 5, 0, 15, 5, 0, 5, 15, 0}; PS_FillPolygon({0, 0, 0}, 4, 3, p); },
       "newpath\n 0.000000 0.000000 moveto\n 20.000000 0.000000 lineto\n 0.000000 20.000000 lineto\nclosepath\n"
       "pat4 8 1 72 300 32 div div setpattern\nfill\n"},
      {"two points fill nothing", [] { const float p[6] = {0, 0, 0, 1, 1, 0}; PS_FillPolygon({0, 0, 0}, 1, 2, p); }, ""},
      {"text", [] { PS_Text({0, 0, 255}, 30, 140, "a (b) \\c"); },
       "20 10 moveto\n0.000 0.000 1.000 setrgbcolor\n(a \\(b\\) \\\\c) show\n"},
      {"font", [] { PS_SetFont("Arial Narrow", 12, 3); }, "/Helvetica-BoldOblique findfont 12 scalefont setfont\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.draw), c.expected) << c.name;
  // WriteEpsFile must have closed its file on return, because the primitives write to whichever
  // file is open.
  EXPECT_FALSE(PSFileOpen());
  EXPECT_FALSE(PSWritePolyline(0, nullptr)) << "no file: nothing written";
}

TEST_F(EpsFileTest, FontNamesMapByFamilyAndStyle) {
  struct Case {
    const char* face;
    // 1 adds bold, 2 italic and 3 both. The slanted suffix depends on the family: Italic for
    // Times, Oblique for Helvetica and Courier.
    int style;
    const char* name;
  } const cases[] = {{"Times New Roman", 0, "Times-Roman"},  {"Times New Roman", 3, "Times-BoldItalic"},
                     {"Arial", 3, "Helvetica-BoldOblique"},  {"Courier New", 2, "Courier-Oblique"},
                     {"Symbol", 1, "Symbol-Bold"},           {"Garamond", 0, "Helvetica"},
                     {nullptr, 1, "Helvetica-Bold"}};
  // An unknown family and a null name both fall back to Helvetica and keep the style.
  for (const Case& c : cases) EXPECT_EQ(PS_MapFontName(c.face, c.style), c.name) << (c.face ? c.face : "null");
  // Bytes outside printable ASCII become a backslash and three octal digits: tab is 9, or 011, and
  // 0xE9 is 233, or 351.
  EXPECT_EQ(PS_EscapeText("\t\xe9"), "\\011\\351");
}

TEST_F(EpsFileTest, HeaderBoxHoldsTheRenderedDrawingAndEmptyDrawingsStillMakeAFile) {
  const std::string path = Path("lines.eps");
  const auto draw = [] {
    const Pt3D frame[5] = {{10, 10, 0}, {60, 10, 0}, {60, 60, 0}, {10, 60, 0}, {10, 10, 0}};
    PS_Polyline(5, frame);
    // The circle of radius 25 about (35, 35) just touches the frame from 10 to 60, so the whole
    // drawing stays within the box passed in.
    PS_Arc({35, 35, 0}, 25, 0, 360);
    const float patch[12] = {20, 20, 0, 30, 20, 0, 30, 30, 0, 20, 30, 0};
    PS_FillPolygon({0, 0, 0}, 9, 4, patch);
  };
  ASSERT_TRUE(WriteEpsFile(path, &view_, {10, 10, 60, 60}, "test", draw));
  const std::string text = Read(path);
  // Searching backwards from position 0 tests that the file starts with this text. The size is the
  // box of 50 plus 5 on both sides, 60 units at two points each, so 120.
  EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%HiResBoundingBox:  0.000000 0.000000 120.000000 120.000000\n"
                       "%%BoundingBox:  0 0 120 120\n",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("/pat39 <0000000000000000> def"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 15), "showpage\n%%EOF\n");

  // GTEST_SKIP returns from the test, so without ghostscript the checks further down do not run
  // either.
  if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ghostscript is not installed";
  const std::string box = Path("box.txt");
  // The bbox device reports on standard error, so that stream goes to the file.
  ASSERT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + path + "' 2> '" + box + "'").c_str()), 0);
  const std::string rendered = Read(box);
  double x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  const std::size_t at = rendered.find("%%HiResBoundingBox:");
  ASSERT_NE(at, std::string::npos) << rendered;
  // In a scan format two percent signs stand for one, so four match the two in the comment line.
  ASSERT_EQ(CScan(rendered.c_str() + at, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4) << rendered;
  EXPECT_GE(x0, 0);
  EXPECT_GE(y0, 0);
  // Half a point of slack beyond the page size for the renderer's rounding.
  EXPECT_LE(x1, 120.5);
  EXPECT_LE(y1, 120.5);
  // The frame spans 10 to 110 on the page, about 100 points wide; a drawing placed off the page
  // would come out narrower.
  EXPECT_GT(x1 - x0, 90) << "the drawing is on the page: " << rendered;

  // No entities: the unset box gives an empty page, still a whole file; the
  // next export carries its own prolog.
  const std::string empty = Path("empty.eps");
  // The minimum is above the maximum, the state of a box to which nothing was added, and the draw
  // function is empty, so it must not be called.
  ASSERT_TRUE(WriteEpsFile(empty, &view_, {1e12, 1e12, -1e12, -1e12}, "test", {}));
  const std::string none = Read(empty);
  EXPECT_NE(none.find("%%BoundingBox:  0 0 0 0\n"), std::string::npos);
  EXPECT_NE(none.find("/setpattern"), std::string::npos);
  EXPECT_NE(none.find("showpage\n%%EOF\n"), std::string::npos);
  // The nullpage device runs the program without producing output, so a zero exit status shows
  // that the empty page is still valid PostScript.
  EXPECT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + empty + "' 2>&1").c_str()), 0);

  // The folder does not exist and the writer does not create it: it returns false and leaves no
  // file behind.
  EXPECT_FALSE(WriteEpsFile(Path("missing/x.eps"), &view_, {0, 0, 1, 1}, "test", draw));
  EXPECT_FALSE(fs::exists(Path("missing/x.eps")));
}

}  // namespace
