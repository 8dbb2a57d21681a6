// DXF drawings through the import filter into a document without windows:
// what each version's fixture leaves in the model, the unit tables, layers
// and line types, the converter table's fallback, and failures that leave
// the document as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <numbers>
#include <sstream>

#include "base/CLocaleNumbers.h"
#include "base/DataFolders.h"
#include "base/LanguageTextWith.h"
#include "base/ProgressReport.h"
#include "base/ShellOpen.h"
#include "base/document/FileExchangeTypes.h"
#include "files/filters/ExchangeFileTypes.h"
#include "base/document/tests/document_fixture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "base/zolList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/LinePattern.h"
#include "cad_entities/core/MeshClass.h"
#include "drafting/PolyClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "math/Pt3DGeometry.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfPolylineShape.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "files/DwgReader.h"
#include "files/DxfReader.h"
#include "files/DxfShapeDumpers.h"
#include "files/NativeModel.h"
#include "files/ExProtocolExtension.h"
#include "files/ExchangeReaders.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/filters/tests/dxf_drawing_text.h"
#include "files/filters/zolAutocadFilterC.h"
#include "test_paths.h"
#include "testing/ModelSaveTypes.h"
#include "testing/ezdxf_present.h"

namespace {

std::string DxfFixture(const std::string& name) {
  return ZOL_DATA_SOURCE_DIR "/../modeling/files/dxf/tests/fixtures/" + name;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using dxftext::Drawing;
using dxftext::LayerTable;
using dxftext::Line;
using dxftext::LtypeTable;
using dxftext::Number;

struct ProgressRecord {
  std::string message, subMessage;
  double progress = 0, subProgress = 0;
};

class DxfImportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LinePattern::Load(dir + "no-such.lin");
    gSteps = &steps;
    ProgressHooks hooks;
    hooks.showLines = [](const char* m, double p, const char* s, double sp) {
      gSteps->push_back({m ? m : "", s ? s : "", p, sp});
      if (gFailAt && s && std::string(s).rfind(gFailAt, 0) == 0) throw OdError(eBadDxfFile, "stopped by the test");
    };
    SetProgressHooks(hooks);
  }
  void TearDown() override {
    SetProgressHooks({});
    gFailAt = nullptr;
    LinePattern::Free();
    DocumentTest::TearDown();
  }

  // Imports into the current document as the File menu does.
  std::int16_t Import(const std::string& path, std::int16_t unitsEntry = 0, bool keepEmpty = false,
                      bool showAll = true) {
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    filter.Units = unitsEntry;
    filter.KeepEmptyLayers = keepEmpty ? 1 : 0;
    filter.DisplayAllLayers = showAll ? 1 : 0;
    FileSpec file(path.substr(0, path.rfind('/') + 1).c_str(), path.substr(path.rfind('/') + 1).c_str());
    return filter.Import(&file);
  }
  std::string Write(const std::string& name, const std::string& text) {
    zoltest::WriteFile(dir + name, text);
    return dir + name;
  }
  std::vector<EntData*> Entities() const {
    std::vector<EntData*> all;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) all.push_back(e->GetEnt());
    return all;
  }
  int CountKind(int kind) const {
    int n = 0;
    for (EntData* e : Entities()) n += e->Header.IsType(kind) ? 1 : 0;
    return n;
  }
  std::string Log() const { return ReadText(FILE_GetTempFilePath("Import.txt")); }
  bool HasLayer(const char* name) const { return EntApi::LayerIdByName(name) > 0; }

  std::vector<ProgressRecord> steps;
  static inline std::vector<ProgressRecord>* gSteps = nullptr;
  static inline const char* gFailAt = nullptr;
};

class DxfVersionImport : public DxfImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DxfVersionImport, LinesBlocksLayersAndPatternsArrive) {
  const bool modern = std::string(GetParam()) != "r12.dxf";
  const int groups = gUndo->CountUndoGroups();
  ASSERT_EQ(Import(DxfFixture(GetParam())), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);

  // The block: a symbol definition before its three members, and the
  // insert its one instance.
  const std::vector<EntData*> all = Entities();
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(all[0]->Header.IsType(EntKind::kSymbol));
  EXPECT_EQ(LINK_CountLinks(all[0]), 3 + 1);
  EXPECT_EQ(CountKind(EntKind::kSymbol), 2);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(all[static_cast<std::size_t>(i)]->Header.IsType(EntKind::kLine));
  // Block members, three model-space lines, the hatch outline's four and the
  // paper-space line; the circle is a circle.
  EXPECT_EQ(CountKind(EntKind::kLine), modern ? 3 + 3 + 4 + 1 : 3 + 3 + 1);
  // The hatch's group holds its boundary, a polyline's group of four lines.
  EXPECT_EQ(CountKind(EntKind::kGroup), modern ? 2 : 0);
  EXPECT_EQ(CountKind(EntKind::kCircle), 1);
  EXPECT_EQ(CountKind(EntKind::kKernelCurve), 0);
  const std::string log = Log();
  EXPECT_EQ(log.find("OdDbCircle"), std::string::npos) << log;
  EXPECT_EQ(log.find("OdDbBlockReference"), std::string::npos) << log;

  // Layers that got entities stay; those the import left empty go.
  for (const char* kept : {"Walls", "Hidden", "Gr\xC3\xB6\xC3\x9F" "e"}) EXPECT_TRUE(HasLayer(kept)) << kept;
  for (const char* gone : {"Frozen", "Locked", "Unused"}) EXPECT_FALSE(HasLayer(gone)) << gone;

  // Line types became patterns, looked up by whole name.
  const short dashed = LinePattern::FindExact("dashed");
  ASSERT_GT(dashed, 0);
  double values[LinePattern::kMaxDashes + 1] = {};
  LinePattern::GetDashes(LinePattern::FindExact("LONG12"), 1.0, values);
  EXPECT_EQ(values[0], 9);
  EXPECT_GT(LinePattern::FindExact("A_LINE_TYPE_NAME_OF"), 0);
  Pen walls;
  ASSERT_EQ(EntApi::GetLayerPenByName("Walls", &walls), EntApi::kDone);
  EXPECT_EQ(walls.GetPattern(), dashed);
  EXPECT_EQ(walls.GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_FLOAT_EQ(walls.GetWeight(), modern ? static_cast<float>(-0.25 / 25.4) : -0.01f);

  // The second model line: its own colour, pattern and pattern scale.
  EntData* second = all[5];
  EXPECT_EQ(second->Header.Pen.GetPattern(), dashed);
  if (modern) {
    EXPECT_FLOAT_EQ(second->Header.Pen.GetWidth(), 2.5f);
    EXPECT_FLOAT_EQ(second->Header.Pen.GetWeight(), static_cast<float>(-0.5 / 25.4));
  }
  // The first model line takes weight, pattern and colour from its layer.
  EXPECT_FLOAT_EQ(all[4]->Header.Pen.GetWeight(), walls.GetWeight());
  EXPECT_EQ(all[4]->Header.Pen.GetPattern(), dashed);
  EXPECT_EQ(all[4]->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_EQ(second->Header.Pen.GetColor(), std::string(GetParam()) == "r2000.dxf" || !modern
                                               ? (RGBColor{0, 255, 0})
                                               : (RGBColor{10, 20, 30}));

  // A second import adds no second pattern of a name.
  const short patterns = LinePattern::Count();
  ASSERT_EQ(Import(DxfFixture(GetParam())), 1);
  EXPECT_EQ(LinePattern::Count(), patterns);
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfVersionImport, ::testing::Values("r12.dxf", "r2000.dxf", "r2007.dxf", "r2018.dxf"));

TEST_F(DxfImportTest, UnitCodesAndInsunitsGiveTrueFactors) {
  struct Case {
    int insunits;
    double inches;  // of one drawing unit
    const char* log;
  };
  const Case cases[] = {
      {0, 1.0, ""},  {1, 1.0, ""},       {2, 12.0, ""},       {3, 63360.0, ""},   {4, 1 / 25.4, ""},
      {5, 1 / 2.54, ""}, {6, 1 / 0.0254, ""}, {7, 1000 / 0.0254, ""}, {8, 1e-6, ""}, {9, 0.001, ""},
      {10, 36.0, ""}, {11, 1 / 0.0254, "Angstrom units are read as meters"},
      {12, 1 / 25.4, "Nanometer units are read as millimeters"}, {13, 1e-6 / 0.0254, ""},
      {14, 1 / 0.254, ""}, {15, 1 / 0.00254, ""}, {16, 1 / 0.000254, ""},
      {17, 1 / 0.0254, "Gigameters units are read as meters"}, {18, 1 / 0.0254, "Astronomical units are read as meters"},
      {19, 1 / 0.0254, "Light Year units are read as meters"}, {20, 1 / 0.0254, "Parsec units are read as meters"},
      {99, 1.0, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    EXPECT_DOUBLE_EQ(InsunitsFactor(c.insunits, &line), c.inches) << c.insunits;
    EXPECT_EQ(line, c.log) << c.insunits;
  }
  struct UnitCase {
    std::int16_t code;
    double inches;
    bool known;
  };
  const UnitCase units[] = {{1, 1.0, true},       {2, 12.0, true},         {3, 12.0, true}, {4, 1 / 25.4, true},
                            {5, 1 / 2.54, true},  {6, 1 / 0.0254, true},   {7, 0.5, false}, {0, 0.5, false}};
  for (const UnitCase& u : units) {
    double factor = 0.5;
    EXPECT_EQ(DrawingUnitFactor(nullptr, u.code, factor), u.known) << u.code;
    EXPECT_DOUBLE_EQ(factor, u.inches) << u.code;
  }

  // Through the filter: the sixth units entry takes the drawing's unit.
  auto importedLength = [&](const std::string& path, std::int16_t entry) {
    EXPECT_EQ(Import(path, entry), 1);
    Pt3D a, b;
    EntApi::GetEndPoints(gEntList->LastEntity(), &a, &b);
    return b.x - a.x;
  };
  const std::string km = Write("km.dxf", Drawing("9\n$INSUNITS\n70\n7\n", "", Line("0", 0, 1)));
  EXPECT_NEAR(importedLength(km, 5), 1000 / 0.0254, 1e-6);
  const std::string nm = Write("nm.dxf", Drawing("9\n$INSUNITS\n70\n12\n", "", Line("0", 0, 25.4)));
  EXPECT_NEAR(importedLength(nm, 5), 1.0, 1e-9);
  EXPECT_NE(Log().find("Nanometer units are read as millimeters"), std::string::npos);
  // Entry 1 (feet) scales by 12 whatever the drawing says.
  EXPECT_NEAR(importedLength(nm, 1), 25.4 * 12, 1e-9);
}

TEST_F(DxfImportTest, LayerStatesPensAndLineTypes) {
  const std::string ltypes = LtypeTable(
      std::string("0\nLTYPE\n2\nCONTINUOUS\n73\n0\n"
      "0\nLTYPE\n2\nDASHDOT\n3\nDash dot\n73\n4\n49\n0.5\n49\n-0.25\n49\n0\n49\n-0.25\n"
      "0\nLTYPE\n2\nGASLINE\n73\n2\n49\n0.5\n74\n2\n75\n0\n9\nGAS\n49\n-0.2\n"
      "0\nLTYPE\n2\nSHAPES\n73\n2\n49\n0.5\n74\n4\n75\n131\n49\n-0.2\n") +
      // More dashes than any table of a fixed size: every one is read, nine kept.
      "0\nLTYPE\n2\nMANY\n73\n600\n" + [] {
        std::string dashes;
        for (int i = 0; i < 600; ++i) dashes += i % 2 ? "49\n-0.25\n" : "49\n0.5\n";
        return dashes;
      }());
  // An existing layer keeps its lock; only the show rule and the pen apply.
  EntApi::AddLayer("Existing", 1, 1, 255);
  for (bool showAll : {false, true}) {
    SCOPED_TRACE(showAll ? "show all" : "as drawn");
    const std::string off = showAll ? "OffShown" : "OffHidden";
    const std::string layers = LayerTable(
        "0\nLAYER\n2\n" + off + "\n62\n-3\n6\nDASHDOT\n70\n0\n"
        "0\nLAYER\n2\nFrozenOne\n62\n4\n70\n1\n"
        "0\nLAYER\n2\nNoSuchType\n62\n5\n6\nDASHDOT_WIDE\n"
        "0\nLAYER\n2\nExisting\n62\n6\n");
    const std::string entities = Line(off.c_str(), 0, 1) + Line("FrozenOne", 0, 1) + Line("NoSuchType", 0, 1) +
                                 Line("Existing", 0, 1);
    ASSERT_EQ(Import(Write("layers.dxf", Drawing("", ltypes + layers, entities)), 0, false, showAll), 1);
    EXPECT_EQ(gLayers->IsLayerShown(EntApi::LayerIdByName(off.c_str())), showAll);
    EXPECT_FALSE(gLayers->IsLayerShown(EntApi::LayerIdByName("FrozenOne")));
    EXPECT_TRUE(gLayers->IsLayerLocked(EntApi::LayerIdByName("Existing")));
  }
  Pen pen;
  EntApi::GetLayerPenByName("OffShown", &pen);
  EXPECT_EQ(pen.GetPattern(), LinePattern::FindExact("DASHDOT"));
  EXPECT_EQ(pen.GetColor(), (RGBColor{0, 255, 0}));
  // A name that is not a whole pattern name draws solid, and the log says so
  // (a prefix lookup would have taken DASHDOT for DASHDOT_WIDE).
  EntApi::GetLayerPenByName("NoSuchType", &pen);
  EXPECT_EQ(pen.GetPattern(), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("The line type DASHDOT_WIDE of layer NoSuchType is not in the pattern table"), std::string::npos);
  // Continuous adds no pattern; the complex ones keep their dashes and are
  // named once in the log.
  EXPECT_EQ(LinePattern::FindExact("CONTINUOUS"), -1);
  EXPECT_GT(LinePattern::FindExact("GASLINE"), 0);
  double many[LinePattern::kMaxDashes + 1] = {};
  LinePattern::GetDashes(LinePattern::FindExact("MANY"), 1.0, many);
  EXPECT_EQ(many[0], 9);
  EXPECT_EQ(many[9], 0.5);
  EXPECT_NE(log.find("GASLINE,\nSHAPES\n"), std::string::npos) << log;
}

TEST_F(DxfImportTest, ConverterTableFallsBackToTheNearestBase) {
  ExProtocolExtension registry;
  EXPECT_THROW(registry.Find(OdDbLine::desc()), OdError);
  registry.Initialize();
  ExProtocolExtension second;
  try {
    second.Initialize();
    ADD_FAILURE() << "a second registry was initialised";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eAlreadyRegistered);
  }
  struct Case {
    const OdRxClass* entityClass;
    const OdRxClass* servedBy;
  };
  const Case cases[] = {
      {OdDbAttribute::desc(), OdDbText::desc()},
      {OdDbTable::desc(), OdDbTable::desc()},
      {OdDbWipeout::desc(), OdDbWipeout::desc()},
      {OdDbVertex::desc(), OdDbEntity::desc()},
      {OdDbCurve::desc(), OdDbEntity::desc()},
      {OdDbDimension::desc(), OdDbEntity::desc()},
      {OdDbOleFrame::desc(), OdDbEntity::desc()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(&registry.Find(c.entityClass), &registry.Find(c.servedBy)) << c.entityClass->name();
  EXPECT_NE(&registry.Find(OdDbTable::desc()), &registry.Find(OdDbBlockReference::desc()));
  // A block's attribute definitions make no text of their own.
  EXPECT_NE(&registry.Find(OdDbAttributeDefinition::desc()), &registry.Find(OdDbText::desc()));
  registry.Uninitialize();
  try {
    registry.Uninitialize();
    ADD_FAILURE() << "uninitialised twice";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eNotRegistered);
  }
  // Once released, the next import's registry registers again.
  second.Initialize();
}

TEST_F(DxfImportTest, AHatchOfManyPiecesBecomesOneFullGroup) {
  std::string edges;
  for (int i = 0; i < 60; ++i)
    edges += "72\n1\n10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 2) + "\n11\n" + std::to_string(i + 1) +
             "\n21\n" + std::to_string((i + 1) % 2) + "\n";
  const std::string hatch = "0\nHATCH\n8\n0\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n91\n1\n92\n1\n"
                            "93\n60\n" + edges + "97\n0\n";
  ASSERT_EQ(Import(Write("hatch.dxf", Drawing("", "", hatch))), 1);
  ASSERT_EQ(CountKind(EntKind::kGroup), 1);
  EXPECT_EQ(CountKind(EntKind::kLine), 60);
  EntData* group = Entities().back();
  EXPECT_EQ(LINK_CountLinks(group), 60);
  EXPECT_NE(Log().find("1 of class OdDbHatch exploded into 60 pieces."), std::string::npos);
}

// The pattern's lines and dots follow the boundary in the hatch's group and
// take the hatch's own colour and weight.
TEST_F(DxfImportTest, PatternLinesAndDotsFollowTheBoundaryInTheHatchsPen) {
  const std::string hatch = "0\nHATCH\n8\n0\n62\n1\n370\n50\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n70\n0\n91\n1\n"
                            "92\n1\n93\n4\n72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
                            "72\n1\n10\n10\n20\n10\n11\n0\n21\n10\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n97\n0\n"
                            "75\n0\n76\n1\n78\n1\n53\n0\n43\n0\n44\n0.5\n45\n0\n46\n1\n"
                            "79\n4\n49\n2\n49\n-1\n49\n0\n49\n-1\n98\n0\n";
  ASSERT_EQ(Import(Write("pattern.dxf", Drawing("", "", hatch))), 1);
  ASSERT_EQ(CountKind(EntKind::kGroup), 1);
  // Ten rows, each of dashes 0-2, 4-6, 8-10 and dots at 3 and 7.
  EXPECT_EQ(CountKind(EntKind::kLine), 4 + 30);
  EXPECT_EQ(CountKind(EntKind::kPoint), 20);
  EXPECT_EQ(LINK_CountLinks(Entities().back()), 54);
  int boundary = 0, seen = 0;
  for (EntData* e : Entities()) {
    if (e->Header.IsType(EntKind::kGroup)) continue;
    EXPECT_EQ(e->Header.Pen.GetColor(), (RGBColor{255, 0, 0}));
    EXPECT_FLOAT_EQ(e->Header.Pen.GetWeight(), static_cast<float>(-0.5 / 25.4));
    // The boundary's sides come first: their ends lie on whole numbers.
    const bool side = e->Header.IsType(EntKind::kLine) && e->Pts[0].y == std::round(e->Pts[0].y) &&
                      e->Pts[1].y == std::round(e->Pts[1].y);
    if (side && seen == boundary) ++boundary;
    ++seen;
  }
  EXPECT_EQ(boundary, 4);
}

// A pattern far too dense for the model: the boundary comes alone, and the
// log says why the pattern is missing.
TEST_F(DxfImportTest, ADensePatternLeavesTheBoundaryAlone) {
  const std::string hatch = "0\nHATCH\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n70\n0\n91\n1\n92\n3\n72\n0\n"
                            "73\n1\n93\n4\n10\n0\n20\n0\n10\n100\n20\n0\n10\n100\n20\n100\n10\n0\n20\n100\n97\n0\n"
                            "75\n0\n76\n1\n78\n1\n53\n0\n43\n0\n44\n0\n45\n0\n46\n0.001\n79\n0\n98\n0\n";
  ASSERT_EQ(Import(Write("dense.dxf", Drawing("", "", hatch))), 1);
  EXPECT_EQ(CountKind(EntKind::kLine), 4);
  EXPECT_NE(Log().find("1 hatch makes too many pattern lines: only the boundary is imported."), std::string::npos)
      << Log();
}

// Blocks each placing the next four times: 12 levels place 5.6 million
// entities, each definition and its box worked out once, not once for every
// way down to it; 24 levels would place more than the import takes and are
// refused before anything is made.
TEST_F(DxfImportTest, DeeplyNestedBlocksAreWorkedOutOnceOrRefused) {
  const auto nested = [&](int levels) {
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < levels; ++i) {
      blocks += "0\nBLOCK\n8\n0\n2\nN" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n" + Line("0", i, i + 1);
      for (int k = 0; i + 1 < levels && k < 4; ++k)
        blocks += "0\nINSERT\n8\n0\n2\nN" + std::to_string(i + 1) + "\n10\n" + std::to_string(k) + "\n20\n1\n";
      blocks += "0\nENDBLK\n";
    }
    blocks += "0\nENDSEC\n";
    return Write("nested" + std::to_string(levels) + ".dxf",
                 blocks + "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nN0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
  };
  ASSERT_EQ(Import(nested(12)), 1);
  int definitions = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* symbol = dynamic_cast<SymbolClass*>(e->GetEnt()); symbol && symbol->IsDefinition()) ++definitions;
  EXPECT_EQ(definitions, 12);

  gEntList->DeleteAll();
  boxes.clear();
  EXPECT_EQ(Import(nested(24)), 0);
  EXPECT_EQ(gEntList->Count(), 0);
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("would place more than 20000000 entities"), std::string::npos) << boxes.back();
}

// Blocks placing blocks listed before them, after them, or in a cycle:
// every reference inside a definition keeps the box of all it places, as
// worked out afresh, with nothing left out of date, and of a cycle only the
// reference that would close it is refused.
TEST_F(DxfImportTest, NestedReferencesBoxWhatTheyPlaceInEveryOrder) {
  constexpr int kBlocks = 30;
  const auto chain = [&](bool placesTheOneBefore) {
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < kBlocks; ++i) {
      blocks += "0\nBLOCK\n8\n0\n2\nC" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n" + Line("0", 0, 1);
      const int placed = placesTheOneBefore ? i - 1 : i + 1;
      if (placed >= 0 && placed < kBlocks)
        blocks += "0\nINSERT\n8\n0\n2\nC" + std::to_string(placed) + "\n10\n1\n20\n0\n";
      blocks += "0\nENDBLK\n";
    }
    const int top = placesTheOneBefore ? kBlocks - 1 : 0;
    return blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nC" + std::to_string(top) +
           "\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  };
  for (const bool placesTheOneBefore : {true, false}) {
    SCOPED_TRACE(placesTheOneBefore ? "each block places the one listed before it" : "the one listed after it");
    ASSERT_EQ(Import(Write("chain.dxf", chain(placesTheOneBefore))), 1) << Log();
    int instances = 0;
    double widest = 0;
    for (EntData* e : Entities()) {
      auto* symbol = dynamic_cast<SymbolClass*>(e);
      if (!symbol || !symbol->IsInstance()) continue;
      ++instances;
      ASSERT_NE(symbol->Extents, nullptr);
      Pt3D mn{1e300, 1e300, 1e300}, mx{-1e300, -1e300, -1e300};
      symbol->GetExtents(2, &mn, &mx);
      EXPECT_DOUBLE_EQ(symbol->Extents->Min.x, mn.x) << symbol->SymbolName();
      EXPECT_DOUBLE_EQ(symbol->Extents->Max.x, mx.x) << symbol->SymbolName();
      widest = std::max(widest, symbol->Extents->Max.x - symbol->Extents->Min.x);
    }
    EXPECT_EQ(instances, kBlocks);
    EXPECT_DOUBLE_EQ(widest, kBlocks);
    int outOfDate = 0;
    CountOutOfDate(&outOfDate);
    EXPECT_EQ(outOfDate, 0) << "the import leaves nothing for the next regeneration";
    gEntList->DeleteAll();
  }

  // A places B, B places A: A is filled first and keeps its B.
  const std::string cycle = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nA\n70\n0\n10\n0\n20\n0\n" + Line("0", 0, 1) +
                            "0\nINSERT\n8\n0\n2\nB\n10\n1\n20\n0\n0\nENDBLK\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n" +
                            Line("0", 0, 1) + "0\nINSERT\n8\n0\n2\nA\n10\n1\n20\n0\n0\nENDBLK\n0\nENDSEC\n" +
                            "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
  ASSERT_EQ(Import(Write("cycle.dxf", cycle)), 1);
  std::vector<std::string> placed;
  for (EntData* e : Entities())
    if (auto* symbol = dynamic_cast<SymbolClass*>(e); symbol && symbol->IsInstance()) placed.emplace_back(symbol->SymbolName());
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<std::string>{"A", "B"}));
  EXPECT_NE(Log().find("1 entity of class OdDbBlockReference refused"), std::string::npos) << Log();
}

// A drawing named on the command line or dropped on the window opens
// through the import, not as a model file.
TEST_F(DxfImportTest, ADrawingOpenedByNameComesInThroughTheImport) {
  InstallExchangeFileTypes();
  const FileTypeHandler reader = FILE_TypeReader(kFileTypeDxf);
  ASSERT_NE(reader, nullptr);
  FileSpec file(Write("named.dxf", Drawing("", "", Line("0", 0, 1) + Line("0", 2, 3))).c_str());
  EXPECT_EQ(reader(file, 0), 1);
  EXPECT_EQ(CountKind(EntKind::kLine), 2);
}

TEST_F(DxfImportTest, ProgressShowsEachStepOnTwoLines) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  ASSERT_EQ(Import(Write("one.dxf", Drawing("", "", Line("0", 0, 1)))), 1);
  ASSERT_GE(steps.size(), 5u);
  EXPECT_EQ(steps.front().message, LanguageText(3195));
  std::vector<std::pair<double, std::string>> firstOfStep;
  for (const ProgressRecord& r : steps)
    if (firstOfStep.empty() || firstOfStep.back().first != r.progress) firstOfStep.push_back({r.progress, r.subMessage});
  ASSERT_EQ(firstOfStep.size(), 4u);
  EXPECT_EQ(firstOfStep[0], std::make_pair(0.25, LanguageText(723)));
  EXPECT_EQ(firstOfStep[1], std::make_pair(0.5, LanguageText(722)));
  EXPECT_EQ(firstOfStep[2], std::make_pair(0.75, LanguageText(730)));
  EXPECT_EQ(firstOfStep[3].first, 1.0);
  // The one entity of the layout: text 731 followed by its number.
  bool sawEntity = false;
  for (const ProgressRecord& r : steps)
    if (r.subMessage == LanguageText(731) + "0") {
      sawEntity = true;
      EXPECT_EQ(r.subProgress, 0.0);
    }
  EXPECT_TRUE(sawEntity);
}

// A binary drawing through File > Import comes in as its ASCII twin,
// which ezdxf writes, does: the same entities of the same kinds, with the
// same points, texts, layers and pens.
TEST_F(DxfImportTest, ABinaryDrawingImportsAsItsAsciiTwin) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  auto snapshot = [&] {
    std::vector<std::string> out;
    char layer[256];
    for (EntData* e : Entities()) {
      std::ostringstream line;
      line.imbue(std::locale::classic());
      line.precision(17);
      line << e->Header.Kind << " " << static_cast<int>(e->Header.SubType) << " " << static_cast<int>(e->Header.Member)
           << " " << gLayers->GetLayerName(e->Header.LayerId, layer, sizeof layer) << " " << e->Header.Pen.GetWeight();
      const RGBColor c = e->Header.Pen.GetColor();
      line << " " << int{c.r} << "," << int{c.g} << "," << int{c.b};
      for (int i = 0; i < e->NumDefPts; ++i) line << " " << e->Pts[i].x << "," << e->Pts[i].y << "," << e->Pts[i].z;
      if (auto* t = dynamic_cast<TextClass*>(e)) line << " |" << t->FullText() << "|";
      out.push_back(line.str());
    }
    return out;
  };
  const std::vector<std::string> names = {"binary_r12.dxf", "binary_r2018.dxf"};
  // ezdxf writes both twins in one run.
  std::string command = "/usr/bin/python3 -c 'import ezdxf, sys; a = sys.argv[1:]; "
                        "[ezdxf.readfile(a[i]).saveas(a[i + 1]) for i in range(0, len(a), 2)]'";
  for (const std::string& name : names) command += " " + DxfFixture(name) + " " + dir + "twin_" + name;
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string twin = dir + "twin_" + name;
    gEntList->DeleteAll();
    ASSERT_EQ(Import(DxfFixture(name)), 1);
    const std::vector<std::string> binary = snapshot();
    gEntList->DeleteAll();
    ASSERT_EQ(Import(twin), 1);
    EXPECT_GE(binary.size(), 15u);
    EXPECT_EQ(binary, snapshot());
  }
}

TEST_F(DxfImportTest, FailuresLeaveTheDocumentAsItWas) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  Add("kept");
  const std::vector<EntData*> before = Entities();
  const int layers = gLayers->CountUserLayers(true, kNoLayer);
  const int groups = gUndo->CountUndoGroups();
  const std::string whole = ReadText(DxfFixture("r2000.dxf"));
  struct Case {
    const char* what;
    std::string path;
    const char* failAt;  // the progress line where the walk is stopped
    const char* reason;
  };
  const std::string binary = ReadText(DxfFixture("binary_r2018.dxf"));
  const std::size_t entities = binary.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  const Case cases[] = {
      {"a file cut in its tables", Write("cut.dxf", whole.substr(0, whole.size() / 2)), nullptr,
       "the table LAYER has no end"},
      {"a binary file cut in its header", Write("cut_binary.dxf", binary.substr(0, binary.find("$ACADVER") + 3)),
       nullptr, "the section HEADER has no end: the file may be cut short"},
      {"a DWG file", Write("drawing.dxf", "AC1015\n\x01\x02"), nullptr, "DWG"},
      {"a walk stopped among the entities", DxfFixture("r2000.dxf"), "Converting", "stopped by the test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    gFailAt = c.failAt;
    EXPECT_EQ(Import(c.path), 0);
    gFailAt = nullptr;
    EXPECT_EQ(Entities(), before);
    EXPECT_EQ(gLayers->CountUserLayers(true, kNoLayer), layers);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    // One box: the failure with its reason, and where the log is.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.back().find(c.reason), std::string::npos) << boxes.back();
    EXPECT_NE(boxes.back().find(FILE_GetTempFilePath("Import.txt")), std::string::npos) << boxes.back();
    EXPECT_NE(Log().find(std::string("An error occurred during import. Reason: ")), std::string::npos);
    EXPECT_EQ(Log().find("Customer support"), std::string::npos) << "nothing is sent anywhere";
  }
  // Without the DWG reader, a DWG drawing is refused: text 6478 says why.
  SetDwgReaderScript(dir + "no-such-reader/readdwg.mjs");
  DwgImportOptions dwg;
  dwg.isDwg = true;
  DwgImport import(dwg);
  std::string reason;
  Write("drawing.dwg", "AC1015\n\x01\x02");
  EXPECT_FALSE(import.Read(FileSpec(dir.c_str(), "drawing.dwg"), reason));
  EXPECT_EQ(reason, LanguageText(6478));
  SetDwgReaderScript("");
}

}  // namespace

namespace {

// What the fixture script had ezdxf evaluate on each curve of curves.dxf.
struct OracleRow {
  std::string layer;
  std::size_t member = 0;
  double t = 0;
  Pt3D point;
};

std::vector<OracleRow> OracleRows() {
  std::istringstream in(ReadText(DxfFixture("curves.txt")));
  in.imbue(std::locale::classic());
  std::vector<OracleRow> rows;
  OracleRow r;
  while (in >> r.layer >> r.member >> r.t >> r.point.x >> r.point.y >> r.point.z) rows.push_back(r);
  return rows;
}

class DxfCurveImport : public DxfImportTest {
 protected:
  // The entities of each layer in list order (group members before their
  // group), and the groups apart.
  void ImportCurves(const char* file = "curves.dxf") {
    ASSERT_EQ(Import(DxfFixture(file)), 1);
    char name[80];
    for (EntData* e : Entities()) {
      const std::string layer = gLayers->GetLayerName(e->Header.LayerId, name, sizeof name);
      if (e->Header.IsType(EntKind::kGroup)) ++groups[layer];
      else
        pieces[layer].push_back(e);
    }
  }
  std::map<std::string, std::vector<EntData*>> pieces;
  std::map<std::string, int> groups;
};

TEST_F(DxfCurveImport, EveryCurveRunsWhereTheOracleEvaluatesIt) {
  ImportCurves();
  const std::vector<OracleRow> rows = OracleRows();
  ASSERT_GT(rows.size(), 90u);
  for (const OracleRow& row : rows) {
    // Rays and construction lines are construction lines on their own layer.
    const bool construction = row.layer == "ray" || row.layer == "xline";
    const std::vector<EntData*>& list = pieces[row.layer];
    ASSERT_LT(row.member, list.size()) << row.layer;
    EntData* e = list[row.member];
    if (construction) {
      EXPECT_EQ(e->Header.SubType, LineSubType::kConstruction) << row.layer;
    }
    Pt3D p;
    if (e->Header.IsType(EntKind::kPoint) || (e->Header.IsType(EntKind::kLine) && e->NumDefPts > 2)) {
      const std::size_t i = static_cast<std::size_t>(std::lround(row.t * (e->NumDefPts - 1)));
      p = e->Pts[i];
    } else {
      auto* curve = dynamic_cast<CurveClass*>(e);
      ASSERT_TRUE(curve && curve->Evaluate(0, row.t, &p, nullptr) == 1) << row.layer;
    }
    const double tolerance = row.layer == "ray" || row.layer == "xline" ? 1e-6 : 1e-9;
    EXPECT_NEAR(p.x, row.point.x, tolerance) << row.layer << " " << row.member << " at " << row.t;
    EXPECT_NEAR(p.y, row.point.y, tolerance) << row.layer << " " << row.member << " at " << row.t;
    EXPECT_NEAR(p.z, row.point.z, tolerance) << row.layer << " " << row.member << " at " << row.t;
  }
}

TEST_F(DxfCurveImport, PolylinesAreGroupsOfEverySegment) {
  ImportCurves();
  struct Case {
    const char* layer;
    std::size_t pieces;
    int groups;
    int arcs;
  };
  // Spline frame vertices are left out of the 2D polyline; the 3D polyline
  // is one line of five points; a planar polyline of one segment is a
  // group too, which keeps its shape.
  for (const Case& c : {Case{"lw_open", 2, 1, 0}, Case{"lw_closed", 3, 1, 0}, Case{"lw_bulges", 2, 1, 2},
                        Case{"lw_down", 3, 1, 2}, Case{"lw_tilted", 2, 1, 1}, Case{"poly2d", 2, 1, 1},
                        Case{"poly2d_frame", 2, 1, 0}, Case{"poly3d", 1, 0, 0}, Case{"lw_wide", 1, 1, 0},
                        Case{"lw_one", 0, 0, 0}, Case{"point_far", 0, 0, 0}}) {
    const std::vector<EntData*>& list = pieces[c.layer];
    EXPECT_EQ(list.size(), c.pieces) << c.layer;
    EXPECT_EQ(groups[c.layer], c.groups) << c.layer;
    int arcs = 0;
    for (EntData* e : list) arcs += e->Header.IsType(EntKind::kLine) ? 0 : 1;
    EXPECT_EQ(arcs, c.arcs) << c.layer;
  }
  EXPECT_EQ(pieces["poly3d"][0]->NumDefPts, 5);
  // Widths are not drawn: the wide polyline takes the thin pen, whatever its weight.
  EXPECT_FLOAT_EQ(pieces["lw_wide"][0]->Header.Pen.GetWeight(), 1.0f);
  const std::string log = Log();
  for (const char* line : {"1 entity of class OdDbPolyline refused", "1 entity of class OdDbPoint refused"})
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

// The pieces ezdxf makes of the hatch patterns and multilines of
// patterns.dxf: each must arrive as one line, dot or arc of the layer,
// beside the boundary pieces the layer names; a solid hatch brings the
// polygon of its fill beside its boundary, filled, its outline not drawn.
TEST_F(DxfCurveImport, HatchPatternsAndMultilinesArriveAsTheOracleDrawsThem) {
  ImportCurves("patterns.dxf");
  struct Row {
    std::string kind;
    Pt3D a, b;
  };
  std::map<std::string, std::vector<Row>> oracle;
  {
    std::istringstream in(ReadText(DxfFixture("patterns.txt")));
    in.imbue(std::locale::classic());
    std::string layer;
    Row r;
    while (in >> layer >> r.kind >> r.a.x >> r.a.y >> r.a.z >> r.b.x >> r.b.y >> r.b.z) oracle[layer].push_back(r);
  }
  auto ends = [](EntData* e, Pt3D& a, Pt3D& b) {
    if (e->Header.IsType(EntKind::kPoint) || (e->Header.IsType(EntKind::kLine) && e->NumDefPts == 2)) {
      a = e->Pts[0];
      b = e->Pts[e->NumDefPts - 1];
      return true;
    }
    auto* curve = dynamic_cast<CurveClass*>(e);
    return curve && curve->Evaluate(0, 0, &a, nullptr) == 1 && curve->Evaluate(0, 1, &b, nullptr) == 1;
  };
  auto near = [](const Pt3D& p, const Pt3D& q, double tolerance) {
    return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance && std::abs(p.z - q.z) <= tolerance;
  };
  struct Case {
    const char* layer;
    std::size_t boundary;  // pieces of the boundary
    int groups;
    double tolerance;
  };
  // ezdxf follows the ring by cubic Bezier curves: its crossings there are
  // close only, the program's lie on the circle (checked below).
  for (const Case& c : {Case{"hatch_lines", 4, 2, 1e-9}, Case{"hatch_dashes", 4, 2, 1e-9},
                        Case{"hatch_hole", 5, 2, 2e-3}, Case{"hatch_solid", 4 + 1, 2, 0},
                        Case{"mline_open", 0, 1, 1e-9}, Case{"mline_closed", 0, 1, 1e-9},
                        Case{"mline_caps", 0, 1, 1e-9}}) {
    const std::vector<EntData*>& list = pieces[c.layer];
    const std::vector<Row>& rows = oracle[c.layer];
    EXPECT_EQ(groups[c.layer], c.groups) << c.layer;
    ASSERT_EQ(list.size(), rows.size() + c.boundary) << c.layer;
    std::vector<bool> used(list.size());
    for (const Row& row : rows) {
      bool found = false;
      for (std::size_t i = 0; i < list.size() && !found; ++i) {
        Pt3D a, b;
        if (used[i] || !ends(list[i], a, b)) continue;
        const bool dot = near(row.a, row.b, 0), point = list[i]->Header.IsType(EntKind::kPoint);
        if (dot != point) continue;
        found = (near(a, row.a, c.tolerance) && near(b, row.b, c.tolerance)) ||
                (row.kind == "line" && near(a, row.b, c.tolerance) && near(b, row.a, c.tolerance));
        used[i] = found;
      }
      EXPECT_TRUE(found) << c.layer << " " << row.kind << " " << row.a.x << " " << row.a.y << " to " << row.b.x << " "
                         << row.b.y;
    }
  }
  const std::vector<EntData*>& solid = pieces["hatch_solid"];
  const auto fill = std::find_if(solid.begin(), solid.end(),
                                 [](const EntData* e) { return e->Header.IsType(EntKind::kPolygon); });
  ASSERT_NE(fill, solid.end());
  auto* polygon = dynamic_cast<PolyClass*>(*fill);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Own.FillPattern, 1);
  EXPECT_EQ(polygon->Own.OutlineShown, 0);
  int onRing = 0;
  for (EntData* e : pieces["hatch_hole"]) {
    Pt3D a, b;
    if (!e->Header.IsType(EntKind::kLine) || !ends(e, a, b)) continue;
    for (const Pt3D& p : {a, b}) {
      const double r = std::hypot(p.x - 5.1, p.y - 4.3);
      if (std::abs(r - 2.2) > 1e-2) continue;
      ++onRing;
      EXPECT_NEAR(r, 2.2, 1e-9);
    }
  }
  EXPECT_GT(onRing, 4);
}

// Imported curves are curves like any: the model file keeps them as they
// are, in both the binary and the text form.
TEST_F(DxfCurveImport, ImportedCurvesSaveAndLoadAsTheyAre) {
  ImportCurves();
  auto shape = [&]() {
    std::vector<std::pair<int, Pt3D>> out;
    for (EntData* e : Entities()) {
      Pt3D p;
      auto* curve = dynamic_cast<CurveClass*>(e);
      if (!curve || e->Header.IsType(EntKind::kPoint) || curve->Evaluate(0, 0.3, &p, nullptr) != 1) p = Pt3D();
      out.push_back({e->Header.IsType(0), p});
    }
    return out;
  };
  // What the polylines' groups keep of their shape and widths.
  auto polylines = [&]() {
    std::vector<std::pair<bool, std::vector<std::pair<double, double>>>> out;
    for (EntData* e : Entities())
      if (const std::optional<DxfPolylineShape> kept = DxfPolylineShapeOf(e)) out.emplace_back(kept->closed, kept->widths);
    return out;
  };
  const auto imported = shape();
  const auto importedPolylines = polylines();
  ASSERT_GE(importedPolylines.size(), 6u);
  for (short type : {kBinaryType, kTextType}) {
    SCOPED_TRACE(type);
    const std::string name = "curves" + std::to_string(type) + ".zm";
    ASSERT_EQ(FILE_SaveFile(FileSpec(dir.c_str(), name.c_str()), type, kWholeModel), 1);
    gEntList->DeleteAll();
    FileSpec spec(dir.c_str(), name.c_str());
    ASSERT_EQ(FILE_OpenFile(spec, type, kOpenImport), 1);
    const auto loaded = shape();
    ASSERT_EQ(loaded.size(), imported.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      EXPECT_EQ(loaded[i].first, imported[i].first) << i;
      EXPECT_NEAR(Pt3DDistance(loaded[i].second, imported[i].second), 0, 1e-9) << i;
    }
    EXPECT_EQ(polylines(), importedPolylines);
  }
}

TEST(DxfInfiniteLines, LengthFollowsTheWiderSpanOfTheView) {
  EXPECT_DOUBLE_EQ(InfiniteLineLength(), 5000);
  ViewClass view;
  ViewClass* before = gCurView;
  gCurView = &view;
  struct Case {
    double width, height, length;
  };
  for (const Case& c : {Case{12000, 8000, 12000}, Case{3000, 2000, 5000}, Case{100, 9000, 9000}}) {
    view.windowMin = Pt3D(-1, -1, 0);
    view.windowMax = Pt3D(c.width - 1, c.height - 1, 0);
    EXPECT_DOUBLE_EQ(InfiniteLineLength(), c.length) << c.width << " x " << c.height;
  }
  gCurView = before;
}

// What an import left out and where its log is stand in one box; only where
// a program opens the log does the box ask to open it, and Yes opens it.
TEST_F(DxfImportTest, LossesAndTheLogShareOneBoxThatOpensTheLogWhereAViewerExists) {
  static std::vector<std::string> opened;
  static bool viewer = false;
  const ShellOpenFn before = SetShellOpenService([](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  SetShellCanOpenService([](const std::string&) { return viewer; });
  std::vector<int> styles;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int style) {
    boxes.push_back(text);
    styles.push_back(style & 0xF);
    return 1;
  });
  const std::string path =
      Write("lossy.dxf", Drawing("", LayerTable(""), std::string("0\nARC\n8\n0\n10\n0\n20\n0\n40\nnan\n50\n0\n51\n90\n") +
                                                    Line("0", 0, 1)));
  const std::string log = FILE_GetTempFilePath("Import.txt");
  for (const bool withViewer : {false, true}) {
    SCOPED_TRACE(withViewer ? "a viewer" : "no viewer");
    viewer = withViewer;
    boxes.clear();
    styles.clear();
    opened.clear();
    ASSERT_EQ(Import(path), 1);
    ASSERT_EQ(boxes.size(), 1u) << "one box, not a question and then the count";
    EXPECT_NE(boxes[0].find("ARC: 1"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(log), std::string::npos) << boxes[0];
    EXPECT_EQ(styles[0], withViewer ? 4 : 1) << "a question only where the log can be opened";
    EXPECT_EQ(opened, withViewer ? std::vector<std::string>{log} : std::vector<std::string>{});
  }
  SetShellCanOpenService(nullptr);
  SetShellOpenService(before);
}

class DxfRefusedEntity : public DxfImportTest,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Each drawing holds one bad entity beside a good line: the bad one is
// refused and counted, the line and the file are imported.
TEST_P(DxfRefusedEntity, IsCountedAndTheRestImported) {
  const auto [entity, className] = GetParam();
  const std::string path = Write("bad.dxf", Drawing("", LayerTable(""), std::string(entity) + Line("0", 0, 1)));
  ASSERT_EQ(Import(path), 1);
  EXPECT_EQ(CountKind(EntKind::kLine), 1);
  EXPECT_EQ(Entities().size(), 1u);
  const std::string log = Log();
  EXPECT_NE(log.find(std::string("1 entity of class ") + className + " refused"), std::string::npos) << log;
  // The box of the partial import counts it by its kind and gives the reason.
  const std::string text(entity);
  const std::string kind = text.substr(2, text.find('\n', 2) - 2);
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find("\n    " + kind + ": 1"), std::string::npos) << boxes.back();
  EXPECT_NE(boxes.back().find(kind + ": its values make no sound geometry."), std::string::npos) << boxes.back();
}

constexpr const char* kSplineHead = "0\nSPLINE\n8\n0\n70\n8\n";
constexpr const char* kFourPoints = "10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n10\n2\n20\n0\n30\n0\n10\n3\n20\n1\n30\n0\n";
constexpr const char* kCubicKnots = "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfRefusedEntity,
    ::testing::Values(
        std::pair{"0\nARC\n8\n0\n10\n0\n20\n0\n40\nnan\n50\n0\n51\n90\n", "OdDbArc"},
        std::pair{"0\nARC\n8\n0\n10\n0\n20\n0\n40\n0\n50\n0\n51\n90\n", "OdDbArc"},
        std::pair{"0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n210\n0\n220\n0\n230\n0\n", "OdDbCircle"},
        std::pair{"0\nCIRCLE\n8\n0\n10\n1e300\n20\n0\n40\n1\n", "OdDbCircle"},
        std::pair{"0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n2\n21\n0\n40\n0\n", "OdDbEllipse"},
        std::pair{"0\nELLIPSE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n0\n31\n2\n40\n0.5\n", "OdDbEllipse"},
        std::pair{"0\nSPLINE\n8\n0\n71\n3\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n",
                  "OdDbSpline"},
        std::pair{"0\nSPLINE\n8\n0\n71\n26\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n",
                  "OdDbSpline"},
        std::pair{"0\nSPLINE\n8\n0\n71\n3\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n41\n1\n41\n0\n41\n1\n41\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n10\n3\n20\n1\n",
                  "OdDbSpline"},
        std::pair{"0\nSPLINE\n8\n0\n71\n3\n", "OdDbSpline"},
        std::pair{"0\nRAY\n8\n0\n10\n0\n20\n0\n11\n0\n21\n0\n", "OdDbRay"},
        std::pair{"0\nXLINE\n8\n0\n10\n0\n20\n0\n11\nnan\n21\n0\n", "OdDbXline"},
        std::pair{"0\nPOINT\n8\n0\n10\n6e8\n20\n6e8\n", "OdDbPoint"},
        std::pair{"0\nLWPOLYLINE\n8\n0\n90\n0\n70\n0\n", "OdDbPolyline"},
        std::pair{"0\nLWPOLYLINE\n8\n0\n90\n1\n70\n1\n10\n2\n20\n3\n", "OdDbPolyline"},
        std::pair{"0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0\n20\n0\n10\n1\n20\ninf\n", "OdDbPolyline"},
        std::pair{"0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n0\nSEQEND\n8\n0\n",
                  "OdDb2dPolyline"},
        std::pair{"0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n70\n32\n10\n1\n20\n1\n30\n1\n0\nSEQEND\n8\n0\n",
                  "OdDb3dPolyline"},
        std::pair{"0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n-2147483647\n72\n1\n10\n0\n20\n0\n11\n1\n21\n1\n",
                  "OdDbHatch"}));

TEST_F(DxfImportTest, TheFuzzSeedOfRefusedEntitiesKeepsItsLines) {
  ASSERT_EQ(Import(DxfFixture("refused.dxf")), 1);
  // Every good line arrives, also the one after the 3D polyline that has no
  // end of its vertices; the stray vertex is counted.
  EXPECT_EQ(CountKind(EntKind::kLine), 12);
  const std::string log = Log();
  EXPECT_NE(log.find("1 unknown entity VERTEX outside its owner not imported."), std::string::npos) << log;
  for (const char* name : {"OdDbArc", "OdDbEllipse", "OdDbRay", "OdDbPoint", "OdDbPolyline"})
    EXPECT_NE(log.find(std::string("1 entity of class ") + name + " refused"), std::string::npos) << name << log;
  EXPECT_NE(log.find("2 entities of class OdDbCircle refused"), std::string::npos) << log;
  EXPECT_NE(log.find("3 entities of class OdDbSpline refused"), std::string::npos) << log;
}

TEST_F(DxfImportTest, PolylineWithoutItsEndAndStrayVerticesImport) {
  // A polyline whose vertices run into the next entity keeps them; a vertex
  // without a polyline is left out.
  const std::string entities =
      "0\nVERTEX\n8\n0\n10\n5\n20\n5\n0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0\n20\n0\n10\n1\n20\n0\n"
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n0\n20\n2\n";
  ASSERT_EQ(Import(Write("open.dxf", Drawing("", LayerTable(""), entities + Line("0", 0, 1)))), 1);
  EXPECT_EQ(CountKind(EntKind::kLine), 3);
}

}  // namespace

namespace {

constexpr const char* kLibraryDrawings[] = {"/usr/share/librecad/library", "/usr/share/librecad/patterns"};

// Every drawing of the installed drawing library: per converted kind, the
// program makes one entity (a polyline one group) for each that ezdxf
// lists in model space.
TEST_F(DxfImportTest, LibraryDrawingsConvertEveryCurveTheOracleLists) {
  if (!std::filesystem::exists(kLibraryDrawings[0]))
    GTEST_SKIP() << "the drawing library is not installed";
  const std::string table = dir + "counts.txt";
  // ezdxf's table is kept in the build tree while its drawings, ezdxf and
  // the script stay as they were: the locale pass uses the first pass's.
  const std::string cache = ZOL_STAGE_DIR "/../oracle-cache";
  std::filesystem::create_directories(cache);
  const std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR
                              "/../modeling/files/dxf/tests/count_dxf_entities.py --cache " + cache +
                              "/library-drawing-counts.txt " + std::string(kLibraryDrawings[0]) + " " +
                              kLibraryDrawings[1] + " > " + table;
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ezdxf cannot run here";
  std::map<std::string, std::map<std::string, int>> expected;
  {
    std::istringstream in(ReadText(table));
    std::string line;
    while (std::getline(in, line)) {
      const std::size_t a = line.find('\t'), b = line.rfind('\t');
      if (a == std::string::npos || a == b) continue;
      expected[line.substr(0, a)][line.substr(a + 1, b - a - 1)] = std::stoi(line.substr(b + 1));
    }
  }
  ASSERT_GT(expected.size(), 1000u);
  ExProtocolExtension registry;
  registry.Initialize();
  int drawings = 0;
  for (const auto& [path, kinds] : expected) {
    if (kinds.count("unreadable")) continue;
    std::unique_ptr<OdDbDatabase> database;
    try {
      database = OdDbDatabase::readFile(path);
    } catch (const OdError& e) {
      ADD_FAILURE() << path << ": " << e.what();
      continue;
    }
    DumperContext context;
    context.database = database.get();
    std::map<std::string, int> made, refused, sound, degenerate;
    for (const auto& [kind, count] : kinds)
      (kind.back() == '!' ? degenerate[kind.substr(0, kind.size() - 1)] : sound[kind]) = count;
    zolList* pieces = nullptr;
    ASSERT_EQ(EntApi::NewList(&pieces), EntApi::kDone);
    for (const auto& entity : database->modelSpace()->entities()) {
      const std::string& name = entity->dxfName();
      if (!sound.count(name) && !degenerate.count(name)) continue;
      const int refusedBefore = context.refused[entity->isA()->name()];
      if (EntData* e = registry.Find(entity->isA()).convert(entity.get(), pieces, context)) {
        ++made[name];
        EntApi::AddToList(pieces, e);
      }
      if (context.refused[entity->isA()->name()] > refusedBefore) ++refused[name];
    }
    // Entities that draw nothing are refused and counted.
    EXPECT_EQ(made, sound) << path;
    EXPECT_EQ(refused, degenerate) << path;
    for (int i = 0; i < pieces->Count(); ++i) gEntList->Append(static_cast<EntData*>(pieces->Get(i)));
    delete pieces;
    ++drawings;
  }
  registry.Uninitialize();
  EXPECT_GT(drawings, 1000);
}

}  // namespace

namespace {

// Pairs of a DXF record, one code and value per pair of lines.
std::string Pairs(std::initializer_list<std::pair<int, std::string>> pairs) {
  std::string out;
  for (const auto& [code, value] : pairs) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

std::string Vertex(int flags, const std::string& x, const std::string& y,
                   std::initializer_list<std::string> indices = {}) {
  std::string out = Pairs({{0, "VERTEX"}, {8, "0"}, {10, x}, {20, y}, {30, "0"}, {70, std::to_string(flags)}});
  int code = 71;
  for (const std::string& index : indices) out += Pairs({{code++, index}});
  return out;
}

// Texts, a block with an attribute definition and a block that places
// itself, references with and without definitions, faces, filled areas and
// meshes, sound and damaged.
std::string ShapesDrawing() {
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n" +
      Pairs({{0, "BLOCK"}, {8, "0"}, {2, "Part1"}, {70, "2"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, "Part1"}}) +
      Line("0", 0, 1) +
      Pairs({{0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "1"}, {30, "0"}, {40, "1"}, {1, "?"}, {3, "Number"},
             {2, "NUMBER"}, {70, "0"}}) +
      Pairs({{0, "ENDBLK"}, {8, "0"}}) +
      Pairs({{0, "BLOCK"}, {8, "0"}, {2, "Self"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, "Self"}}) +
      Line("0", 0, 2) + Pairs({{0, "INSERT"}, {8, "0"}, {2, "Self"}, {10, "1"}, {20, "1"}, {30, "0"}}) +
      Pairs({{0, "ENDBLK"}, {8, "0"}}) + "0\nENDSEC\n";
  std::string entities =
      // Rotated a quarter turn, mirrored in x, with a visible and a hidden attribute.
      Pairs({{0, "INSERT"}, {8, "Parts"}, {66, "1"}, {2, "Part1"}, {10, "5"}, {20, "5"}, {30, "0"}, {41, "-1"},
             {50, "90"}}) +
      Pairs({{0, "ATTRIB"}, {8, "0"}, {10, "6"}, {20, "6"}, {30, "0"}, {40, "2"}, {1, "R%%1701"}, {2, "NUMBER"},
             {70, "0"}}) +
      Pairs({{0, "ATTRIB"}, {8, "0"}, {10, "6"}, {20, "7"}, {30, "0"}, {40, "2"}, {1, "hidden"}, {2, "NOTE"},
             {70, "1"}}) +
      Pairs({{0, "SEQEND"}, {8, "0"}}) +
      // No depth scale, as flat drawings write: placed all the same.
      Pairs({{0, "INSERT"}, {8, "0"}, {2, "Part1"}, {10, "9"}, {20, "0"}, {30, "0"}, {43, "0"}}) +
      // Names match exactly: neither reference has a definition.
      Pairs({{0, "INSERT"}, {8, "0"}, {2, "PART1"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
      Pairs({{0, "INSERT"}, {8, "0"}, {2, "Nowhere"}, {10, "0"}, {20, "0"}, {30, "0"}}) +
      Pairs({{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "3"}, {50, "30"}, {1, "%%c25"}}) +
      Pairs({{0, "TEXT"}, {8, "0"}, {10, "nan"}, {20, "2"}, {30, "0"}, {40, "3"}, {1, "lost"}}) +
      Pairs({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "10"}, {30, "0"}, {40, "2.5"}, {3, "{\\fArial|b0|i0;Te"},
             {1, "xt}"}}) +
      // The fourth corner on the third: a triangle.
      Pairs({{0, "3DFACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}, {12, "0"},
             {22, "1"}, {32, "0"}, {13, "0"}, {23, "1"}, {33, "0"}}) +
      Pairs({{0, "SOLID"}, {8, "0"}, {62, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
             {12, "0"}, {22, "1"}, {32, "0"}, {13, "1"}, {23, "1"}, {33, "0"}}) +
      Pairs({{0, "TRACE"}, {8, "0"}, {62, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
             {12, "0"}, {22, "1"}, {32, "0"}, {13, "1"}, {23, "1"}, {33, "0"}}) +
      // Two sound triangles; a face of index 2^31 and one of index 0 are left out.
      Pairs({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "64"}, {71, "4"},
             {72, "4"}}) +
      Vertex(192, "0", "0") + Vertex(192, "1", "0") + Vertex(192, "1", "1") + Vertex(192, "0", "1") +
      Vertex(128, "0", "0", {"1", "-2", "3", "0"}) + Vertex(128, "0", "0", {"1", "3", "4", "0"}) +
      Vertex(128, "0", "0", {"1", "2147483648", "3", "0"}) + Vertex(128, "0", "0", {"0", "1", "2", "0"}) +
      Pairs({{0, "SEQEND"}, {8, "0"}});
  // 3 x 4 closed in n: 8 faces; a 3 x 4 mesh of five vertices is refused.
  for (int closed : {32, 0}) {
    entities += Pairs({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"},
                       {70, std::to_string(16 | closed)}, {71, "3"}, {72, "4"}});
    for (int i = 0; i < (closed ? 12 : 5); ++i)
      entities += Vertex(64, std::to_string(i / 4), std::to_string(i % 4 + (i / 4) * (i % 2)));
    entities += Pairs({{0, "SEQEND"}, {8, "0"}});
  }
  return "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n" + LayerTable("") + "0\nENDSEC\n" + blocks +
         "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

template <class T>
std::vector<T*> OfClass(const std::vector<EntData*>& all) {
  std::vector<T*> out;
  for (EntData* e : all)
    if (auto* t = dynamic_cast<T*>(e)) out.push_back(t);
  return out;
}

TEST_F(DxfImportTest, TextsInsertsFacesAndMeshesArriveAndDamagedOnesAreCounted) {
  ASSERT_EQ(Import(Write("shapes.dxf", ShapesDrawing())), 1);
  const std::vector<EntData*> all = Entities();
  const std::string log = Log();

  // Texts: the attribute's, the single-line and the multi-line one; the
  // definition's attribute, the hidden one and the damaged text make none.
  std::map<std::string, TextClass*> texts;
  for (TextClass* t : OfClass<TextClass>(all)) texts[t->FullText()] = t;
  ASSERT_EQ(texts.size(), 3u) << log;
  ASSERT_TRUE(texts.count("R\xC2\xAA" "1"));
  EXPECT_FLOAT_EQ(static_cast<float>(texts["R\xC2\xAA" "1"]->GetSize(true)), 2.0f);
  ASSERT_TRUE(texts.count("\xC3\x98" "25"));
  EXPECT_FLOAT_EQ(texts["\xC3\x98" "25"]->GetAngle(), 30.0f);
  ASSERT_TRUE(texts.count("Text"));
  EXPECT_NEAR(texts["Text"]->Pts[0].y, 7.5, 1e-9);
  char layer[64] = {};
  EntApi::GetLayerName(texts["R\xC2\xAA" "1"], layer, sizeof layer);
  EXPECT_STREQ(layer, "Parts");

  // Two instances of Part1, the first turned a quarter and mirrored; the
  // block that places itself keeps its line only.
  std::vector<SymbolClass*> instances;
  for (SymbolClass* s : OfClass<SymbolClass>(all))
    if (s->IsInstance()) instances.push_back(s);
  ASSERT_EQ(instances.size(), 2u) << log;
  EXPECT_EQ(instances[1]->Data.ScaleVector.z, 1.0);
  EXPECT_STREQ(instances[0]->SymbolName(), "Part1");
  EXPECT_DOUBLE_EQ(instances[0]->GetRotation(), 90.0);
  EXPECT_DOUBLE_EQ(instances[0]->Data.ScaleVector.x, -1.0);
  EXPECT_NE(log.find("2 block references name a block the drawing does not define"), std::string::npos) << log;

  // The face a triangle, the solid filled with its colour and the trace
  // not, both with the corners around their outline.
  const auto meshes = OfClass<MeshClass>(all);
  std::vector<int> faces;
  for (MeshClass* m : meshes) faces.push_back(m->Data.NumFaces);
  std::sort(faces.begin(), faces.end());
  EXPECT_EQ(faces, (std::vector<int>{1, 2, 8})) << log;
  const auto polygons = OfClass<PolyClass>(all);
  ASSERT_EQ(polygons.size(), 2u);
  for (PolyClass* p : polygons) {
    ASSERT_EQ(p->NumDefPts, 4);
    EXPECT_EQ(p->Pts[2].x, 1);
    EXPECT_EQ(p->Pts[2].y, 1);
    EXPECT_EQ(p->Pts[3].x, 0);
  }
  EXPECT_EQ(polygons[0]->FillColor() == (RGBColor{255, 0, 0}), true);
  EXPECT_EQ(polygons[1]->FillColor() == (RGBColor{255, 0, 0}), false);
  EXPECT_NE(log.find("2 mesh faces name no vertex"), std::string::npos) << log;
  // The damaged text, the self-placing reference and the short mesh.
  for (const char* refused : {"OdDbText refused", "OdDbBlockReference refused", "OdDbPolygonMesh refused"})
    EXPECT_NE(log.find(std::string("1 entity of class ") + refused), std::string::npos) << refused << "\n" << log;
}

}  // namespace

namespace {

// The fuzz seed of shapes: a reference of its block inside itself, faces
// naming vertices far beyond the mesh, a grid of 40,000 x 40,000 on three
// vertices; all refused or left out, the rest imported.
// A text past what a text holds comes in cut to it, a closed polyline of
// one vertex is counted, a block defined twice keeps both definitions, the
// second renamed; every line after them arrives.
TEST_F(DxfImportTest, TheFuzzSeedOfLongValuesImportsTheRest) {
  ASSERT_EQ(Import(DxfFixture("long.dxf")), 1);
  const std::vector<EntData*> all = Entities();
  int lines = 0;
  for (EntData* e : all) lines += e->Header.IsType(EntKind::kLine) && !e->Header.Member;
  EXPECT_EQ(lines, 3);
  const std::vector<TextClass*> texts = OfClass<TextClass>(all);
  ASSERT_EQ(texts.size(), 1u);
  // All a text holds of the 5,000 characters, and the box says how many
  // are left out.
  EXPECT_EQ(texts[0]->FullText(), std::string(TextClass::kLongTextMax, 'x'));
  std::vector<std::string> names;
  for (SymbolClass* s : OfClass<SymbolClass>(all))
    if (s->IsDefinition()) names.push_back(s->SymbolName());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A_2"}));
  const std::string log = Log();
  EXPECT_NE(log.find("1 text of class TEXT is longer than a text holds (2048 bytes): 2952 characters left out."),
            std::string::npos)
      << log;
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes.back().find(LanguageTextWith(9906, "1") + "\n    TEXT: 1, " + LanguageTextWith(9907, "2952")),
            std::string::npos)
      << boxes.back();
  EXPECT_NE(log.find("1 entity of class OdDbPolyline refused"), std::string::npos) << log;
  EXPECT_NE(log.find("The block A is defined more than once: a further definition is imported as A_2."),
            std::string::npos)
      << log;
}

TEST_F(DxfImportTest, TheFuzzSeedOfShapesImportsWhatIsSound) {
  ASSERT_EQ(Import(DxfFixture("shapes.dxf")), 1);
  const std::string log = Log();
  EXPECT_NE(log.find("2 entities of class OdDbPolygonMesh refused"), std::string::npos) << log;
  EXPECT_NE(log.find("3 mesh faces name no vertex"), std::string::npos) << log;
  EXPECT_NE(log.find("1 entity of class OdDbText refused"), std::string::npos) << log;
  EXPECT_EQ(CountKind(EntKind::kText), 3 + 1);
  EXPECT_EQ(CountKind(EntKind::kMesh), 1 + 1 + 1);
  EXPECT_EQ(CountKind(EntKind::kPolygon), 2);
}

}  // namespace

namespace {

struct DimensionCase {
  const char* name;
  std::string pairs;  // after the common ones
  int subtype;        // 0: refused
  Pt3D firstPoint;
  const char* text;
};

std::string P3(int code, double x, double y) {
  return Pairs({{code, Number(x)}, {code + 10, Number(y)}, {code + 20, "0"}});
}

// One dimension per case, in file order: the subtype, the first defining
// point and the text each becomes.
TEST_F(DxfImportTest, DimensionsBecomeDimensionsOfTheirKind) {
  const std::vector<DimensionCase> cases = {
      {"rotated 0",
       Pairs({{70, "0"}}) + P3(13, 0, 0) + P3(14, 4, 1) + P3(10, 0, 3) +
           Pairs({{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "140"}, {1040, "0.35"}, {1002, "}"}}),
       77, {0, 0, 0}, "#"},
      {"rotated 90", Pairs({{70, "32"}, {50, "90"}, {1, "<> mm"}}) + P3(13, 1, 0) + P3(14, 4, 5) + P3(10, 0, 3),
       78, {1, 0, 0}, "# mm"},
      {"rotated 30", Pairs({{70, "0"}, {50, "30"}}) + P3(13, 2, 0) + P3(14, 4, 5) + P3(10, 0, 3), 78, {2, 0, 0}, "#"},
      {"aligned", Pairs({{70, "1"}, {1, "%%c<>"}}) + P3(13, 3, 0) + P3(14, 4, 5) + P3(10, 0, 3), 79, {3, 0, 0},
       "\xC3\x98#"},
      {"diameter", Pairs({{70, "3"}}) + P3(15, -5, 0) + P3(10, 5, 0), 94, {0, 0, 0}, "\xC3\x98 #"},
      {"diameter with text", Pairs({{70, "3"}, {1, "<> H7"}}) + P3(15, -5, 0) + P3(10, 5, 0), 94, {0, 0, 0},
       "\xC3\x98 # H7"},
      {"radius", Pairs({{70, "4"}}) + P3(10, 7, 7) + P3(15, 9, 7), 92, {7, 7, 0}, "R #"},
      {"ordinate y", Pairs({{70, "6"}}) + P3(10, 0, 0) + P3(13, 2, 3) + P3(14, 6, 3), 97, {0, 0, 0}, "#"},
      {"three-point angle", Pairs({{70, "5"}}) + P3(13, 5, 0) + P3(14, 0, 5) + P3(15, 0, 0) + P3(10, 3, 3), 83,
       {0, 0, 0}, "#"},
      // The arc point lies between the first line's end and the second's.
      {"two lines", Pairs({{70, "2"}}) + P3(13, 1, 0) + P3(14, 5, 0) + P3(15, 0, 1) + P3(10, 0, 5) + P3(16, 2, 2),
       83, {1, 0, 0}, "#"},
      {"parallel lines", Pairs({{70, "2"}}) + P3(13, 0, 0) + P3(14, 1, 0) + P3(15, 0, 1) + P3(10, 1, 1) +
       P3(16, 1, 2), 0, {}, ""},
  };
  std::string entities = Pairs({{0, "LINE"}, {8, "0"}}) + P3(10, 1, 0) + P3(11, 5, 0) +
                         Pairs({{0, "LINE"}, {8, "0"}}) + P3(10, 0, 1) + P3(11, 0, 5);
  for (const DimensionCase& c : cases) entities += Pairs({{0, "DIMENSION"}, {8, "0"}}) + P3(11, 1, 1) + c.pairs;
  ASSERT_EQ(Import(Write("dimensions.dxf", Drawing("", LayerTable(""), entities))), 1);
  std::vector<DimenClass*> made = OfClass<DimenClass>(Entities());
  std::size_t k = 0;
  for (const DimensionCase& c : cases) {
    if (c.subtype == 0) continue;
    ASSERT_LT(k, made.size()) << c.name;
    DimenClass* d = made[k++];
    EXPECT_EQ(d->Header.SubType, c.subtype) << c.name;
    ASSERT_GT(d->NumDefPts, 0) << c.name;
    EXPECT_NEAR(Pt3DDistance(d->Pts[0], c.firstPoint), 0, 1e-9) << c.name;
    EXPECT_EQ(d->GetText(), c.text) << c.name;
  }
  EXPECT_EQ(k, made.size());
  // The rotated dimension measures along its turned plane's y axis.
  EXPECT_NEAR(made[2]->Style.YAxis.x, std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(made[2]->Style.YAxis.y, 0.5, 1e-12);
  EXPECT_NEAR(made[2]->GetMeasuredValue(), 2 * std::sqrt(3.0) / 2 + 5 * 0.5, 1e-9);
  // The dimension line runs through the file's point 10, the text stands
  // over the file's text middle (1, 1) at the file's height.
  const DimenClass* flat = made[0];
  EXPECT_NEAR(flat->DimLinePts[0].y, 3, 1e-12);
  EXPECT_NEAR(flat->DimLinePts[1].y, 3, 1e-12);
  EXPECT_NEAR(Pt3DDistance(flat->Pts[2], {1, 3, 0}), 0, 1e-12);
  EXPECT_NEAR(flat->Style.FontHeight, 0.35, 1e-12);
  EXPECT_NEAR(made[1]->Style.FontHeight, DefaultDimStyle.FontHeight, 1e-12);
  // The two-line dimension measures the quarter between its lines' ends,
  // tied to the drawing's own lines after the walk.
  DimenClass* angle = made[9];
  ASSERT_EQ(angle->NumDefPts, 6);
  EXPECT_NEAR(Pt3DDistance(angle->Pts[1], {5, 0, 0}), 0, 1e-9);
  EXPECT_NEAR(Pt3DDistance(angle->Pts[3], {0, 5, 0}), 0, 1e-9);
  EXPECT_NEAR(angle->GetMeasuredValue(), 90, 1e-9);
  EXPECT_EQ(angle->Style.DecimalPlaces, 5);
  EXPECT_EQ(LINK_CountLinks(angle), 2);
  EXPECT_NE(Log().find("1 entity of class OdDb2LineAngularDimension refused"), std::string::npos) << Log();
}

// An arc-length dimension measures the arc from its first extension point to
// its second about its centre, its line through the arc point; the arc made
// for the measure does not stay, nor do links to it.
TEST_F(DxfImportTest, ArcDimensionsBecomeLengthDimensionsOfTheirArc) {
  const double r = 10, outside = 12 / std::sqrt(2.0);
  const std::string entities =
      Pairs({{0, "ARC_DIMENSION"}, {8, "0"}, {70, "5"}}) + P3(10, outside, outside) + P3(11, 9, 9) + P3(13, r, 0) +
      P3(14, 0, r) + P3(15, 0, 0) + Pairs({{0, "ARC_DIMENSION"}, {8, "0"}, {1, "<> long"}}) + P3(10, 1, 1) +
      P3(11, 1, 1) + P3(13, 0, 0) + P3(14, 0, r) + P3(15, 0, 0);
  ASSERT_EQ(Import(Write("arcs.dxf", Drawing("", LayerTable(""), entities))), 1);
  std::vector<DimenClass*> made = OfClass<DimenClass>(Entities());
  ASSERT_EQ(made.size(), 1u) << "an arc of no radius is refused";
  EXPECT_EQ(Entities().size(), 1u);
  DimenClass* d = made[0];
  EXPECT_EQ(d->Header.SubType, 105);
  EXPECT_EQ(LINK_CountLinks(d), 0);
  EXPECT_NEAR(CStrToD(d->ItemText(0).c_str(), nullptr), r * std::numbers::pi / 2, 1e-2) << d->ItemText(0);
  // The line runs outside the arc, at the arc point's distance from the centre.
  double nearest = 1e9;
  for (int i = 0; i < d->NumDefPts; ++i) nearest = std::min(nearest, std::abs(Pt3DDistance(d->Pts[i], {0, 0, 0}) - 12));
  EXPECT_LT(nearest, 1e-6);
  EXPECT_NE(Log().find("1 entity of class OdDbArcDimension refused"), std::string::npos) << Log();
}

}  // namespace

namespace {

// Drawings of more layers than the table has room for: the layers not made
// are counted in the box and their lines are on one layer of their own,
// never on another's, whether the layer table names them or only the lines
// do. A drawing that just fits leaves no such layer behind.
TEST_F(DxfImportTest, LayersTheFullTableCannotTakeAreCountedAndKeptApart) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  // Room for three more layers.
  for (int i = 0;; ++i) {
    const LayerId id = gLayers->CreateLayer(("F" + std::to_string(i)).c_str(), kRootLayer, false, 0);
    ASSERT_NE(id, kNoLayer);
    if (id >= kNoLayer - 4) break;
  }
  ASSERT_EQ(gLayers->RoomLeft(), 3);
  const struct {
    const char* prefix;
    int layers;
    bool inTable;
    int notMade;
  } cases[] = {{"T", 6, true, 4}, {"U", 6, false, 4}, {"X", 3, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    std::string records, lines;
    for (int i = 0; i < c.layers; ++i) {
      const std::string name = c.prefix + std::to_string(i);
      if (c.inTable) records += "0\nLAYER\n2\n" + name + "\n70\n0\n62\n7\n6\nCONTINUOUS\n";
      lines += Line(name.c_str(), i, i + 1);
    }
    boxes.clear();
    ASSERT_EQ(Import(Write(c.prefix + std::string(".dxf"), Drawing("", LayerTable(records), lines))), 1);
    // Numbers past 32767 are negative as the entities hold them.
    const std::int16_t notMade = EntApi::LayerIdByName("Layers not made");
    int onNotMade = 0;
    std::set<std::string> own;
    for (EntData* e : Entities()) {
      if (!e->Header.IsType(EntKind::kLine)) continue;
      char name[64] = {};
      ASSERT_EQ(EntApi::GetLayerName(e, name, sizeof name), EntApi::kDone);
      if (notMade != -1 && e->Header.LayerId == notMade) {
        ++onNotMade;
      } else if (std::string(name).rfind(c.prefix, 0) == 0) {
        EXPECT_TRUE(own.insert(name).second) << "two lines on layer " << name;
      }
    }
    EXPECT_EQ(onNotMade, c.notMade);
    EXPECT_EQ(own.size(), static_cast<std::size_t>(c.layers - c.notMade));
    if (c.notMade == 0) {
      EXPECT_EQ(notMade, -1);
      EXPECT_EQ(gLayers->RoomLeft(), 0);
      continue;
    }
    ASSERT_NE(notMade, -1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Layers not made: " + std::to_string(c.notMade)), std::string::npos) << boxes.back();
    // The next drawing finds the same room.
    for (EntData* e : Entities())
      if (e->Header.IsType(EntKind::kLine)) e->Header.LayerId = kRootLayer;
    for (int i = 0; i < c.layers; ++i)
      gLayers->DeleteLayer(gLayers->FindLayerByName((c.prefix + std::to_string(i)).c_str(), true, kNoLayer), false,
                           false);
    gLayers->DeleteLayer(static_cast<LayerId>(notMade), false, false);
    ASSERT_EQ(gLayers->RoomLeft(), 3);
  }
}

}  // namespace
namespace {

// A binary R12 drawing of three lines on layers of their own.
struct BinaryR12 {
  std::string bytes;
  std::vector<std::size_t> lineAt;

  void Group(int code, const std::string& text) { bytes += static_cast<char>(code) + text + '\0'; }
  void Group(int code, double value) {
    bytes += static_cast<char>(code);
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int k = 0; k < 8; ++k) bytes += static_cast<char>(bits >> (8 * k) & 0xFF);
  }
  void Group(int code, std::int16_t value) {
    bytes += static_cast<char>(code);
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
  }
  BinaryR12() {
    bytes = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22);
    Group(0, "SECTION"), Group(2, "HEADER"), Group(9, "$ACADVER"), Group(1, "AC1009"), Group(0, "ENDSEC");
    Group(0, "SECTION"), Group(2, "TABLES"), Group(0, "TABLE"), Group(2, "LAYER"), Group(70, std::int16_t{3});
    for (const char* name : {"A", "B", "C"})
      Group(0, "LAYER"), Group(2, name), Group(70, std::int16_t{0}), Group(62, std::int16_t{7}), Group(6, "CONTINUOUS");
    Group(0, "ENDTAB"), Group(0, "ENDSEC"), Group(0, "SECTION"), Group(2, "ENTITIES");
    for (int i = 0; i < 3; ++i) {
      lineAt.push_back(bytes.size());
      Group(0, "LINE"), Group(8, std::string(1, static_cast<char>('A' + i)));
      Group(10, 4.0 * i), Group(20, 4.0 * i + 1), Group(30, 0.0), Group(11, 4.0 * i + 2), Group(21, 4.0 * i + 3),
          Group(31, 0.0);
    }
    Group(0, "ENDSEC"), Group(0, "EOF");
  }
  // The 4 bytes from at repeated after themselves.
  std::string Repeated(std::size_t at) const { return bytes.substr(0, at + 4) + bytes.substr(at); }
};

// Four bytes repeated in a binary drawing shift every group after them: no
// line keeps a coordinate the shifted bytes made, and what is lost, lines of
// a kind the reader does not know or lines refused, is counted in the box.
TEST_F(DxfImportTest, RepeatedBytesInABinaryDrawingAreRefusedOrCounted) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  const BinaryR12 drawing;
  // The first line's groups: 0 (6 bytes), 8 (3), 10, 20, 30, 11, 21, 31 (9 each).
  const struct {
    const char* what;
    std::size_t at;
  } cases[] = {
      {"in its type: a record of no known kind", drawing.lineAt[0]},
      {"in its first z: a number of no drawing", drawing.lineAt[0] + 9 + 18 + 6},
      {"in its second y: a number of no drawing", drawing.lineAt[0] + 9 + 45 + 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    const std::size_t before = Entities().size();
    Import(Write("repeated.dxf", drawing.Repeated(c.at)));
    const std::vector<EntData*> all = Entities();
    int lines = 0;
    for (std::size_t k = before; k < all.size(); ++k) {
      if (!all[k]->Header.IsType(EntKind::kLine)) continue;
      ++lines;
      for (double t : {0.0, 1.0}) {
        Pt3D p{};
        static_cast<CurveClass*>(all[k])->Evaluate(0, t, &p, nullptr);
        for (double v : {p.x, p.y, p.z}) EXPECT_TRUE(v == 0 || (std::abs(v) > 1e-100 && std::abs(v) < 1e100)) << v;
      }
    }
    long counted = 0;
    for (const std::string& box : boxes)
      if (const std::size_t at = box.find("left out: "); at != std::string::npos)
        counted += std::atol(box.c_str() + at + 10);
    EXPECT_GE(lines + counted, 3) << (boxes.empty() ? std::string("no box") : boxes.back());
  }
}

}  // namespace
