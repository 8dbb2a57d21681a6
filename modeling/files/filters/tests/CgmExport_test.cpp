// The drawing written as a binary CGM file: the elements the export makes
// of lines, circles, polygons and texts, and pictures kept to 16 bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FileBytes.h"
#include "cad_entities/curves/CircleClass.h"
#include "drafting/PolyClass.h"
#include "files/filters/CgmExport.h"
#include "files/filters/tests/drawing_exchange_fixture.h"

namespace {

// Checks an exported drawing by taking the written metafile apart again. Export runs ExportCgm
// into the fixture's folder and passes the file's bytes to Elements, which cuts them into class,
// id and parameters; Of then picks the elements of one kind, in file order. Each test fills
// gEntList first, since the export draws what the document holds at that moment. The class and id
// pairs are those of the binary CGM encoding, such as 4, 1 for a polyline and 5, 34 for the colour
// table.
struct CgmElement {
  int cls = 0, id = 0;
  std::string params;
  // Reads a signed number, high byte first, at a byte offset, so the values of a point list stand
  // at 0, 2, 4 and so on. The casts to unsigned keep a byte above 127 from spreading its sign over
  // the other one.
  int I16(std::size_t at) const {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(params[at]) << 8 | static_cast<std::uint8_t>(params[at + 1]));
  }
};

// The elements of a metafile, no-ops left out.
std::vector<CgmElement> Elements(const std::string& b) {
  std::vector<CgmElement> out;
  std::size_t at = 0;
  while (at + 2 <= b.size()) {
    // The header word holds 4 bits of class, 7 of id and 5 of length: 0x4028 is class 4, id 1,
    // with 8 bytes, a polyline of two points.
    const int word = static_cast<std::uint8_t>(b[at]) << 8 | static_cast<std::uint8_t>(b[at + 1]);
    at += 2;
    std::size_t length = word & 31;
    // A length of 31 marks the long form: the real length is in the next word, whose top bit is a
    // flag and is masked off.
    if (length == 31) {
      length = (static_cast<std::uint8_t>(b[at]) << 8 | static_cast<std::uint8_t>(b[at + 1])) & 0x7FFF;
      at += 2;
    }
    if (word != 0) out.push_back({word >> 12, (word >> 5) & 127, b.substr(at, length)});
    // Elements start on even bytes and the length leaves out the padding, so 5 bytes of parameters
    // move the position by 6.
    at += length + (length % 2);
  }
  return out;
}

class CgmExportTest : public DrawingExchangeTest {
 protected:
  std::vector<CgmElement> Export() {
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a list.
    EXPECT_EQ(ExportCgm(Spec("out.cgm"), 2), 1);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(dir + "out.cgm", bytes));
    return Elements(bytes);
  }
  static std::vector<CgmElement> Of(const std::vector<CgmElement>& all, int cls, int id) {
    std::vector<CgmElement> out;
    for (const CgmElement& e : all)
      if (e.cls == cls && e.id == id) out.push_back(e);
    return out;
  }
};

TEST_F(CgmExportTest, AnEmptyDrawingIsASmallPictureOfThePalette) {
  const std::vector<CgmElement> all = Export();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().cls, 0);
  EXPECT_EQ(all.front().id, 1);
  // Nine entries are written even when nothing is drawn; the next test counts its own colour on
  // top of them.
  EXPECT_EQ(Of(all, 5, 34).size(), 9u);
  EXPECT_TRUE(Of(all, 4, 1).empty());
  const std::vector<CgmElement> extent = Of(all, 2, 6);
  ASSERT_EQ(extent.size(), 1u);
  // The extent is two corners of two numbers each; offsets 4 and 6 are the second corner, which
  // must stay above zero though no entity gives the picture a size.
  EXPECT_GT(extent[0].I16(4), 0);
  EXPECT_GT(extent[0].I16(6), 0);
  EXPECT_EQ(all.back().cls, 0);
  EXPECT_EQ(all.back().id, 2);
  const std::string description = Of(all, 1, 2).at(0).params;
  EXPECT_NE(description.find("''Build:8.63''Platform:Win32''Date: "), std::string::npos);
}

TEST_F(CgmExportTest, LinesTakeTheirColourAndWhiteIsDrawnBlack) {
  // Three points come out as two line elements, so with the single line below there are three.
  AddLine({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {255, 255, 255});
  AddLine({{0, 0, 0}, {1, 1, 0}}, {10, 20, 30});
  const std::vector<CgmElement> all = Export();
  const std::vector<CgmElement> lines = Of(all, 4, 1);
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<CgmElement> colours = Of(all, 5, 4);
  // Black is basic entry 1, the line colour already; the other colour is a
  // tenth entry of the table.
  ASSERT_EQ(colours.size(), 1u);
  // Entries count from 0, so the tenth has index 9.
  EXPECT_EQ(static_cast<std::uint8_t>(colours[0].params[0]), 9);
  EXPECT_EQ(Of(all, 5, 34).size(), 10u);
  // The drawing's box widened by a tenth: the first point sits 7 pixels in.
  EXPECT_EQ(lines[0].I16(0), 7);
  EXPECT_EQ(lines[0].I16(2), 7);
  // One unit is 72 pixels here, and the margin is a tenth of that, 7.2, which lands on 7; the
  // first segment ends at 79.
  EXPECT_EQ(lines[0].I16(4), 7 + 72);
}

TEST_F(CgmExportTest, CirclesFacingTheViewerAreCircles) {
  auto* flat = CircleClass::ConstructCenterRadius({1, 1, 0}, 1, {0, 0, 1});
  // Its normal leans towards y, so the viewer sees an ellipse, which a circle element cannot hold.
  auto* tilted = CircleClass::ConstructCenterRadius({1, 1, 0}, 1, {0, 1, 1});
  ASSERT_TRUE(flat && tilted);
  gEntList->Append(flat);
  gEntList->Append(tilted);
  const std::vector<CgmElement> all = Export();
  const std::vector<CgmElement> circles = Of(all, 4, 12);
  ASSERT_EQ(circles.size(), 1u);
  // The centre takes the first two numbers and the radius is the third: 1 unit, 72 pixels.
  EXPECT_EQ(circles[0].I16(4), 72);
  EXPECT_EQ(Of(all, 4, 1).size(), 1u) << "the tilted circle as a polyline";
}

TEST_F(CgmExportTest, PolygonsKeepEveryCornerAndAHiddenOutlineIsColourZero) {
  const Pt3D closed[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  // With 5 the array's closing point is passed too, with 4 it is left off; both must give four
  // corners of 4 bytes, 16 in all.
  for (int n : {5, 4}) {
    auto* p = new PolyClass;
    p->Header.SubType = PolyClass::kSubtypePoints;
    p->AssignPoints(closed, n);
    p->SetFillColor({255, 0, 0});
    p->SetFillPattern(1);
    p->Own.OutlineShown = 0;
    p->Regenerate();
    gEntList->Append(p);
  }
  const std::vector<CgmElement> all = Export();
  const std::vector<CgmElement> polygons = Of(all, 4, 7);
  ASSERT_EQ(polygons.size(), 2u);
  // A closing point that repeats the first is dropped; an open outline
  // loses none of its corners.
  EXPECT_EQ(polygons[0].params.size(), 16u);
  EXPECT_EQ(polygons[1].params.size(), 16u);
  const std::vector<CgmElement> edges = Of(all, 5, 29);
  ASSERT_FALSE(edges.empty());
  EXPECT_EQ(static_cast<std::uint8_t>(edges[0].params[0]), 0);
  EXPECT_FALSE(Of(all, 5, 22).empty());
}

TEST_F(CgmExportTest, AStrongZoomIsDrawnWithin16Bits) {
  view_.ShowOriginAtScale(1000.0);
  AddLine({{0, 0, 0}, {100, 50, 0}});
  const std::vector<CgmElement> all = Export();
  const std::vector<CgmElement> extent = Of(all, 2, 6);
  ASSERT_EQ(extent.size(), 1u);
  // An extent past 32767 would wrap when read as 16 bits. The lower bound asks that the picture
  // still uses most of that range.
  EXPECT_GT(extent[0].I16(4), 30000);
  EXPECT_LE(extent[0].I16(4), 32767);
  EXPECT_GT(extent[0].I16(6), 0);
  ASSERT_EQ(Of(all, 4, 1).size(), 1u) << "the line is drawn, not dropped";
}

}  // namespace
