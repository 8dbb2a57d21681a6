// Models written through the STEP export and read back: which items the
// entities became, how many and in which colours, the file's header and
// units; and damaged bodies of a file repaired on import only when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisCheck.h"
#include "acis/KernelFileInfo.h"
#include "acis/KernelImport.h"
#include "base/document/tests/document_fixture.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/PolyClass.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolSTEPFilterC.h"
#include "kernel/Attributes.h"
#include "kernel/Iges.h"
#include "kernel/MassProps.h"
#include "kernel/Primitives.h"
#include "kernel/Step.h"
#include "acis/AcisHealing.h"
#include "base/DataFolders.h"
#include "preferences/PrefsMgr.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/LayerClass.h"
#include "files/NativeModel.h"

namespace {

class StepExchangeTest : public StringsDocumentTest {
 protected:
  EntData* Append(EntData* entity, RGBColor colour) {
    EXPECT_NE(entity, nullptr);
    if (!entity) return nullptr;
    entity->SetColor(colour);
    gEntList->Append(entity);
    return entity;
  }
  EntData* Line(double z, RGBColor colour) {
    const Pt3D a{0, 0, z}, b{4, 0, z};
    EntData* line = nullptr;
    EXPECT_EQ(EntApi::NewLineTwoPoints(&a, &b, &line), EntApi::kDone);
    if (line) line->SetColor(colour);
    return line;
  }
  void AddBlock(RGBColor colour) {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 2, 3}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
    gEntList->LastEntity()->SetColor(colour);
  }
};

constexpr RGBColor kStepRed{255, 0, 0};
constexpr RGBColor kStepGreen{0, 255, 0};
constexpr RGBColor kStepBlue{0, 0, 255};
constexpr RGBColor kStepGrey{128, 128, 128};
constexpr RGBColor kStepYellow{255, 255, 0};

RGBColor ToRgb(const std::optional<kern::Rgb>& c) {
  return c ? RGBColor{static_cast<std::uint8_t>(c->r * 255 + 0.5), static_cast<std::uint8_t>(c->g * 255 + 0.5),
                      static_cast<std::uint8_t>(c->b * 255 + 0.5)}
           : RGBColor{1, 1, 1};
}

struct StepReadBack {
  std::map<kern::IgesItemKind, int> kinds;
  std::map<kern::IgesItemKind, std::vector<RGBColor>> colours;
};

StepReadBack ReadExported(const std::string& path) {
  StepReadBack back;
  std::vector<kern::BodyPtr> items;
  kern::StepReadOptions options;
  options.repair = false;
  EXPECT_TRUE(kern::ReadStep(path, options, items).ok());
  for (const kern::BodyPtr& item : items) {
    const kern::IgesItemKind kind = kern::IgesItemKindOf(*item);
    ++back.kinds[kind];
    back.colours[kind].push_back(ToRgb(kern::BodyColour(*item)));
  }
  return back;
}

TEST_F(StepExchangeTest, EntitiesComeBackAsTheirItemsInTheirColours) {
  AddBlock(kStepRed);
  Append(Line(5, kStepGreen), kStepGreen);
  EntData* arc = nullptr;
  const double up[3] = {0, 0, 1};
  ASSERT_EQ(MakeArcCurve(&arc, Pt3D{0, 0, 7}, up, 2.0, 0.0, 1.5), 1);
  Append(arc, kStepGreen);
  auto* polygon = new PolyClass;
  const Pt3D corners[5] = {{0, 0, 9}, {1, 0, 9}, {1, 1, 9}, {0, 1, 9}, {0, 0, 9}};
  polygon->AssignPoints(corners, 5);
  polygon->Regenerate();
  Append(polygon, kStepBlue);
  for (const std::uint8_t subType : {0, 1}) {
    const Pt3D at{3, 3, static_cast<double>(subType)};
    EntData* point = nullptr;
    ASSERT_EQ(EntApi::NewPoint(&at, &point), EntApi::kDone);
    point->Header.SetSubType(subType);
    Append(point, kStepGrey);
  }
  // A group of a plain, a hidden and a deleted line: all but the deleted
  // one go into the file.
  zolList members;
  EntData* hidden = Line(11, kStepYellow);
  EntData* deleted = Line(12, kStepYellow);
  members.Add(Line(10, kStepYellow));
  members.Add(hidden);
  members.Add(deleted);
  GroupClass* group = GroupClass::CreateFromList(&members);
  ASSERT_NE(group, nullptr);
  hidden->Header.Shown = 0;
  deleted->Header.SetDeleted(1);
  gEntList->Append(group);
  const std::size_t before = static_cast<std::size_t>(gEntList->Count());

  ASSERT_EQ(ExportStep(Spec("model.stp"), 2, nullptr), 1) << (boxes.empty() ? "" : boxes.front());
  // The export leaves the model as it was: nothing of the polygon's
  // segments stays behind, and the solid's own body keeps no file colour.
  EXPECT_EQ(static_cast<std::size_t>(gEntList->Count()), before);
  StepReadBack back = ReadExported(dir + "model.stp");
  EXPECT_EQ(back.kinds[kern::IgesItemKind::Body], 1);
  // The line, the arc, the polygon's four segments and two group members.
  EXPECT_EQ(back.kinds[kern::IgesItemKind::Edge], 2 + polygon->NumDispPts - 1 + 2);
  // Points of subtype 0 only.
  EXPECT_EQ(back.kinds[kern::IgesItemKind::Point] + back.kinds[kern::IgesItemKind::Vertex], 1);
  EXPECT_EQ(back.colours[kern::IgesItemKind::Body], std::vector<RGBColor>{kStepRed});
  std::vector<RGBColor> edges(2, kStepGreen);
  edges.insert(edges.end(), static_cast<std::size_t>(polygon->NumDispPts - 1), kStepBlue);
  edges.insert(edges.end(), 2, kStepYellow);
  EXPECT_EQ(back.colours[kern::IgesItemKind::Edge], edges);

  // Into a new document through the import: the same kinds and colours.
  gEntList->DeleteAll();
  ASSERT_EQ(ImportStep(Spec("model.stp"), nullptr, true), 1) << (boxes.empty() ? "" : boxes.front());
  std::map<int, int> kinds;
  std::map<int, std::vector<RGBColor>> colours;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    ++kinds[e->GetEnt()->Header.Kind];
    colours[e->GetEnt()->Header.Kind].push_back(e->GetEnt()->GetColor());
  }
  EXPECT_EQ(kinds[EntKind::kSolid], 1);
  EXPECT_EQ(colours[EntKind::kSolid], std::vector<RGBColor>{kStepRed});
  EXPECT_EQ(kinds[EntKind::kPoint], 1);
  EXPECT_EQ(kinds[EntKind::kLine] + kinds[EntKind::kCircle] + kinds[EntKind::kKernelCurve], 8);
}

TEST_F(StepExchangeTest, TheHeaderNamesTheUserTheCompanyAndTheProgram) {
  PrefsMgr* prefs = PrefsMgr::Get();
  ASSERT_NE(prefs, nullptr);
  struct Case {
    const char* user;
    const char* company;
  };
  // An empty name stays empty: the defaults stand only for a missing
  // preferences manager.
  for (const Case c : {Case{"Ada Maker", "Works Ltd"}, Case{"", ""}}) {
    SCOPED_TRACE(c.user);
    prefs->userName = c.user;
    prefs->company = c.company;
    AddBlock(kStepRed);
    ASSERT_EQ(ExportStep(Spec("header.stp"), 2, nullptr), 1);
    const std::string text = zoltest::ReadFile(dir + "header.stp");
    const std::string header = text.substr(0, text.find("DATA;"));
    for (const std::string& field :
         {std::string("FILE_NAME('header.stp'"), "('" + std::string(c.user) + "')", "('" + std::string(c.company) + "')",
          std::string("FILE_DESCRIPTION(('Duzevuru'),'Build 863')"), std::string("'ACIS Interop'"),
          std::string("'Norwen, Incorporated'"), std::string("'Duzevuru BY NORWEN, INCORPORATED'"),
          std::string("FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'")})
      EXPECT_NE(header.find(field), std::string::npos) << field << " in " << header;
    EXPECT_EQ(header.find("unknown author"), std::string::npos);
    // Lengths are inches, and the kernel's units are the program's again.
    EXPECT_NE(text.find("CONVERSION_BASED_UNIT('INCH'"), std::string::npos);
    EXPECT_DOUBLE_EQ(GetKernelUnits(), 25.4);
  }
}

TEST_F(StepExchangeTest, AnEmptySetStillWritesAFileAndAFailedWriteAnswersNothing) {
  // Mode 3 with nothing selected writes the header alone, and says so.
  AddBlock(kStepRed);
  ASSERT_EQ(ExportStep(Spec("selected.stp"), 3, nullptr), 1) << (boxes.empty() ? "" : boxes.front());
  const std::string text = zoltest::ReadFile(dir + "selected.stp");
  EXPECT_NE(text.find("FILE_NAME('selected.stp'"), std::string::npos);
  EXPECT_EQ(text.find("MANIFOLD_SOLID_BREP"), std::string::npos);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes.front().find("The file selected.stp holds no objects"), std::string::npos) << boxes.front();

  boxes.clear();
  EXPECT_EQ(ExportStep(FileSpec((dir + "missing-folder/").c_str(), "x.stp"), 2, nullptr), 0);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(GetKernelUnits(), 25.4) << "units put back after a failed write too";
}

// The STEP text of a block with one corner moved far off the edges that end
// at it: more than healing can mend.
std::string WithOneCornerMoved(const std::string& text) {
  std::smatch vertex;
  if (!std::regex_search(text, vertex, std::regex(R"(VERTEX_POINT\('',#(\d+)\))"))) return {};
  std::smatch point;
  const std::regex pointLine("#" + vertex[1].str() + R"( = CARTESIAN_POINT\('',\(([^,]+),([^,]+),([^)]+)\)\))");
  if (!std::regex_search(text, point, pointLine)) return {};
  return point.prefix().str() + "#" + vertex[1].str() + " = CARTESIAN_POINT('',(" + point[1].str() + "," +
         point[2].str() + ",7.))" + point.suffix().str();
}

TEST_F(StepExchangeTest, OnlyDamagedBodiesAreRepairedAndOnlyWhenAsked) {
  AddBlock(kStepRed);
  ASSERT_EQ(ExportStep(Spec("sound.stp"), 2, nullptr), 1);
  const std::string damaged = WithOneCornerMoved(zoltest::ReadFile(dir + "sound.stp"));
  ASSERT_FALSE(damaged.empty());
  std::ofstream(dir + "damaged.stp", std::ios::binary) << damaged;
  struct Case {
    const char* file;
    int autoRepair;  // -1: no filter
    bool healed;     // the healing ran
    short check;     // the imported solid's check
  };
  const Case cases[] = {
      {"sound.stp", 1, false, 1},   {"sound.stp", 0, false, 1},   {"damaged.stp", 0, false, 0},
      // Healing runs, cannot close it, and the body comes as read.
      {"damaged.stp", -1, false, 0}, {"damaged.stp", 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.autoRepair));
    std::filesystem::remove(FILE_GetTempFilePath(kHealingLogName));
    gEntList->DeleteAll();
    zolSTEPFilterC filter(nullptr, 0);
    filter.AutoRepair = static_cast<std::int16_t>(c.autoRepair);
    ASSERT_EQ(ImportStep(Spec(c.file), c.autoRepair < 0 ? nullptr : &filter, true), 1);
    ASSERT_EQ(gEntList->Count(), 1);
    EntData* solid = gEntList->FirstEntity();
    EXPECT_EQ(solid->Header.Kind, EntKind::kSolid);
    EXPECT_EQ(CheckEntityAcisBody(solid), c.check);
    EXPECT_EQ(std::filesystem::exists(FILE_GetTempFilePath(kHealingLogName)), c.healed);
    EXPECT_EQ(solid->GetColor(), kStepRed);
  }
}

double SolidVolume(const std::vector<const kern::Body*>& bodies) {
  double total = 0;
  for (const kern::Body* body : bodies) {
    double volume = 0;
    if (body && kern::Volume(*body, 1e-9, volume).ok()) total += volume;
  }
  return total;
}

// The shipped block sample exported through the filter as the Export
// command does: its solids reach the file; with their layer hidden nothing
// the user sees is left to write, and the box says the file holds nothing.
TEST_F(StepExchangeTest, TheSampleGoesIntoTheFileAndAnExportOfNothingSaysSo) {
  ASSERT_EQ(KernelStart(), 1);
  for (const bool layerHidden : {false, true}) {
    SCOPED_TRACE(layerHidden);
    gEntList->DeleteAll();
    FileSpec sample(ZOL_DATA_SOURCE_DIR "/Samples/", "Block with a drawing view.pn");
    ASSERT_EQ(FILE_ReadModel(&sample, 1, kOpenImport), 1);
    std::vector<const kern::Body*> solids;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (entity->Header.Kind != EntKind::kSolid || entity->Header.Deleted) continue;
      solids.push_back(GetAcisEntity(entity));
      if (layerHidden) gLayers->SetLayerShown(entity->Header.LayerId, false);
    }
    ASSERT_FALSE(solids.empty());
    const double volume = SolidVolume(solids);
    ASSERT_GT(volume, 0);

    zolSTEPFilterC filter(nullptr, 0);
    FileSpec file = Spec("sample.stp");
    boxes.clear();
    ASSERT_EQ(filter.Export(file), 1) << (boxes.empty() ? "" : boxes.front());
    if (layerHidden) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes.front().find("The file sample.stp holds no objects"), std::string::npos) << boxes.front();
      continue;
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    std::vector<kern::BodyPtr> items;
    kern::StepReadOptions options;
    options.repair = false;
    ASSERT_TRUE(kern::ReadStep(dir + "sample.stp", options, items).ok());
    std::vector<const kern::Body*> read;
    for (const kern::BodyPtr& item : items) read.push_back(item.get());
    EXPECT_NEAR(SolidVolume(read), volume, volume * 1e-6);
  }
}

}  // namespace
