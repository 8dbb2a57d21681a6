/*
 * Checks feature control frames from their symbols to their stored records. The symbol tests swap
 * the symbol file in the environment folder and drop the cached table, so later lookups read the
 * new file. The layout tests set points and frame data on one dimension, call Regenerate, and
 * compare text positions, compartment sizes and frame lines with sums worked out by hand. The
 * record tests save frames, load them back and cut them short. Symbol file, font table and header
 * version are shared by the whole process, so fixtures put the first two in order around each test
 * that uses them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/FontTable.h"
#include "cad_entities/misc/PlotterFont.h"
#include "dimensions/GDTDim.h"
#include "dimensions/GDTSymbols.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelStream.h"
#include "math/Xform3D.h"
#include "testing/test_env.h"
#include "test_paths.h"

namespace {

using GdtFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
// The file vanishes when the pointer closes it, so the tests leave nothing behind.
GdtFile GdtTemp() { return GdtFile(std::tmpfile(), &std::fclose); }

// Text heights and display points are kept in single precision.
constexpr double kTol = 1e-6;

std::string Shipped(const char* name) { return zoltest::ReadFile(std::string(ZOL_DATA_SOURCE_DIR) + "/Environ/" + name); }

// The symbol file in the environment folder: the shipped one, a text of
// the test's, or none.
void UseSymbolFile(const std::string* text) {
  // The order matters: first the parsed copy is made stale, then the file is removed or replaced,
  // and last the symbol table is dropped. Dropping it earlier would leave room for a lookup to
  // fill it again from the old file.
  const std::string path = FILE_GetFilePath(2, 9);
  {
    // INI files stay parsed for the run unless changed: a change makes the
    // next read take the file again.
    IniFile cached(path);
    // The key itself means nothing to the tests; the change is what counts. The object goes out of
    // scope before the remove below, so anything it writes to the path is deleted too.
    cached.SetString("_Header_", "Forget", "1");
  }
  // The result is ignored, because a file that is already absent is just as good.
  std::remove(path.c_str());
  if (text) {
    ASSERT_TRUE(zoltest::WriteFile(path, *text));
  }
  GDT_ForgetSymbolTable();
}

void ExpectFramePoint(const Pt3D& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, kTol) << what;
  EXPECT_NEAR(p.y, y, kTol) << what;
  EXPECT_NEAR(p.z, 0, kTol) << what;
}

TEST(GDTFrameData, RowCountByFrameKindAndCharacteristics) {
  struct Case {
    std::int16_t kind, first, second;
    int rows;
    bool composite;
  };
  // The first characteristic must be set, or there are no rows, whatever the kind. Kind 1 has one
  // row even with a second characteristic, kind 2 gets its second row from that characteristic,
  // and kind 3 has two rows without needing it. Kinds -1 and 7 give no rows.
  const Case cases[] = {
      {1, 5, -1, 1, false}, {1, 5, 3, 1, false},   {2, 5, 3, 2, false},   {2, 5, -1, 1, false},
      {3, 5, -1, 2, true},  {3, 5, 3, 2, true},    {-1, 5, 3, 0, false},  {7, 5, 3, 0, false},
      {2, -1, 3, 0, false}, {3, -1, 3, 0, false},  {1, -1, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rows " << c.first << "," << c.second);
    GDTFrameData f;
    f.FrameKind = c.kind;
    f.Rows[0].Characteristic = c.first;
    f.Rows[1].Characteristic = c.second;
    // Starts as the opposite of the expected value, so the test fails if GetRowCount leaves the
    // flag unwritten.
    bool composite = !c.composite;
    EXPECT_EQ(f.GetRowCount(&composite), c.rows);
    EXPECT_EQ(composite, c.composite);
  }
}

TEST(GDTFrameData, DatumLetters) {
  for (const char* good : {"A", "AB", "XYZ", "H"}) EXPECT_TRUE(GDT_IsValidDatumLetters(good)) << good;
  // Valid are one to three capitals other than I, O and Q. The bad list breaks one rule at a time:
  // empty, a barred letter, lower case, four letters, and a character that is no letter.
  for (const char* bad : {"", "AI", "O", "Q", "a", "ABCD", "A-", "A B"}) EXPECT_FALSE(GDT_IsValidDatumLetters(bad)) << bad;
  EXPECT_FALSE(GDT_IsValidDatumLetters(nullptr));
}

class GDTSymbols : public ::testing::Test {
 protected:
  // The file on disk and the cached table outlast a test, so the shipped symbols go back in place
  // even after a test that removed them.
  void TearDown() override {
    const std::string shipped = Shipped("gdt.ini");
    UseSymbolFile(&shipped);
    FontTable::Clear();
  }
};

TEST_F(GDTSymbols, AMissingFileGivesTheDefaultFontAndNoSymbols) {
  UseSymbolFile(nullptr);
  EXPECT_STREQ(GDT_GetFontName(nullptr, 0), GDTSymbol::kDefaultFontName);
  for (int i = 0; i < GDTSymbol::kCount; ++i) {
    ASSERT_NE(GDT_GetSymbolText(i), nullptr);
    EXPECT_STREQ(GDT_GetSymbolText(i), "") << GDTSymbol::KeyName(i);
    EXPECT_EQ(GDT_GetSymbolCode(i), 0);
  }
  // An index outside 0 to kCount - 1 gives null, whereas a valid index without a symbol gives an
  // empty string, so callers can tell the two apart.
  EXPECT_EQ(GDT_GetSymbolText(-1), nullptr);
  EXPECT_EQ(GDT_GetSymbolText(GDTSymbol::kCount), nullptr);
  FontTable::Build({});
  EXPECT_EQ(GDT_GetFontIndex(), 0) << "the default face is not installed";
}

TEST_F(GDTSymbols, ADamagedFileKeepsWhatReads) {
  // The section is named with 64 letters while FontName has 70, so its keys are found only if the
  // name is cut before the section is looked up. The value 177 is 0xB1, which becomes the two
  // UTF-8 bytes C2 B1; 338 is 256 + 82, and 82 is "R". Text that is no number and an empty value
  // both give an empty symbol.
  const std::string text =
      "[_Header_]\nFontName=" + std::string(70, 'F') +
      "\n[" + std::string(64, 'F') + "]\nPlusMinus=177\nBetween=abc\nCtrBore=\nDiameter=0x41\nRadius=82\nSlope=338\n";
  UseSymbolFile(&text);
  EXPECT_EQ(std::string(GDT_GetFontName(nullptr, 0)), std::string(64, 'F')) << "the name is cut to 64";
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kPlusMinus), "\xC2\xB1");
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kRadius), "R");
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kBetween), "");
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kCtrBore), "");
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kSlope), "R") << "the low byte of 338 is 82";
  EXPECT_STREQ(GDT_GetSymbolText(GDTSymbol::kSquare), "") << "a missing key";
  // Room for four characters means three letters and the terminator.
  char small[4] = {};
  GDT_GetFontName(small, sizeof small);
  EXPECT_STREQ(small, "FFF");
}

TEST_F(GDTSymbols, EveryShippedSymbolHasAStrokeGlyph) {
  const std::string shipped = Shipped("gdt.ini");
  UseSymbolFile(&shipped);
  // Read into a table of the test's own, so the plotter font loaded for the process is not
  // involved.
  std::istringstream font(Shipped("plotter.txt"));
  PlotterGlyphTable glyphs;
  glyphs.Read(font);
  GDT_LoadSymbolTable();
  for (int i = 0; i < GDTSymbol::kCount; ++i) {
    SCOPED_TRACE(GDTSymbol::KeyName(i));
    const int code = GDT_GetSymbolCode(i);
    // Codes up to 32 are control characters and the space, which have nothing to draw.
    ASSERT_GT(code, 32);
    const PlotterGlyph* glyph = glyphs.Glyph(code);
    ASSERT_NE(glyph, nullptr);
    ASSERT_FALSE(glyph->strokes.empty());
    EXPECT_FALSE(glyph->strokes.front().points.empty());
  }
  FontTable::Build({});
  // The font list is empty here as in the missing-file test, which expects 0. The shipped file
  // therefore leads to the stroke font instead of to no font.
  EXPECT_EQ(GDT_GetFontIndex(), FontTable::kPlotterFontId);
}

// A frame in the stroke font (ascent = height, descent 0; every character
// 0.7 heights wide, symbols 1.2 heights high), arrow tip at the origin.
class GDTLayout : public ::testing::Test {
 protected:
  // The symbol file comes first because the layout takes its symbol texts from it. The stroke font
  // makes the widths fixed, so positions can be computed by hand: at height 0.25 a character is
  // 0.175 wide and a symbol 1.2 times that, 0.21.
  void SetUp() override {
    const std::string shipped = Shipped("gdt.ini");
    UseSymbolFile(&shipped);
    FontTable::Build({});
    dim_.Style.FontName = TextClass::kStrokeFontId;
    dim_.Style.FontHeight = 0.25;
    dim_.Style.Unit = kUnitInch;
  }
  void TearDown() override { FontTable::Clear(); }
  // The first point is the arrow tip, the second the elbow. The anchor is not given: Regenerate
  // puts it 0.25 further out, on the side of the elbow.
  void Points(const Pt3D& elbow) {
    const Pt3D pts[2] = {{0, 0, 0}, elbow};
    dim_.AssignPoints(pts, 2);
  }
  // Row 0: position, diameter zone, 0.05 at maximum material, datums A,
  // B at maximum material, C. Row 1: flatness 0.1.
  void TwoRows() {
    // Changes the record that dim_ already owns. A caller must still run Regenerate, since sizes,
    // origin and items are worked out there.
    GDTFrameData& f = *dim_.FrameData;
    f.NoSizeCallout = 1;
    f.FrameKind = 2;
    GDTFrameRow& r0 = f.Rows[0];
    r0.Characteristic = 8, r0.DiameterZone = 1, r0.Tolerance = 0.05, r0.MaterialCondition = 1;
    const char* letters[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      r0.Datums[i].Kind = 1;
      r0.Datums[i].FirstLetters[0] = letters[i][0];
    }
    // Gives datum B a symbol after its letter, which makes its compartment wider than those of A
    // and C by 0.21.
    r0.Datums[1].FirstModifier = 1;
    f.Rows[1].Characteristic = 1, f.Rows[1].Tolerance = 0.1;
  }
  GDTDim dim_;
};

TEST_F(GDTLayout, TwoRowFrameBoxesAndTexts) {
  Points({1, 1, 0});
  TwoRows();
  ASSERT_TRUE(dim_.Regenerate());
  EXPECT_EQ(dim_.ItemText(10), "0.05");
  EXPECT_EQ(dim_.ItemText(29), "0.1");
  EXPECT_EQ(dim_.ItemText(8), GDT_GetSymbolText(GDTSymbol::kPosition));
  EXPECT_EQ(dim_.ItemText(27), GDT_GetSymbolText(GDTSymbol::kFlatness));
  EXPECT_EQ(dim_.GetItem(0), nullptr) << "no size callout";
  // a = 0.25, h = 0.5; widths: symbol 0.21, character 0.175.
  const GDTFrameData& f = *dim_.FrameData;
  // The tolerance compartment t is 0.125 of padding, the diameter symbol 0.21 and "0.05" with four
  // characters, 0.7, together 1.035. Row 1 would need less for "0.1", but both rows share the
  // columns, so the wider one decides. A datum compartment is 0.25 plus its contents: 0.425 for
  // one letter, 0.635 for B with its symbol.
  const double c0 = 0.75, t = 0.125 + 0.21 + 0.7, m = 0.0625 + 0.21, e1 = 0.425, e2 = 0.25 + 0.175 + 0.21, e3 = 0.425;
  const double expected[8] = {c0, t, m, 0, e1, e2, e3, 0.5};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(f.Sizes[i], expected[i], kTol) << "size " << i;
  ExpectFramePoint(f.FrameOrigin, 1.25, 1.25, "origin: anchor + a");
  // Row 0 comes to 3.5425. Row 1 has no datums and stops after the material compartment, at
  // 2.0575.
  const double w0 = c0 + t + m + e1 + e2 + e3, w1 = c0 + t + m;
  EXPECT_NEAR(GDTDim::RowWidth(dim_, 0), w0, kTol);
  EXPECT_NEAR(GDTDim::RowWidth(dim_, 1), w1, kTol);
  GDTDim::Lines lines;
  ASSERT_TRUE(GDTDim::FrameLines(dim_, &lines));
  ExpectFramePoint(lines.Tip, 0, 0, "tip");
  ExpectFramePoint(lines.Elbow, 1, 1, "elbow");
  ExpectFramePoint(lines.Anchor, 1.25, 1, "anchor");
  const double r = 1.25 + w0, s = 1.25 + w1;
  // A closed path of eight points, starting on the left between the rows and going up first. At
  // the right it steps in from r to s at y 0.75, because the second row is shorter.
  const double outline[8][2] = {{1.25, 0.75}, {1.25, 1.25}, {r, 1.25}, {r, 0.75},
                                {s, 0.75},    {s, 0.25},    {1.25, 0.25}, {1.25, 0.75}};
  // One outline, one line between the rows, one characteristic separator and three datum
  // separators. Their order matters to the indexes below.
  ASSERT_EQ(lines.Frame.size(), 6u);
  ASSERT_EQ(lines.Frame[0].size(), 8u);
  for (int i = 0; i < 8; ++i) ExpectFramePoint(lines.Frame[0][i], outline[i][0], outline[i][1], "outline");
  ExpectFramePoint(lines.Frame[1][0], 1.25, 0.75, "between rows");
  // Ending at s is enough: from there to r the outline itself runs along y 0.75.
  ExpectFramePoint(lines.Frame[1][1], s, 0.75, "between rows, shorter row's end");
  ExpectFramePoint(lines.Frame[2][0], 2.0, 1.25, "characteristic separator");
  ExpectFramePoint(lines.Frame[2][1], 2.0, 0.25, "characteristic separator");
  // Datum separators span the upper row alone, from 1.25 down to 0.75. The first stands where row
  // 1 ends.
  const double datumX[3] = {s, s + e1, s + e1 + e2};
  for (int i = 0; i < 3; ++i) {
    ExpectFramePoint(lines.Frame[3 + i][0], datumX[i], 1.25, "datum separator");
    ExpectFramePoint(lines.Frame[3 + i][1], datumX[i], 0.75, "datum separator");
  }
  // Baselines: row middles 1.0 and 0.5; a symbol sits 0.105 below, a text 0.0875.
  const struct {
    // In this table, row 1 uses the slots of row 0 plus 19: 8 and 27 are the characteristics, 10
    // and 29 the tolerances. The characteristic is centred in its compartment, (0.75 - 0.21) / 2 =
    // 0.27 from the left edge. Row 1 has no diameter symbol, so its tolerance starts at 2.0625,
    // where row 0 has the symbol.
    int slot;
    double x, y;
  } items[] = {{8, 1.25 + 0.27, 0.895},       {9, 2.0625, 0.895},         {10, 2.21 + 0.0625, 0.9125},
               {11, 2.0 + t, 0.895},          {15, s + 0.125, 0.9125},    {19, s + 0.125 + e1, 0.9125},
               {20, s + 0.125 + e1 + 0.175, 0.895}, {23, s + 0.125 + e1 + e2, 0.9125},
               {27, 1.52, 0.395},             {29, 2.0625, 0.4125}};
  for (const auto& item : items) {
    ASSERT_NE(dim_.GetItem(item.slot), nullptr) << item.slot;
    ExpectFramePoint(dim_.GetItem(item.slot)->Pts[0], item.x, item.y, ("slot " + std::to_string(item.slot)).c_str());
  }
  Pt3D lo, hi;
  dim_.GetExtents(0, &lo, &hi);
  EXPECT_NEAR(hi.x, r, kTol) << "the extents reach the frame's right side";
  EXPECT_NEAR(lo.y, 0, kTol) << "and the arrow tip";
}

TEST_F(GDTLayout, CalloutOnTheMinusXSideStacksDeviationsOnTheirDecimals) {
  Points({-1, 1, 0});
  GDTFrameData& f = *dim_.FrameData;
  dim_.Style.ToleranceType = 13;
  // Lower is given as a positive 0.05 and is shown with a minus sign in slot 4.
  f.Count = 2, f.Value = 1.5, f.Upper = 0.1, f.Lower = 0.05;
  f.Rows[0].Characteristic = 1, f.Rows[0].Tolerance = 0.01;
  ASSERT_TRUE(dim_.Regenerate());
  EXPECT_EQ(f.ToleranceType, 13) << "the style's type is copied";
  EXPECT_EQ(dim_.ItemText(0), "2X ");
  EXPECT_EQ(dim_.ItemText(2), "1.5");
  EXPECT_EQ(dim_.ItemText(3), "+0.1");
  EXPECT_EQ(dim_.ItemText(4), "-0.05");
  // Callout from S = A + x a/3 with A = (-1.25, 1): "2X " 0.525, "1.5" 0.525,
  // the stack 0.875 × 3/4 (its wider item, at the stacked size); it is
  // wider than the frame (0.75 + 0.825 + 0.0625), so everything moves back
  // by the callout's width.
  const double sx = -1.25 + 0.25 / 3, frame = 0.75 + 0.125 + 0.7 + 0.0625;
  // With numbers: S is at -1.1667, the callout takes 1.7896 and the frame 1.6375. Adding 1.25
  // measures the callout from the anchor, so the a/3 gap counts as part of it.
  const double callout = sx + 0.525 + 0.525 + 0.875 * 0.75 + 1.25;
  ASSERT_GT(callout, frame);
  ExpectFramePoint(f.FrameOrigin, sx - callout, 1 - 0.25, "origin below the callout");
  ExpectFramePoint(dim_.GetItem(0)->Pts[0], sx - callout, 0.9125, "count");
  const double stack = sx + 1.05 - callout;
  ExpectFramePoint(dim_.GetItem(3)->Pts[0], stack, 1.125 - 0.0875 * 0.75, "upper");
  ExpectFramePoint(dim_.GetItem(4)->Pts[0], stack, 0.875 - 0.0875 * 0.75, "lower: its decimal under the upper's");
  GDTDim::Lines lines;
  ASSERT_TRUE(GDTDim::FrameLines(dim_, &lines));
  ASSERT_EQ(lines.Frame.size(), 2u) << "outline and characteristic separator";
  // One row gives a plain rectangle of four corners with the first repeated to close it.
  ASSERT_EQ(lines.Frame[0].size(), 5u);
  ExpectFramePoint(lines.Frame[0][2], sx - callout + frame, 0.75, "top right");
  ExpectFramePoint(lines.Frame[0][3], sx - callout + frame, 0.25, "one row high");
  // Without the count the frame is the wider: it ends at S.
  f.Count = 1;
  ASSERT_TRUE(dim_.Regenerate());
  EXPECT_EQ(dim_.GetItem(0), nullptr) << "a count of 1 shows no text";
  ASSERT_GT(frame, callout - 0.525);
  ASSERT_TRUE(GDTDim::FrameLines(dim_, &lines));
  ExpectFramePoint(lines.Frame[0][2], sx, 0.75, "the frame ends at S");
}

TEST_F(GDTLayout, CompositeFrameSharesItsCharacteristic) {
  Points({1, 1, 0});
  TwoRows();
  // TwoRows has set a characteristic for the second row too; kind 3 must ignore it.
  dim_.FrameData->FrameKind = 3;
  ASSERT_TRUE(dim_.Regenerate());
  EXPECT_EQ(dim_.GetItem(27), nullptr) << "the second row has no characteristic";
  EXPECT_NE(dim_.GetItem(29), nullptr);
  // The two rows together are centred on the leader at y 1, so the frame runs from 1.5 to 0.5. In
  // the kind 2 frame it is the first row that is centred there.
  ExpectFramePoint(dim_.FrameData->FrameOrigin, 1.25, 1.5, "2a above the anchor");
  // The first row's middle is at 1.25. The shared symbol goes half a row lower, to the line
  // between the rows at 1.0, and its baseline is 0.105 below that.
  ExpectFramePoint(dim_.GetItem(8)->Pts[0], 1.52, 1.25 - 0.105 - 0.25, "between the rows");
  ExpectFramePoint(dim_.GetItem(29)->Pts[0], 2.0625, 0.75 - 0.0875, "after the shared compartment");
  GDTDim::Lines lines;
  ASSERT_TRUE(GDTDim::FrameLines(dim_, &lines));
  ExpectFramePoint(lines.Frame[1][0], 2.0, 1.0, "the line between rows starts after the shared compartment");
}

TEST_F(GDTLayout, WithoutARecordRegenerationFailsAndChangesNothing) {
  Points({1, 1, 0});
  // Put in before the record is taken away, so a Regenerate that clears the items before checking
  // for the record would be noticed.
  dim_.SetItem(3, "kept");
  dim_.FrameData.reset();
  EXPECT_FALSE(dim_.Regenerate());
  EXPECT_EQ(dim_.ItemText(3), "kept");
  std::vector<EntData*> list;
  // Without a frame record Explode has to leave the list as it is instead of reading through the
  // null pointer.
  GDTDim::Explode(dim_, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(GDTLayout, ExplodeGivesTheFrameLinesLeaderAndCircle) {
  Points({1, 1, 0});
  TwoRows();
  dim_.FrameData->AllAround = 1;
  dim_.Header.Pen.SetColor(RGBColor{200, 10, 20});
  ASSERT_TRUE(dim_.Regenerate());
  GDTDim::Lines lines;
  ASSERT_TRUE(GDTDim::FrameLines(dim_, &lines));
  // An entity already in the list shows that Explode appends: the new ones start at index 1.
  std::vector<EntData*> list{new TextClass(Pt3D{0, 0, 0}, "earlier")};
  GDTDim::Explode(dim_, list);
  // The three are the leader, the line from elbow to anchor and the circle; the frame lines follow
  // them in the order of FrameLines.
  ASSERT_EQ(list.size(), 1u + 3u + lines.Frame.size());
  auto* leader = dynamic_cast<LineClass*>(list[1]);
  ASSERT_NE(leader, nullptr);
  ASSERT_EQ(leader->NumDefPts, 2);
  // The direction matters, because the arrowhead belongs to the line's last point.
  ExpectFramePoint(leader->Pts[0], 1, 1, "leader from the elbow");
  ExpectFramePoint(leader->Pts[1], 0, 0, "to the tip");
  EXPECT_TRUE(leader->Header.Pen.GetFlag3()) << "the arrowhead at the tip";
  auto* toFrame = dynamic_cast<LineClass*>(list[2]);
  ASSERT_NE(toFrame, nullptr);
  ExpectFramePoint(toFrame->Pts[1], 1.25, 1, "to the anchor");
  EXPECT_FALSE(toFrame->Header.Pen.GetFlag3());
  auto* circle = dynamic_cast<CircleClass*>(list[3]);
  ASSERT_NE(circle, nullptr) << "the all-around circle is exploded too";
  // The radius is half the text height of 0.25.
  EXPECT_NEAR(circle->GetRadius(), 0.125, kTol);
  for (std::size_t i = 0; i < lines.Frame.size(); ++i) {
    auto* line = dynamic_cast<LineClass*>(list[4 + i]);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(line->NumDefPts), lines.Frame[i].size());
    for (std::size_t k = 0; k < lines.Frame[i].size(); ++k)
      ExpectFramePoint(line->Pts[k], lines.Frame[i][k].x, lines.Frame[i][k].y, "exploded frame line");
    EXPECT_EQ(line->Header.Pen.GetColor(), (RGBColor{200, 10, 20}));
  }
  // The exploded entities belong to the caller, so the test deletes them along with its own text.
  for (EntData* e : list) delete e;
}

TEST_F(GDTLayout, CopiesAndSnapshotsOwnTheirFrame) {
  Points({1, 1, 0});
  TwoRows();
  std::unique_ptr<EntData> copy(dim_.Copy(Xform3D()));
  auto* twin = dynamic_cast<DimenClass*>(copy.get());
  ASSERT_NE(twin, nullptr);
  ASSERT_NE(twin->FrameData, nullptr);
  // Equal pointers would mean that two dimensions share a record, and an edit to one would change
  // the other.
  EXPECT_NE(twin->FrameData.get(), dim_.FrameData.get());
  EXPECT_EQ(twin->FrameData->Rows[0].Characteristic, 8);
  DimenClass saved;
  // Passing the dimension along with its style makes saved take over the frame as well, which
  // turns it into a snapshot.
  saved.SetStyle(dim_.Style, &dim_);
  dim_.FrameData->Rows[0].Characteristic = 3;
  EXPECT_EQ(saved.FrameData->Rows[0].Characteristic, 8);
  // The restore exchanges the states: the live frame goes from 3 back to 8, and the snapshot goes
  // from 8 to 3.
  ASSERT_EQ(DimenClass::RestoreSnapshot(&dim_, &saved), 1);
  EXPECT_EQ(dim_.FrameData->Rows[0].Characteristic, 8);
  EXPECT_EQ(saved.FrameData->Rows[0].Characteristic, 3) << "the snapshot holds the state it replaced";
}

// A frame with a value in every stored field.
void FillFrame(GDTFrameData& f) {
  f.LeaderShown = 0, f.NoSizeCallout = 1, f.ToleranceType = 6, f.Count = 4, f.FeatureSymbol = 9;
  f.Value = 1.25, f.Upper = 0.125, f.Lower = -0.0625, f.RangeWord = 4, f.CalloutModifier = 2, f.Reference = 1;
  f.FrameKind = 3, f.AllAround = 1;
  for (int r = 0; r < 2; ++r) {
    GDTFrameRow& row = f.Rows[r];
    row.Characteristic = static_cast<std::int16_t>(r + 5), row.DiameterZone = 1, row.Tolerance = 0.5 + r;
    row.UnitBasis = {2, 1.5 + r, 2.5}, row.MaterialCondition = 3, row.RowModifier = 2, row.ProjectedZone = 1;
    row.ProjectedHeight = 7 + r;
    for (int i = 0; i < 3; ++i) {
      GDTDatumRef& d = row.Datums[i];
      d.Kind = 2, d.FirstModifier = 1, d.SecondModifier = static_cast<std::int16_t>(i);
      d.FirstLetters = {'A', static_cast<char>('B' + i), 'C', 0};
      d.SecondLetters = {static_cast<char>('X' + r), 0, 0, 0};
    }
  }
  // Origin and sizes are results of the layout. They are set to non-zero values here so that zeros
  // after loading prove they were not stored.
  f.FrameOrigin = {9, 9, 9};
  f.Sizes.fill(3);
}

// Leaves out FrameOrigin and Sizes, which the record does not hold; the caller checks those
// separately.
void ExpectSameStoredFields(const GDTFrameData& a, const GDTFrameData& b) {
  EXPECT_EQ(a.LeaderShown, b.LeaderShown);
  EXPECT_EQ(a.NoSizeCallout, b.NoSizeCallout);
  EXPECT_EQ(a.ToleranceType, b.ToleranceType);
  EXPECT_EQ(a.Count, b.Count);
  EXPECT_EQ(a.FeatureSymbol, b.FeatureSymbol);
  EXPECT_EQ(a.Value, b.Value);
  EXPECT_EQ(a.Upper, b.Upper);
  EXPECT_EQ(a.Lower, b.Lower);
  EXPECT_EQ(a.RangeWord, b.RangeWord);
  EXPECT_EQ(a.CalloutModifier, b.CalloutModifier);
  EXPECT_EQ(a.Reference, b.Reference);
  EXPECT_EQ(a.FrameKind, b.FrameKind);
  EXPECT_EQ(a.AllAround, b.AllAround);
  for (int r = 0; r < 2; ++r) {
    const GDTFrameRow &x = a.Rows[r], &y = b.Rows[r];
    EXPECT_EQ(x.Characteristic, y.Characteristic);
    EXPECT_EQ(x.DiameterZone, y.DiameterZone);
    EXPECT_EQ(x.Tolerance, y.Tolerance);
    EXPECT_EQ(x.UnitBasis.Kind, y.UnitBasis.Kind);
    EXPECT_EQ(x.UnitBasis.FirstSize, y.UnitBasis.FirstSize);
    EXPECT_EQ(x.UnitBasis.SecondSize, y.UnitBasis.SecondSize);
    EXPECT_EQ(x.MaterialCondition, y.MaterialCondition);
    EXPECT_EQ(x.RowModifier, y.RowModifier);
    EXPECT_EQ(x.ProjectedZone, y.ProjectedZone);
    EXPECT_EQ(x.ProjectedHeight, y.ProjectedHeight);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(x.Datums[i].Kind, y.Datums[i].Kind);
      EXPECT_EQ(x.Datums[i].FirstLetters, y.Datums[i].FirstLetters);
      EXPECT_EQ(x.Datums[i].SecondLetters, y.Datums[i].SecondLetters);
      EXPECT_EQ(x.Datums[i].FirstModifier, y.Datums[i].FirstModifier);
      EXPECT_EQ(x.Datums[i].SecondModifier, y.Datums[i].SecondModifier);
    }
  }
}

TEST(GDTFrameRecord, EachFileVersionKeepsTheFrameWhereItHasARecord) {
  ModelSetHeaderVersion(8.4);
  for (short mode : {kModelStreamBinary, kModelStreamText}) {
    for (short fileVersion : {2, 3, 4, 5, 8, 12}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " file version " << fileVersion);
      GDTDim written;
      FillFrame(*written.FrameData);
      // Records before version 6 keep no zero flags: they read as kept.
      written.Style.DimTrailingZeros = written.Style.TolTrailingZeros = 1;
      written.SetItem(10, "0.5");
      if (fileVersion < 4) {
        // Before file version 4 there is no place for a frame, so the dimension has to report that
        // it cannot be written.
        EXPECT_FALSE(written.WritableFor(fileVersion));
        continue;
      }
      ASSERT_TRUE(written.WritableFor(fileVersion));
      GdtFile f = GdtTemp();
      ASSERT_EQ(written.SaveData(f.get(), mode, fileVersion), kEntKeep);
      std::fputs("AFTER", f.get());
      std::rewind(f.get());
      DimenClass read;
      // The header is not loaded in this test, so the subtype is set by hand first. It marks the
      // dimension as one with a frame.
      read.Header.SetSubType(DimenClass::kSubtypeFrame);
      ASSERT_EQ(read.LoadData(f.get(), mode), kEntKeep);
      char after[8] = {};
      ASSERT_TRUE(std::fgets(after, sizeof after, f.get()));
      EXPECT_STREQ(after, "AFTER") << "the record is read to its end";
      ASSERT_NE(read.FrameData, nullptr);
      ExpectSameStoredFields(*read.FrameData, *written.FrameData);
      ExpectFramePoint(read.FrameData->FrameOrigin, 0, 0, "the origin is not stored");
      EXPECT_EQ(read.FrameData->Sizes[0], 0) << "nor the sizes";
      EXPECT_EQ(read.ItemText(10), "0.5");
      GdtFile again = GdtTemp();
      // A second save from the loaded object catches what the field comparison misses, such as a
      // value changed on reading that is not compared above.
      ASSERT_EQ(read.SaveData(again.get(), mode, fileVersion), kEntKeep);
      std::rewind(f.get());
      std::rewind(again.get());
      std::string first, second;
      // The int holds EOF apart from the byte 0xFF, which binary records may contain.
      for (int c; (c = std::fgetc(f.get())) != EOF;) first += static_cast<char>(c);
      for (int c; (c = std::fgetc(again.get())) != EOF;) second += static_cast<char>(c);
      // The marker is added to the second text because the first file has it at its end and the
      // second does not.
      EXPECT_EQ(second + "AFTER", first) << "the same bytes once more";
    }
  }
}

// A frame record by hand, each datum's first letters as given.
void WriteFrameByHand(std::FILE* f, const char* letters) {
  const short m = kModelStreamBinary;
  ModelWriteShort(f, m, 1), ModelWriteShort(f, m, 1);
  ModelWriteBool(f, m, true), ModelWriteBool(f, m, false);
  for (int i = 0; i < 3; ++i) ModelWriteShort(f, m, 1);
  for (int i = 0; i < 3; ++i) ModelWriteDouble(f, m, 0);
  ModelWriteShort(f, m, -1), ModelWriteShort(f, m, -1);
  ModelWriteBool(f, m, false), ModelWriteShort(f, m, 1), ModelWriteBool(f, m, false);
  for (int r = 0; r < 2; ++r) {
    ModelWriteShort(f, m, 1), ModelWriteShort(f, m, 4), ModelWriteShort(f, m, -1), ModelWriteDouble(f, m, 0.5);
    for (int i = 0; i < 3; ++i) ModelWriteShort(f, m, -1);
    ModelWriteDouble(f, m, 0);
    ModelWriteShort(f, m, 1), ModelWriteShort(f, m, -1), ModelWriteDouble(f, m, 0), ModelWriteDouble(f, m, 0);
    for (int i = 0; i < 3; ++i) {
      ModelWriteShort(f, m, 1), ModelWriteShort(f, m, 1);
      ModelWriteString(f, m, letters), ModelWriteString(f, m, "");
      ModelWriteShort(f, m, -1), ModelWriteShort(f, m, -1);
    }
  }
}

TEST(GDTFrameRecord, LongDatumLettersAreCutToThree) {
  GdtFile f = GdtTemp();
  WriteFrameByHand(f.get(), "ABCDEFGH");
  // A marker behind the frame: it reads back as 77 if the strings were consumed whole, although
  // three of their eight letters are kept.
  ModelWriteShort(f.get(), kModelStreamBinary, 77);
  std::rewind(f.get());
  DimenClass read;
  ASSERT_EQ(GDTDim::LoadFrameData(read, f.get(), kModelStreamBinary), kEntKeep);
  for (const GDTFrameRow& row : read.FrameData->Rows) {
    // The second row follows three long strings, so its value also shows that reading did not slip
    // out of step.
    EXPECT_EQ(row.Characteristic, 4);
    for (const GDTDatumRef& datum : row.Datums) EXPECT_STREQ(datum.FirstLetters.data(), "ABC");
  }
  EXPECT_EQ(ModelReadShort(f.get(), kModelStreamBinary), 77) << "the whole text is read past";
}

TEST(GDTFrameRecord, AFrameCutShortSkipsTheRecordByItsLength) {
  GDTDim written;
  FillFrame(*written.FrameData);
  GdtFile whole = GdtTemp();
  // File version 4: the frame ends the record.
  ASSERT_EQ(written.SaveData(whole.get(), kModelStreamBinary, 4), kEntKeep);
  // The position after saving is the record's size, as the file was written from its start.
  std::string bytes(static_cast<std::size_t>(std::ftell(whole.get())), '\0');
  std::rewind(whole.get());
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), whole.get()), bytes.size());
  const std::size_t field = 4;
  // Ten bytes cut the end of the frame, 150 cut further into the record.
  for (std::size_t dropped : {std::size_t{10}, std::size_t{150}}) {
    SCOPED_TRACE(dropped);
    GdtFile cut = GdtTemp();
    // A new length field is written, so it states the shortened size. The old one is left out by
    // starting the copy four bytes in, and the assertion below confirms that width.
    const long at = ModelWriteLengthBegin(cut.get(), kModelStreamBinary);
    ASSERT_EQ(std::ftell(cut.get()), static_cast<long>(field));
    std::fwrite(bytes.data() + field, 1, bytes.size() - field - dropped, cut.get());
    ModelWriteLengthEnd(cut.get(), kModelStreamBinary, at);
    // The next record's bytes follow: the reader must not take them for the frame.
    std::fputs("AFTER", cut.get());
    // With 400 bytes behind the cut the reader does not meet the end of the file, even with 150
    // missing. It has to notice the shortage from the length.
    std::fputs(std::string(400, 'Z').c_str(), cut.get());
    std::rewind(cut.get());
    DimenClass read;
    read.Header.SetSubType(DimenClass::kSubtypeFrame);
    read.SetItem(0, "kept");
    EXPECT_EQ(read.LoadData(cut.get(), kModelStreamBinary), kEntSkip);
    EXPECT_EQ(read.ItemText(0), "kept");
    EXPECT_EQ(read.FrameData, nullptr);
    // Six characters stop the read after "AFTER"; a larger buffer would take in the letters that
    // follow without a line break.
    char after[6] = {};
    ASSERT_TRUE(std::fgets(after, sizeof after, cut.get()));
    EXPECT_STREQ(after, "AFTER");
  }
}

}  // namespace

namespace {

TEST_F(GDTLayout, StackedValuesDoNotOverlap) {
  Points({1, 1, 0});
  GDTFrameData& f = *dim_.FrameData;
  f.Rows[0].Characteristic = 8, f.Rows[0].Tolerance = 0.05;
  // Both types stack the two deviations. With zero values the texts are still shown, in slots 3
  // and 4.
  for (std::int16_t type : {std::int16_t{13}, std::int16_t{5}}) {
    SCOPED_TRACE(type);
    dim_.Style.ToleranceType = type;
    f.Value = 0, f.Upper = 0, f.Lower = 0;
    ASSERT_TRUE(dim_.Regenerate());
    TextClass* upper = dim_.GetItem(3);
    TextClass* lower = dim_.GetItem(4);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The boxes start inside out, so the result is the text's own box whether GetExtents widens
    // the limits it is given or replaces them.
    Pt3D upperLow(1e12, 1e12, 1e12), upperHigh(-1e12, -1e12, -1e12), lowerLow = upperLow, lowerHigh = upperHigh;
    upper->GetExtents(0, &upperLow, &upperHigh);
    lower->GetExtents(0, &lowerLow, &lowerHigh);
    // The y axis points up, so the upper text's lowest point must lie above the lower text's
    // highest; touching counts as a failure.
    EXPECT_GT(upperLow.y, lowerHigh.y) << "upper " << upperLow.y << ".." << upperHigh.y << ", lower " << lowerLow.y
                                       << ".." << lowerHigh.y;
  }
}

}  // namespace
