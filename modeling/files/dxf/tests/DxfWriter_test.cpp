// What the drawing writer refuses, and a large table read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "files/dxf/DxfWriter.h"
#include "files/dxf/OdDbDatabase.h"

// Bad input is refused with a reason and adds nothing; the file written
// after the refusals holds only what was taken.
TEST(DxfWriterTest, RefusesWhatTheFormatCannotHold) {
  DxfWriter writer(DxfVersion::kR2000);
  std::string reason;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DxfEntityStyle plain;
  EXPECT_FALSE(writer.addLine(plain, {nan, 0, 0}, {1, 1, 1}, reason));
  EXPECT_FALSE(writer.addLine(plain, {0, 0, 0}, {1e300, 1, 1}, reason));
  EXPECT_FALSE(writer.addCircle(plain, {0, 0, 0}, 0, {0, 0, 1}, reason));
  EXPECT_FALSE(writer.addCircle(plain, {0, 0, 0}, 1, {0, 0, 0}, reason));
  EXPECT_FALSE(writer.addSpline(plain, 3, {}, {}, {}, reason));
  EXPECT_FALSE(writer.addSpline(plain, 1, {{0, 0, 0}, {1, 0, 0}}, {0, 0, 1, 0.5}, {}, reason));
  EXPECT_FALSE(writer.addLayer(std::string(300, 'L'), 1, "", false, reason));
  EXPECT_FALSE(writer.addLayer("a\nb", 1, "", false, reason));
  EXPECT_FALSE(writer.addLayer("a<b", 1, "", false, reason));
  EXPECT_FALSE(writer.addLayer("A", 1, "NOSUCH", false, reason));
  EXPECT_FALSE(writer.addLinetype("", "", {}, reason));
  DxfEntityStyle elsewhere;
  elsewhere.layer = "MISSING";
  EXPECT_FALSE(writer.addPoint(elsewhere, {0, 0, 0}, reason));
  EXPECT_FALSE(writer.addInsert(plain, "NOBLOCK", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 1}, reason));
  // Polylines of one vertex, of a width below 0, of an unsound bulge, and
  // out of the plane of their normal.
  const DxfPolylineVertex a{{0, 0, 0}}, b{{1, 0, 0}};
  EXPECT_FALSE(writer.addPlanarPolyline(plain, {a}, {0, 0, 1}, false, reason));
  EXPECT_FALSE(writer.addPlanarPolyline(plain, {a, {{1, 0, 0}, 0, -1, 0}}, {0, 0, 1}, false, reason));
  EXPECT_FALSE(writer.addPlanarPolyline(plain, {a, {{1, 0, 0}, nan}}, {0, 0, 1}, false, reason));
  EXPECT_FALSE(writer.addPlanarPolyline(plain, {a, b, {{1, 1, 1e-3}}}, {0, 0, 1}, false, reason));
  EXPECT_EQ(reason, "polyline vertices not in one plane");
  EXPECT_EQ(writer.entityCount(), 0u);
  EXPECT_TRUE(writer.addText(plain, {0, 0, 0}, 1, 0, "a\nb\rc", reason));
  std::string out;
  writer.write(out);
  const auto database = OdDbDatabase::readText(out);
  ASSERT_EQ(database->modelSpace()->entities().size(), 1u);
  EXPECT_EQ(database->modelSpace()->entities()[0]->text(1), "abc");
}

// Ten thousand layers, each with its entity, and a block inserted in every
// version: the database reads every name and handle back, and the handle
// seed lies above every handle.
TEST(DxfWriterTest, ManyLayersAndBlocksReadBackInEveryVersion) {
  for (DxfVersion version : {DxfVersion::kR12, DxfVersion::kR2000, DxfVersion::kR2004, DxfVersion::kR2018}) {
    SCOPED_TRACE(DxfVersionName(version));
    DxfWriter writer(version);
    std::string reason;
    for (int i = 0; i < 10000; ++i) {
      const std::string name = "L" + std::to_string(i);
      ASSERT_TRUE(writer.addLayer(name, 1 + i % 255, "", i % 2 == 1, reason)) << reason;
      DxfEntityStyle style;
      style.layer = name;
      ASSERT_TRUE(writer.addPoint(style, {i * 0.1, 1.0 / 3.0, 0}, reason));
    }
    ASSERT_TRUE(writer.addBlock("B", {}, reason));
    ASSERT_TRUE(writer.beginBlock("B"));
    ASSERT_TRUE(writer.addLine({}, {0, 0, 0}, {1, 0, 0}, reason));
    EXPECT_FALSE(writer.addInsert({}, "B", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 1}, reason));
    writer.endBlock();
    ASSERT_TRUE(writer.addInsert({}, "B", {5, 6, 0}, {2, 2, 2}, 30, {0, 0, 1}, reason));
    std::string out;
    writer.write(out);
    const auto database = OdDbDatabase::readText(out);
    EXPECT_EQ(database->version(), DxfVersionName(version));
    EXPECT_EQ(database->layers().size(), 10001u);
    ASSERT_NE(database->findLayer("L9999"), nullptr);
    EXPECT_TRUE(database->findLayer("L9999")->isOff());
    const auto& entities = database->modelSpace()->entities();
    ASSERT_EQ(entities.size(), 10001u);
    EXPECT_EQ(entities[3]->point(10).y, 1.0 / 3.0);
    ASSERT_NE(database->findBlock("B"), nullptr);
    EXPECT_EQ(database->findBlock("B")->entities().size(), 1u);
    const OdDbHandle seed = std::stoull(database->headerText("$HANDSEED"), nullptr, 16);
    for (const auto& e : entities) EXPECT_LT(e->handle(), seed);
  }
}

// Every kind in every version, in a block and in the model space, written
// in pieces: the header names the seed before the entities are written, and
// it is one more than the last handle they took; the pieces make the file
// written whole.
TEST(DxfWriterTest, TheHandleSeedFollowsTheLastHandleOfEveryKind) {
  for (DxfVersion version : {DxfVersion::kR12, DxfVersion::kR2000, DxfVersion::kR2018}) {
    SCOPED_TRACE(DxfVersionName(version));
    DxfWriter writer(version);
    std::string reason;
    const DxfEntityStyle plain;
    ASSERT_TRUE(writer.addBlock("B", {}, reason));
    for (const bool inBlock : {true, false}) {
      if (inBlock) {
        ASSERT_TRUE(writer.beginBlock("B"));
      }
      ASSERT_TRUE(writer.addPoint(plain, {0, 0, 0}, reason));
      ASSERT_TRUE(writer.addLine(plain, {0, 0, 0}, {1, 0, 0}, reason));
      ASSERT_TRUE(writer.addArc(plain, {0, 0, 0}, 1, {0, 0, 1}, 0, 90, reason));
      ASSERT_TRUE(writer.addEllipse(plain, {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5, 0.25, 2, reason));
      ASSERT_TRUE(writer.addSpline(plain, 2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {}, reason));
      ASSERT_TRUE(writer.addPolyline3d(plain, {{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, false, reason));
      ASSERT_TRUE(writer.addPlanarPolyline(plain, {{{0, 0, 0}, 0.5}, {{1, 0, 0}}, {{1, 1, 0}}}, {0, 0, 1}, true, reason));
      ASSERT_TRUE(writer.addMText(plain, {0, 5, 0}, 1, 10, "one\\Ptwo\\Pthree", reason));
      ASSERT_TRUE(writer.addText(plain, {0, 0, 0}, 1, 0, "t", reason));
      if (inBlock) writer.endBlock();
    }
    ASSERT_TRUE(writer.addInsert(plain, "B", {5, 6, 0}, {1, 1, 1}, 0, {0, 0, 1}, reason));
    std::string whole;
    ASSERT_TRUE(writer.write(whole));
    std::string pieces;
    std::size_t count = 0;
    ASSERT_TRUE(writer.write([&](std::string_view piece) {
      pieces.append(piece);
      ++count;
      return true;
    }));
    EXPECT_EQ(pieces, whole);
    const auto database = OdDbDatabase::readText(whole);
    const OdDbHandle seed = std::stoull(database->headerText("$HANDSEED"), nullptr, 16);
    OdDbHandle last = 0;
    // Handles are the values of group 5 (and 105 of the dimension style)
    // after the header, which names the seed in one.
    std::istringstream in(whole.substr(whole.find("ENDSEC\n") + 7));
    for (std::string code, value; std::getline(in, code) && std::getline(in, value);)
      if (code == "5" || code == "105") last = std::max<OdDbHandle>(last, std::stoull(value, nullptr, 16));
    EXPECT_EQ(seed, last + 1);
  }
}
