/*
 * Runs the duplicate tools from end to end against an in-memory document and checks what they
 * leave behind. Answerers stand in for the user: each edits a dialog's values and accepts or
 * cancels, so that a tool function can run without a window. The fixture supplies a known work
 * plane, a private settings file and a list of reported refusals. Most tests are tables of cases;
 * NextCase empties the document between them, and the results are compared as entity counts,
 * sorted start points, undo groups and the current work plane.
 */
#include "misc/duplicate_tools/DuplicateTools.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/solids/FeatureArrayParams.h"
#include "dialogs/DuplicateDlgs.h"
#include "dialogs/zolCylinDupDlgC.h"
#include "dialogs/zolPolarDupDlgC.h"
#include "dialogs/zolSpherDupDlgC.h"
#include "misc/duplicate_tools/DuplicateRun.h"
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/tests/hole_plate_fixture.h"
#include "misc/transform/tests/transform_fixture.h"
#include "ui/DialogLayoutFiles.h"
#include "windows/system/ShellGlobals.h"

namespace {

using zoltest::TransformTest;

// Collects the text ids handed to the refusal hook. It is global because that hook is a plain
// function, and SetUp and NextCase empty it.
std::vector<std::uint32_t> gRefusals;

// Entities on the list that are not deleted, split by their Shown flag. The tables expect hidden
// ones where the copies are built up in several stages: 2 positions on 3 rings leave 6 visible and
// 4 hidden, one for each copy beyond the first ring.
struct Counts {
  int visible = 0, hidden = 0;
};

class DuplicateToolTest : public TransformTest {
 protected:
  // The base fixture goes first. gWorkPlane is then pointed at the top plane held by this fixture,
  // so expected coordinates can be written in world axes.
  void SetUp() override {
    TransformTest::SetUp();
    savedPlane_ = gWorkPlane;
    plane_.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
    gWorkPlane = &plane_;
    // The process id in the name keeps test processes that run at the same time from sharing a
    // settings file.
    settings_ = (std::filesystem::temp_directory_path() / ("duplicate-tools-" + std::to_string(::getpid()) + ".ini"))
                    .string();
    std::filesystem::remove(settings_);
    UseDialogSettingsFile(settings_);
    // The linear values live as long as the program. Without this reset, vectorsSet from an
    // earlier test would stop the vectors from being taken from the work plane again.
    LinearDupToolValues() = {};
    gRefusals.clear();
    SetDuplicateRefusal([](std::uint32_t id) { gRefusals.push_back(id); });
    // Answers the large-move question with yes, so that a test never waits for a user.
    SetLargeMoveQuestion([](const char*, const char*) { return true; });
    ToolChanged = 0;
    gCopyType = 0;
    linearArrayType = polarDuplicateType = cylinDuplicateType = 0;
  }
  void TearDown() override {
    SetLinearDupDlgAnswerer({});
    zolPolarDupDlgC::SetAnswerer({});
    zolCylinDupDlgC::SetAnswerer({});
    zolSpherDupDlgC::SetAnswerer({});
    UseDialogSettingsFile("");
    std::filesystem::remove(settings_);
    SetDuplicateRefusal(nullptr);
    SetLargeMoveQuestion(nullptr);
    ToolChanged = 0;
    gCopyType = 0;
    // gWorkPlane must leave plane_ before the fixture is destroyed, or it would point at a dead
    // member.
    gWorkPlane = savedPlane_;
    TransformTest::TearDown();
  }

  Counts Count() const {
    Counts c;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      // An entity can stay on the list with Deleted set, so its presence alone does not count.
      if (x->Header.Deleted) continue;
      (x->Header.Shown ? c.visible : c.hidden)++;
    }
    return c;
  }

  // A fresh document for the next case of a table.
  void NextCase() {
    // The undo history is emptied too, because the tests expect exactly one group per case.
    // Removing the settings file brings the dialogs back to their defaults, on which many cases
    // rely for the values they don't set. The linear values, gCopyType and the plane options are
    // left as they are.
    list_.Clear(true);
    undo_.ClearAll();
    select_.DeselectAll(0);
    std::filesystem::remove(settings_);
    gRefusals.clear();
    ToolChanged = 0;
  }

  // Start points of the visible lines, rounded, sorted.
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (x->Header.Deleted || !x->Header.Shown || !x->Pts) continue;
      out.push_back(PointText(x->Pts[0]));
    }
    // Sorted as text, so the order of creation does not matter. Expected lists have to be in the
    // same text order, in which a minus sign comes before the digits.
    std::sort(out.begin(), out.end());
    return out;
  }

  // Whether every visible line still runs along +X.
  bool AllAlongX() const {
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (x->Header.Deleted || !x->Header.Shown || !x->Pts) continue;
      // Compares the whole vector with (1, 0, 0), so it checks length as well as direction; it
      // fits only source lines of length 1 along X.
      if (Pt3DDistance(x->Pts[1] - x->Pts[0], {1, 0, 0}) > 1e-9) return false;
    }
    return true;
  }


 public:
  static std::string PointText(const Pt3D& p) {
    std::string text;
    for (const double v : {p.x, p.y, p.z}) {
      char number[32];
      // Values that would round to zero are replaced by 0.0, as -0.0001 would otherwise print as
      // "-0.000" and fail to match "0.000". to_chars writes no terminating null, hence the append
      // up to end.ptr.
      const auto end =
          std::to_chars(number, number + sizeof number, std::abs(v) < 5e-4 ? 0.0 : v, std::chars_format::fixed, 3);
      if (!text.empty()) text += ' ';
      text.append(number, end.ptr);
    }
    return text;
  }

 protected:
  CPClass plane_{PlaneSubType::kCustom};
  CPClass* savedPlane_ = nullptr;
  std::string settings_;
};

// Answers a duplicate dialog in place of the user: the edit of the dialog's
// values, then OK when it returns non-zero.
template <class Dialog, class Values>
void Answer(std::type_identity_t<std::function<std::int16_t(Values&, const Dialog&)>> edit) {
  // Takes edit by copy, because the answerer is called long after this function has returned. A
  // zero from edit cancels without touching the dialog. Otherwise Accept decides, so values it
  // refuses also end as 0 and the tool sees a dialog that was not confirmed.
  Dialog::SetAnswerer([edit](Dialog& dialog) -> std::int16_t {
    Values values = dialog.GetValues();
    if (!edit(values, dialog)) return 0;
    return dialog.Accept(values) ? 1 : 0;
  });
}
void AnswerPolar(std::function<std::int16_t(PolarDupValues&, const zolPolarDupDlgC&)> edit) {
  Answer<zolPolarDupDlgC, PolarDupValues>(std::move(edit));
}
void AnswerCylin(std::function<std::int16_t(CylinDupValues&, const zolCylinDupDlgC&)> edit) {
  Answer<zolCylinDupDlgC, CylinDupValues>(std::move(edit));
}
void AnswerSpher(std::function<std::int16_t(SpherDupValues&, const zolSpherDupDlgC&)> edit) {
  Answer<zolSpherDupDlgC, SpherDupValues>(std::move(edit));
}

struct ToolCase {
  const char* name;
  void (*tool)();
  std::function<void()> answer;
  Counts afterLine;
  std::vector<std::string> starts;
};

std::vector<ToolCase> Cases() {
  return {
      {"linear grid", LinearDuplicateTool,
       [] {
         SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions&) {
           // Three positions 2 apart along X times two positions 4 apart along -Y make 6 lines,
           // the source included: x is 1, 3 or 5 and y is 0 or -4.
           v.count1 = 3, v.count2 = 2, v.vector1 = {2, 0, 0}, v.vector2 = {0, -4, 0};
           return std::int16_t{1};
         });
       },
       {6, 0},
       {"1.000 -4.000 0.000", "1.000 0.000 0.000", "3.000 -4.000 0.000", "3.000 0.000 0.000", "5.000 -4.000 0.000",
        "5.000 0.000 0.000"}},
      {"polar turning", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           v.numCopies = 4, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 0},
       {"-1.000 0.000 0.000", "0.000 -1.000 0.000", "0.000 1.000 0.000", "1.000 0.000 0.000"}},
      {"polar two rings", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // The angle counts as a total here, so two positions over 180 degrees lie 180 / (2 - 1)
           // = 180 apart. The rings have radii 1 and 1 + 1 = 2.
           v.numCopies = 2, v.angle = 180, v.numRings = 2, v.spacing = 1, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 2},
       {"-1.000 0.000 0.000", "-2.000 0.000 0.000", "1.000 0.000 0.000", "2.000 0.000 0.000"}},
      {"polar keeping orientation", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // As a step, 90 degrees puts the second position at (0, 1, 0). With rotateDups off the
           // copy is moved there without being turned.
           v.numCopies = 2, v.angle = 90, v.angleAsTotal = 0, v.rotateDups = 0, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {2, 0},
       {"0.000 1.000 0.000", "1.000 0.000 0.000"}},
      {"polar disc", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // The disc lies around (5, 0, 0): one member on the centre and six at radius 2, which
           // makes 7. The source's start (1, 0, 0) is not among the visible ones afterwards.
           v.doGrid = 1, v.numRings = 2, v.spacing = 2, v.rotRef = {1, 0, 0}, v.rotCenter = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {7, 7},
       {"5.000 0.000 0.000", "4.000 -1.732 0.000", "4.000 1.732 0.000", "3.000 0.000 0.000", "6.000 -1.732 0.000",
        "6.000 1.732 0.000", "7.000 0.000 0.000"}},
      {"cylindrical levels", CylindricalDuplicateTool,
       [] {
         AnswerCylin([](CylinDupValues& v, const zolCylinDupDlgC&) {
           // Two positions over a full circle are 180 apart. doGrid turns the odd level by half a
           // step, 90 degrees, so the level at height 10 starts at (0, 1, 10) and (0, -1, 10).
           v.numCopies = 2, v.angle = 360, v.numRings = 2, v.spacing = 10, v.doGrid = 1;
           return std::int16_t{1};
         });
       },
       {4, 3},
       {"-1.000 0.000 0.000", "0.000 -1.000 10.000", "0.000 1.000 10.000", "1.000 0.000 0.000"}},
      {"spherical rows", SphericalDuplicateTool,
       [] {
         AnswerSpher([](SpherDupValues& v, const zolSpherDupDlgC&) {
           v.verNumCopies = 2, v.verAngle = 90, v.verAngleAsTotal = 0, v.horNumCopies = 2, v.horAngle = 360;
           v.rotRef = {0, 0, 1}, v.rotMer = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 3},
       {}},
  };
}

// Each tool has to put all its copies into a single undo group, so that one undo brings the
// document back to the state captured before the run.
TEST_F(DuplicateToolTest, EachToolCopiesTheLineInOneUndoGroup) {
  for (const ToolCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    NextCase();
    Line({1, 0, 0}, {2, 0, 0});
    // Captured after the source line is drawn, so the undone document is expected to hold that
    // line and nothing else.
    const auto before = Capture();
    c.answer();
    c.tool();
    const Counts after = Count();
    EXPECT_EQ(after.visible, c.afterLine.visible);
    EXPECT_EQ(after.hidden, c.afterLine.hidden);
    if (!c.starts.empty()) {
      auto expected = c.starts;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Starts(), expected);
    }
    // RunDuplicateTool ends with SelectMainTool, which shows here as ToolChanged being 1; NextCase
    // has to reset it, as a run stops early while it is set.
    EXPECT_EQ(ToolChanged, 1) << "back to the main selection tool";
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    EXPECT_TRUE(gRefusals.empty());
    DoUndoCommand(0);
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
  }
}

// Repeats the table with a solid as the source. Only visible counts and the undo are compared,
// since the expected start points belong to the line.
TEST_F(DuplicateToolTest, EachToolCopiesABoxSolidAndUndoes) {
  for (const ToolCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    NextCase();
    SolidClass* box = BlockSolid({1, -0.25, -0.25}, {1.5, 0.25, 0.25});
    select_.Select(box, 0, 1, 0);
    const auto before = Capture();
    c.answer();
    c.tool();
    EXPECT_EQ(Count().visible, c.afterLine.visible);
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    DoUndoCommand(0);
    ExpectState(before);
  }
}

// Points at the radius and angles (degrees) about the Z axis, at the heights.
std::vector<std::string> Circle(double radius, std::vector<double> angles, std::vector<double> heights = {0}) {
  constexpr double kDegree = 3.14159265358979323846 / 180;
  std::vector<std::string> out;
  for (const double z : heights)
    for (const double a : angles)
      out.push_back(DuplicateToolTest::PointText({radius * std::cos(a * kDegree), radius * std::sin(a * kDegree), z}));
  return out;
}

// Merges the groups of a case and sorts the result the way Starts() does, so the two lists can be
// compared directly.
std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  std::sort(out.begin(), out.end());
  return out;
}

// An arithmetic row from first: Steps(4, 90, 45) gives 45, 135, 225 and 315.
std::vector<double> Steps(int count, double step, double first = 0) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(first + i * step);
  return out;
}

// Covers how an angle is shared out. As a total it is divided by the number of gaps: count - 1 on
// an open arc, but count on a full circle, where the last position would otherwise fall on the
// first. As a step it is used unchanged.
TEST_F(DuplicateToolTest, PlacementsFollowTheStepAndTotalRules) {
  // The line starts on the reference point (5, 0, 0); the centre is the origin.
  struct Case {
    const char* name;
    void (*tool)();
    std::function<void()> answer;
    Counts after;
    std::vector<std::string> starts;
    bool keepsOrientation = false;
  };
  const Case cases[] = {
      {"6 positions, 360 as total: 5 copies 60 apart", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // A full circle has six gaps for six positions: 360 / 6 = 60.
           v.numCopies = 6, v.angle = 360, v.angleAsTotal = 1, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {6, 0},
       Joined({Circle(5, Steps(6, 60))})},
      {"4 positions, 180 as total: 60 apart", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // An open arc has one gap fewer than positions: 180 / (4 - 1) = 60, so both ends, 0 and
           // 180, are taken.
           v.numCopies = 4, v.angle = 180, v.angleAsTotal = 1, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 0},
       Joined({Circle(5, {0, 60, 120, 180})})},
      {"4 positions, 90 as step", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           v.numCopies = 4, v.angle = 90, v.angleAsTotal = 0, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 0},
       Joined({Circle(5, {0, 90, 180, 270})})},
      {"3 rings 2 apart: radii 5, 7 and 9, hidden steps beyond the first", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           v.numCopies = 2, v.numRings = 3, v.spacing = 2, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {6, 4},
       Joined({Circle(5, {0, 180}), Circle(7, {0, 180}), Circle(9, {0, 180})})},
      {"copies keeping their orientation are only moved", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // Pure moves need no hidden entities, unlike the turned rings above. keepsOrientation
           // makes the test check the lines' direction too.
           v.numCopies = 4, v.numRings = 2, v.spacing = 1, v.rotateDups = 0, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {8, 0},
       Joined({Circle(5, Steps(4, 90)), Circle(6, Steps(4, 90))}),
       true},
      {"reference on the centre: rings run along the X axis", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // The reference lies practically on the centre, so there is no direction from centre to
           // reference for the rings to follow. The X axis is used instead: the line at 5 is
           // repeated 3 further along, at 8.
           v.numCopies = 1, v.numRings = 2, v.spacing = 3, v.rotRef = {0, 0, 0.00001};
           return std::int16_t{1};
         });
       },
       {2, 1},
       {"5.000 0.000 0.000", "8.000 0.000 0.000"}},
      {"disc over 360: the centre member, 6 at radius 2, 12 at radius 4", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // Three rings count the centre as the first: 1 + 6 + 12 = 19. The outer ring is at
           // radius 4 with 360 / 12 = 30 degrees between members.
           v.doGrid = 1, v.numRings = 3, v.spacing = 2, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {19, 19},
       Joined({{"0.000 0.000 0.000"}, Circle(2, Steps(6, 60)), Circle(4, Steps(12, 30))})},
      {"disc over 180: 4 on the first ring", PolarDuplicateTool,
       [] {
         AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
           // On a half disc both ends of the arc are taken, so the ring at radius 2 has members at
           // 0, 60, 120 and 180 degrees; with the centre that makes 5.
           v.doGrid = 1, v.numRings = 2, v.spacing = 2, v.angle = 180, v.rotRef = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {5, 5},
       Joined({{"0.000 0.000 0.000"}, Circle(2, Steps(4, 60))})},
      {"cylinder of 4 over 360 on 3 levels 10 apart: 11 copies, 11 hidden", CylindricalDuplicateTool,
       [] {
         AnswerCylin([](CylinDupValues& v, const zolCylinDupDlgC&) {
           v.numCopies = 4, v.angle = 360, v.numRings = 3, v.spacing = 10;
           return std::int16_t{1};
         });
       },
       {12, 11},
       Joined({Circle(5, Steps(4, 90), {0, 10, 20})})},
      {"staggered levels: the odd ones turn half a step", CylindricalDuplicateTool,
       [] {
         AnswerCylin([](CylinDupValues& v, const zolCylinDupDlgC&) {
           // With doGrid on, the levels at 10 and 30 turn by half of the 90-degree step, which is
           // 45. The turnAngle of 10 has no effect on the expected places.
           v.numCopies = 4, v.angle = 90, v.angleAsTotal = 0, v.numRings = 4, v.spacing = 10, v.doGrid = 1;
           v.turnAngle = 10;
           return std::int16_t{1};
         });
       },
       {16, 15},
       Joined({Circle(5, Steps(4, 90), {0, 20}), Circle(5, Steps(4, 90, 45), {10, 30})})},
      {"a turn of 10 per level", CylindricalDuplicateTool,
       [] {
         AnswerCylin([](CylinDupValues& v, const zolCylinDupDlgC&) {
           // Without doGrid each level turns 10 degrees more than the one below: the starts are at
           // 0 and 180, then 10 and 190, then 20 and 200.
           v.numCopies = 2, v.angle = 180, v.angleAsTotal = 0, v.numRings = 3, v.spacing = 1, v.turnAngle = 10;
           return std::int16_t{1};
         });
       },
       {6, 5},
       Joined({Circle(5, {0, 180}, {0}), Circle(5, {10, 190}, {1}), Circle(5, {20, 200}, {2})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Line({5, 0, 0}, {6, 0, 0});
    c.answer();
    c.tool();
    EXPECT_EQ(Count().visible, c.after.visible);
    EXPECT_EQ(Count().hidden, c.after.hidden);
    EXPECT_EQ(Starts(), c.starts);
    if (c.keepsOrientation) {
      EXPECT_TRUE(AllAlongX());
    }
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
  }
}

// Checks rows of latitude: rows step from the pole towards the meridian point, and each row is
// then spread around the sphere's axis. A row on a pole does not move when turned, so all its
// copies share one place and the expected list repeats that point once per copy.
TEST_F(DuplicateToolTest, SphericalRowsLeaveThePoleTowardsTheMeridian) {
  struct Case {
    const char* name;
    std::int64_t rows, perRow;
    double verAngle, horAngle;
    std::int16_t verTotal, horTotal;
    Counts after;
    std::vector<std::string> starts;
  };
  // From the pole (0, 0, 5) towards the meridian point (5, 0, 0).
  const Case cases[] = {
      {"3 rows 90 apart, 4 per row over 360", 3, 4, 90, 360, 0, 1, {12, 11},
       Joined({std::vector<std::string>(4, "0.000 0.000 5.000"), Circle(5, Steps(4, 90)),
               std::vector<std::string>(4, "0.000 0.000 -5.000")})},
      {"one per row: the row's step is the angle itself", 3, 1, 90, 45, 0, 1, {3, 2},
       {"0.000 0.000 -5.000", "0.000 0.000 5.000", "5.000 0.000 0.000"}},
      {"2 rows over 90 as total", 2, 1, 90, 360, 1, 1, {2, 1}, {"0.000 0.000 5.000", "5.000 0.000 0.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Line({0, 0, 5}, {1, 0, 5});
    // Static, so the lambda can reach the case without capturing it. A static's initializer runs
    // only once, hence the separate assignment for every case.
    static const Case* current = nullptr;
    current = &c;
    AnswerSpher([](SpherDupValues& v, const zolSpherDupDlgC&) {
      v.rotCenter = {0, 0, 0}, v.rotRef = {0, 0, 5}, v.rotMer = {5, 0, 0};
      v.verNumCopies = current->rows, v.horNumCopies = current->perRow;
      v.verAngle = current->verAngle, v.horAngle = current->horAngle;
      v.verAngleAsTotal = current->verTotal, v.horAngleAsTotal = current->horTotal;
      return std::int16_t{1};
    });
    SphericalDuplicateTool();
    EXPECT_EQ(Count().visible, c.after.visible);
    EXPECT_EQ(Count().hidden, c.after.hidden);
    EXPECT_EQ(Starts(), c.starts);
  }
}

// After the run the selection holds the copies alone. Two positions in one row make one copy, so
// the count is 1 and the source's Selected flag is off.
TEST_F(DuplicateToolTest, CopiesAreSelectedAndSourcesNot) {
  EntData* source = Line({0, 0, 0}, {1, 0, 0});
  SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions&) {
    v.count1 = 2, v.count2 = 1;
    return std::int16_t{1};
  });
  LinearDuplicateTool();
  EXPECT_EQ(source->Header.Selected, 0);
  EXPECT_EQ(select_.Count(), 1);
  EXPECT_NE(select_.SelList()[0].Entity, source);
  ExpectSelectionInStep();
}

// Checks three things per option: the value stored afterwards, the corner of the 2 by 2 grid
// farthest from the source, and the user's plane after the run.
TEST_F(DuplicateToolTest, ReferencePlaneIsUsedAndTheUsersPlaneComesBack) {
  struct Case {
    std::int16_t option;
    std::int16_t storedAfter;
    const char* lastStart;
  } cases[] = {
      {0, 0, "2.000 2.000 0.000"},  // the user's top plane
      {3, 3, "2.000 0.000 2.000"},  // XZ: normal +Y, rows along +Z
      {9, 0, "2.000 2.000 0.000"},  // out of range: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    NextCase();
    Line({0, 0, 0}, {1, 0, 0});
    // Sets the frame afresh, so a plane that a previous case failed to restore cannot affect this
    // one.
    plane_.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
    linearArrayType = c.option;
    SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions&) {
      v.count1 = v.count2 = 2, v.vector1 = {2, 0, 0};
      // linearArrayType is read while the dialog runs, by which time the checked option has been
      // stored; an initial 9 is already 0 here and the rows run along Y.
      v.vector2 = linearArrayType == 3 ? Pt3D{0, 0, 2} : Pt3D{0, 2, 0};
      return std::int16_t{1};
    });
    LinearDuplicateTool();
    EXPECT_EQ(linearArrayType, c.storedAfter);
    const auto starts = Starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NE(std::find(starts.begin(), starts.end(), c.lastStart), starts.end()) << starts.back();
    ExpectNear(gWorkPlane->GetNormal(), {0, 0, 1}, "user's plane back");
    // Restoring has to write the saved frame back into the same plane object and not leave
    // gWorkPlane pointing at another.
    EXPECT_EQ(gWorkPlane, &plane_);
  }
}

// A cancel and a refusal both leave the document and the undo history untouched, as the undo group
// is opened only after the dialog was confirmed. Both still lead back to the main selection tool.
TEST_F(DuplicateToolTest, CancelledOrRefusedDialogChangesNothing) {
  struct Case {
    const char* what;
    std::int16_t answer;
    std::int64_t count;
    std::vector<std::uint32_t> refusals;
  } cases[] = {
      {"cancel", 0, 4, {}},
      {"no copies", 1, 0, {DuplicateText::kCountTooSmall}},
      {"negative", 1, -5, {DuplicateText::kCountTooSmall}},
      {"memory", 1, 2000000, {DuplicateText::kTooManyCopies}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Line({1, 0, 0}, {2, 0, 0});
    const auto before = Capture();
    static const Case* current = nullptr;
    current = &c;
    AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
      v.numCopies = current->count;
      // The large case sets rings as well as copies, so the product of the two is far beyond what
      // is accepted; the other cases keep one ring.
      v.numRings = current->count > 1000 ? current->count : 1;
      return current->answer;
    });
    PolarDuplicateTool();
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
    EXPECT_TRUE(undo_.IsUndoEmpty());
    EXPECT_EQ(gRefusals, c.refusals);
    EXPECT_EQ(ToolChanged, 1);
    // A new dialog object still shows 10 copies, so neither the cancelled 4 nor a refused count
    // was kept.
    EXPECT_EQ(zolPolarDupDlgC(0, kDlgModal, 1).GetValues().numCopies, 10) << "refused values are not kept";
  }
}

// The dialog accepts these values, and it is the accept step that turns them down. That shows in a
// message box and not in the refusal hook, and ToolChanged stays 0 because this path leaves
// without SelectMainTool.
TEST_F(DuplicateToolTest, SphereThroughCollinearPointsIsRefused) {
  Line({1, 0, 0}, {2, 0, 0});
  const auto before = Capture();
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
    boxes.push_back(std::string(title) + ": " + text);
    return 1;
  });
  AnswerSpher([](SpherDupValues& v, const zolSpherDupDlgC&) {
    // Both points lie almost on one line through the origin, too close to it to give an axis.
    v.rotRef = {0, 0, 1}, v.rotMer = {0, 0.00001, 3};
    return std::int16_t{1};
  });
  SphericalDuplicateTool();
  SetMessageBoxDlgAnswerer({});
  ExpectState(before);
  EXPECT_TRUE(undo_.IsUndoEmpty());
  EXPECT_TRUE(gRefusals.empty());
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: " + LanguageText(5602)});
  EXPECT_EQ(ToolChanged, 0) << "the tool ends where it stands";
}

// A feature array that cannot be built has to leave no solid, no extra undo group and a single
// report per tool. The linear tool attaches its array without the undo group and the others with
// it, so both ways are covered.
TEST_F(DuplicateToolTest, FeaturesModeFailsCleanlyWithoutLeftovers) {
  using Tool = void (*)();
  const Tool tools[] = {LinearDuplicateTool, PolarDuplicateTool, CylindricalDuplicateTool, SphericalDuplicateTool};
  SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions& o) {
    EXPECT_FALSE(o.linkedEnabled);
    v.count1 = 3;
    return std::int16_t{1};
  });
  AnswerPolar([](PolarDupValues&, const zolPolarDupDlgC&) { return std::int16_t{1}; });
  AnswerCylin([](CylinDupValues&, const zolCylinDupDlgC&) { return std::int16_t{1}; });
  AnswerSpher([](SpherDupValues&, const zolSpherDupDlgC&) { return std::int16_t{1}; });
  SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1});
  select_.Select(box, 0, 1, 0);
  // Earlier work stays whatever the array step does.
  undo_.BeginGroup("earlier", 1);
  undo_.RecordChange(box);
  undo_.CloseGroup();
  const auto before = Capture();
  for (Tool tool : tools) {
    gRefusals.clear();
    // The previous tool left ToolChanged at 1, with which the next run would return before doing
    // anything.
    ToolChanged = 0;
    gCopyType = 1;
    tool();
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    EXPECT_EQ(gRefusals, std::vector<std::uint32_t>{kFeatureArrayFailedText});
  }
}

// Selections that features mode cannot use end the run before the plane and the dialog. The
// answerer records a failure if the dialog is reached at all.
TEST_F(DuplicateToolTest, FeaturesModeNeedsFacesOfOneSolid) {
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
    boxes.push_back(std::string(title) + ": " + text);
    return 1;
  });
  AnswerPolar([](PolarDupValues&, const zolPolarDupDlgC&) {
    ADD_FAILURE() << "no dialog without faces of one solid";
    return std::int16_t{1};
  });
  LineClass* line = Line({0, 0, 0}, {1, 0, 0}, false);
  SolidClass* a = BlockSolid({0, 0, 0}, {1, 1, 1});
  SolidClass* b = BlockSolid({2, 0, 0}, {3, 1, 1});
  struct Case {
    const char* name;
    std::function<void()> pick;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a line", [&] { select_.Select(line, 0, 1, 0); }, {"Error: Not solid"}},
      {"faces of two solids",
       [&] {
         PickFaces(a, {1});
         PickFaces(b, {2});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    select_.DeselectAll(0);
    c.pick();
    gCopyType = 1;
    PolarDuplicateTool();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_TRUE(gRefusals.empty());
    EXPECT_EQ(select_.Count(), 0) << "the pick is cleared";
    EXPECT_TRUE(undo_.IsUndoEmpty());
    // The line and the two boxes are still the only visible entities.
    EXPECT_EQ(Count().visible, 3);
  }
  SetMessageBoxDlgAnswerer({});
}

// Repeats a drilled hole around the plate's middle and checks the resulting solid, its link to the
// plate and the undo.
TEST_F(DuplicateToolTest, PolarFeatureArrayRepeatsTheHole) {
  SetFeatureArrayRegenerator([](SolidClass* array) { return array->Rebuild() > 0; });
  SolidClass* plate = BlockSolid({0, 0, 0}, {40, 40, 10});
  zoltest::DrillHole(plate, 15, 20);
  const std::vector<int> faces = zoltest::HoleFaces(plate, 15, 20);
  ASSERT_FALSE(faces.empty());
  // All faces of the hole are picked, since together they form the feature that is repeated.
  for (int face : faces) PickFaces(plate, {face});
  AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC&) {
    // The hole at (15, 20) is 5 from the centre (20, 20). Four positions 90 degrees apart put
    // holes at (15, 20), (20, 15), (25, 20) and (20, 25).
    v.numCopies = 4, v.rotCenter = {20, 20, 0}, v.rotRef = {15, 20, 0}, v.angle = 360, v.angleAsTotal = 1;
    return std::int16_t{1};
  });
  gCopyType = 1;
  PolarDuplicateTool();
  // Taken out right after the run, before an ASSERT below can leave the test early and let it leak
  // into later tests.
  SetFeatureArrayRegenerator(nullptr);
  EXPECT_TRUE(gRefusals.empty());
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EntData* found = nullptr;
  ASSERT_TRUE(LINK_GetCLink(plate->Links, LINK_SOLID_FEATURE_ARRAY, 1, &found));
  auto* array = dynamic_cast<SolidClass*>(found);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->Header.SubType, FeatureArraySubType::kPolar);
  EXPECT_EQ(array->data.S1, 4) << "the count is kept in the saved fields";
  // Four separate holes are expected, so the volume is the plate's less four times one hole's; a
  // missing or doubled copy would change it.
  EXPECT_NEAR(zoltest::BodyVolume(array), zoltest::kPlateVolume - 4 * zoltest::kHoleVolume, 1);
  for (const Pt3D& at : {Pt3D{15, 20, 0}, Pt3D{20, 15, 0}, Pt3D{25, 20, 0}, Pt3D{20, 25, 0}})
    EXPECT_FALSE(zoltest::HoleFaces(array, at.x, at.y).empty()) << at.x << " " << at.y;
  EXPECT_EQ(plate->Header.Member, 1) << "the array stands in for the plate";

  // Undo has to delete the array and also clear the plate's Member flag, so that the plate stands
  // for itself again.
  DoUndoCommand(0);
  EXPECT_NE(array->Header.Deleted, 0);
  EXPECT_EQ(plate->Header.Deleted, 0);
  EXPECT_EQ(plate->Header.Member, 0);
}

}  // namespace

namespace {

bool AxisAlongZ(Pt3D* first, Pt3D* second) {
  *first = {1, 0, 0};
  *second = {1, 0, 5};
  return true;
}
bool SamePoints(Pt3D* first, Pt3D* second) {
  *first = *second = {1, 0, 0};
  return true;
}
// Leaves both points unwritten, as an input that was given up does.
bool Interrupted(Pt3D*, Pt3D*) { return false; }

// Drives the plane types that need input. Coincident points and a failed entity pick keep the
// user's plane and the run goes on to 4 positions; an interrupted input ends it with only the
// source line.
TEST_F(DuplicateToolTest, TwoPointAndEntityPlanes) {
  struct Case {
    const char* what;
    std::int16_t option;
    AxisPointsFn points;
    std::size_t visible;
    std::vector<std::uint32_t> refusals;
    bool centreEnabled;
  } cases[] = {
      {"axis through two points", 5, AxisAlongZ, 4, {}, false},
      {"coincident points keep the plane", 5, SamePoints, 4, {DuplicateText::kCoincidentPoints}, true},
      {"interrupted point input", 5, Interrupted, 1, {}, true},
      {"no plane picked on the entity keeps the plane", 1, AxisAlongZ, 4, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NextCase();
    Line({2, 0, 0}, {3, 0, 0});
    polarDuplicateType = c.option;
    SetDuplicateAxisPoints(c.points);
    static bool centreEnabled = true;
    // Reset for each case because the static keeps the value of the previous one.
    centreEnabled = true;
    AnswerPolar([](PolarDupValues& v, const zolPolarDupDlgC& o) {
      centreEnabled = o.CenterEnabled();
      v.numCopies = 4;
      v.rotRef = {2, 0, 0};
      return std::int16_t{1};
    });
    PolarDuplicateTool();
    SetDuplicateAxisPoints(nullptr);
    EXPECT_EQ(Starts().size(), c.visible);
    EXPECT_EQ(gRefusals, c.refusals);
    // With interrupted input the dialog never opens, so centreEnabled says nothing there.
    if (c.visible > 1) {
      EXPECT_EQ(centreEnabled, c.centreEnabled);
    }
    ExpectNear(gWorkPlane->GetNormal(), {0, 0, 1}, "user's plane back");
    EXPECT_EQ(ToolChanged, 1);
  }
  // About the picked axis through (1, 0, 0).
  NextCase();
  Line({2, 0, 0}, {3, 0, 0});
  polarDuplicateType = 5;
  SetDuplicateAxisPoints(AxisAlongZ);
  // The last answerer is still installed: 4 positions with the reference at (2, 0, 0). The centre
  // is now the first axis point (1, 0, 0), so the radius is 1 and the starts lie at x 0, 1, 1 and
  // 2.
  PolarDuplicateTool();
  SetDuplicateAxisPoints(nullptr);
  const std::vector<std::string> expected = {"0.000 0.000 0.000", "1.000 -1.000 0.000", "1.000 1.000 0.000",
                                             "2.000 0.000 0.000"};
  EXPECT_EQ(Starts(), expected);
}

// Answers one pick run, then interrupts.
class OnePick : public PlaneToolInput {
 public:
  bool GetPoints(const char*, int, Pt3D*) override { return false; }
  bool PickItems(const char*, std::vector<PlanePickItem>* items) override {
    if (items_.empty()) return false;
    *items = std::move(items_);
    // A vector that was moved from has no guaranteed content, so it is emptied explicitly; the
    // check at the top depends on that.
    items_.clear();
    return true;
  }
  bool AskValue(const char*, double*) override { return false; }
  std::vector<PlanePickItem> items_;
};

// Calls the pick directly, without a step that saves the plane, so the frame of gWorkPlane stays
// changed until the fixture ends.
TEST_F(DuplicateToolTest, PlaneOnAnEntityLiesOnThePickedFace) {
  SolidClass* box = BlockSolid({0, 0, 0}, {4, 2, 1});
  std::vector<int> ids;
  GetEntityTopologyIds(box, kIdFaces, ids);
  int side = -1;
  for (int id : ids) {
    Pt3D p, n;
    // Face ids are not known in advance, so the face on y = 0 is found by its outward normal,
    // which points along -Y.
    if (EvaluateEntityFace(box, id, 1000.5, 1000.5, &p, &n) && n.y < -0.99) side = id;
  }
  ASSERT_NE(side, -1);
  OnePick input;
  input.items_ = {PlanePickItem{box, side, {1, 0, 0.5}, 1000.5, 1000.5}};
  SetPlaneToolInput(&input);
  double u = 0, v = 0;
  EXPECT_EQ(PickWorkPlaneFromEntity(box, &u, &v), side);
  EXPECT_DOUBLE_EQ(u, 1000.5);
  ExpectNear(gWorkPlane->GetNormal(), {0, -1, 0}, "the plane lies on the face");
  EXPECT_EQ(PickWorkPlaneFromEntity(box, &u, &v), -1) << "an interrupted pick gives no face";
  // The input is a local object, so the pointer to it must be withdrawn before the test returns.
  SetPlaneToolInput(nullptr);
  EXPECT_EQ(PickWorkPlaneFromEntity(box, &u, &v), -1) << "no pick without the input";
}

}  // namespace
