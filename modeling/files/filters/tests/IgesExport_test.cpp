// Models written through the IGES export and read back by the modelling
// library: which items the entities became, how many and in which colours,
// and the unit the file's global section names.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "acis/KernelImport.h"
#include "base/document/tests/document_fixture.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "display/view/View.h"
#include "drafting/PolyClass.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolIGSFilterC.h"
#include "kernel/Attributes.h"
#include "kernel/Iges.h"
#include "kernel/Primitives.h"
#include "preferences/PrefsMgr.h"

namespace {

// Each test fills the document's list with a few entities, has ExportIges write them into the
// fixture's folder, and then judges the file itself. ReadExported sends it back through the
// modelling library and groups the items by kind. Where the wording of a section matters, the raw
// text is searched by its fixed columns instead. The list, the current view, the message boxes and
// the translation statistics are shared state, so some tests compare them before and after an
// export.
class IgesExportTest : public StringsDocumentTest {
 protected:
  // Stops at a null entity with a failed expectation rather than a crash. The colour is set before
  // the entity joins the list, and the same pointer is returned.
  EntData* Append(EntData* entity, RGBColor colour) {
    EXPECT_NE(entity, nullptr);
    if (!entity) return nullptr;
    entity->SetColor(colour);
    gEntList->Append(entity);
    return entity;
  }
};

// One colour per group of entities, so that a read-back item can be traced to what it came from.
constexpr RGBColor kExportRed{255, 0, 0};
constexpr RGBColor kExportGreen{0, 255, 0};
constexpr RGBColor kExportBlue{0, 0, 255};
constexpr RGBColor kExportGrey{128, 128, 128};

// Colours are kept in the order in which the items of a kind were read, so tests can compare order
// as well as number. A kind that was not read has no key: at() throws for it, while [] adds a
// zero.
struct IgesReadBack {
  std::map<kern::IgesItemKind, int> kinds;
  std::map<kern::IgesItemKind, std::vector<RGBColor>> colours;
};

// Uses EXPECT because the ASSERT macros cannot return from a function with a result. After a
// failed read the result just holds whatever items arrived.
IgesReadBack ReadExported(const std::string& path) {
  IgesReadBack back;
  std::vector<kern::BodyPtr> items;
  EXPECT_TRUE(kern::ReadIges(path, {}, items).ok());
  for (const kern::BodyPtr& item : items) {
    const kern::IgesItemKind kind = kern::IgesItemKindOf(*item);
    ++back.kinds[kind];
    const std::optional<kern::Rgb> c = kern::BodyColour(*item);
    // Adding 0.5 rounds to the nearest byte: 128 travels as about 0.50196, gives 128.5 here and is
    // cut to 128. Without it a value a hair below 128 would become 127. The near-black {1, 1, 1}
    // marks an item with no colour and equals none of the export colours.
    back.colours[kind].push_back(c ? RGBColor{static_cast<std::uint8_t>(c->r * 255 + 0.5),
                                              static_cast<std::uint8_t>(c->g * 255 + 0.5),
                                              static_cast<std::uint8_t>(c->b * 255 + 0.5)}
                                   : RGBColor{1, 1, 1});
  }
  return back;
}

TEST_F(IgesExportTest, EntitiesComeBackAsTheirItemsInTheirColours) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  // The imported block is the newest entity, hence the last in the list. This must come before
  // anything else is appended.
  gEntList->LastEntity()->SetColor(kExportRed);
  const Pt3D a{0, 0, 5}, b{4, 0, 5};
  EntData* line = nullptr;
  ASSERT_EQ(EntApi::NewLineTwoPoints(&a, &b, &line), EntApi::kDone);
  Append(line, kExportGreen);
  EntData* arc = nullptr;
  const double up[3] = {0, 0, 1};
  ASSERT_EQ(MakeArcCurve(&arc, Pt3D{0, 0, 7}, up, 2.0, 0.0, 1.5), 1);
  Append(arc, kExportGreen);
  auto* polygon = new PolyClass;
  // The first corner is repeated at the end to close the square, so five points give four
  // segments.
  const Pt3D corners[5] = {{0, 0, 9}, {1, 0, 9}, {1, 1, 9}, {0, 1, 9}, {0, 0, 9}};
  polygon->AssignPoints(corners, 5);
  // Regenerating comes before NumDispPts is read for the expected number of edges.
  polygon->Regenerate();
  Append(polygon, kExportBlue);
  // Two points that differ in subtype and height; the one with subtype 1 must not reach the file.
  for (const std::uint8_t subType : {0, 1}) {
    const Pt3D at{3, 3, static_cast<double>(subType)};
    EntData* point = nullptr;
    ASSERT_EQ(EntApi::NewPoint(&at, &point), EntApi::kDone);
    point->Header.SetSubType(subType);
    Append(point, kExportGrey);
  }
  const std::size_t before = static_cast<std::size_t>(gEntList->Count());

  ASSERT_EQ(ExportIges(Spec("model.igs"), 2, nullptr), 1);
  // The export leaves the model as it was: no segment lines stay behind.
  EXPECT_EQ(static_cast<std::size_t>(gEntList->Count()), before);
  // The statistics are shared with the import, which leaves 1 in this flag.
  EXPECT_EQ(IgesTranslationStatistics().readFlag, 0);
  const IgesReadBack back = ReadExported(dir + "model.igs");
  EXPECT_EQ(back.kinds.at(kern::IgesItemKind::Body), 1);
  // The line, the arc and the polygon's four segments.
  EXPECT_EQ(back.kinds.at(kern::IgesItemKind::Edge), 2 + polygon->NumDispPts - 1);
  // Points of subtype 0 only.
  EXPECT_EQ(back.kinds.at(kern::IgesItemKind::Point), 1);
  EXPECT_EQ(back.colours.at(kern::IgesItemKind::Body), std::vector<RGBColor>{kExportRed});
  // The order counts too: line and arc first, then the polygon's segments, as they stand in the
  // list. With five display points that is two greens followed by four blues.
  std::vector<RGBColor> edges(2, kExportGreen);
  edges.insert(edges.end(), static_cast<std::size_t>(polygon->NumDispPts - 1), kExportBlue);
  EXPECT_EQ(back.colours.at(kern::IgesItemKind::Edge), edges);
  EXPECT_EQ(back.colours.at(kern::IgesItemKind::Point), std::vector<RGBColor>{kExportGrey});
}

TEST_F(IgesExportTest, AnEmptySetStillWritesAFileAndAFailedWriteAnswersNothing) {
  // If the export fails, the first message box is printed as the reason.
  ASSERT_EQ(ExportIges(Spec("empty.igs"), 2, nullptr), 1) << (boxes.empty() ? "" : boxes.front());
  EXPECT_FALSE(zoltest::ReadFile(dir + "empty.igs").empty());
  // Mode 3 with nothing selected writes an empty file as well.
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  // The block is in the model but not selected, so mode 3 leaves it out although mode 2 would
  // write it.
  ASSERT_EQ(ExportIges(Spec("selected.igs"), 3, nullptr), 1);
  std::vector<kern::BodyPtr> items;
  EXPECT_FALSE(kern::ReadIges(dir + "selected.igs", {}, items).ok()) << "no items in the file";

  // Drops earlier boxes so that the count below belongs to the failed write alone.
  boxes.clear();
  EXPECT_EQ(ExportIges(FileSpec((dir + "missing-folder/").c_str(), "x.igs"), 2, nullptr), 0);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(IgesExportTest, TheHeaderNamesTheUserTheCompanyAndTheProgram) {
  PrefsMgr* prefs = PrefsMgr::Get();
  ASSERT_NE(prefs, nullptr);
  prefs->userName = "Ada Maker";
  prefs->company = "Works Ltd";
  ASSERT_EQ(ExportIges(Spec("header.igs"), 2, nullptr), 1);
  const std::string text = zoltest::ReadFile(dir + "header.igs");
  const std::string global = text.substr(0, text.find("S      1G"));
  // Global section lines carry 72 characters of text each.
  std::string joined;
  // Walks line by line, with at on the first character of a line. Column 73 holds the section
  // letter, and joining the G lines mends fields that were broken across two of them. The break is
  // needed on a last line without a newline: npos + 1 is 0, which would start the walk again.
  for (std::size_t at = 0; at < global.size(); at = global.find('\n', at) + 1) {
    if (global.compare(at + 72, 1, "G") == 0) joined += global.substr(at, 72);
    if (global.find('\n', at) == std::string::npos) break;
  }
  // Strings in the file are written as length, H and text: "Ada Maker" has nine characters, hence
  // 9HAda Maker. The commas on both sides make the match cover a whole field.
  for (const char* field : {",8HDuzevuru,", ",9HAda Maker,", ",9HWorks Ltd,", ",10Hheader.igs,"})
    EXPECT_NE(joined.find(field), std::string::npos) << field << " in " << joined;
}

TEST_F(IgesExportTest, TheUnitOfTheFilterIsTheFilesUnit) {
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  struct Case {
    std::int16_t units;
    const char* name;  // the unit's name in the global section
  };
  // Unit 5, past the metric ones, comes out as inches just like 0.
  for (const Case c : {Case{0, "4HINCH"}, Case{1, "2HFT"}, Case{2, "2HMM"}, Case{3, "2HCM"}, Case{4, "1HM"},
                       Case{5, "4HINCH"}}) {
    SCOPED_TRACE(c.units);
    // A fresh filter for each case, so nothing carries over from the one before.
    zolIGSFilterC filter;
    filter.Units = c.units;
    ASSERT_EQ(ExportIges(Spec("unit.igs"), 2, &filter), 1);
    const std::string text = zoltest::ReadFile(dir + "unit.igs");
    const std::size_t global = text.find("G0000001");
    ASSERT_NE(global, std::string::npos);
    // Everything ahead of the first directory entry, which keeps entity data out of the search.
    const std::string section = text.substr(0, text.find("D0000001"));
    EXPECT_NE(section.find(std::string(",") + c.name + ","), std::string::npos) << section;
  }
}

// The receiving system names itself in the global section; the solid
// switch (forced by some systems) writes manifold solid objects (type 186);
// without the 2D switch the ball's trimmed face carries no parameter-plane
// curves, so fewer entities.
TEST_F(IgesExportTest, TheFlavourSolidAndTrimCurveSwitchesReachTheFile) {
  kern::BodyPtr ball;
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2.0, ball).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(ball)), 1);
  struct Case {
    std::int32_t flavour;
    std::int16_t msbo, curves2d;
    const char* receiver;  // in the global section, or none
    bool solid, with2d;
  };
  // The last two columns are the outcome, not a copy of the switches. Flavours 3 and 6 write
  // solids with WriteMSBO at 0, flavour 3 drops the 2D curves although they are asked for, and
  // flavour 5 writes them although they are not.
  const Case cases[] = {
      {0, 0, 1, nullptr, false, true},       {0, 0, 0, nullptr, false, false}, {1, 0, 1, "7HAutoCAD", false, true},
      {2, 1, 1, "10HSolidWorks", true, true}, {3, 0, 1, nullptr, true, false},  {5, 0, 0, nullptr, false, true},
      {6, 0, 1, nullptr, true, true},
  };
  // Directory entries of the surface files, keyed by whether 2D curves were written. Later cases
  // overwrite earlier ones under the same key.
  std::map<bool, std::size_t> entitiesOfFaces;
  for (const Case& c : cases) {
    // The three inputs read as digits: flavour 2 with both switches on shows as 211.
    SCOPED_TRACE(c.flavour * 100 + c.msbo * 10 + c.curves2d);
    zolIGSFilterC filter;
    filter.FlavorExport = c.flavour;
    filter.WriteMSBO = c.msbo;
    filter.Write2dCurves = c.curves2d;
    const kern::IgesWriteOptions switches = IgesWriteSwitches(filter);
    EXPECT_EQ(switches.solidsAsBrep, c.solid);
    EXPECT_EQ(switches.write2dCurves, c.with2d);
    ASSERT_EQ(ExportIges(Spec("switches.igs"), 2, &filter), 1);
    const std::string text = zoltest::ReadFile(dir + "switches.igs");
    const std::string global = text.substr(0, text.find("D0000001"));
    if (c.receiver) {
      EXPECT_NE(global.find(std::string(",") + c.receiver + ","), std::string::npos) << global;
    }
    // Directory entries: two lines each, the type in the first 8 columns.
    std::size_t entries = 0;
    bool manifold = false;
    for (std::size_t at = text.find("D0000001"); at != std::string::npos && at >= 72; at = text.find('D', at + 1)) {
      const std::size_t line = text.rfind('\n', at) + 1;
      // A letter D may stand anywhere in the text, so it counts only in column 73. That test comes
      // first and keeps stoi away from other text. Even sequence numbers are the second line of an
      // entry and are skipped.
      if (at - line != 72 || (std::stoi(text.substr(at + 1, 7)) % 2) == 0) continue;
      ++entries;
      manifold = manifold || std::stoi(text.substr(line, 8)) == 186;
    }
    EXPECT_EQ(manifold, c.solid);
    EXPECT_FALSE(ReadExported(dir + "switches.igs").kinds.empty()) << "the file reads back";
    // Solid files are left out, since their entries describe a different structure and would blur
    // the comparison.
    if (!c.solid) entitiesOfFaces[c.with2d] = entries;
  }
  EXPECT_GT(entitiesOfFaces[true], entitiesOfFaces[false]) << "the parameter-plane curves";
}

TEST_F(IgesExportTest, TheWireframeFlavourWritesEdgesAndSilhouettesInTheBodysColour) {
  kern::BodyPtr block, ball;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  gEntList->LastEntity()->SetColor(kExportRed);
  zolIGSFilterC filter;
  filter.FlavorExport = 4;
  // The switch is on from the start, to show that it does nothing until there is a view.
  filter.WriteSilhouette = 1;
  // Without a view a solid still gives its edges, but no silhouettes.
  ASSERT_EQ(gCurView, nullptr);
  const std::size_t before = static_cast<std::size_t>(gEntList->Count());
  ASSERT_EQ(ExportIges(Spec("block.igs"), 2, &filter), 1);
  EXPECT_EQ(static_cast<std::size_t>(gEntList->Count()), before) << "the curves are the export's own";
  IgesReadBack back = ReadExported(dir + "block.igs");
  EXPECT_EQ(back.kinds.count(kern::IgesItemKind::Body), 0u);
  // A block has twelve edges. Writing them face by face would give 24, as two faces share each
  // edge.
  EXPECT_EQ(back.kinds[kern::IgesItemKind::Edge], 12);
  EXPECT_EQ(back.colours[kern::IgesItemKind::Edge], std::vector<RGBColor>(12, kExportRed));

  // A ball seen from a view: its outline joins its edges only with the switch on.
  gEntList->LastEntity()->Header.SetDeleted(2);
  ASSERT_TRUE(kern::Sphere({0, 0, 0}, 2.0, ball).ok());
  ASSERT_EQ(ImportKernelEntity(std::move(ball)), 1);
  ViewClass view;
  view.eye = {0, 0, 10};
  view.target = {0, 0, 0};
  // The global points at a local object, so it is cleared again once the exports are done.
  gCurView = &view;
  int counts[2] = {0, 0};
  // The loop value serves both as the switch and as the index into counts.
  for (const std::int16_t silhouette : {0, 1}) {
    filter.WriteSilhouette = silhouette;
    ASSERT_EQ(ExportIges(Spec("ball.igs"), 2, &filter), 1);
    counts[silhouette] = ReadExported(dir + "ball.igs").kinds[kern::IgesItemKind::Edge];
  }
  gCurView = nullptr;
  EXPECT_GT(counts[1], counts[0]);
}

}  // namespace
