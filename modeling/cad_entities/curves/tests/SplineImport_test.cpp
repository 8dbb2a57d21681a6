// Spline text files: blocks of points become through-point B-splines,
// control-point B-splines or polylines in the current list, in inches;
// keywords, comments and tolerances steer them; a damaged file keeps what it
// made and says what it left out.
#include "cad_entities/curves/SplineImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "base/CLocaleNumbers.h"
#include "base/FileSpec.h"
#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/curves/BSplClass.h"
#include "testing/test_env.h"

namespace {

struct Notice {
  std::uint8_t flags;
  std::string text;
};
// The notices are kept outside the fixture because the hook is a lambda without captures and
// cannot reach a member.
std::vector<Notice> gNotices;

// One made curve as the cases describe it: kind, subtype, defining points.
struct SplineImportMade {
  int kind;
  int subType;
  int points;
};

class SplineImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(KernelStart(), 1);
    saved_ = gEntList;
    // Imported curves go into the current list, so the fixture's own list stands in for it and the
    // former one is put back in TearDown.
    gEntList = &list_;
    gNotices.clear();
    SetSplineImportNoticeHook([](short, std::uint8_t flags, const char* text) { gNotices.push_back({flags, text}); });
    dir_ = zoltest::MakeTempFolder("spl");
    UseUnit(kUnitInch);
  }
  void TearDown() override {
    // The hook and the published preferences outlive the fixture unless reset here; the
    // preferences point at units_, a member that dies with it.
    SetSplineImportNoticeHook(nullptr);
    PublishFoundationPrefs(previous_);
    list_.DeleteAll();
    gEntList = saved_;
  }
  void UseUnit(LengthUnit unit) {
    units_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &units_;
    const FoundationPrefs before = PublishFoundationPrefs(prefs);
    // Only the first call saves what was published before. A test that changes the unit again
    // would otherwise save the fixture's own preferences and TearDown would restore those.
    if (!published_) previous_ = before;
    published_ = true;
  }
  // Each call writes a new numbered file and returns the bare name, because Read needs the whole
  // path while FileSpec takes folder and name apart.
  std::string Write(const std::string& text) {
    const std::string name = "f" + std::to_string(files_++) + ".spl";
    EXPECT_TRUE(zoltest::WriteFile(dir_ + name, text));
    return name;
  }
  SplineImportReport Read(const std::string& text) {
    const std::string path = dir_ + Write(text);
    // Binary mode keeps CR and CR LF as written, so the importer itself has to deal with the line
    // ends.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    const SplineImportReport report = ReadSplineFile(f);
    std::fclose(f);
    return report;
  }
  std::vector<SplineImportMade> Curves() const {
    std::vector<SplineImportMade> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      out.push_back({e->GetEnt()->Header.Kind, e->GetEnt()->Header.SubType, e->GetEnt()->NumDefPts});
    return out;
  }

  EntListClass list_;
  EntListClass* saved_ = nullptr;
  zolUnitPrefsGroup units_;
  FoundationPrefs previous_;
  bool published_ = false;
  std::string dir_;
  int files_ = 0;
};

std::string ManyPoints(int count) {
  std::string text = "POLYLINE\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i) + " 0\n";
  return text;
}

TEST_F(SplineImportTest, BlocksKeywordsAndCommentsMakeTheirCurves) {
  constexpr int kB = EntKind::kBSpline, kL = EntKind::kLine, kS = EntKind::kKernelSurface;
  struct Case {
    const char* name;
    std::string text;
    std::vector<SplineImportMade> curves;
    // Lines count from 1 and 0 means that the file was read to its end: in "POLYLINE, 0 0, 1 1,
    // word" the read stops at 4.
    int stoppedAt;
    long dropped;
    // A failed law block still uses up its lines. The "end" given as a range limit is counted here
    // and not reported as a bad line, and the polyline after it is made as usual.
    int lawFailed;
  };
  // A spline through n points has n + 2 defining points, so 3 points give 5 and 2 give 4;
  // control-point splines and polylines keep the number in the file. LAWSPLINE takes the three
  // lines after it, two range limits and the law, and leaves the mode alone: the points that
  // follow in the law case become a polyline again.
  const Case cases[] = {
      {"through points, z optional", "1 2\n3 4 5\n6 7\n", {{kB, 1, 5}}, 0, 0, 0},
      {"control points then a polyline", "VECTORSPLINE\n0 0\n1 1\n2 0\n3 1\nPOLYLINE\n0 0\n5 0\n",
       {{kB, 3, 4}, {kL, 1, 2}}, 0, 0, 0},
      {"NEWSPLINE keeps the mode", "POLYLINE\n0 0\n1 0\nNEWSPLINE\n0 1\n1 1\n2 1\n", {{kL, 1, 2}, {kL, 1, 3}}, 0, 0, 0},
      {"THROUGHSPLINE goes back", "POLYLINE\n0 0\n1 0\nTHROUGHSPLINE\n0 1\n1 2\n2 1\n", {{kL, 1, 2}, {kB, 1, 5}}, 0, 0, 0},
      {"a comment is never a keyword or a point", "POLYLINE\n0 0\n// THROUGHSPLINE\n// 9 9\n1 0\n2 0\n",
       {{kL, 1, 3}}, 0, 0, 0},
      {"short lines and blank lines are skipped", "POLYLINE\n\n0 0\nx\n\r\n1 0\n", {{kL, 1, 2}}, 0, 0, 0},
      {"CR LF and CR line ends", "POLYLINE\r\n0 0\r\n1 0\r2 0\r", {{kL, 1, 3}}, 0, 0, 0},
      {"a keyword anywhere in the line", "now POLYLINE please\n0 0\n1 0\n", {{kL, 1, 2}}, 0, 0, 0},
      {"one point alone makes nothing", "0 0\nNEWSPLINE\n1 1\n2 2\n", {{kB, 1, 4}}, 0, 0, 0},
      {"two or three control points make nothing", "VECTORSPLINE\n0 0\n1 1\n2 0\nPOLYLINE\n0 0\n1 0\n",
       {{kL, 1, 2}}, 0, 0, 0},
      {"a bad line stops the read and keeps the curve before it", "POLYLINE\n0 0\n1 1\nword\n5 5\n6 6\n",
       {{kL, 1, 2}}, 4, 0, 0},
      {"a coordinate that is not finite is a bad line", "POLYLINE\n0 0\n1 1\nnan 2\n3 3\n", {{kL, 1, 2}}, 4, 0, 0},
      {"a single number is a bad line", "POLYLINE\n0 0\n1 1\n7.5\n", {{kL, 1, 2}}, 4, 0, 0},
      {"points past the block limit are counted", ManyPoints(kSplineBlockCapacity + 5),
       {{kL, 1, kSplineBlockCapacity}}, 0, 5, 0},
      // The law's fitted edge is polynomial: a control-point B-spline.
      {"a law block makes its curve", "POLYLINE\n0 0\n1 1\nLAWSPLINE\n0\n1\nvec(x,x,0)\n2 2\n3 3\n",
       {{kL, 1, 2}, {kB, 3, 35}, {kL, 1, 2}}, 0, 0, 0},
      {"a law surface block takes five lines", "POLYLINE\nLAWSURFACE\n0\n1\n0\n1\nvec(x,y,0)\n2 2\n3 3\n",
       {{kS, 225, 0}, {kL, 1, 2}}, 0, 0, 0},
      {"a law the kernel refuses makes nothing", "LAWSPLINE\n0\n1\nvec(x, w)\nPOLYLINE\n0 0\n1 1\n",
       {{kL, 1, 2}}, 0, 0, 1},
      {"a law range without a number makes nothing", "LAWSPLINE\n0\nend\nvec(x,x,0)\nPOLYLINE\n0 0\n1 1\n",
       {{kL, 1, 2}}, 0, 0, 1},
      {"a law block cut short by the end", "POLYLINE\n0 0\n1 1\nLAWSPLINE\n0\n", {{kL, 1, 2}}, 0, 0, 1},
      {"an empty file", "", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    list_.DeleteAll();
    const SplineImportReport report = Read(c.text);
    const std::vector<SplineImportMade> curves = Curves();
    // A wrong count ends the test here, before the loop indexes both vectors by the same position.
    ASSERT_EQ(curves.size(), c.curves.size()) << c.name;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      EXPECT_EQ(curves[i].kind, c.curves[i].kind) << c.name << " #" << i;
      EXPECT_EQ(curves[i].subType, c.curves[i].subType) << c.name << " #" << i;
      EXPECT_EQ(curves[i].points, c.curves[i].points) << c.name << " #" << i;
    }
    // Every expected entity must be counted once in the report, either as a curve or as a law
    // entity.
    EXPECT_EQ(report.curves + report.lawEntities, static_cast<int>(c.curves.size())) << c.name;
    EXPECT_EQ(report.stoppedAtLine, c.stoppedAt) << c.name;
    EXPECT_EQ(report.droppedPoints, c.dropped) << c.name;
    EXPECT_EQ(report.failedLawBlocks, c.lawFailed) << c.name;
  }
}

TEST_F(SplineImportTest, ALongLineIsReadInPiecesUnderItsOwnNumber) {
  // The first piece is a point; the rest of the line is read as the next
  // line and stops the read, reported as line 4 of the file.
  const std::string longLine = "2 0" + std::string(200, ' ') + "tail\n";
  const SplineImportReport report = Read("POLYLINE\n0 0\n1 0\n" + longLine + "3 0\n");
  // The long line is the fourth of the file. Counting each piece as a line of its own would give
  // 5.
  EXPECT_EQ(report.stoppedAtLine, 4);
  ASSERT_EQ(list_.Count(), 1);
  // The three points are 0, 1 and the 2 from the first piece; the "3 0" after the long line is
  // never reached.
  EXPECT_EQ(list_.FirstEntity()->NumDefPts, 3);
}

TEST_F(SplineImportTest, PointsAreScaledFromTheDocumentUnitToInches) {
  struct Case {
    LengthUnit unit;
    double fileX;
    double inches;
  };
  const Case cases[] = {
      {kUnitInch, 2, 2},         {kUnitFoot, 1, 12},      {kUnitMillimetre, 25.4, 1}, {kUnitCentimetre, 2.54, 1},
      {kUnitMetre, 0.0254, 1},   {kUnitYard, 1, 36},      {kUnitDecimetre, 0.254, 1}, {kUnitPoint, 72, 1},
  };
  for (const Case& c : cases) {
    list_.DeleteAll();
    UseUnit(c.unit);
    // Six decimals hold every value in the table without rounding, 0.0254 included, so the scaled
    // result can be checked to 1e-9. The second point is needed because one point alone makes no
    // curve.
    Read("POLYLINE\n" + CFormatText("%.6f", c.fileX) + " 0 0\n0 0 0\n");
    ASSERT_EQ(list_.Count(), 1) << c.unit;
    EXPECT_NEAR(list_.FirstEntity()->Pts[0].x, c.inches, 1e-9) << "unit " << c.unit;
  }
}

TEST_F(SplineImportTest, ATypedToleranceReachesTheNextThroughSplines) {
  // The line after THROUGHTOLERANCE is taken as its value and not as a point. The 0.01 lasts
  // beyond NEWSPLINE, and the -1 is consumed without replacing it, so both blocks still have three
  // points.
  Read("THROUGHTOLERANCE\n0.01\n0 0\n1 1\n2 0\nNEWSPLINE\nTHROUGHTOLERANCE\n-1\n0 1\n1 2\n2 1\n");
  ASSERT_EQ(list_.Count(), 2);
  auto* first = dynamic_cast<BSplClass*>(list_.FirstEntity());
  auto* second = dynamic_cast<BSplClass*>(list_.LastEntity());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->R7, 0.01);
  EXPECT_EQ(second->R7, 0.01) << "a tolerance that is not positive is ignored";
}

TEST_F(SplineImportTest, TheImportSaysWhatItLeftOut) {
  struct Case {
    const char* name;
    std::string text;
    short answer;
    bool fault;
    const char* mentions;
  };
  const Case cases[] = {
      {"clean", "1 2\n3 4\n", 1, false, ""},
      {"bad line", "POLYLINE\n0 0\n1 1\n2 2\nstop\n", 1, true, " 5 "},
      {"dropped points", ManyPoints(kSplineBlockCapacity + 12), 1, true, "12 "},
      {"a law that makes nothing", "LAWSPLINE\n0\n1\nvec(x\n1 2\n3 4\n", 1, true, "1 "},
  };
  for (const Case& c : cases) {
    gNotices.clear();
    list_.DeleteAll();
    const FileSpec file(dir_.c_str(), Write(c.text).c_str());
    EXPECT_EQ(ImportSplineFile(&file), c.answer) << c.name;
    // Even a clean import must post a notice, and back() on an empty vector would be undefined.
    ASSERT_FALSE(gNotices.empty()) << c.name;
    EXPECT_EQ(gNotices.back().flags != 0, c.fault) << c.name << ": " << gNotices.back().text;
    EXPECT_NE(gNotices.back().text.find(c.mentions), std::string::npos) << c.name << ": " << gNotices.back().text;
  }
  gNotices.clear();
  list_.DeleteAll();
  const FileSpec missing(dir_.c_str(), "absent.spl");
  EXPECT_EQ(ImportSplineFile(&missing), 0);
  ASSERT_FALSE(gNotices.empty());
  // A file that cannot be opened differs from a damaged one: the answer is 0, the notice carries
  // flag value 2 and the list stays empty.
  EXPECT_EQ(gNotices.back().flags, 2);
  EXPECT_EQ(list_.Count(), 0);
}

}  // namespace
