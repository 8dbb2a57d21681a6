// Facet file text read and written: counts and vertex numbers checked
// against what the text holds, the three- and four-number facet forms, and
// the writer's lines under every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "files/FacetFile.h"
#include "testing/test_env.h"

namespace {

// Builds one object: its name, a line with 9, the vertex block with its own count line, and a
// single part whose count line and facets come from the caller.
std::string Object(const std::string& vertices, const std::string& part) {
  return "name\n9\n" + vertices + "1\nAllFaces\n" + part;
}

// Four corners of a unit square, so valid vertex numbers run from 1 to 4 and 5 is the first one
// out of range.
const std::string kSquare = "4 0 0\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n";

TEST(FacetFileRead, CountsFormsAndVertexNumbers) {
  struct Case {
    const char* name;
    std::string text;
    FacetReadStatus status;
    std::vector<std::vector<int>> corners;  // per object, corners of each face
  };
  // In a damaged text, objects completed before the damage are kept: the bad second object of two
  // leaves the first. A count larger than the text could hold is different, as 30000 objects give
  // none although one complete object follows.
  const Case cases[] = {
      {"two triangles in the three-number form", "FACET FILE x\n1\n" + Object(kSquare, "2 3\n1 2 3 5\n1 3 4 5\n"),
       FacetReadStatus::Read, {{3, 3}}},
      {"quad then triangle in the four-number form",
       "FACET FILE x\n1\n" + Object(kSquare, "2 4\n1 2 3 4 7\n1 3 4 0 7\n"), FacetReadStatus::Read, {{4, 3}}},
      {"CR LF lines", "FACET FILE x\r\n1\r\nname\r\n9\r\n3 0 0\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n1\r\nAll\r\n1 3\r\n1 2 3 1\r\n",
       FacetReadStatus::Read, {{3}}},
      {"object count 0", "FACET FILE x\n0\n", FacetReadStatus::Read, {}},
      {"vertex number above the vertices",
       "FACET FILE x\n2\n" + Object(kSquare, "1 3\n1 2 3 5\n") + Object(kSquare, "1 3\n1 2 5 5\n"),
       FacetReadStatus::Damaged, {{3}}},
      {"vertex number 0 in a triangle's place", "FACET FILE x\n1\n" + Object(kSquare, "1 3\n0 2 3 5\n"),
       FacetReadStatus::Damaged, {}},
      {"object count beyond the text", "FACET FILE x\n30000\n" + Object(kSquare, "1 3\n1 2 3 5\n"),
       FacetReadStatus::Damaged, {}},
      {"vertex count beyond the text", "FACET FILE x\n1\nname\n9\n2000000000 0 0\n0 0 0\n", FacetReadStatus::Damaged,
       {}},
      {"facet count beyond the text", "FACET FILE x\n1\n" + Object(kSquare, "900000 3\n1 2 3 5\n"),
       FacetReadStatus::Damaged, {}},
      {"a missing number", "FACET FILE x\n1\n" + Object(kSquare, "1 4\n1 2 3 4\n"), FacetReadStatus::Damaged, {}},
      {"a name longer than 255", "FACET FILE x\n1\n" + std::string(256, 'n') + "\n9\n" + kSquare + "1\nA\n1 3\n1 2 3 5\n",
       FacetReadStatus::Damaged, {}},
      {"a vertex that is not a number", "FACET FILE x\n1\nname\n9\n1 0 0\nnan 0 0\n1\nA\n0 3\n",
       FacetReadStatus::Damaged, {}},
      {"empty", "", FacetReadStatus::Damaged, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FacetObject> objects;
    EXPECT_EQ(ReadFacetText(c.text, objects), c.status);
    // Must stop the test on a mismatch, since the loop below uses the same index in both lists.
    ASSERT_EQ(objects.size(), c.corners.size());
    for (std::size_t o = 0; o < objects.size(); ++o) {
      ASSERT_EQ(objects[o].parts.size(), 1u);
      std::vector<int> corners;
      // A negative fourth index marks a triangle.
      for (const auto& f : objects[o].parts[0].faces) corners.push_back(f[3] < 0 ? 3 : 4);
      EXPECT_EQ(corners, c.corners[o]);
    }
  }
}

// Vertex numbers in the text start at 1 and become indices from 0, so "1 3 4 0" turns into 0, 2,
// 3, -1. A 0 is allowed only in the fourth place, where it means there is no fourth corner.
TEST(FacetFileRead, IndicesFromZeroAndTheFirstColour) {
  std::vector<FacetObject> objects;
  ASSERT_EQ(ReadFacetText("FACET FILE x\n1\n" + Object(kSquare, "2 4\n1 2 3 4 300\n1 3 4 0 -1\n"), objects),
            FacetReadStatus::Read);
  const FacetPart& part = objects[0].parts[0];
  EXPECT_EQ(part.faces[0], (std::array<int, 4>{0, 1, 2, 3}));
  EXPECT_EQ(part.faces[1], (std::array<int, 4>{0, 2, 3, -1}));
  EXPECT_EQ(part.firstColour, 300) << "only the first facet's index counts";
  EXPECT_EQ(part.countLine, "2 4");
  EXPECT_EQ(objects[0].vertices[2].y, 1.0f);
}

TEST(FacetFileWrite, LinesOfBothFormsUnderEveryLocale) {
  // The fractions 1.5 and -2.25 are exact in binary, so the expected digits do not depend on
  // rounding.
  const DPt3D v[] = {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 1, 0}, {0, 1, -2.25f}};
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // refers to.
  const std::string saved = previous ? previous : "C";
  for (const std::string& locale : zoltest::TestLocales()) {
    // Locales not installed on the machine are skipped. One with a decimal comma would break the
    // expected text if the writer followed it.
    if (!std::setlocale(LC_NUMERIC, locale.c_str())) continue;
    SCOPED_TRACE(locale);
    EXPECT_EQ(FacetHeaderText("P", 2), "FACET FILE P\n2\n");
    // The line break in the name becomes a space; kept, it would push every following line out of
    // its place. Corners go from 0-based to 1-based, and the colour 5 ends each facet. Coordinates
    // fill twelve characters with five decimals.
    EXPECT_EQ(FacetObjectText("two\nlines", v, 4, {{0, 1, 2, -1}, {0, 2, 3, -1}}, 5),
              "two lines\n9\n4 0 0\n"
              "     0.00000      0.00000      0.00000\n     1.50000      0.00000      0.00000\n"
              "     1.50000      1.00000      0.00000\n     0.00000      1.00000     -2.25000\n"
              "1\nAllFaces\n2 3\n1 2 3 5\n1 3 4 5\n");
    // One quad switches the whole part to the four-number form, and the triangle is padded with 0.
    EXPECT_NE(FacetObjectText("q", v, 4, {{0, 1, 2, -1}, {0, 1, 2, 3}}, -1).find("2 4\n1 2 3 0 -1\n1 2 3 4 -1\n"),
              std::string::npos)
        << "a quad anywhere: four numbers for every facet";
  }
  // The checks in the loop are EXPECTs, which do not leave the test, so a failure still reaches
  // this restore.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
