// The DXF export through the filter: every entity kind in three file
// versions and two units, read back and audited by ezdxf; the road back
// through the import; a failed export that leaves the old file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <tuple>

#include "base/DataFolders.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/ProgressReport.h"
#include "base/document/tests/document_fixture.h"
#include "base/tests/staged_strings.h"
#include "base/Log.h"
#include "testing/log_capture.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/HatchClass.h"
#include "drafting/LinePattern.h"
#include "drafting/TextClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "math/FaceList.h"
#include "math/Pt3DGeometry.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/HVPDim.h"
#include "dimensions/OrdinateDim.h"
#include "dimensions/RadialDimen.h"
#include "files/DbFiller.h"
#include "files/DwgTextCodes.h"
#include "files/ExchangeReaders.h"
#include "files/dxf/OdError.h"
#include "files/filters/zolAutocadFilterC.h"
#include "test_paths.h"
#include "testing/symbol_chain.h"
#include "testing/ezdxf_present.h"

namespace {

const char* gExportFailAt = nullptr;

std::string ExportReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

class DxfExportTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    LinePattern::Load(dir + "no-such.lin");
    ProgressHooks hooks;
    hooks.showLines = [](const char*, double, const char* s, double) {
      if (gExportFailAt && s && std::string(s).rfind(gExportFailAt, 0) == 0) throw OdError(eBadDxfFile, "disk full");
    };
    SetProgressHooks(hooks);
  }
  void TearDown() override {
    SetProgressHooks({});
    gExportFailAt = nullptr;
    LinePattern::Free();
    DocumentTest::TearDown();
  }

  EntData* Add(EntData* entity) {
    EXPECT_NE(entity, nullptr);
    if (entity) {
      entity->SetColor(RGBColor{200, 10, 30});
      entity->Header.Pen.SetWeight(1.0f);
      gEntList->Append(entity);
    }
    return entity;
  }

  // One entity of each kind the writers take.
  void BuildModel() {
    EntData* e = nullptr;
    const Pt3D a{1.0 / 3.0, 2, -0.5}, b{4, 5e-7, 6}, n{0, 0, 1};
    EntApi::NewPoint(&a, &e);
    Add(e);
    EntApi::NewLineTwoPoints(&a, &b, &e);
    Add(e);
    EntApi::NewCircleWithNormal(&a, 1.25, &n, &e);
    Add(e);
    auto* text = new TextClass(Pt3D{1, 2, 0}, "AB\xC2\xB0");
    text->SetSize(0.5, true);
    Add(text);
    const Pt3D quad[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    auto* polygon = new EntData;
    polygon->Header.SetKind(EntKind::kPolygon);
    polygon->Header.SetSubType(EntApi::kQuadSubtype);
    polygon->AssignPoints(quad, 4);
    Add(polygon);
    const Pt3D triangle[3] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}};
    Add(new MeshClass(triangle, 3));
    // A quarter arc turning clockwise about -z, a whole ellipse, and texts
    // beyond ASCII and of two lines on a layer named beyond ASCII.
    const double down[3] = {0, 0, -1};
    ASSERT_EQ(MakeArcCurve(&e, Pt3D{5, 5, 0}, down, 2, 0, std::numbers::pi / 2), 1);
    Add(e);
    Add(new EllipseClass(Pt3D{-3, 0, 0}, Pt3D{2, 0, 0}, n, 0.5, 0, 360, 2));
    const Pt3D poles[4] = {{-4, -4, 0}, {-2, -1, 0}, {2, -7, 0}, {4, -4, 0}};
    ASSERT_EQ(EntApi::NewBSpline(poles, 4, &e), EntApi::kDone);
    Add(e);
    const char* name = "Text_\xC3\x84\xC3\x96\xC3\x9C";
    const LayerId layer = EntApi::LayerIdByName(name) > 0 ? EntApi::LayerIdByName(name)
                                                          : gLayers->CreateLayer(name, kRootLayer, false);
    for (const char* words : {"Gr\xC3\xB6\xC3\x9F" "e", "one\\Ptwo"}) {
      auto* t = new TextClass(Pt3D{0, 5, 0}, words);
      t->SetSize(0.5, true);
      Add(t)->Header.LayerId = static_cast<std::int16_t>(layer);
    }
  }

  std::int16_t Export(const std::string& name, int version, int unitsEntry) {
    zolDXFFilterC filter;
    filter.modeFlag = 0;
    filter.ExportVersion = static_cast<std::int16_t>(version);
    filter.Units = static_cast<std::int16_t>(unitsEntry);
    FileSpec file(dir.c_str(), name.c_str());
    return filter.Export(file);
  }

  // What ezdxf reads: the dump script's lines.
  std::vector<std::string> Oracle(const std::string& path) {
    const std::string out = dir + "dump.txt";
    const std::string command = "/usr/bin/python3 " ZOL_DATA_SOURCE_DIR
                                "/../modeling/files/dxf/tests/dump_written_dxf.py " + path + " > " + out + " 2>&1";
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << ExportReadText(out);
      return {};
    }
    std::vector<std::string> lines;
    std::istringstream in(ExportReadText(out));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // What ezdxf reads of each of the files of the folder, by name, from one
  // run of the dump script for all of them.
  std::map<std::string, std::vector<std::string>> OracleOfEach(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::string>> read;
    if (names.size() == 1) {
      read[names[0]] = Oracle(dir + names[0]);
      return read;
    }
    std::string paths;
    for (const std::string& name : names) paths += " " + dir + name;
    std::vector<std::string>* current = nullptr;
    for (const std::string& l : Oracle(paths))
      if (l.rfind("file ", 0) == 0)
        current = &read[l.substr(l.rfind('/') + 1)];
      else if (current)
        current->push_back(l);
    return read;
  }
};

namespace {

// The numbers among the words of a line, read in the C form under every locale.
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    double v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    if (r.ec == std::errc() && r.ptr == word.data() + word.size()) out.push_back(v);
  }
  return out;
}

bool Close(double got, double want) { return std::fabs(got - want) <= 1e-12 * std::max(1.0, std::fabs(want)); }

std::string LineOf(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return l;
  return "";
}

}  // namespace

// Versions R12, 2000 and 2004 in inches and millimetres: ezdxf audits each
// file without errors and reads every entity at its place times the unit's
// factor, with the layer, the true colour from 2004 on and the weight.
TEST_F(DxfExportTest, EveryKindReadsBackInEachVersionAndUnit) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  BuildModel();
  struct Case {
    int version;
    const char* acadver;
    int units;
    double factor;
    int insunits;
  };
  // The list's entries: R12, 2000, 2004, the newest (also for an entry
  // outside the list), 2007, 2010, 2013.
  const Case cases[] = {Case{0, "AC1009", 0, 1.0, 1}, Case{0, "AC1009", 2, 25.4, 4}, Case{3, "AC1015", 0, 1.0, 1},
                        Case{3, "AC1015", 2, 25.4, 4}, Case{4, "AC1018", 0, 1.0, 1}, Case{4, "AC1018", 2, 25.4, 4},
                        Case{5, "AC1032", 0, 1.0, 1}, Case{-1, "AC1032", 0, 1.0, 1}, Case{6, "AC1021", 2, 25.4, 4},
                        Case{7, "AC1024", 0, 1.0, 1}, Case{8, "AC1027", 0, 1.0, 1}};
  const auto nameOf = [](const Case& c) { return std::string("out") + c.acadver + std::to_string(c.units) + ".dxf"; };
  // Every file written first, then read by ezdxf in one run.
  std::vector<std::string> names;
  for (const Case c : cases) {
    SCOPED_TRACE(std::string(c.acadver) + " units " + std::to_string(c.units));
    ASSERT_EQ(Export(nameOf(c), c.version, c.units), 1);
    names.push_back(nameOf(c));
  }
  const std::map<std::string, std::vector<std::string>> read = OracleOfEach(names);
  for (const Case c : cases) {
    SCOPED_TRACE(std::string(c.acadver) + " units " + std::to_string(c.units));
    const auto found = read.find(nameOf(c));
    ASSERT_NE(found, read.end());
    const std::vector<std::string>& lines = found->second;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "audit 0");
    EXPECT_EQ(LineOf(lines, "version"), std::string("version ") + c.acadver);
    EXPECT_EQ(LineOf(lines, "insunits"),
              "insunits " + std::to_string(c.insunits) + " measurement " + (c.units == 2 ? "1" : "0"));
    const double f = c.factor, third = 1.0 / 3.0 * f;
    const std::map<std::string, std::vector<double>> expected{
        {"*Model POINT", {third, 2 * f, -0.5 * f}},
        {"*Model LINE", {third, 2 * f, -0.5 * f, 4 * f, 5e-7 * f, 6 * f}},
        {"*Model CIRCLE", {third, 2 * f, -0.5 * f, 1.25 * f, 0, 0, 1}},
        {"*Model TEXT", {1 * f, 2 * f, 0, 0.5 * f, 0}},
        {"*Model SOLID", {0, 0, 0, 2 * f, 0, 0, 0, 1 * f, 0, 2 * f, 1 * f, 0}},
        {"*Model 3DFACE", {0, 0, f, f, 0, f, 0, f, f, 0, 0, f}},
        // Centre, radius, normal, angles: about +z from 90 to 180 degrees.
        {"*Model ARC", {5 * f, 5 * f, 0, 2 * f, 0, 0, 1, 90, 180}},
    };
    const bool r12 = c.version == 0, unicode = c.version == 5 || c.version < 0 || c.version > 5;
    const bool trueColour = c.version != 0 && c.version != 3;
    for (const auto& [start, values] : expected) {
      const std::string line = LineOf(lines, start + " ");
      ASSERT_FALSE(line.empty()) << start;
      EXPECT_NE(line.find("T=BYLAYER "), std::string::npos) << line;
      EXPECT_NE(line.find(trueColour ? "R=13109790" : "R=-1"), std::string::npos) << line;
      EXPECT_NE(line.find(r12 ? "W=-1" : "W=35"), std::string::npos) << line;
      const std::vector<double> got = Numbers(line.substr(line.find(' ', start.size() + 1)));
      ASSERT_GE(got.size(), values.size()) << line;
      for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(Close(got[i], values[i])) << line << " at " << i;
    }
    EXPECT_NE(LineOf(lines, "*Model TEXT").find(unicode ? "|AB\xC2\xB0|" : "|AB%%D|"), std::string::npos);
    // The layer's name as it is; its texts as UTF-8 from 2007 on, in the
    // control codes before; the text of two lines as a multi-line text, in
    // R12 as one text a line; the ellipse as an ellipse where there is one.
    const std::string layer = "Text_\xC3\x84\xC3\x96\xC3\x9C";
    EXPECT_NE(LineOf(lines, "layer " + layer + " "), "");
    const std::string text = LineOf(lines, "*Model TEXT L=" + layer + " ");
    // ezdxf reads the bytes of the declared page.
    EXPECT_NE(text.find("|Gr\xC3\xB6\xC3\x9F" "e|"), std::string::npos) << text;
    if (r12) {
      EXPECT_NE(LineOf(lines, "*Model TEXT L=" + layer + " ").find("|Gr"), std::string::npos);
      int parts = 0;
      for (const std::string& l : lines) parts += l.find("|one|") != std::string::npos || l.find("|two|") != std::string::npos;
      EXPECT_EQ(parts, 2);
      EXPECT_EQ(LineOf(lines, "*Model ELLIPSE"), "");
      EXPECT_EQ(LineOf(lines, "*Model SPLINE"), "");
    } else {
      // Degree, control points and the rest of the exact B-spline.
      const std::vector<double> spline = Numbers(LineOf(lines, "*Model SPLINE"));
      ASSERT_GE(spline.size(), 2u + 4 * 3) << LineOf(lines, "*Model SPLINE");
      EXPECT_EQ(spline[0], 3);
      const std::string mtext = LineOf(lines, "*Model MTEXT L=" + layer + " ");
      EXPECT_NE(mtext.find("|one\\Ptwo|"), std::string::npos) << mtext;
      const std::vector<double> el = Numbers(LineOf(lines, "*Model ELLIPSE"));
      const std::vector<double> want{-3 * f, 0, 0, 2 * f, 0, 0, 0, 0, 1, 0.5, 0, 2 * std::numbers::pi};
      ASSERT_EQ(el.size(), want.size()) << LineOf(lines, "*Model ELLIPSE");
      for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(el[i], want[i], 1e-9) << i;
    }
  }
}

// Exported in millimetres and imported in millimetres, the drawing comes
// back at its place in inches.
TEST_F(DxfExportTest, RoundTripThroughTheImport) {
  const Pt3D a{1.5, -2, 0.25}, b{3, 4, 0.25};
  EntData* e = nullptr;
  EntApi::NewLineTwoPoints(&a, &b, &e);
  Add(e);
  ASSERT_EQ(Export("back.dxf", 3, 2), 1);
  gEntList->DeleteAll();
  zolDXFFilterC filter;
  filter.modeFlag = 1;
  filter.Units = 2;
  FileSpec file(dir.c_str(), "back.dxf");
  ASSERT_EQ(filter.Import(&file), 1);
  int lines = 0;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* got = el->GetEnt();
    if (got->Header.Kind != EntKind::kLine || got->Header.Deleted) continue;
    ++lines;
    ASSERT_GE(got->NumDefPts, 2);
    EXPECT_NEAR(got->Pts[0].x, 1.5, 1e-12);
    EXPECT_NEAR(got->Pts[0].y, -2, 1e-12);
    EXPECT_NEAR(got->Pts[1].y, 4, 1e-12);
    EXPECT_NEAR(got->Pts[1].z, 0.25, 1e-12);
  }
  EXPECT_EQ(lines, 1);
}

namespace {

// Whether two curves run through the same points, either way round.
bool SameCurve(EntData* a, EntData* b) {
  auto* ca = dynamic_cast<CurveClass*>(a);
  auto* cb = dynamic_cast<CurveClass*>(b);
  if (!ca || !cb) return false;
  bool forward = true, backward = true;
  for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    Pt3D p, q, r;
    if (ca->Evaluate(0, t, &p, nullptr) != 1 || cb->Evaluate(0, t, &q, nullptr) != 1 ||
        cb->Evaluate(0, 1 - t, &r, nullptr) != 1)
      return false;
    forward = forward && Pt3DDistance(p, q) < 1e-9;
    backward = backward && Pt3DDistance(p, r) < 1e-9;
  }
  return forward || backward;
}

}  // namespace

// Every kind written in each version and read back by the import: each
// curve runs where it ran, on its layer, in its colour where the version
// keeps true colours; texts keep their characters and their lines, the
// point its place, the turned dimension its kind and measure.
TEST_F(DxfExportTest, EveryKindComesBackThroughTheImportInEachVersion) {
  for (const int version : {0, 3, 4, 6, 5}) {
    SCOPED_TRACE(version);
    gEntList->DeleteAll();
    BuildModel();
    std::vector<EntData*> curves;
    for (EntListElement* el = gEntList->Head(); el; el = el->Next())
      // R12 draws ellipses and splines through points of them.
      if (auto* c = dynamic_cast<CurveClass*>(el->GetEnt());
          c && !(version == 0 && (c->Header.Kind == EntKind::kEllipse || c->Header.Kind == EntKind::kBSpline)))
        curves.push_back(el->GetEnt()->Copy(Xform3D()));
    ASSERT_GE(curves.size(), version == 0 ? 4u : 6u);
    auto* turned = new HVPDim(DefaultDimStyle);
    turned->Header.SetSubType(HVPDim::kSubtypeVertical);
    const double c = std::sqrt(3.0) / 2;
    turned->SetTextPlane({0.5, -c, 0}, {c, 0.5, 0});
    const Pt3D measured[3] = {{0, 0, 0}, {4, 1, 0}, {1, 3, 0}};
    turned->AssignPoints(measured, 3);
    turned->SetText("#");
    // As the tool leaves it: the line through the third point.
    HVPDim::OffsetFromTextPoint(*turned);
    turned->Regenerate();
    Add(turned);
    const double measure = turned->GetMeasuredValue();
    const Pt3D lineFrom = turned->DimLinePts[0], lineTo = turned->DimLinePts[1];
    const std::string name = "back" + std::to_string(version) + ".dxf";
    ASSERT_EQ(Export(name, version, 0), 1);
    gEntList->DeleteAll();
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    FileSpec file(dir.c_str(), name.c_str());
    ASSERT_EQ(filter.Import(&file), 1);
    std::vector<EntData*> back;
    for (EntListElement* el = gEntList->Head(); el; el = el->Next())
      if (!el->GetEnt()->Header.Deleted && !el->GetEnt()->Header.Member) back.push_back(el->GetEnt());
    for (EntData* want : curves) {
      std::unique_ptr<EntData> owned(want);
      SCOPED_TRACE(want->Header.Kind);
      // A spline comes back as the kernel curve of its exact B-spline.
      const int kind = want->Header.Kind == EntKind::kBSpline ? EntKind::kKernelCurve : want->Header.Kind;
      const auto found = std::find_if(back.begin(), back.end(), [&](EntData* e) {
        return e->Header.Kind == kind && SameCurve(e, want);
      });
      ASSERT_NE(found, back.end());
      if (version != 0 && version != 3) {
        EXPECT_EQ((*found)->GetColor(), (RGBColor{200, 10, 30}));
      }
    }
    std::map<std::string, std::string> texts;
    char layer[80];
    for (EntData* e : back)
      if (auto* t = dynamic_cast<TextClass*>(e)) texts[t->FullText()] = gLayers->GetLayerName(e->Header.LayerId, layer, 80);
    const std::string ours = "Text_\xC3\x84\xC3\x96\xC3\x9C";
    EXPECT_EQ(texts["Gr\xC3\xB6\xC3\x9F" "e"], ours);
    EXPECT_EQ(texts["AB\xC2\xB0"], "1");
    if (version == 0) {
      EXPECT_EQ(texts["one"], ours);
      EXPECT_EQ(texts["two"], ours);
    } else {
      EXPECT_EQ(texts["one\\Ptwo"], ours);
    }
    const auto point = std::find_if(back.begin(), back.end(), [](EntData* e) { return e->Header.Kind == EntKind::kPoint; });
    ASSERT_NE(point, back.end());
    EXPECT_NEAR(Pt3DDistance((*point)->Pts[0], {1.0 / 3.0, 2, -0.5}), 0, 1e-12);
    const auto dimension = std::find_if(back.begin(), back.end(), [](EntData* e) { return e->Header.Kind == EntKind::kDimension; });
    ASSERT_NE(dimension, back.end());
    EXPECT_EQ((*dimension)->Header.SubType, HVPDim::kSubtypeVertical);
    auto* d = static_cast<DimenClass*>(*dimension);
    EXPECT_NEAR(d->GetMeasuredValue(), measure, 1e-9);
    // Its line where it was drawn, its text at its height.
    EXPECT_NEAR(Pt3DDistance(d->DimLinePts[0], lineFrom), 0, 1e-9);
    EXPECT_NEAR(Pt3DDistance(d->DimLinePts[1], lineTo), 0, 1e-9);
    EXPECT_NEAR(d->Style.FontHeight, DefaultDimStyle.FontHeight, 1e-12);
  }
}

// A failure while the drawing is filled leaves the old file as it was and
// the reason in the export log; no file is left beside it.
TEST_F(DxfExportTest, FailedExportKeepsTheOldFile) {
  BuildModel();
  {
    std::ofstream(dir + "kept.dxf") << "old content";
  }
  const std::string entities = LanguageText(5807);
  gExportFailAt = entities.c_str();
  EXPECT_EQ(Export("kept.dxf", 3, 0), 0);
  EXPECT_EQ(ExportReadText(dir + "kept.dxf"), "old content");
  EXPECT_NE(ExportReadText(FILE_GetTempFilePath("Export.txt")).find("An error occurred during export. Reason: disk full"),
            std::string::npos);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.path().extension() == ".dxf";
  EXPECT_EQ(files, 1);
}

// In millimetres: group members are written once, from the group, and keep
// their member marks; a symbol definition becomes a block of its members
// under its name without the forbidden characters (the model keeps its
// name) and its instance an insert; a partial ellipse keeps its
// parameters. Every length is scaled once.
TEST_F(DxfExportTest, GroupsSymbolsAndPartialEllipses) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const double f = 25.4;
  auto segment = [&](const Pt3D& a, const Pt3D& b) {
    auto* line = new EntData;
    line->Header.SetKind(EntKind::kLine);
    const Pt3D ends[2] = {a, b};
    line->AssignPoints(ends, 2);
    return Add(line);
  };
  zolList members;
  members.Add(segment({0, 0, 0}, {1, 0, 0}));
  members.Add(segment({0, 0, 0}, {0, 2, 0}));
  Add(GroupClass::CreateFromList(&members));
  SymbolClass* definition = nullptr;
  ASSERT_TRUE(SymbolClass::NewDefinition(&definition, Pt3D{1, 1, 0}, "A/B"));
  EntData* member = segment({3, 2, 0}, {4, 2, 0});
  member->Header.Member = 3;
  LINK_AddLink(member, definition, LINK_SYMBOL, 0, 3);
  const Pt3D at{10, 5, 0};
  Add(SymbolClass::NewInstance(definition, 1, &at, 0, Pt3D{2, 2, 2}, Pt3D{0, 0, 90}));
  Add(new EllipseClass(Pt3D{0, 0, 0}, Pt3D{2, 0, 0}, Pt3D{0, 0, 1}, 0.5, 0, 90, 2));

  ASSERT_EQ(Export("kinds.dxf", 3, 2), 1);
  const std::vector<std::string> lines = Oracle(dir + "kinds.dxf");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "audit 0");
  std::vector<std::string> modelLines;
  for (const std::string& l : lines)
    if (l.rfind("*Model LINE ", 0) == 0) modelLines.push_back(l);
  ASSERT_EQ(modelLines.size(), 2u);
  const std::vector<double> first = Numbers(modelLines[0].substr(modelLines[0].find("W=")));
  ASSERT_EQ(first.size(), 6u);
  EXPECT_TRUE(Close(first[3], f) && Close(first[4], 0));
  for (int i = 0; i < members.Count(); ++i) EXPECT_EQ(static_cast<EntData*>(members.Get(i))->Header.Member, 2);
  EXPECT_EQ(member->Header.Member, 3);
  EXPECT_STREQ(definition->SymbolName(), "A/B");
  const std::vector<double> inBlock = Numbers(LineOf(lines, "AB LINE").substr(LineOf(lines, "AB LINE").find("W=")));
  ASSERT_EQ(inBlock.size(), 6u);
  EXPECT_TRUE(Close(inBlock[0], 3 * f) && Close(inBlock[1], 2 * f) && Close(inBlock[3], 4 * f));
  // The instance maps the member (3, 2) to (10, 5) + 2 (2, 1) turned 90.
  const std::string insert = LineOf(lines, "*Model INSERT");
  ASSERT_NE(insert.find(" AB "), std::string::npos) << insert;
  const std::vector<double> ins = Numbers(insert.substr(insert.find(" AB ")));
  ASSERT_EQ(ins.size(), 7u);
  const double bx = ins[0] + 2 * (3 * f * std::cos(ins[6] * std::numbers::pi / 180) - 2 * f * std::sin(ins[6] * std::numbers::pi / 180));
  const double by = ins[1] + 2 * (3 * f * std::sin(ins[6] * std::numbers::pi / 180) + 2 * f * std::cos(ins[6] * std::numbers::pi / 180));
  EXPECT_NEAR(bx, 8 * f, 1e-9);
  EXPECT_NEAR(by, 9 * f, 1e-9);
  EXPECT_TRUE(Close(ins[3], 2) && Close(ins[4], 2));
  // Centre, major axis, normal, ratio, start and end parameters.
  const std::string ellipse = LineOf(lines, "*Model ELLIPSE");
  ASSERT_FALSE(ellipse.empty());
  const std::vector<double> el = Numbers(ellipse.substr(ellipse.find("W=")));
  const std::vector<double> wanted{0, 0, 0, 2 * f, 0, 0, 0, 0, 1, 0.5, 0, std::numbers::pi / 2};
  ASSERT_EQ(el.size(), wanted.size()) << ellipse;
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(el[i], wanted[i], 1e-9) << ellipse << " at " << i;
}

// An instance no insert can hold (turned out of the drawing's plane) goes
// out as the copies of what it places, through instances among its members
// at any depth: a chain of 100 definitions, each placing the next, gives a
// line for every level, each where the chain puts it.
TEST_F(DxfExportTest, AnInstanceNoInsertHoldsGoesOutAsEveryLevelItPlaces) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  constexpr int kLevels = 100;
  const zoltest::SymbolChain chain = zoltest::MakeSymbolChain(kLevels, 2, 0.5, {0, 0, 0});
  chain.top->Data.Rotation = Pt3D{90, 0, 0};
  chain.top->Regenerate();
  ASSERT_EQ(Export("chain.dxf", 3, 0), 1);
  const std::vector<std::string> lines = Oracle(dir + "chain.dxf");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "audit 0");
  std::set<long> heights;
  for (const std::string& l : lines) {
    if (l.rfind("*Model LINE ", 0) != 0) continue;
    const std::vector<double> ends = Numbers(l.substr(l.find("W=")));
    ASSERT_EQ(ends.size(), 6u) << l;
    EXPECT_NEAR(ends[1], 0, 1e-9) << "turned up out of the plane: " << l;
    heights.insert(std::lround(ends[2] * 2));
  }
  ASSERT_EQ(heights.size(), static_cast<std::size_t>(kLevels));
  EXPECT_EQ(*heights.rbegin() - *heights.begin(), kLevels - 1);
}

TEST_F(DxfExportTest, ImportedDrawingGoesOutWhole) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  zolDXFFilterC in;
  in.modeFlag = 1;
  FileSpec file(ZOL_DATA_SOURCE_DIR "/../modeling/files/dxf/tests/fixtures/", "r2000.dxf");
  ASSERT_EQ(in.Import(&file), 1);
  ASSERT_EQ(Export("again.dxf", 3, 0), 1);
  const std::vector<std::string> lines = Oracle(dir + "again.dxf");
  std::map<std::string, int> kinds;
  for (const std::string& l : lines)
    if (l.rfind("*Model ", 0) == 0) ++kinds[l.substr(7, l.find(' ', 7) - 7)];
  EXPECT_EQ(lines[0], "audit 0");
  EXPECT_GE(kinds["LINE"], 3);
  // The drawing's circle goes back as a circle, its layer under its own name.
  EXPECT_EQ(kinds["CIRCLE"], 1);
  EXPECT_EQ(kinds["SPLINE"], 0);
  EXPECT_NE(LineOf(lines, "layer Gr\xC3\xB6\xC3\x9F" "e "), "");
  int inBlock = 0;
  for (const std::string& l : lines) inBlock += l.rfind("BOX LINE ", 0) == 0;
  EXPECT_EQ(inBlock, 3);
}

// A hatch goes as its lines in its colour, scaled once to millimetres.
TEST_F(DxfExportTest, HatchesGoAsTheirLinesScaledOnce) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  std::vector<LineClass*> square;
  const Pt3D c[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  for (int i = 0; i < 4; ++i) {
    square.push_back(LineClass::ConstructFromTwoPoints(c[i], c[(i + 1) % 4]));
    gEntList->Append(square.back());
  }
  HatchData data;
  data.SetName("Test");
  HatchLayer layer;
  layer.Angle = 0;
  layer.Spacing = 0.5;
  ASSERT_TRUE(layer.ParseDashes("SOLID"));
  data.Layers = {layer};
  auto* hatch = new HatchClass(data);
  hatch->Header.SubType = HatchClass::kSubtypeLinked;
  gEntList->Append(hatch);
  for (LineClass* side : square) ASSERT_TRUE(hatch->AddBoundary(side));
  ASSERT_TRUE(hatch->Regenerate());
  hatch->SetColor(RGBColor{0, 0, 255});
  std::vector<EntData*> own;
  hatch->ToLines(&own);
  const std::size_t count = own.size();
  for (EntData* line : own) delete line;
  ASSERT_GT(count, 3u);

  ASSERT_EQ(Export("hatch.dxf", 4, 2), 1);
  const std::vector<std::string> lines = Oracle(dir + "hatch.dxf");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "audit 0");
  std::size_t blue = 0;
  for (const std::string& l : lines) {
    if (l.rfind("*Model LINE ", 0) != 0 || l.find("R=255 ") == std::string::npos) continue;
    ++blue;
    for (double v : Numbers(l.substr(l.find("W=")))) EXPECT_LE(std::fabs(v), 4 * 25.4 + 1e-9) << l;
  }
  EXPECT_EQ(blue, count);
  EXPECT_EQ(LineOf(lines, "*Model HATCH"), "");
}

// DWG files cannot be written: every DWG export says so and offers DXF
// (3204 under 3205); yes writes a DXF file of the name with the extension
// "dxf", no writes nothing and says that nothing was written.
TEST_F(DxfExportTest, DwgExportAsksAndWritesDxf) {
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  BuildModel();
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    std::vector<std::string> asked;
    SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
      asked.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
      return yes ? 1 : 0;
    });
    zolDWGFilterC dwg(nullptr, 0, "DWG");
    dwg.modeFlag = 0;
    FileSpec file(dir.c_str(), "part.dwg");
    EXPECT_EQ(dwg.Export(file), yes ? 1 : 0);
    SetMessageBoxDlgAnswerer({});
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], LanguageText(3205) + "|" + LanguageText(3204));
    EXPECT_NE(asked[0].find("DWG files cannot be written"), std::string::npos);
    if (yes) {
      EXPECT_EQ(asked.size(), 1u);
    } else {
      ASSERT_EQ(asked.size(), 2u);
      EXPECT_EQ(asked[1], LanguageText(3205) + "|" + LanguageText(9817));
      EXPECT_NE(asked[1].find("Nothing was written"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "part.dwg"));
    EXPECT_EQ(std::filesystem::exists(dir + "part.dxf"), yes);
  }
  // The version list's first entry.
  EXPECT_NE(ExportReadText(dir + "part.dxf").find("$ACADVER\n1\nAC1009\n"), std::string::npos);
}

// Dimensions of each kind the file has, read back by ezdxf in R12 and
// R2000: the type, the text with its value placeholder, the points and the
// rotated one's own angle, each with a block of the entities it is drawn
// with.
TEST_F(DxfExportTest, DimensionsReadBackWithTypesPointsAndTexts) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  auto dimension = [&](DimenClass* d, std::uint8_t subtype, std::vector<Pt3D> points, const char* text) {
    d->Header.SetSubType(subtype);
    d->AssignPoints(points.data(), static_cast<int>(points.size()));
    d->SetText(text);
    // As the tool leaves a linear one: its line through the third point.
    if (HVPDim::IsLinear(subtype)) HVPDim::OffsetFromTextPoint(*d);
    d->Regenerate();
    return static_cast<DimenClass*>(Add(d));
  };
  const double c = std::sqrt(3.0) / 2;
  DimenClass* turned = dimension(new HVPDim(DefaultDimStyle), 77, {{0, 0, 0}, {4, 0, 0}, {2, 1, 0}}, "#");
  turned->SetTextPlane({c, 0.5, 0}, {-0.5, c, 0});
  HVPDim::OffsetFromTextPoint(*turned);
  turned->Regenerate();
  dimension(new HVPDim(DefaultDimStyle), 78, {{1, 0, 0}, {1, 4, 0}, {0, 2, 0}}, "# mm");
  dimension(new HVPDim(DefaultDimStyle), 79, {{2, 0, 0}, {5, 4, 0}, {3, 3, 0}}, "#");
  dimension(new RadialDimen(DefaultDimStyle), 94, {{0, 0, 0}, {5, 0, 0}, {6, 1, 0}}, "\xC3\x98#");
  dimension(new RadialDimen(DefaultDimStyle), 92, {{7, 7, 0}, {9, 7, 0}, {10, 8, 0}}, "R #");
  dimension(new OrdinateDim(DefaultDimStyle), 96, {{0, 0, 0}, {2, 3, 0}, {2, 6, 0}}, "#");
  const auto nameOf = [](int version) { return "dims" + std::to_string(version) + ".dxf"; };
  for (const int version : {0, 3}) ASSERT_EQ(Export(nameOf(version), version, 0), 1) << version;
  const std::map<std::string, std::vector<std::string>> read = OracleOfEach({nameOf(0), nameOf(3)});
  for (const int version : {0, 3}) {
    SCOPED_TRACE(version);
    const std::string name = nameOf(version);
    const auto found = read.find(name);
    ASSERT_NE(found, read.end());
    const std::vector<std::string>& lines = found->second;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "audit 0");
    std::vector<std::string> dims;
    for (const std::string& l : lines)
      if (l.rfind("*Model DIMENSION", 0) == 0) dims.push_back(l);
    ASSERT_EQ(dims.size(), 6u) << ExportReadText(dir + name);
    struct Want {
      int type;
      const char* text;
      std::vector<double> points;  // 10, 13, 14, 15
      double angle;
    };
    const Want wants[] = {
        {0, "||", {2, 1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}, 30},
        {0, "|<> mm|", {0, 2, 0, 1, 0, 0, 1, 4, 0, 0, 0, 0}, 90},
        {1, "||", {3, 3, 0, 2, 0, 0, 5, 4, 0, 0, 0, 0}, 0},
        {3, "|<>|", {-5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}, 0},
        {4, "|R <>|", {7, 7, 0, 0, 0, 0, 0, 0, 0, 9, 7, 0}, 0},
        {6, "||", {0, 0, 0, 2, 3, 0, 2, 6, 0, 0, 0, 0}, 0},
    };
    for (std::size_t i = 0; i < dims.size(); ++i) {
      SCOPED_TRACE(dims[i]);
      const std::vector<double> v = Numbers(dims[i]);
      // Colour words carry no bare numbers: type, 12 coordinates, angle,
      // text height and the block's entity count.
      ASSERT_EQ(v.size(), 16u);
      EXPECT_EQ(v[0], wants[i].type);
      EXPECT_NE(dims[i].find(wants[i].text), std::string::npos);
      for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(v[1 + k], wants[i].points[k], 1e-9) << k;
      EXPECT_NEAR(v[13], wants[i].angle, 1e-9);
      EXPECT_NEAR(v[14], DefaultDimStyle.FontHeight, 1e-12);
      EXPECT_GT(v[15], 0);
    }
  }
}

// A solid goes as the 3D faces of its facets, in the file's unit, with
// one line in the export log.
TEST_F(DxfExportTest, SolidsGoAsTheFacesOfTheirFacets) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  auto* solid = new SolidClass;
  auto faces = std::make_unique<FaceListClass>();
  const std::size_t at = faces->AppendFace(1, 4, 4, 2);
  for (auto [x, y] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}) {
    faces->AddVertexAt(at, x, y, 2);
    faces->AddNormalAt(at, 0, 0, 1);
  }
  const int a[4] = {0, 1, 2, -1}, b[4] = {0, 2, 3, -1};
  faces->AddFacetAt(at, a, a);
  faces->AddFacetAt(at, b, b);
  solid->data.faceList.TakeFaces(std::move(faces));
  Add(solid);
  ASSERT_EQ(Export("solid.dxf", 3, 2), 1);
  std::vector<std::vector<double>> corners;
  for (const std::string& l : Oracle(dir + "solid.dxf"))
    if (l.rfind("*Model 3DFACE", 0) == 0) corners.push_back(Numbers(l));
  ASSERT_EQ(corners.size(), 2u);
  // The second triangle: corners 0, 2 and 3 in millimetres, the fourth on the first.
  const std::vector<double> want = {0, 0, 50.8, 25.4, 25.4, 50.8, 0, 25.4, 50.8, 0, 0, 50.8};
  ASSERT_GE(corners[1].size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k)
    EXPECT_NEAR(corners[1][corners[1].size() - want.size() + k], want[k], 1e-4) << k;
  EXPECT_NE(ExportReadText(FILE_GetTempFilePath("Export.txt")).find("1 solid or surface is written as meshes"),
            std::string::npos);
}

// A line a drawing view owns lies in the view's own space: the view writes
// it onto the sheet, so the list's walk leaves it out, in every set.
TEST_F(DxfExportTest, WhatADrawingViewOwnsIsNotWrittenAgain) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  auto line = [&](const Pt3D& a, const Pt3D& b) {
    EntData* e = nullptr;
    EntApi::NewLineTwoPoints(&a, &b, &e);
    return Add(e);
  };
  EntData* free = line({0, 0, 0}, {1, 0, 0});
  EntData* owned = line({0, 5, 0}, {1, 5, 0});
  owned->Header.Owner = 42;
  for (EntData* e : {free, owned}) e->Header.Selected = 1;
  EXPECT_TRUE(DXFW_IsExportable(free, 0, nullptr));
  EXPECT_TRUE(DXFW_IsExportable(free, 3, nullptr));
  EXPECT_FALSE(DXFW_IsExportable(owned, 0, nullptr));
  EXPECT_FALSE(DXFW_IsExportable(owned, 3, nullptr));
  ASSERT_EQ(Export("owned.dxf", 3, 0), 1);
  const std::vector<std::string> lines = Oracle(dir + "owned.dxf");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "audit 0");
  int written = 0;
  for (const std::string& l : lines) written += l.rfind("*Model LINE ", 0) == 0;
  EXPECT_EQ(written, 1);
}

TEST(DxfExportValues, LineWeightsAndTextCodes) {
  struct Weight {
    double pen;
    int expected;
  };
  // Points, widths in inches (negative) and nothing.
  for (const Weight w : {Weight{1.0, 35}, Weight{0.5, 18}, Weight{-0.01, 25}, Weight{0.0, 0}, Weight{-1.0, 211},
                         Weight{-0.2 / 25.4, 20}})
    EXPECT_EQ(DwgLineWeightFromWeight(w.pen), w.expected) << w.pen;
  struct Code {
    std::uint8_t style;
    const char* text;
    const char* expected;
  };
  for (const Code c : {Code{4, "AB", "%%uAB"}, Code{5, "AB", "AB"}, Code{0, "\xC2\xB0\xC2\xB1\xC3\x98", "%%D%%P%%C"},
                       Code{0, "caf\xC3\xA9", "caf\xE9"}, Code{0, "\xE2\x82\xAC", "\x80"},
                       Code{0, "\xCE\xA9", "\\U+03A9"}, Code{0, "a\nb\x01", "ab"}})
    EXPECT_EQ(EncodeDwgText(c.style, c.text), c.expected) << c.text;
  EXPECT_EQ(EncodeDwgText(0, "a\nb", true), "a\\Pb");
  // Files of 2007 on take UTF-8 as it stands.
  EXPECT_EQ(EncodeDwgText(0, "Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9\xC2\xB0", false, true), "Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9\xC2\xB0");
  struct Name {
    const char* path;
    bool unicode, r12;
    const char* expected;
    std::size_t replaced;
  };
  // From R2000 on names keep blanks; R12 ones hold letters, digits and
  // "$-_" only. The "/" of a layer's path is no character of its own.
  for (const Name n : {Name{"Text_\xC3\x84\xC3\x96\xC3\x9C", true, false, "Text_\xC3\x84\xC3\x96\xC3\x9C", 0},
                       Name{"Text_\xC3\x84\xC3\x96\xC3\x9C", false, false, "Text_\xC4\xD6\xDC", 0},
                       Name{"a b/\xCE\xA9", false, false, "a b__", 0}, Name{"a b/\xCE\xA9", true, false, "a b_\xCE\xA9", 0},
                       Name{"a b/c.d", false, true, "a_b_c_d", 2}, Name{"a<b>=c", true, false, "a_b__c", 3},
                       Name{"0", true, false, "0", 0}, Name{"0", false, true, "0", 0}}) {
    std::size_t replaced = 0;
    EXPECT_EQ(EncodeDwgLayerName(n.path, n.unicode, nullptr, nullptr, n.r12, &replaced), n.expected) << n.path;
    EXPECT_EQ(replaced, n.replaced) << n.path;
  }
  // Never cut inside a character.
  std::string longName;
  for (int i = 0; i < 200; ++i) longName += "\xC3\x84";
  EXPECT_EQ(EncodeDwgLayerName(longName, true).size(), 254u);
  // 254 characters above 127 of the page are its 254 bytes; outside it each
  // is a character code of 7 bytes, and counted.
  std::string high, greek;
  for (int i = 0; i < 254; ++i) high += "\xC3\xA9";
  for (int i = 0; i < 254; ++i) greek += "\xCE\xA9";
  std::size_t lost = 0;
  EXPECT_EQ(EncodeDwgText(0, high, false, false, nullptr, &lost).size(), 254u);
  EXPECT_EQ(lost, 0u);
  EXPECT_EQ(EncodeDwgText(0, greek, false, false, nullptr, &lost).size(), 254u * 7);
  EXPECT_EQ(lost, 254u);
}

namespace {

// A drawing as another program writes it: a layer by its index, one of a
// true colour, a line that follows its layer and one of its own colour, an
// open polyline of widths and a half-circle arc, a closed one of a
// constant width on a tilted plane, and a text of 5,000 characters.
std::string ForeignDrawing() {
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
                     "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nRed\n70\n0\n62\n1\n6\nContinuous\n"
                     "0\nLAYER\n2\nOwn\n70\n0\n62\n30\n420\n660510\n6\nContinuous\n0\nENDTAB\n0\nENDSEC\n"
                     "0\nSECTION\n2\nENTITIES\n";
  text += "0\nLINE\n8\nRed\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
  text += "0\nLINE\n8\nRed\n62\n3\n10\n0\n20\n1\n30\n0\n11\n1\n21\n1\n31\n0\n";
  text += "0\nLINE\n8\nOwn\n10\n0\n20\n2\n30\n0\n11\n1\n21\n2\n31\n0\n";
  text += "0\nLWPOLYLINE\n8\nRed\n100\nAcDbPolyline\n90\n3\n70\n0\n"
          "10\n0\n20\n0\n40\n0.5\n41\n0.5\n10\n4\n20\n0\n40\n0.5\n41\n1\n42\n1\n10\n4\n20\n4\n40\n0.25\n41\n0\n";
  text += "0\nLWPOLYLINE\n8\nOwn\n100\nAcDbPolyline\n90\n4\n70\n1\n43\n0.25\n38\n1.5\n"
          "10\n10\n20\n0\n42\n-0.5\n10\n12\n20\n0\n10\n12\n20\n2\n10\n10\n20\n2\n210\n0\n220\n0.6\n230\n0.8\n";
  text += "0\nTEXT\n8\nRed\n10\n0\n20\n5\n30\n0\n40\n0.5\n1\n" + std::string(5000, 'x') + "\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The numbers of the oracle's line after its style words.
std::vector<double> ValuesOf(const std::string& line) {
  const std::size_t weight = line.find(" W=");
  return weight == std::string::npos ? std::vector<double>{} : Numbers(line.substr(line.find(' ', weight + 1)));
}

std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) out.push_back(l);
  return out;
}

}  // namespace

// Drawings made here and drawings read in, out in R12, 2000, 2007 and
// 2018 and read by ezdxf (audited, and through its reader for damaged
// files): layers keep their own colours, entities that follow them go by
// layer, a read polyline goes out as one with its arcs and widths, a text
// keeps all a text holds, and every file names its code page.
TEST_F(DxfExportTest, RoundTripsKeepLayerColoursPolylinesAndTexts) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  enum class Source { kMade, kRead, kBinary };
  struct Case {
    Source source;
    int version;
  };
  const std::string foreign = dir + "foreign.dxf";
  std::ofstream(foreign, std::ios::binary) << ForeignDrawing();
  const Case cases[] = {Case{Source::kMade, 0}, Case{Source::kMade, 3}, Case{Source::kMade, 5}, Case{Source::kRead, 0},
                        Case{Source::kRead, 3}, Case{Source::kRead, 6}, Case{Source::kBinary, 5}};
  const auto trace = [](const Case& c) {
    return std::to_string(static_cast<int>(c.source)) + " in version entry " + std::to_string(c.version);
  };
  const auto nameOf = [](std::size_t at) { return "trip" + std::to_string(at) + ".dxf"; };
  // Every case written first, then read by ezdxf in one run.
  std::vector<std::string> names;
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    const Case c = cases[at];
    SCOPED_TRACE(trace(c));
    gEntList->DeleteAll();
    if (c.source == Source::kMade) {
      // A layer whose colour is in use, of the table and of none of its
      // colours; one that keeps the colour of its pen.
      auto layer = [](const char* name) {
        const std::int16_t id = EntApi::LayerIdByName(name);
        return id > 0 ? static_cast<LayerId>(id) : gLayers->CreateLayer(name, kRootLayer, false);
      };
      const LayerId blue = layer("Blue"), olive = layer("Olive"), plain = layer("Plain");
      ASSERT_TRUE(gLayers->SetLayerColor(blue, RGBColor{0, 0, 255}));
      ASSERT_TRUE(gLayers->SetLayerColor(olive, RGBColor{10, 200, 30}));
      Pen red;
      red.SetColor(RGBColor{255, 0, 0});
      ASSERT_TRUE(gLayers->SetLayerPen(plain, red));
      auto line = [&](LayerId layer, double y, RGBColor colour) {
        EntData* e = nullptr;
        const Pt3D a{0, y, 0}, b{1, y, 0};
        EntApi::NewLineTwoPoints(&a, &b, &e);
        Add(e)->Header.LayerId = static_cast<std::int16_t>(layer);
        e->Header.Pen.SetColor(colour);
      };
      line(blue, 0, {200, 10, 30});
      line(olive, 1, {200, 10, 30});
      line(plain, 2, {200, 10, 30});
      line(plain, 3, {255, 0, 0});
      auto* text = new TextClass(Pt3D{0, 5, 0}, "");
      text->SetText(std::string(300, 'y'));
      text->SetSize(0.5, true);
      Add(text)->Header.LayerId = static_cast<std::int16_t>(plain);
    } else {
      zolDXFFilterC in;
      in.modeFlag = 1;
      const std::string path = c.source == Source::kRead ? foreign
                                                          : ZOL_DATA_SOURCE_DIR "/../modeling/files/dxf/tests/fixtures/binary_r2018.dxf";
      FileSpec file(path.substr(0, path.rfind('/') + 1).c_str(), path.substr(path.rfind('/') + 1).c_str());
      ASSERT_EQ(in.Import(&file), 1);
    }
    ASSERT_EQ(Export(nameOf(at), c.version, 0), 1);
    names.push_back(nameOf(at));
  }
  const std::map<std::string, std::vector<std::string>> read = OracleOfEach(names);
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    const Case c = cases[at];
    SCOPED_TRACE(trace(c));
    const bool r12 = c.version == 0, trueColours = c.version != 0 && c.version != 3;
    const auto found = read.find(nameOf(at));
    ASSERT_NE(found, read.end());
    const std::vector<std::string>& lines = found->second;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "audit 0");
    EXPECT_EQ(LineOf(lines, "recover"), "recover 0 0");
    EXPECT_EQ(LineOf(lines, "codepage"), "codepage ANSI_1252");
    const std::string none = trueColours ? "" : " -1";
    if (c.source == Source::kMade) {
      EXPECT_EQ(LineOf(lines, "layer Blue "), "layer Blue 5 Continuous" + (trueColours ? " 255" : none));
      const int olive = DxfNearestColorIndex(0x0AC81E);
      EXPECT_EQ(LineOf(lines, "layer Olive "),
                "layer Olive " + std::to_string(olive) + " Continuous" + (trueColours ? " 706590" : none));
      EXPECT_EQ(LineOf(lines, "layer Plain "), "layer Plain 1 Continuous" + (trueColours ? " 16711680" : none));
      const std::vector<std::string> written = LinesOf(lines, "*Model LINE ");
      ASSERT_EQ(written.size(), 4u);
      // In the colour of their layers, and red on the red layer: by layer.
      for (std::size_t i : {0u, 1u, 3u}) EXPECT_NE(written[i].find(" C=256 R=-1 "), std::string::npos) << written[i];
      EXPECT_NE(written[2].find(trueColours ? " R=13109790 " : " R=-1 "), std::string::npos) << written[2];
      EXPECT_EQ(written[2].find(" C=256 "), std::string::npos) << written[2];
      const std::string text = LineOf(lines, "*Model TEXT ");
      EXPECT_NE(text.find("|" + std::string(300, 'y') + "| 300"), std::string::npos) << text;
      continue;
    }
    if (c.source == Source::kRead) {
      // Colours as the drawing gave them: an index alone, a true colour with
      // the index given beside it.
      EXPECT_EQ(LineOf(lines, "layer Red "), "layer Red 1 Continuous -1");
      EXPECT_EQ(LineOf(lines, "layer Own "), "layer Own 30 Continuous" + (trueColours ? " 660510" : none));
      const std::vector<std::string> written = LinesOf(lines, "*Model LINE ");
      ASSERT_EQ(written.size(), 3u);
      EXPECT_NE(written[0].find(" C=256 R=-1 "), std::string::npos) << written[0];
      EXPECT_NE(written[1].find(" C=3 R=-1 "), std::string::npos) << written[1];
      // In the layer's own colour: by layer in every version, though before
      // 2004 the layer's index only comes near that colour.
      EXPECT_NE(written[2].find(" C=256 R=-1 "), std::string::npos) << written[2];
      const std::string text = LineOf(lines, "*Model TEXT ");
      EXPECT_NE(text.find("| " + std::to_string(TextClass::kLongTextMax)), std::string::npos) << text.substr(0, 80);
    }
    // The polylines, vertex by vertex: x, y, start and end width, bulge.
    struct Polyline {
      const char* layer;
      bool closed;
      double elevation;
      OdGePoint3d normal;
      std::vector<std::array<double, 5>> vertices;
    };
    const std::vector<Polyline> wanted =
        c.source == Source::kRead
            ? std::vector<Polyline>{{"Red", false, 0, {0, 0, 1}, {{0, 0, 0.5, 0.5, 0}, {4, 0, 0.5, 1, 1}, {4, 4, 0.25, 0, 0}}},
                                    {"Own", true, 1.5, {0, 0.6, 0.8}, {{10, 0, 0.25, 0.25, -0.5}, {12, 0, 0.25, 0.25, 0},
                                                                         {12, 2, 0.25, 0.25, 0}, {10, 2, 0.25, 0.25, 0}}}}
            : std::vector<Polyline>{{"Walls", false, 2, {0, 0, 1}, {{0, 0, 0.5, 0.5, 0}, {4, 0, 0.5, 1, 1}, {4, 4, 0, 0, 0}}}};
    EXPECT_TRUE(LinesOf(lines, r12 ? "*Model LWPOLYLINE " : "*Model POLYLINE ").empty());
    for (const Polyline& w : wanted) {
      const std::vector<std::string> polylines =
          LinesOf(lines, std::string(r12 ? "*Model POLYLINE L=" : "*Model LWPOLYLINE L=") + w.layer + " ");
      ASSERT_EQ(polylines.size(), 1u) << w.layer;
      SCOPED_TRACE(polylines[0]);
      const std::vector<double> v = ValuesOf(polylines[0]);
      ASSERT_EQ(v.size(), r12 ? 2 + 6 * w.vertices.size() : 6 + 5 * w.vertices.size());
      EXPECT_EQ(v[0], static_cast<double>(w.vertices.size()));
      EXPECT_EQ(v[1], w.closed ? 1 : 0);
      if (!r12) {
        EXPECT_NEAR(v[2], w.elevation, 1e-12);
        EXPECT_NEAR(v[3], w.normal.x, 1e-12);
        EXPECT_NEAR(v[4], w.normal.y, 1e-12);
        EXPECT_NEAR(v[5], w.normal.z, 1e-12);
      }
      for (std::size_t i = 0; i < w.vertices.size(); ++i) {
        // R12: x, y, the elevation, then the widths and the bulge.
        const std::size_t at = r12 ? 2 + 6 * i : 6 + 5 * i;
        const std::array<double, 5>& want = w.vertices[i];
        const double got[5] = {v[at], v[at + 1], v[at + (r12 ? 3 : 2)], v[at + (r12 ? 4 : 3)], v[at + (r12 ? 5 : 4)]};
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(got[j], want[static_cast<std::size_t>(j)], 1e-12) << i << " " << j;
        if (r12) {
          EXPECT_NEAR(v[at + 2], w.elevation, 1e-12);
        }
      }
    }
  }
}

namespace {

// A layer of a drawing: its name, colour index, true colour or -1 and line
// weight (-3 the default, which is not written).
struct SourceLayer {
  std::string name;
  int index = 7, rgb = -1, lineWeight = -3;
};

// A drawing of one version, its header, its layers and its entities as
// group-code text.
struct SourceDrawing {
  const char* name;
  const char* acadver;
  const char* codePage;
  std::vector<SourceLayer> layers;
  std::string entities;
};

std::string DrawingText(const SourceDrawing& d) {
  std::string text = std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n") + d.acadver + "\n";
  if (d.codePage) text += std::string("9\n$DWGCODEPAGE\n3\n") + d.codePage + "\n";
  text += "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (const SourceLayer& l : d.layers) {
    text += "0\nLAYER\n2\n" + l.name + "\n70\n0\n62\n" + std::to_string(l.index) + "\n";
    if (l.rgb >= 0) text += "420\n" + std::to_string(l.rgb) + "\n";
    text += "6\nContinuous\n";
    if (l.lineWeight != -3) text += "370\n" + std::to_string(l.lineWeight) + "\n";
  }
  return text + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + d.entities + "0\nENDSEC\n0\nEOF\n";
}

std::string LineOn(const std::string& layer) {
  return "0\nLINE\n8\n" + layer + "\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
}
std::string TextOn(const std::string& layer, const std::string& text) {
  return "0\nTEXT\n8\n" + layer + "\n10\n0\n20\n2\n30\n0\n40\n0.5\n1\n" + text + "\n";
}
// A multi-line text of width 300 and height 10 at x, y 100 by its attachment.
std::string MTextOn(const std::string& layer, int x, int attachment, const std::string& text) {
  return "0\nMTEXT\n8\n" + layer + "\n10\n" + std::to_string(x) + "\n20\n100\n30\n0\n40\n10\n41\n300\n71\n" +
         std::to_string(attachment) + "\n1\n" + text + "\n";
}
// A solid hatch on "Fill": an outline of three lines and a half circle
// about a hole of a polyline with one arc. A pattern hatch of two
// families, one dashed, in colour 3 on "Hatch", its outline turning
// clockwise over a half circle.
constexpr const char* kHatches =
    "0\nHATCH\n100\nAcDbEntity\n8\nFill\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
    "2\nSOLID\n70\n1\n71\n0\n91\n2\n92\n1\n93\n4\n"
    "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n"
    "72\n2\n10\n5\n20\n10\n40\n5\n50\n0\n51\n180\n73\n1\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n97\n0\n"
    "92\n2\n72\n1\n73\n1\n93\n4\n10\n2\n20\n2\n42\n0\n10\n4\n20\n2\n42\n0\n10\n4\n20\n4\n42\n1\n"
    "10\n2\n20\n4\n42\n0\n97\n0\n75\n0\n76\n1\n98\n0\n"
    "0\nHATCH\n100\nAcDbEntity\n8\nHatch\n62\n3\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
    "2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n4\n"
    "72\n1\n10\n20\n20\n0\n11\n20\n21\n10\n72\n2\n10\n25\n20\n10\n40\n5\n50\n180\n51\n360\n73\n0\n"
    "72\n1\n10\n30\n20\n10\n11\n30\n21\n0\n72\n1\n10\n30\n20\n0\n11\n20\n21\n0\n97\n0\n"
    "75\n1\n76\n1\n52\n45\n41\n2\n77\n0\n78\n2\n"
    "53\n45\n43\n0\n44\n0\n45\n-2.25\n46\n2.25\n79\n0\n"
    "53\n0\n43\n0\n44\n0.5\n45\n0\n46\n3\n79\n2\n49\n2\n49\n-1\n98\n0\n";
// The area the solid hatch fills: the outline less the hole.
const double kHatchFilledArea = 96 + 12 * std::numbers::pi;

// Whether two oracle lines hold the same values after their style words,
// reals within a hair.
bool SameHatchValues(const std::string& got, const std::string& want) {
  auto words = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(line.find(' ', line.find(" W=") + 1)));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
  };
  const std::vector<std::string> a = words(got), b = words(want);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::vector<double> x = Numbers(a[i]), y = Numbers(b[i]);
    if (x.size() == 1 && y.size() == 1 ? std::fabs(x[0] - y[0]) > 1e-9 * std::max(1.0, std::fabs(y[0])) : a[i] != b[i])
      return false;
  }
  return true;
}

// The area of the filled quadrilaterals of a layer: each SOLID's corners
// in the file's order (its third and fourth swapped against the outline).
double SolidArea(const std::vector<std::string>& lines, const std::string& layer) {
  double area = 0;
  for (const std::string& l : LinesOf(lines, "*Model SOLID L=" + layer + " ")) {
    const std::vector<double> v = ValuesOf(l);
    if (v.size() != 12) return -1;
    const double x[4] = {v[0], v[3], v[9], v[6]}, y[4] = {v[1], v[4], v[10], v[7]};
    double twice = 0;
    for (int i = 0; i < 4; ++i) twice += x[i] * y[(i + 1) % 4] - x[(i + 1) % 4] * y[i];
    area += std::fabs(twice) / 2;
  }
  return area;
}

constexpr const char* kWrappedText =
    "A note of a width keeps its words within that width and wraps them onto the lines below\\Pand a paragraph";

}  // namespace

// Drawings read in and written in every version, each read by ezdxf
// (audit and its reader for damaged files) entity by entity: a layer of
// a true colour keeps its lines by layer; names and texts of a Windows-1251
// drawing and of a UTF-8 one come back as they were read, in the page they
// need; characters no page of the version holds are counted in a box.
TEST_F(DxfExportTest, EveryVersionWritesLayersAndTextsAsTheyWereRead) {
  if (!zoltest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  const StagedStrings strings;
  ASSERT_TRUE(strings.Loaded());
  // "СЛОЙ_Ж" and "Слово" in the bytes of Windows-1251.
  const std::string cyrLayer = "\xD1\xCB\xCE\xC9_\xC6", cyrText = "\xD1\xEB\xEE\xE2\xEE";
  const std::string german = "Gr\xC3\xBC\xC3\x9F" "e \xC3\x84\xC3\x96\xC3\x9C";
  const std::string germanLayer = "Gr\xC3\xBC\xC3\x9F" "e_\xC3\x84\xC3\x96\xC3\x9C";
  // "Слой_Ω" and "Ωмега": Cyrillic and Greek, which no 8-bit page holds together.
  const std::string mixedLayer = "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9_\xCE\xA9";
  const std::string mixedText = "\xCE\xA9\xD0\xBC\xD0\xB5\xD0\xB3\xD0\xB0";
  const std::vector<SourceDrawing> sources{
      {"paged", "AC1018", "ANSI_1251", {{cyrLayer, 30, 660510}}, LineOn(cyrLayer) + TextOn(cyrLayer, cyrText)},
      {"utf8", "AC1032", nullptr, {{germanLayer, 5, -1}}, LineOn(germanLayer) + TextOn(germanLayer, german)},
      {"mixed", "AC1032", nullptr, {{mixedLayer, 1, -1}}, TextOn(mixedLayer, mixedText)},
      // The format's own layer "0" in a colour of its own, and a name of two words.
      {"names", "AC1027", nullptr, {{"0", 3, -1}, {"Two Words", 4, -1}}, LineOn("0") + LineOn("Two Words")},
      // Multi-line texts of width 300 from their top left corner and from
      // their top middle.
      {"mtext", "AC1032", nullptr, {{"Notes", 2, -1}},
       MTextOn("Notes", 0, 1, kWrappedText) + MTextOn("Notes", 150, 2, "centred")},
      // A layer of the thinnest weight, 0.00 mm.
      {"hairline", "AC1015", nullptr, {{"Hairline", 1, -1, 0}}, LineOn("Hairline")},
      // A solid hatch and a pattern hatch.
      {"hatches", "AC1015", nullptr, {{"Fill", 1, -1}, {"Hatch", 4, -1}}, kHatches},
  };
  struct Version {
    int entry;
    const char* acadver;
  };
  const Version versions[] = {{0, "AC1009"}, {3, "AC1015"}, {4, "AC1018"}, {6, "AC1021"},
                              {7, "AC1024"}, {8, "AC1027"}, {5, "AC1032"}};
  std::vector<std::string> written, drawnLines;
  std::map<std::string, std::vector<std::string>> boxes;
  for (const SourceDrawing& source : sources) {
    std::ofstream(dir + source.name + ".dxf", std::ios::binary) << DrawingText(source);
    for (const Version& v : versions) {
      gEntList->DeleteAll();
      zolDXFFilterC in;
      in.modeFlag = 1;
      FileSpec file(dir.c_str(), (std::string(source.name) + ".dxf").c_str());
      const zoltest::LogCapture log(Log::Level::Error);
      ASSERT_EQ(in.Import(&file), 1) << source.name;
      EXPECT_FALSE(log.Contains("line weight")) << source.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
      if (std::string(source.name) == "hairline") {
        // The layer's pen and its line's are the thinnest there is.
        const EntData* line = gEntList->Head() ? gEntList->Head()->GetEnt() : nullptr;
        ASSERT_NE(line, nullptr);
        EXPECT_LT(line->Header.Pen.GetWeight(), 0.0f);
        EXPECT_EQ(DwgLineWeightFromWeight(line->Header.Pen.GetWeight()), 0);
      }
      if (std::string(source.name) == "mtext") {
        // Box texts of the width that wrap when drawn, their corner where
        // the attachment puts it.
        std::vector<const TextClass*> boxes;
        for (EntListElement* e = gEntList->Head(); e; e = e->Next())
          if (auto* t = dynamic_cast<const TextClass*>(e->GetEnt())) boxes.push_back(t);
        ASSERT_EQ(boxes.size(), 2u);
        for (const TextClass* t : boxes) {
          EXPECT_EQ(t->Header.SubType, TextClass::kBox);
          EXPECT_DOUBLE_EQ(t->BoxWidth(), 300);
          EXPECT_DOUBLE_EQ(t->Pts[0].x, 0);
          EXPECT_DOUBLE_EQ(t->Pts[0].y, 100);
        }
        EXPECT_EQ(boxes[1]->GetJustification(), 1);
        drawnLines = boxes[0]->WrappedLines(300);
        ASSERT_GE(drawnLines.size(), 3u);
        for (const std::string& line : drawnLines) EXPECT_LE(boxes[0]->MeasureLineWidth(line), 300) << line;
      }
      const std::string name = std::string(source.name) + "_" + v.acadver + ".dxf";
      std::vector<std::string>& shown = boxes[name];
      SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
        shown.push_back(text ? text : "");
        return 0;
      });
      EXPECT_EQ(Export(name, v.entry, 0), 1) << name;
      SetMessageBoxDlgAnswerer({});
      written.push_back(dir + name);
    }
  }
  std::string paths;
  for (const std::string& p : written) paths += " " + p;
  const std::vector<std::string> all = Oracle(paths);
  std::map<std::string, std::vector<std::string>> read;
  std::vector<std::string>* current = nullptr;
  for (const std::string& l : all)
    if (l.rfind("file ", 0) == 0)
      current = &read[l.substr(l.rfind('/') + 1)];
    else if (current)
      current->push_back(l);
  ASSERT_EQ(read.size(), written.size()) << (all.empty() ? "" : all.back());
  // The hatches as ezdxf reads them from the drawing read in.
  const std::vector<std::string> sourceHatches = LinesOf(Oracle(dir + "hatches.dxf"), "*Model HATCH ");
  ASSERT_EQ(sourceHatches.size(), 2u);

  const std::string cyrLayerUtf8 = "\xD0\xA1\xD0\x9B\xD0\x9E\xD0\x99_\xD0\x96";
  const std::string cyrTextUtf8 = "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE";
  for (const Version& v : versions) {
    SCOPED_TRACE(v.acadver);
    const bool paged = std::string(v.acadver) < "AC1021", trueColours = std::string(v.acadver) >= "AC1018";
    for (const SourceDrawing& source : sources) {
      const std::string name = std::string(source.name) + "_" + v.acadver + ".dxf";
      SCOPED_TRACE(name);
      const std::vector<std::string>& lines = read[name];
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], "audit 0");
      EXPECT_EQ(LineOf(lines, "version "), std::string("version ") + v.acadver);
      EXPECT_EQ(LineOf(lines, "recover"), "recover 0 0");
      const std::string source_name = source.name;
      const std::string page = paged && (source_name == "paged" || source_name == "mixed") ? "ANSI_1251" : "ANSI_1252";
      EXPECT_EQ(LineOf(lines, "codepage"), "codepage " + page);
      if (source_name == "paged") {
        // The layer's true colour beside the index it was given; its line by
        // layer.
        EXPECT_EQ(LineOf(lines, "layer " + cyrLayerUtf8 + " "),
                  "layer " + cyrLayerUtf8 + " 30 Continuous " + (trueColours ? "660510" : "-1"));
        EXPECT_NE(LineOf(lines, "*Model LINE L=" + cyrLayerUtf8 + " T=BYLAYER C=256 R=-1 "), "");
        EXPECT_NE(LineOf(lines, "*Model TEXT L=" + cyrLayerUtf8 + " ").find("|" + cyrTextUtf8 + "| 5"),
                  std::string::npos);
      } else if (source_name == "utf8") {
        EXPECT_EQ(LineOf(lines, "layer " + germanLayer + " "),
                  "layer " + germanLayer + " 5 Continuous -1");
        EXPECT_NE(LineOf(lines, "*Model LINE L=" + germanLayer + " T=BYLAYER C=256 R=-1 "), "");
        EXPECT_NE(LineOf(lines, "*Model TEXT L=" + germanLayer + " ").find("|" + german + "| 9"), std::string::npos);
      } else if (source_name == "mtext") {
        if (v.entry == 0) {
          // R12: one text a line, as the box draws them.
          std::vector<std::string> texts;
          for (const std::string& l : LinesOf(lines, "*Model TEXT L=Notes ")) {
            const std::size_t from = l.find('|'), to = l.rfind('|');
            texts.push_back(l.substr(from + 1, to - from - 1));
          }
          std::vector<std::string> expected = drawnLines;
          expected.push_back("centred");
          EXPECT_EQ(texts, expected);
          EXPECT_EQ(LineOf(lines, "*Model MTEXT"), "");
        } else {
          // Point, height, width, string and attachment.
          const std::vector<std::string> mtexts = LinesOf(lines, "*Model MTEXT L=Notes T=BYLAYER C=256 R=-1 ");
          ASSERT_EQ(mtexts.size(), 2u);
          EXPECT_NE(mtexts[0].find(" 0.0 100.0 0.0 10.0 300.0 |" + std::string(kWrappedText) + "| 1"), std::string::npos)
              << mtexts[0];
          EXPECT_NE(mtexts[1].find(" 150.0 100.0 0.0 10.0 300.0 |centred| 2"), std::string::npos) << mtexts[1];
          EXPECT_EQ(LineOf(lines, "*Model TEXT"), "");
        }
      } else if (source_name == "hairline") {
        // The line keeps the weight of 0.00 mm (R12 holds no weights).
        EXPECT_NE(LineOf(lines, "layer Hairline 1 Continuous"), "");
        EXPECT_NE(LineOf(lines, std::string("*Model LINE L=Hairline T=BYLAYER C=256 R=-1 W=") + (v.entry == 0 ? "-1" : "0") + " "), "")
            << LineOf(lines, "*Model LINE");
      } else if (source_name == "hatches") {
        const std::vector<std::string> hatches = LinesOf(lines, "*Model HATCH ");
        if (v.entry == 0) {
          // R12: the fill as filled quadrilaterals of its area, the
          // outlines and the pattern as lines and arcs in their colours.
          EXPECT_TRUE(hatches.empty());
          EXPECT_NEAR(SolidArea(lines, "Fill"), kHatchFilledArea, 0.01 * kHatchFilledArea);
          EXPECT_EQ(LinesOf(lines, "*Model SOLID L=Fill T=BYLAYER C=256 ").size(),
                    LinesOf(lines, "*Model SOLID").size());
          EXPECT_EQ(LinesOf(lines, "*Model ARC L=Fill ").size(), 1u);
          EXPECT_EQ(LinesOf(lines, "*Model POLYLINE L=Fill ").size(), 1u);
          EXPECT_EQ(LinesOf(lines, "*Model ARC L=Hatch T=BYLAYER C=3 ").size(), 1u);
          EXPECT_GT(LinesOf(lines, "*Model LINE L=Hatch T=BYLAYER C=3 ").size(), 3u + 4u);
        } else {
          // One hatch each, of the layer, colour, pattern, scale, angle,
          // paths and pattern lines read in, and nothing beside them.
          ASSERT_EQ(hatches.size(), 2u);
          for (std::size_t i = 0; i < hatches.size(); ++i) {
            EXPECT_EQ(hatches[i].substr(0, hatches[i].find(" R=")),
                      sourceHatches[i].substr(0, sourceHatches[i].find(" R=")));
            EXPECT_TRUE(SameHatchValues(hatches[i], sourceHatches[i])) << hatches[i] << "\n" << sourceHatches[i];
          }
          EXPECT_EQ(LineOf(lines, "*Model SOLID"), "");
          EXPECT_EQ(LineOf(lines, "*Model LINE"), "");
          EXPECT_EQ(LineOf(lines, "*Model LWPOLYLINE"), "");
        }
      } else if (source_name == "names") {
        // "0" stays the format's own layer; R12 names hold no blank.
        const std::string twoWords = v.entry == 0 ? "Two_Words" : "Two Words";
        EXPECT_EQ(LineOf(lines, "layer 0 "), std::string("layer 0 3 Continuous -1"));
        EXPECT_EQ(LineOf(lines, "layer 0_"), "");
        EXPECT_EQ(LineOf(lines, "layer " + twoWords + " "),
                  "layer " + twoWords + " 4 Continuous -1");
        EXPECT_NE(LineOf(lines, "*Model LINE L=0 T=BYLAYER C=256 "), "");
        EXPECT_NE(LineOf(lines, "*Model LINE L=" + twoWords + " T=BYLAYER C=256 "), "");
        // Read back, the lines are on the layers they were written on.
        gEntList->DeleteAll();
        zolDXFFilterC again;
        again.modeFlag = 1;
        FileSpec file(dir.c_str(), name.c_str());
        ASSERT_EQ(again.Import(&file), 1);
        std::set<std::string> layers;
        char layer[80];
        for (EntListElement* e = gEntList->Head(); e; e = e->Next())
          if (e->GetEnt()->Header.Kind == EntKind::kLine)
            layers.insert(gLayers->GetLayerName(e->GetEnt()->Header.LayerId, layer, 80));
        EXPECT_EQ(layers, (std::set<std::string>{"0", twoWords}));
      } else {
        // Before 2007 the page of most of the characters: the name writes
        // "_" for the rest, the text the character's code.
        const std::string layer = paged ? mixedLayer.substr(0, mixedLayer.size() - 2) + "_" : mixedLayer;
        const std::string text = paged ? "\\U+03A9" + mixedText.substr(2) : mixedText;
        EXPECT_NE(LineOf(lines, "layer " + layer + " "), "");
        EXPECT_NE(LineOf(lines, "*Model TEXT L=" + layer + " ").find("|" + text + "|"), std::string::npos)
            << LineOf(lines, "*Model TEXT");
      }
      const std::vector<std::string>& shown = boxes[name];
      if (source_name == "mixed" && paged) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("ANSI_1251"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find(": 1 in 1 layer names"), std::string::npos) << shown[0];
        EXPECT_NE(shown[0].find("1 in 1 texts"), std::string::npos) << shown[0];
      } else if (source_name == "names" && v.entry == 0) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("1 characters in 1 layer names are written as underscores"), std::string::npos) << shown[0];
      } else {
        EXPECT_TRUE(shown.empty()) << (shown.empty() ? "" : shown[0]);
      }
    }
  }
}
