// What a hatch holds beside the pieces it explodes into: its fill or
// pattern as the file states it, each path's kind and pieces, and the
// loops a solid fill covers (a pattern keeps none).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "files/dxf/DxfHatchRecord.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/dxf/OdDbObjects.h"

namespace {

std::string HatchDrawing(const std::string& entities) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
         "0\nENDSEC\n0\nEOF\n";
}

// A square of four line edges about a polyline hole; fill or pattern after.
std::string SquareWithHole(const std::string& fill, const std::string& tail) {
  return "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n2\n210\n0\n220\n0\n230\n1\n" + fill + "71\n0\n91\n2\n92\n1\n93\n4\n"
         "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
         "72\n1\n10\n10\n20\n10\n11\n0\n21\n10\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n97\n0\n"
         "92\n2\n72\n0\n73\n1\n93\n3\n10\n2\n20\n2\n10\n4\n20\n2\n10\n3\n20\n4\n97\n0\n" + tail;
}

}  // namespace

TEST(DxfHatchRecord, KeepsTheFillOrPatternAndWhatEachPathGave) {
  struct Case {
    const char* name;
    std::string text;
    bool solid;
    const char* pattern;
    int style;
    double angle, scale;
    std::size_t families, loops;
  };
  const Case cases[] = {
      {"solid", SquareWithHole("2\nSOLID\n70\n1\n", "75\n0\n76\n1\n98\n0\n"), true, "SOLID", 0, 0, 1, 0, 2},
      // Outermost: the hole is a path of its own kind, not filled.
      {"solid outermost", SquareWithHole("2\nSOLID\n70\n1\n", "75\n1\n76\n1\n98\n0\n"), true, "SOLID", 1, 0, 1, 0, 1},
      {"pattern", SquareWithHole("2\nUSER\n70\n0\n",
                                 "75\n0\n76\n0\n52\n30\n41\n1.5\n77\n0\n78\n1\n53\n30\n43\n0\n44\n0\n45\n0\n46\n1\n"
                                 "79\n2\n49\n1\n49\n-0.5\n98\n0\n"),
       false, "USER", 0, 30, 1.5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto db = OdDbDatabase::readText(HatchDrawing(c.text));
    ASSERT_EQ(db->modelSpace()->entities().size(), 1u);
    const auto* hatch = dynamic_cast<const OdDbHatch*>(db->modelSpace()->entities()[0].get());
    ASSERT_NE(hatch, nullptr);
    std::vector<std::unique_ptr<OdDbEntity>> pieces;
    DxfHatchRecord record;
    ASSERT_TRUE(hatch->explodeHatch(pieces, &record));
    EXPECT_EQ(record.solid, c.solid);
    EXPECT_EQ(record.pattern, c.pattern);
    EXPECT_EQ(record.style, c.style);
    EXPECT_EQ(record.angle, c.angle);
    EXPECT_EQ(record.scale, c.scale);
    EXPECT_EQ(record.elevation, 2);
    ASSERT_EQ(record.families.size(), c.families);
    if (c.families) {
      EXPECT_EQ(record.families[0].dashes, (std::vector<double>{1, -0.5}));
    }
    // Four lines, then one polyline; the pattern's lines after them.
    ASSERT_EQ(record.paths.size(), 2u);
    EXPECT_EQ(record.paths[0].flags, 1);
    EXPECT_EQ(record.paths[0].pieces, 4u);
    EXPECT_EQ(record.paths[1].flags, 2);
    EXPECT_EQ(record.paths[1].pieces, 1u);
    EXPECT_EQ(record.boundaryPieces, 5u);
    EXPECT_EQ(pieces.size() > 5, !c.solid);
    ASSERT_EQ(record.loops.size(), c.loops);
    for (const auto& loop : record.loops) {
      ASSERT_GE(loop.size(), 4u);
      for (const OdGePoint3d& p : loop) EXPECT_EQ(p.z, 2);
    }
  }
}
