// DWG drawings through the import a user reaches, read by the DWG reader
// program on LibreDWG where Node.js and the library are installed: each
// example drawing comes in as the DXF twin its own program saved does, entity
// by entity; each one-entity drawing matches its program's listing; what
// the reader could not carry, versions it cannot read, protected drawings
// and a reader that fails, runs away or is stopped are told in a box.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <set>
#include <sstream>

#include "base/LanguageText.h"
#include "base/LanguageTextWith.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/tests/staged_strings.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "drafting/TextClass.h"
#include "base/ChildProcess.h"
#include "files/DwgReader.h"
#include "files/dxf/OdDbDatabase.h"
#include "files/filters/tests/drawing_exchange_fixture.h"
#include "files/filters/tests/dwg_reader_stage.h"
#include "files/filters/zolAutocadFilterC.h"
#include "test_paths.h"

namespace {

const std::string kDwgData = ZOL_DATA_SOURCE_DIR "/../modeling/files/tests/dwg/";
const std::string& kDwgStage = zoltest::kDwgReaderStage;
using zoltest::DwgReaderInstalled;

// One line an entity: its kind, membership, layer, pen, points and text;
// the numbers as words of their own, for comparing within a tolerance.
std::vector<std::string> Snapshot() {
  std::vector<std::string> out;
  char layer[256];
  for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
    EntData* e = element->GetEnt();
    if (e->Header.Deleted) continue;
    std::ostringstream line;
    line.imbue(std::locale::classic());
    line.precision(17);
    line << "kind " << e->Header.Kind << " " << static_cast<int>(e->Header.SubType) << " member "
         << static_cast<int>(e->Header.Member) << " layer " << gLayers->GetLayerName(e->Header.LayerId, layer, sizeof layer)
         << " weight " << e->Header.Pen.GetWeight() << " pattern " << e->Header.Pen.GetPattern();
    const RGBColor c = e->Header.Pen.GetColor();
    line << " colour " << int{c.r} << " " << int{c.g} << " " << int{c.b};
    if (e->Name) line << " name |" << e->Name << "|";
    line << " points";
    for (int i = 0; i < e->NumDefPts; ++i) line << " " << e->Pts[i].x << " " << e->Pts[i].y << " " << e->Pts[i].z;
    if (auto* t = dynamic_cast<TextClass*>(e)) line << " text |" << t->FullText() << "|";
    out.push_back(line.str());
  }
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A whole word as a number, under every locale.
bool Number(const std::string& word, double& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// Empty when the two lines say the same, numbers within 1e-9 of the larger
// of the two and 1.
std::string Difference(const std::string& a, const std::string& b) {
  const std::vector<std::string> x = Words(a), y = Words(b);
  if (x.size() != y.size()) return "different lengths";
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] == y[i]) continue;
    double u = 0, v = 0;
    if (!Number(x[i], u) || !Number(y[i], v)) return "word " + std::to_string(i) + ": " + x[i] + " against " + y[i];
    if (std::fabs(u - v) > 1e-9 * std::max({1.0, std::fabs(u), std::fabs(v)}))
      return "number " + std::to_string(i) + ": " + x[i] + " against " + y[i];
  }
  return {};
}

class DwgImportTest : public DrawingExchangeTest {
 protected:
  void SetUp() override {
    DrawingExchangeTest::SetUp();
    strings_ = std::make_unique<StagedStrings>();
    ASSERT_TRUE(strings_->Loaded());
    if (!DwgReaderInstalled()) GTEST_SKIP() << "Node.js or the DWG library is not installed";
    SetDwgReaderScript(kDwgStage + "/readdwg.mjs");
  }
  void TearDown() override {
    SetDwgReaderScript("");
    strings_.reset();
    DrawingExchangeTest::TearDown();
  }

  // The drawing through File > Open, into an emptied document: what came in.
  std::vector<std::string> Open(const std::string& path, short type) {
    ClearDocument();
    boxes.clear();
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    FileSpec file(folder.c_str(), std::filesystem::path(path).filename().string().c_str());
    FILE_OpenFile(file, type, 102);
    return Snapshot();
  }

  std::unique_ptr<StagedStrings> strings_;
};

// The entities of one import that the other lacks, after pairing each
// line with an equal one of the other (numbers within the tolerance), in
// order among lines of the same kind.
struct Unpaired {
  std::vector<std::string> dwg, dxf;
};

std::string KindOf(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  return w.size() > 6 ? w[1] + " " + w[2] + " " + w[4] + " " + w[6] : line;
}

// The line with its numbers to seven digits: equal lines share it but for
// a rounding at its edge.
std::string Rounded(const std::string& line) {
  std::string out;
  for (const std::string& w : Words(line)) {
    double v = 0;
    char buffer[32];
    if (Number(w, v)) {
      const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v) < 1e-9 ? 0.0 : v,
                                              std::chars_format::general, 7);
      out.append(buffer, end);
    } else {
      out += w;
    }
    out += ' ';
  }
  return out;
}

Unpaired Pair(const std::vector<std::string>& dwg, const std::vector<std::string>& dxf) {
  std::map<std::string, std::vector<std::size_t>> byKind, byRounded;
  for (std::size_t j = 0; j < dxf.size(); ++j) {
    byKind[KindOf(dxf[j])].push_back(j);
    byRounded[Rounded(dxf[j])].push_back(j);
  }
  std::vector<bool> used(dxf.size(), false);
  Unpaired out;
  std::map<std::string, std::size_t> next;
  const auto take = [&](const std::string& line, std::size_t j) {
    if (used[j] || !Difference(line, dxf[j]).empty()) return false;
    used[j] = true;
    return true;
  };
  for (const std::string& line : dwg) {
    const std::string kind = KindOf(line);
    const std::vector<std::size_t>& candidates = byKind[kind];
    // Nearly always the next one of its kind; else one that rounds alike;
    // else one of its kind near it (a few, so that an import gone wrong
    // fails fast).
    bool paired = next[kind] < candidates.size() && take(line, candidates[next[kind]]);
    if (paired) ++next[kind];
    for (const std::size_t j : byRounded[Rounded(line)])
      if (!paired) paired = take(line, j);
    for (std::size_t k = next[kind] - std::min<std::size_t>(next[kind], 32); !paired && k < candidates.size() && k < next[kind] + 32; ++k)
      paired = take(line, candidates[k]);
    if (!paired) out.dwg.push_back(line);
  }
  for (std::size_t j = 0; j < dxf.size(); ++j)
    if (!used[j]) out.dxf.push_back(dxf[j]);
  return out;
}

std::map<std::string, int> KindsOf(const std::vector<std::string>& lines) {
  std::map<std::string, int> kinds;
  for (const std::string& line : lines) ++kinds["kind " + Words(line)[1]];
  return kinds;
}

// The curves of a kind, top-level ones, in list order.
std::vector<EntData*> CurvesOfKind(int kind) {
  std::vector<EntData*> out;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (!e->GetEnt()->Header.Deleted && e->GetEnt()->Header.IsType(kind)) out.push_back(e->GetEnt());
  return out;
}

// Points at even shares of a curve's length.
std::vector<Pt3D> Samples(EntData* curve, int n) {
  const double length = CurveClass::GetLength(curve);
  std::vector<double> at;
  for (int i = 0; i <= n; ++i) at.push_back(length * i / n);
  std::vector<Pt3D> points;
  EXPECT_TRUE(CurveClass::PointsAtDistances(curve, at, &points));
  return points;
}

double Distance(const Pt3D& a, const Pt3D& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

struct TwinCase {
  const char* drawing;
  // What the DXF twin holds that the DWG import lacks, by entity kind, and
  // the other way round, each for a reason the test names.
  std::map<std::string, int> twinOnly, dwgOnly;
  const char* why;
  // The lines of the import box the DWG's has beyond the twin's, or in
  // place of the twin's line of their kind.
  std::set<std::string> dwgAlsoLeftOut = {};
};

// The box lines that count a kind left out ("    KIND: n").
std::set<std::string> LeftOutLines(const std::vector<std::string>& boxes) {
  std::set<std::string> out;
  for (const std::string& box : boxes) {
    std::istringstream lines(box);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("    ", 0) == 0) out.insert(line);
  }
  return out;
}

TEST_F(DwgImportTest, EachExampleComesInAsItsDxfTwin) {
  // A DWG file keeps a spline by fit points without control points: the
  // import makes the cubic its program makes of them. One example spline is
  // fitted exactly and pairs with its twin's; the other is fitted within a
  // tolerance of one drawing unit, and the twin holds that program's fit,
  // which the import's exact one follows within the tolerance.
  const std::map<std::string, int> fitted = {{"kind 16", 1}};
  const auto with = [&](std::map<std::string, int> kinds) {
    kinds.insert(fitted.begin(), fitted.end());
    return kinds;
  };
  const TwinCase cases[] = {
      {"example_2000", fitted, fitted, "a spline fitted within a tolerance"},
      // LibreDWG reads the two attribute definitions of the model space as
      // hidden (the twin's are shown). The table comes in by its block as
      // the twin's does. Its DXF text of a 2018 drawing holds no ACIS data:
      // the twin's 3D solid and regions come in from the DXF file alone (the
      // box counts the DWG's).
      {"example_2018", with({{"kind 5", 2}, {"kind 4", 1}, {"kind 15", 2}}), fitted, "and what LibreDWG reads of 2018",
       {"    3DSOLID: 1", "    REGION: 2"}},
      // The twin, saved as R14, holds the table as a reference to its block,
      // the multileader as a proxy, the arc dimension as a block of its own
      // and the light not at all; the DWG keeps them as their kinds: the
      // table comes in as its block's pieces (its 7 texts and 31 lines in a
      // group, and one line of no length refused, as from the 2018 twin),
      // the arc dimension as a dimension, the light and the multileader are
      // counted.
      {"example_r14", with({{"kind 21", 4}, {"kind 9", 2}, {"kind 10", 2}, {"kind 5", 1}, {"kind 7", 2}, {"kind 8", 4}}),
       with({{"kind 33", 1}, {"kind 5", 7}, {"kind 9", 31}, {"kind 22", 1}}), "and the R14 twin's stand-ins",
       {"    entity LIGHT: 1", "    entity MULTILEADER: 1", "    LINE: 2"}},
      {"per-entity-2018/Leader", {}, {}, ""},
      {"per-entity-2018/Constraints", {}, {}, ""},
  };
  constexpr double kFitTolerance = 1.0;
  for (const TwinCase& c : cases) {
    SCOPED_TRACE(c.drawing);
    const std::vector<std::string> dwg = Open(kDwgData + c.drawing + ".dwg", kFileTypeDwg);
    const std::set<std::string> dwgLeftOut = LeftOutLines(boxes);
    std::vector<std::vector<Pt3D>> dwgShapes;
    for (EntData* s : CurvesOfKind(EntKind::kKernelCurve)) dwgShapes.push_back(Samples(s, 64));
    const std::vector<std::string> dxf = Open(kDwgData + c.drawing + ".dxf", kFileTypeDxf);
    // The box counts what the twin's counts, and the kinds the DWG keeps as
    // their own where the twin keeps stand-ins.
    std::set<std::string> expectedLeftOut = LeftOutLines(boxes);
    for (const std::string& line : c.dwgAlsoLeftOut) {
      const std::string kind = line.substr(0, line.find(':') + 1);
      std::erase_if(expectedLeftOut, [&](const std::string& l) { return l.rfind(kind, 0) == 0; });
      expectedLeftOut.insert(line);
    }
    EXPECT_EQ(dwgLeftOut, expectedLeftOut) << c.why;
    ASSERT_GT(dwg.size(), 0u);
    const Unpaired unpaired = Pair(dwg, dxf);
    EXPECT_EQ(KindsOf(unpaired.dxf), c.twinOnly) << c.why;
    EXPECT_EQ(KindsOf(unpaired.dwg), c.dwgOnly) << c.why;
    // Each spline runs where its twin runs: exactly, or within the fit's
    // tolerance.
    const std::vector<EntData*> twinSplines = CurvesOfKind(EntKind::kKernelCurve);
    ASSERT_EQ(dwgShapes.size(), twinSplines.size());
    int exact = 0;
    for (const std::vector<Pt3D>& shape : dwgShapes) {
      double nearest = HUGE_VAL;
      for (EntData* twinSpline : twinSplines) {
        const std::vector<Pt3D> twin = Samples(twinSpline, 64);
        if (twin.size() != shape.size() || Distance(twin.front(), shape.front()) > 1e-6) continue;
        double far = 0;
        for (std::size_t k = 0; k < twin.size(); ++k) far = std::max(far, Distance(twin[k], shape[k]));
        nearest = std::min(nearest, far);
        exact += far < 1e-6 * CurveClass::GetLength(twinSpline) ? 1 : 0;
      }
      EXPECT_LE(nearest, kFitTolerance);
    }
    EXPECT_EQ(exact, static_cast<int>(dwgShapes.size()) - (c.dwgOnly.empty() ? 0 : 1));
  }
}

// The properties of a listing, by name: the numbers of each (a point or
// list as its numbers, "..." ending a list cut short), or its quoted text.
struct Listing {
  std::map<std::string, std::vector<double>> numbers;
  std::map<std::string, std::string> texts;
};

Listing ReadListing(const std::string& path) {
  Listing out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(";   ", 0) != 0) continue;
    const std::size_t eq = line.find(" = ");
    if (eq == std::string::npos) continue;
    std::string key = line.substr(4, eq - 4);
    if (const std::size_t ro = key.find(" (RO)"); ro != std::string::npos) key.erase(ro);
    std::string value = line.substr(eq + 3);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (value.size() >= 2 && value.front() == '"') {
      out.texts[key] = value.substr(1, value.size() - 2);
      continue;
    }
    if (!value.empty() && value.front() == '(') value = value.substr(1, value.find(')') - 1);
    std::istringstream words(value);
    words.imbue(std::locale::classic());
    std::vector<double> numbers;
    for (std::string w; words >> w;) {
      if (w == "...") break;
      double v = 0;
      if (!Number(w, v)) {
        numbers.clear();
        break;
      }
      numbers.push_back(v);
    }
    if (!numbers.empty()) out.numbers[key] = numbers;
  }
  return out;
}

// What the listing's six significant digits leave open of a value.
double Slack(double listed) {
  return listed == 0 ? 0 : 0.51 * std::pow(10.0, std::floor(std::log10(std::fabs(listed))) - 5);
}
double Slack(const Pt3D& p) { return std::hypot(Slack(p.x), Slack(p.y), Slack(p.z)); }

// Within what the listing's digits leave open, and what those of the
// listed values it was measured from leave (slack), or, for a value
// printed as 0, a millionth of the drawing's size.
bool Listed(double made, double listed, double size, double slack) {
  if (listed == 0) return std::fabs(made) <= 1e-6 * size + slack;
  return std::fabs(made - listed) <= Slack(listed) + slack + 1e-12 * std::fabs(listed);
}

double Nearest(const std::vector<Pt3D>& polyline, const Pt3D& p) {
  double best = HUGE_VAL;
  for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
    const Pt3D a = polyline[i], b = polyline[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, l2 = dx * dx + dy * dy + dz * dz;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy + (p.z - a.z) * dz) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, Distance(p, Pt3D{a.x + t * dx, a.y + t * dy, a.z + t * dz}));
  }
  return best;
}

struct ListingCase {
  const char* name;
  // The listing's points are x, y pairs (a lightweight polyline's).
  bool flatCoordinates;
  // The listed coordinates are a multiline's, whose lengths are its lines'
  // together.
  bool coordinatesOffCurve;
  // The share of its length the curve the drawing keeps may differ from the
  // listed one by: a helix's listing gives the true helix's length, the
  // drawing the spline that draws it.
  double lengthShare = 0;
};

TEST_F(DwgImportTest, OneEntityDrawingsMatchTheirListings) {
  const ListingCase cases[] = {
      {"Arc", false, false},     {"circle", false, false},   {"Ellipse", false, false},  {"Line", false, false},
      {"Point", false, false},   {"Polyline", true, false},  {"Polygon", true, false},   {"Donut", true, false},
      {"PolyLine3D", false, false}, {"Spline", false, false}, {"RAY", false, false},   {"ConstructionLine", false, false},
      {"Text", false, false},    {"Multiline", false, true}, {"Helix", false, false, 1e-3},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Listing listing = ReadListing(kDwgData + "per-entity-2018/" + c.name + ".txt");
    Open(kDwgData + "per-entity-2018/" + c.name + ".dwg", kFileTypeDwg);
    // It came in whole: no box, though the log notes the objects beside it.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    std::vector<EntData*> curves, others;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (entity->Header.Deleted || entity->Header.IsType(EntKind::kGroup)) continue;
      (CurveClass::IsCurve(entity) && !entity->Header.IsType(EntKind::kPoint) ? curves : others).push_back(entity);
    }
    ASSERT_FALSE(curves.empty() && others.empty()) << "nothing came in";
    char layer[256];
    // Every curve on its layer, rays and construction lines too.
    if (listing.texts.count("Layer")) {
      for (EntData* e : curves)
        EXPECT_EQ(gLayers->GetLayerName(e->Header.LayerId, layer, sizeof layer), listing.texts.at("Layer"));
    }
    // The curves end to end, sampled finely.
    std::vector<Pt3D> chain;
    double length = 0, size = 1;
    for (EntData* curve : curves) {
      length += CurveClass::GetLength(curve);
      // A line's points are its corners; other curves are sampled, a
      // spline's sharp turns more finely.
      const std::vector<Pt3D> points = curve->Header.IsType(EntKind::kLine)
                                           ? std::vector<Pt3D>(curve->Pts, curve->Pts + curve->NumDefPts)
                                           : Samples(curve, curve->Header.IsType(EntKind::kKernelCurve) ? 16384 : 4096);
      chain.insert(chain.end(), points.begin(), points.end());
    }
    for (const Pt3D& p : chain) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const auto number = [&](const char* key) { return listing.numbers.at(key).front(); };
    const auto point = [&](const char* key, std::size_t at = 0) {
      const std::vector<double>& v = listing.numbers.at(key);
      return Pt3D{v[at], v[at + 1], at + 2 < v.size() ? v[at + 2] : 0.0};
    };
    const auto onCurve = [&](const Pt3D& p, const char* what) {
      EXPECT_LE(Nearest(chain, p), Slack(p) + 1e-9 * size) << what << " " << p.x << " " << p.y << " " << p.z;
    };
    int checked = 0;
    for (const char* key : {"Length", "ArcLength", "TotalLength"})
      if (listing.numbers.count(key) && !c.coordinatesOffCurve) {
        EXPECT_PRED4(Listed, length, number(key), size, c.lengthShare * number(key)) << key;
        ++checked;
      }
    for (const char* key : {"StartPoint", "EndPoint", "BasePoint", "SecondPoint"})
      if (listing.numbers.count(key)) {
        onCurve(point(key), key);
        ++checked;
      }
    if (listing.numbers.count("Center") && listing.numbers.count("Radius")) {
      const Pt3D centre = point("Center");
      double worst = 0;
      for (const Pt3D& p : chain) worst = std::max(worst, std::fabs(Distance(p, centre) - number("Radius")));
      EXPECT_LE(worst, Slack(number("Radius")) + Slack(centre)) << "radius";
      ++checked;
    }
    if (listing.numbers.count("MajorAxis")) {
      const Pt3D centre = point("Center"), major = point("MajorAxis"), minor = point("MinorAxis");
      for (int side : {-1, 1}) {
        const Pt3D a{centre.x + side * major.x, centre.y + side * major.y, centre.z + side * major.z};
        const Pt3D b{centre.x + side * minor.x, centre.y + side * minor.y, centre.z + side * minor.z};
        EXPECT_LE(Nearest(chain, a), Slack(centre) + Slack(major)) << "major axis end";
        EXPECT_LE(Nearest(chain, b), Slack(centre) + Slack(minor)) << "minor axis end";
      }
      ++checked;
    }
    const char* pointsKey = listing.numbers.count("FitPoints") ? "FitPoints" : "Coordinates";
    if (listing.numbers.count(pointsKey) && !c.coordinatesOffCurve) {
      const std::size_t step = c.flatCoordinates ? 2 : 3;
      const std::vector<double>& v = listing.numbers.at(pointsKey);
      for (std::size_t at = 0; at + step <= v.size(); at += step) {
        const Pt3D p{v[at], v[at + 1], step == 3 ? v[at + 2] : 0.0};
        if (!curves.empty()) onCurve(p, pointsKey);
        else {
          ASSERT_EQ(others.size(), 1u);
          EXPECT_PRED4(Listed, others[0]->Pts[0].x, p.x, size, 0.0);
          EXPECT_PRED4(Listed, others[0]->Pts[0].y, p.y, size, 0.0);
          EXPECT_PRED4(Listed, others[0]->Pts[0].z, p.z, size, 0.0);
        }
      }
      ++checked;
    }
    // The area closed by the chord from its end back to its start.
    if (listing.numbers.count("Area") && !chain.empty()) {
      double twice = 0;
      for (std::size_t i = 0; i < chain.size(); ++i) {
        const Pt3D& a = chain[i];
        const Pt3D& b = chain[(i + 1) % chain.size()];
        twice += a.x * b.y - b.x * a.y;
      }
      EXPECT_PRED4(Listed, std::fabs(twice) / 2, number("Area"), size, 0.0) << "area";
      ++checked;
    }
    // A spline's degree, as the drawing keeps it or its program fits it.
    if (listing.numbers.count("Degree")) {
      ASSERT_EQ(curves.size(), 1u);
      NurbData form;
      ASSERT_TRUE(CurveEntityToNurbData(curves[0], &form, 1));
      EXPECT_EQ(form.degree, number("Degree"));
      ++checked;
    }
    if (listing.texts.count("TextString")) {
      ASSERT_EQ(others.size(), 1u);
      auto* text = dynamic_cast<TextClass*>(others[0]);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->FullText(), listing.texts.at("TextString"));
      ++checked;
    }
    if (c.coordinatesOffCurve) {
      // Set at its top, the multiline's first line runs through its
      // vertices.
      const std::vector<double>& v = listing.numbers.at("Coordinates");
      for (std::size_t at = 0; at + 3 <= v.size(); at += 3) onCurve(point("Coordinates", at), "vertex");
      ++checked;
    }
    EXPECT_GT(checked, 0) << "the listing gave nothing to check";
  }
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Drawings the reader must not take: each refused with a box that says
// why, the document left empty.
TEST_F(DwgImportTest, OlderAndProtectedDrawingsAreRefusedWithTheReason) {
  const std::string drawing = Bytes(kDwgData + "per-entity-2018/Line.dwg");
  // Releases before R13 are refused by name before any library reads them
  // (the libraries read them only in part).
  const auto release = [&](const char* magic) { return std::string(magic, 6) + drawing.substr(6); };
  std::string locked = drawing;
  locked[0x18] = '\x01';
  struct Case {
    const char* name;
    std::string bytes;
    std::string says;
  };
  const Case cases[] = {
      {"r12.dwg", release("AC1009"), LanguageTextWith(6476, "R11/R12")},
      {"r10.dwg", release("AC1006"), LanguageTextWith(6476, "R10")},
      {"v2.dwg", release("AC2.10"), LanguageTextWith(6476, "2.10")},
      {"locked.dwg", locked, LanguageText(6477)},
      {"cut.dwg", drawing.substr(0, 200), LanguageTextWith(6411, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    Open(dir + c.name, kFileTypeDwg);
    EXPECT_TRUE(TopLevel().empty());
    std::string all;
    for (const std::string& box : boxes) all += box + "\n";
    EXPECT_NE(all.find(c.says.substr(0, c.says.size() - 2)), std::string::npos) << all;
    // One box says it, with where the log is.
    EXPECT_EQ(boxes.size(), 1u) << all;
  }
}

// A reader that crashes, runs on, eats memory, is stopped with Esc or
// sends what no reader sends: the read fails with the reason, this
// process goes on.
TEST_F(DwgImportTest, AReaderThatFailsCostsOnlyItsProcess) {
  const std::string folder = dir + "standin/";
  std::filesystem::create_directories(folder + "node_modules/@mlightcad/libredwg-web");
  const std::string held = "fs.writeFileSync(out + '/held.txt', 'version AC1032\\nentity model LINE 1\\n');";
  const std::string line = "fs.writeFileSync(out + '/drawing.dxf', '0\\nSECTION\\n2\\nENTITIES\\n0\\nLINE\\n8\\n0\\n10\\n0\\n20\\n0\\n11\\n1\\n21\\n1\\n0\\nENDSEC\\n0\\nEOF\\n');";
  // Sound files made outside the reader's folder and linked into it are
  // not read through their links.
  const std::string elsewhere = folder + "elsewhere/";
  std::filesystem::create_directories(elsewhere);
  std::string made = held + line;
  for (std::size_t at = made.find("out + '/"); at != std::string::npos; at = made.find("out + '/", at))
    made.replace(at, 8, "at + '");
  made = "const at = '" + elsewhere + "'; " + made;
  struct Case {
    const char* name;
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"sound", held + line, ""},
      {"linked", made + "fs.symlinkSync(at + 'held.txt', out + '/held.txt');"
                        "fs.symlinkSync(at + 'drawing.dxf', out + '/drawing.dxf');",
       "it gave no count of the file"},
      {"hard-linked", made + "fs.linkSync(at + 'held.txt', out + '/held.txt');", "it gave no count of the file"},
      {"linked drawing", held + made + "fs.symlinkSync(at + 'drawing.dxf', out + '/drawing.dxf');",
       "its drawing is missing"},
      {"crash", "process.abort();", "stopped unexpectedly"},
      {"endless", "for (;;) {}", "longer than 1 seconds"},
      {"greedy", "const a = []; for (;;) a.push(Buffer.alloc(1 << 20, 1));", "more than 256 MB"},
      {"escape", "setTimeout(() => {}, 60000);", "stopped with Esc"},
      {"lying", "fs.writeFileSync(out + '/held.txt', 'version AC1032\\nentity model LINE 99999999\\n');" + line,
       "cannot be used: the reader's count is out of form"},
      {"huge", held + "fs.writeFileSync(out + '/drawing.dxf', '999\\n'.repeat(400000));",
       "more than the 1 MB the file allows"},
      {"garbled", held + "fs.writeFileSync(out + '/drawing.dxf', 'no drawing');", "sent what cannot be used"},
      {"silent", "process.exit(0);", "it gave no count of the file"},
      {"another", "fs.writeFileSync(out + '/held.txt', 'version AC1015\\n');" + line, "its count is of another file"},
      {"refused", "fs.writeFileSync(out + '/held.txt', 'version AC1032\\nerror 2048\\n'); process.exit(3);",
       "neither DWG library could read it (LibreDWG's error code 2048)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = folder + c.name + ".mjs";
    std::ofstream(script) << "import fs from 'node:fs';\nconst out = process.argv[3];\n" << c.script << "\n";
    SetDwgReaderScript(script);
    DwgReadSettings settings;
    // Only the endless one is stopped by its time, a quarter of a second
    // that the box rounds up to a whole one.
    settings.limits.fixedTime = std::chrono::milliseconds(std::string(c.name) == "endless" ? 250 : 30000);
    settings.limits.timePerMegabyte = std::chrono::milliseconds(0);
    settings.limits.residentBytes = std::uint64_t{256} << 20;
    settings.limits.textFixed = 1 << 20;
    settings.limits.textPerFileByte = 1;
    int polls = 0;
    if (std::string(c.name) == "escape") settings.cancelled = [&] { return ++polls == 10; };
    DwgDrawing drawing;
    std::string reason;
    const bool read = ReadDwgDrawing(kDwgData + "per-entity-2018/Line.dwg", drawing, reason, settings);
    if (c.says.empty()) {
      EXPECT_TRUE(read) << reason;
      ASSERT_NE(drawing.database, nullptr);
      continue;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(drawing.database, nullptr);
    EXPECT_EQ(reason.rfind(LanguageTextWith(6411, ""), 0), 0u) << reason;
    EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
  }
  SetDwgReaderScript(folder + "missing.mjs");
  DwgDrawing drawing;
  std::string reason;
  EXPECT_FALSE(ReadDwgDrawing(kDwgData + "per-entity-2018/Line.dwg", drawing, reason));
  EXPECT_EQ(reason, LanguageText(6478));
}

// A drawing LibreDWG reads but cannot write as DXF (its writer stops, as
// it does on some real drawings) is read by the second library: it comes
// in, and one box names the library, why the first stopped, and counts by
// LibreDWG's reading what the second does not carry.
TEST_F(DwgImportTest, TheSecondLibraryReadsWhenTheFirstStops) {
  const std::string folder = dir + "stopping/";
  std::filesystem::create_directories(folder);
  for (const char* file : {"readdwg.mjs", "seconddxf.mjs", "addedrecords.mjs"})
    std::filesystem::copy_file(kDwgStage + "/" + file, folder + file);
  std::filesystem::create_directory_symlink(kDwgStage + "/node_modules", folder + "node_modules");
  std::ofstream(folder + "writedxf.mjs")
      << "import { parentPort } from 'node:worker_threads';\n"
         "parentPort.once('message', () => { throw new WebAssembly.RuntimeError('table index is out of bounds'); });\n";
  SetDwgReaderScript(folder + "readdwg.mjs");
  const std::vector<std::string> made = Open(kDwgData + "example_2018.dwg", kFileTypeDwg);
  const std::map<std::string, int> kinds = KindsOf(made);
  // Its lines, polylines and texts.
  for (const char* kind : {"kind 9", "kind 22", "kind 5"}) EXPECT_GT(kinds.count(kind), 0u) << kind;
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& box = boxes.front();
  EXPECT_NE(box.find(LanguageTextWith(8184, "table index is out of bounds")), std::string::npos) << box;
  // libdxfrw writes no dimensions: LibreDWG counted nine.
  EXPECT_NE(box.find("DIMENSION (model space): 9"), std::string::npos) << box;
}

// The drawing the reader sends has its twin's unit, layers and line
// types. The second library (libdxfrw) reads as many of each kind in the model
// space as the reader counts, of the kinds it reads; it reads no table,
// multileader, multiline, tolerance, solid of the kernel, region, wipeout,
// light or attribute definition, nor in R14 the lightweight polylines and
// hatches, and counts the paper space's viewport as the model's.
TEST_F(DwgImportTest, TheSecondLibraryCountsAsTheReaderDoes) {
  const std::vector<std::string> drawings = {"example_2018", "example_2000", "example_r14"};
  std::vector<std::string> args = {ZOL_DATA_SOURCE_DIR "/../modeling/files/filters/tests/dwg_second_reader.cjs",
                                   kDwgStage + "/node_modules"};
  for (const std::string& d : drawings) args.push_back(kDwgData + d + ".dwg");
  ChildBounds bounds;
  bounds.outputPath = dir + "second.txt";
  const ChildResult run = RunChildProcess("/usr/bin/env", [&] {
    std::vector<std::string> all = {"node"};
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }(), std::chrono::seconds(60), {}, bounds);
  ASSERT_EQ(run.outcome, ChildOutcome::Exited);
  ASSERT_EQ(run.exitCode, 0);
  std::map<std::string, std::map<std::string, long long>> second;
  std::istringstream lines(Bytes(bounds.outputPath));
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() == 3 && w[0].size() > 4 && w[0].substr(w[0].size() - 4) == ".dwg") second[w[0]][w[1]] = std::stoll(w[2]);
  }
  for (const std::string& d : drawings) {
    SCOPED_TRACE(d);
    DwgDrawing drawing;
    std::string reason;
    ASSERT_TRUE(ReadDwgDrawing(kDwgData + d + ".dwg", drawing, reason)) << reason;
    const auto& counted = second[d + ".dwg"];
    int kinds = 0;
    for (const auto& [kind, count] : counted) {
      if (kind == "VIEWPORT") continue;
      const auto held = drawing.held.entities.find({"model", kind});
      EXPECT_EQ(held == drawing.held.entities.end() ? 0 : held->second, count) << kind;
      ++kinds;
    }
    EXPECT_GE(kinds, d == "example_r14" ? 13 : 15);
    // The drawing's unit, layers and line types are its twin's.
    const auto twin = OdDbDatabase::readFile(kDwgData + d + ".dxf");
    EXPECT_EQ(drawing.database->getINSUNITS(), twin->getINSUNITS());
    const auto layers = [](const OdDbDatabase& db) {
      std::vector<std::string> out;
      for (const auto& l : db.layers())
        out.push_back(l->getName() + " " + std::to_string(l->color().red()) + "," + std::to_string(l->color().green()) +
                      "," + std::to_string(l->color().blue()) + " " + l->linetypeName() + " " +
                      std::to_string(l->isOff()) + std::to_string(l->isFrozen()) + std::to_string(l->isLocked()) +
                      " " + std::to_string(l->lineWeight()));
      return out;
    };
    EXPECT_EQ(layers(*drawing.database), layers(*twin));
    std::vector<std::string> dwgTypes, twinTypes;
    for (const auto& t : drawing.database->linetypes()) dwgTypes.push_back(t->getName() + " " + std::to_string(t->numDashes()));
    for (const auto& t : twin->linetypes()) twinTypes.push_back(t->getName() + " " + std::to_string(t->numDashes()));
    EXPECT_EQ(dwgTypes, twinTypes);
  }
}

}  // namespace
