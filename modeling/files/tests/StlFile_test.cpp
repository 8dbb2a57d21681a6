// STL bytes read in either form, whatever their name, byte order or line
// layout, and the records the export writes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/StlFile.h"

namespace {

void PutU32(std::string& s, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * (big ? 3 - i : i))) & 0xFF));
}

// A binary file of the triangles' corners; count as stored.
std::string Binary(const std::vector<float>& corners, std::uint32_t count, bool big = false,
                   const std::string& header = "binary") {
  std::string s = header;
  s.resize(80, ' ');
  PutU32(s, count, big);
  for (std::size_t t = 0; t + 9 <= corners.size(); t += 9) {
    for (int k = 0; k < 3; ++k) PutU32(s, 0, big);
    for (int k = 0; k < 9; ++k) PutU32(s, std::bit_cast<std::uint32_t>(corners[t + k]), big);
    s += "  ";
  }
  return s;
}

const std::vector<float> kTwo = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 1, 0, 1, 2, 0.5f};

const char kFacet[] =
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 25.4 0 0\n   vertex 0 25.4 0\n"
    "  endloop\n endfacet\n";

struct ReadCase {
  const char* name;
  std::string bytes;
  StlReadStatus status;
  bool binary;
  std::vector<std::size_t> triangles;  // per solid
  bool swapped = false;
};

TEST(StlFileRead, FormsSizesCountsAndLayouts) {
  const ReadCase cases[] = {
      {"header and count only", Binary({}, 0), StlReadStatus::BadSize, true, {}},
      {"half a record", Binary({}, 1) + std::string(25, 'x'), StlReadStatus::BadSize, true, {}},
      {"two records", Binary(kTwo, 2), StlReadStatus::Read, true, {2}},
      {"wrong count read by the size", Binary(kTwo, 7), StlReadStatus::CountMismatch, true, {2}},
      {"big-endian twin", Binary(kTwo, 2, true), StlReadStatus::Read, true, {2}, true},
      {"header starting solid", Binary(kTwo, 2, false, "solid made by a tool"), StlReadStatus::Read, true, {2}},
      {"two solids", std::string("solid a\n") + kFacet + "endsolid a\nsolid b\n" + kFacet + kFacet + "endsolid b\n",
       StlReadStatus::Read, false, {1, 2}},
      {"blank lines and CR LF", std::string("solid a\r\n\r\n facet normal 0 0 1\r\n\r\n  outer loop\r\n") +
                                    "   vertex 0 0 0\r\n\r\n   vertex 25.4 0 0\r\n   vertex 0 25.4 0\r\n" +
                                    "endloop\r\nendfacet\r\n" + kFacet + "endsolid\r\n",
       StlReadStatus::Read, false, {2}},
      {"accented name", std::string("solid Pi\xC3\xA8" "ce d\xC3\xA9tach\xC3\xA9" "e\n") + kFacet + "endsolid\n",
       StlReadStatus::Read, false, {1}},
      {"solid without facets", "solid empty\nendsolid empty\n", StlReadStatus::Read, false, {}},
      {"no end line: cut short", std::string("solid a\n") + kFacet, StlReadStatus::Cut, false, {1}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StlReadResult r = ReadStlBytes(c.bytes, 1.0f);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.binary, c.binary);
    EXPECT_EQ(r.swapped, c.swapped);
    ASSERT_EQ(r.solids.size(), c.triangles.size());
    for (std::size_t i = 0; i < c.triangles.size(); ++i) EXPECT_EQ(r.solids[i].corners.size(), 3 * c.triangles[i]);
  }
}

// Damaged lines and facets of a text file are left out and counted.
TEST(StlFileRead, DamagedTextFacetsAreCounted) {
  const std::string facet = kFacet;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t triangles;
    std::map<std::string, int> losses;
  } cases[] = {
      {"whole", "solid a\n" + facet + facet + "endsolid a\n", 2, {}},
      {"a corner of no numbers", "solid a\n" + facet + " facet\n outer loop\n vertex 0 0 0\n vertex 1 x 0\n"
                                   " vertex 0 1 0\n endloop\n endfacet\nendsolid\n", 1, {{"facets", 1}}},
      {"two corners", "solid a\n facet\n vertex 0 0 0\n vertex 1 0 0\n endfacet\n" + facet + "endsolid\n", 1,
       {{"facets", 1}}},
      {"a word damaged", "solid a\n" + facet + " facet\n outer loop\n vertex 0 0 0\n vertex 1 0 0\n"
                           " vertxx 0 1 0\n endloop\n endfacet\nendsolid\n", 1, {{"facets", 1}, {"lines", 1}}},
      {"four corners", "solid a\n facet\n vertex 0 0 0\n vertex 1 0 0\n vertex 0 1 0\n vertex 1 1 0\n endfacet\n"
                       "endsolid\n", 1, {{"lines", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StlReadResult r = ReadStlBytes(c.bytes, 1.0f);
    EXPECT_EQ(r.status, StlReadStatus::Read);
    ASSERT_EQ(r.solids.size(), 1u);
    EXPECT_EQ(r.solids[0].corners.size(), 3 * c.triangles);
    EXPECT_EQ(r.losses.byKind, c.losses);
  }
}

TEST(StlFileRead, BigEndianTwinReadsTheSameCorners) {
  const StlReadResult little = ReadStlBytes(Binary(kTwo, 2), 1.0f);
  const StlReadResult big = ReadStlBytes(Binary(kTwo, 2, true), 1.0f);
  ASSERT_EQ(little.solids.size(), 1u);
  ASSERT_EQ(big.solids.size(), 1u);
  ASSERT_EQ(big.solids[0].corners.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(big.solids[0].corners[i].x, kTwo[3 * i]);
    EXPECT_EQ(big.solids[0].corners[i].z, little.solids[0].corners[i].z);
  }
}

TEST(StlFileRead, UnitsScaleAndAnEntryOutsideKeepsThePrevious) {
  struct Case {
    int units;
    float expected;  // the model length of 25.4 file units
  };
  const Case cases[] = {{0, 25.4f}, {2, 1.0f}, {7, 1.0f}, {4, 25.4f * 39.37008f}, {-1, 25.4f * 39.37008f},
                        {1, 25.4f * 12}, {3, 10.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const StlReadResult r = ReadStlBytes(std::string("solid\n") + kFacet + "endsolid\n", StlTakeUnitFactor(c.units));
    ASSERT_EQ(r.solids.size(), 1u);
    EXPECT_NEAR(r.solids[0].corners[1].x, c.expected, 1e-4 * c.expected);
  }
  StlTakeUnitFactor(0);
}

TEST(StlFileRead, TextRuleNeedsAFacetLineAfterTheSolidLine) {
  struct Case {
    const char* head;
    bool text;
  };
  const Case cases[] = {{"solid a\nfacet normal", true},     {"  solid\n\n\n endsolid", true},
                        {"solid a\n\x01\x02\x03", false},     {"solid a", false},
                        {"facet normal 0 0 1\n", false},      {"solidify\nfacet", true}};
  for (const Case& c : cases) EXPECT_EQ(StlLooksLikeText(c.head), c.text) << c.head;
}

TEST(StlFileWrite, HeaderRecordAndTextFacet) {
  const std::string product(69, 'p');
  EXPECT_EQ(StlBinaryHeader("abc"), "Created by abc" + std::string(66, ' '));
  EXPECT_EQ(StlBinaryHeader(product), "Created by " + product);
  EXPECT_EQ(StlBinaryHeader(product + "overrun"), "Created by " + product) << "a longer name is cut";

  StlFacetOut f{{0, 0, 1}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  unsigned char record[kStlBinaryRecord];
  StlBinaryRecord(f, record);
  float first;
  std::memcpy(&first, record + 12, 4);
  EXPECT_EQ(first, 1.0f);
  EXPECT_EQ(record[8], 0x00);
  EXPECT_EQ(record[11], 0x3F) << "1.0f little-endian";
  EXPECT_EQ(record[48], 0x20);
  EXPECT_EQ(record[49], 0x20);
  EXPECT_EQ(StlTextFacet({{0, 0, 1}, {25.4, 0, 0}, {0, 1, 0}, {0, 0, 0}}),
            " facet normal  0.000000  0.000000  1.000000\n  outer loop\n"
            "   vertex  25.400000  0.000000  0.000000\n   vertex   0.000000  1.000000  0.000000\n"
            "   vertex   0.000000  0.000000  0.000000\n  endloop\n endfacet\n");
}

TEST(StlFileWrite, FacetNormalTurnsToTheCornerNormalsAndDegenerateFacetsGo) {
  const Pt3D a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), up(0, 0, 1), down(0, 0, -1), none(0, 0, 0);
  struct Case {
    const char* name;
    Pt3D a, b, c, n;
    bool written;
    double z;
  };
  const Case cases[] = {
      {"counter-clockwise, normals agree", a, b, c, up, true, 1},
      {"normals point the other way", a, b, c, down, true, -1},
      {"no corner normals: (b - c) x (a - c)", a, b, c, none, true, -1},
      {"coincident corners", a, a, c, up, false, 0},
      {"collinear corners", a, b, Pt3D(2, 0, 0), up, false, 0},
      {"a side below 1e-6", a, Pt3D(5e-7, 0, 0), c, up, false, 0},
  };
  for (const Case& t : cases) {
    Pt3D normal;
    EXPECT_EQ(StlFacetOf(t.a, t.b, t.c, t.n, t.n, t.n, &normal), t.written) << t.name;
    if (t.written) {
      EXPECT_DOUBLE_EQ(normal.z, t.z) << t.name;
    }
  }
}

}  // namespace
