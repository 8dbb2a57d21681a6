// ClarisCAD drawings imported into a document without windows: the layers
// made first and named by number, entities appended only once the whole file
// converted, groups after their members, colours, line weights and texts
// carried over, shapes the program's ellipse builders accept, and failures
// that leave the document as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/TextClass.h"
#include "files/ClarisCad/ClarisCadRead.h"
#include "files/ClarisCad/ClarisToZolConverter.h"
#include "files/ClarisCad/tests/ClarisCadWriter.h"

namespace {

using zoltest::Bytes;
using zoltest::ClarisCadWriter;
namespace Bit = zoltest::ClarisBit;

class ClarisCadImportTest : public DocumentTest {
 protected:
  std::string Write(const Bytes& bytes, const std::string& name = "drawing.ccad") {
    const std::string path = dir + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  bool Import(const Bytes& bytes) { return ClarisCadRead(Write(bytes).c_str(), &outcome); }

  static std::vector<EntData*> Entities() {
    std::vector<EntData*> all;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) all.push_back(e->GetEnt());
    return all;
  }
  static std::string LayerOf(EntData* entity) {
    char name[64] = {};
    EntApi::GetLayerName(entity, name, sizeof name);
    return name;
  }
  static std::vector<EntData*> OfKind(int kind) {
    std::vector<EntData*> found;
    for (EntData* e : Entities())
      if (e->Header.Kind == kind) found.push_back(e);
    return found;
  }

  ClarisCadOutcome outcome;
};

TEST_F(ClarisCadImportTest, SampleDrawingArrivesOnNumberedLayersWithGroupsColoursAndTexts) {
  // A new document has a layer "1" already.
  ASSERT_LT(EntApi::LayerIdByName("2"), 0);
  ASSERT_LT(EntApi::LayerIdByName("0"), 0);
  ASSERT_TRUE(Import(zoltest::SampleDrawing().Write()));
  EXPECT_EQ(outcome.leftOut, 0);
  // Layers "2", "1" and "0" were made in that order.
  const std::int16_t two = EntApi::LayerIdByName("2"), zero = EntApi::LayerIdByName("0");
  ASSERT_GE(two, 0);
  EXPECT_GE(EntApi::LayerIdByName("1"), 0);
  EXPECT_LT(two, zero);

  const std::vector<EntData*> all = Entities();
  EXPECT_EQ(static_cast<int>(all.size()), outcome.appended);
  std::map<EntData*, std::size_t> position;
  for (std::size_t i = 0; i < all.size(); ++i) position[all[i]] = i;
  // Groups: the sample's group, the rectangle, the rounded rectangle, the
  // polygon and the free curve; every member is listed before its group and
  // sits on the group's layer.
  const std::vector<EntData*> groups = OfKind(EntKind::kGroup);
  ASSERT_EQ(groups.size(), 5u);
  for (EntData* g : groups) {
    const std::vector<EntData*> members = static_cast<GroupClass*>(g)->Members();
    ASSERT_FALSE(members.empty());
    for (EntData* m : members) {
      ASSERT_TRUE(position.count(m));
      EXPECT_LT(position[m], position[g]);
      if (m->Header.Kind != EntKind::kGroup) {
        EXPECT_EQ(LayerOf(m), LayerOf(g));
      }
    }
  }
  // The file's first layer holds the group and the text: layer "2".
  const std::vector<EntData*> texts = OfKind(EntKind::kText);
  ASSERT_EQ(texts.size(), 1u);
  const auto* text = static_cast<TextClass*>(texts[0]);
  EXPECT_EQ(LayerOf(texts[0]), "2");
  EXPECT_EQ(text->GetText(), "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_NEAR(text->GetSize(true), 24 / 72.0, 1e-6);
  EXPECT_EQ(text->Header.SubType, TextClass::kFixed);
  // The red rectangle's lines are red, with the pen's weight: half of a 2
  // point pen over 25.4.
  int red = 0;
  for (EntData* line : OfKind(EntKind::kLine)) {
    if (line->Header.Pen.GetColor() == RGBColor{255, 0, 0}) ++red;
    EXPECT_NEAR(line->Header.Pen.GetWeight(), 1 / 25.4, 1e-6);
  }
  EXPECT_EQ(red, 4);
  // The line with its arrowhead at the end.
  int arrows = 0;
  for (EntData* line : OfKind(EntKind::kLine))
    if (line->Header.Pen.GetFlag3() && !line->Header.Pen.GetFlag2()) ++arrows;
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(OfKind(EntKind::kPoint).size(), 1u);
  EXPECT_EQ(LayerOf(OfKind(EntKind::kPoint)[0]), "0");
}

TEST_F(ClarisCadImportTest, EllipsesTallerThanWideTakeTheLongerRadiusAsMajorAxis) {
  ClarisCadWriter w;
  w.Add({{0, 0, 144, 72}, 5});                              // oval 1 wide, 2 high
  w.Add({{0, 0, 72, 144}, 5});                              // oval 2 wide, 1 high
  w.Add({{0, 0, 0, 0}, 6, 0, 0, 0, w.AddData(zoltest::ArcRecord(0, 90, {0, 36}, {72, 72}, {0, 0, 144, 72}))});
  ASSERT_TRUE(Import(w.Write()));
  EXPECT_EQ(outcome.leftOut, 0);
  const std::vector<EntData*> ellipses = OfKind(EntKind::kEllipse);
  ASSERT_EQ(ellipses.size(), 3u);
  for (EntData* e : ellipses) {
    const auto* ellipse = static_cast<EllipseClass*>(e);
    EXPECT_NEAR(ellipse->GetMajorRadius(), 1, 1e-6);
    EXPECT_NEAR(ellipse->GetMinorRadius(), 0.5, 1e-6);
  }
  // The arc keeps its place: a Macintosh quarter from 12 to 3 o'clock of an
  // ellipse 1 wide and 2 high about (0.5, -1) runs from (1, -1) at 3
  // o'clock counter-clockwise to (0.5, 0) at 12.
  const auto* arc = static_cast<EllipseClass*>(ellipses[0]);
  Pt3D centre, normal, xAxis, yAxis;
  double major = 0, minor = 0;
  arc->GetGeometry(&centre, &normal, &xAxis, &major, &minor);
  arc->GetYAxis(&yAxis);
  const auto at = [&](double degrees) {
    const double t = degrees * 3.141592653589793 / 180;
    return centre + (major * std::cos(t)) * xAxis + (minor * std::sin(t)) * yAxis;
  };
  EXPECT_NEAR(arc->GetEndAngle() - arc->GetStartAngle(), 90, 1e-6);
  const Pt3D from = at(arc->GetStartAngle()), to = at(arc->GetEndAngle());
  EXPECT_NEAR(from.x, 1, 1e-6);
  EXPECT_NEAR(from.y, -1, 1e-6);
  EXPECT_NEAR(to.x, 0.5, 1e-6);
  EXPECT_NEAR(to.y, 0, 1e-6);
}

TEST_F(ClarisCadImportTest, RotatedRoundedRectangleKeepsItsEdgesAndNoCornerAtTheOrigin) {
  ClarisCadWriter w;
  w.Add({{72, 72, 144, 216}, static_cast<std::uint16_t>(4 | Bit::kBlock | Bit::k5), 0, 0, 0,
         w.AddData(zoltest::ExtendedHead(0, 0, {0, 0, 72, 144}, 36, 18))});
  w.Add({{72, 72, 144, 216}, 4});  // square corners: radius 0
  ASSERT_TRUE(Import(w.Write()));
  EXPECT_TRUE(OfKind(EntKind::kCircle).empty());
  EXPECT_EQ(OfKind(EntKind::kLine).size(), 8u);
  for (EntData* g : OfKind(EntKind::kGroup)) EXPECT_EQ(static_cast<GroupClass*>(g)->Members().size(), 4u);
}

TEST_F(ClarisCadImportTest, RoundedRectangleCornersAreQuarterCircles) {
  ClarisCadWriter w;
  w.Add({{0, 0, 72, 144}, static_cast<std::uint16_t>(4 | Bit::k5)});
  ASSERT_TRUE(Import(w.Write()));
  const std::vector<EntData*> corners = OfKind(EntKind::kCircle);
  ASSERT_EQ(corners.size(), 4u);
  Pt3D min, max;
  corners[0]->GetExtents(0, &min, &max);
  // The top-left corner: centre (0.5, -0.5), from the left side to the top.
  EXPECT_NEAR(min.x, 0, 1e-6);
  EXPECT_NEAR(max.x, 0.5, 1e-6);
  EXPECT_NEAR(min.y, -0.5, 1e-6);
  EXPECT_NEAR(max.y, 0, 1e-6);
}

TEST_F(ClarisCadImportTest, LayersWithoutEntitiesAndFailuresThatLeaveTheDocumentAsItWas) {
  ClarisCadWriter empty;
  empty.Layer();
  empty.Layer();
  ASSERT_TRUE(Import(empty.Write()));
  EXPECT_GE(EntApi::LayerIdByName("1"), 0);
  EXPECT_GE(EntApi::LayerIdByName("0"), 0);
  EXPECT_TRUE(Entities().empty());

  ClarisCadWriter w = zoltest::SampleDrawing();
  w.signature = "XXXX";
  EXPECT_FALSE(Import(w.Write()));
  EXPECT_FALSE(outcome.failure.empty());
  // Cut in its layers' entity data, it keeps the records before the cut.
  Bytes cut = zoltest::SampleDrawing().Write();
  cut.resize(cut.size() - 40);
  EXPECT_TRUE(Import(cut));
  EXPECT_FALSE(Entities().empty());
  EXPECT_NE(outcome.losses.endsEarly.find("at byte " + std::to_string(cut.size())), std::string::npos)
      << outcome.losses.endsEarly;
  gEntList->DeleteAll();
  // Cut in its header, it is refused and adds nothing.
  cut.resize(300);
  EXPECT_FALSE(Import(cut));
  EXPECT_TRUE(Entities().empty());
  // A later import works as the first.
  EXPECT_TRUE(Import(zoltest::SampleDrawing().Write()));
  EXPECT_GT(outcome.appended, 0);
}

TEST(ClarisCadTables, ColoursAndJustifications) {
  const std::pair<int, RGBColor> colours[] = {{3, {255, 0, 0}},   {4, {0, 255, 0}},    {5, {0, 0, 255}},
                                              {6, {255, 255, 0}}, {7, {0, 255, 255}},  {8, {255, 0, 255}},
                                              {0, {0, 0, 0}},     {2, {0, 0, 0}},      {9, {0, 0, 0}},
                                              {-3, {0, 0, 0}}};
  for (const auto& [index, rgb] : colours)
    EXPECT_EQ(ClarisToZolConverter::ColourOf(static_cast<std::int16_t>(index)), rgb) << index;
  const std::pair<int, int> justifications[] = {{-1, 2}, {0, 0}, {1, 1}, {2, 0}, {7, 0}, {-2, 0}};
  for (const auto& [code, justification] : justifications)
    EXPECT_EQ(ClarisToZolConverter::JustificationOf(static_cast<std::int16_t>(code)), justification) << code;
}

}  // namespace

namespace {

// The sample drawing cut at every length and with bytes changed all along
// it, each imported whole: the import answers, adds only what it read and
// leaves no reader behind (run under AddressSanitizer in the sanitizer
// build).
TEST_F(ClarisCadImportTest, DamagedDrawingsImportOrFailCleanly) {
  const Bytes good = zoltest::SampleDrawing().Write();
  std::vector<Bytes> corpus;
  for (std::size_t size = 0; size < good.size(); size += 7) corpus.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
  for (std::size_t at = 0; at < good.size(); at += 5)
    // 0xFD keeps bit 1 of each byte: set in a type word's high byte it marks
    // the record skipped, one the drawing does not hold, which no reader can
    // tell from damage.
    for (std::uint8_t value : {std::uint8_t{0xFD}, std::uint8_t{0x80}}) {
      Bytes changed = good;
      changed[at] = static_cast<std::uint8_t>(changed[at] ^ value);
      corpus.push_back(changed);
    }
  int imported = 0;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    const Bytes& bytes = corpus[i];
    gEntList->DeleteAll();
    const bool ok = Import(bytes);
    EXPECT_EQ(ok, outcome.failure.empty());
    EXPECT_EQ(gEntList->Count(), ok ? outcome.appended : 0);
    // Read whole, or the losses are counted, or the file is said to end
    // early: never entities missing unsaid.
    if (ok && outcome.leftOut == 0 && outcome.losses.endsEarly.empty()) {
      EXPECT_GE(outcome.appended, 29) << "damaged drawing " << i;
    }
    imported += ok ? 1 : 0;
  }
  EXPECT_GT(imported, 0);
  EXPECT_LT(imported, static_cast<int>(corpus.size()));
}

}  // namespace
