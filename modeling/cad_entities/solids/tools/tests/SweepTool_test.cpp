// The sweep tool on scripted input in a top view of 10 pixels per unit: a
// preselected square profile swept along picked lines over the whole path
// or between two picked points, the portion kept on its own path curve
// through a record round trip and a rebuild, the style with an origin
// marker, typed angles, and the options that cannot go together.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSweepRange.h"
#include "cad_entities/solids/tools/ProfileToolSizes.h"
#include "cad_entities/solids/tools/SweepTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "files/stream/ModelStream.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

double SweepToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class SweepToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    gSweepTwist = 0;
    gSweepDraft = 0;
    DataEntryBar_Update(nullptr);
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    ToolChanged = 0;
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructFromTwoPoints(a, b);
    EXPECT_NE(line, nullptr);
    gEntList->Append(line);
    return line;
  }
  // A block solid picked by its outline.
  EntData* Block(const kern::Pt& low, const kern::Pt& high) {
    kern::BodyPtr body;
    EXPECT_TRUE(kern::Block(low, high, body).ok());
    auto* block = new SolidClass();
    ReplaceAcisEntity(block, body.release(), 1);
    block->Header.SubType = 120;
    gEntList->Append(block);
    block->ComputeExtents(17);
    return block;
  }
  // A selected square of side 2 across the x axis at x = 5, about y = 10.
  void Profile() {
    const Pt3D c[4] = {{5, 9, -1}, {5, 11, -1}, {5, 11, 1}, {5, 9, 1}};
    for (int i = 0; i < 4; ++i) gSelect->Select(Line(c[i], c[(i + 1) % 4]), 0, 1, 0);
  }
  void ClickModel(double x, double y) {
    const int px = static_cast<int>(x * 10), py = static_cast<int>(300 - y * 10);
    Post(plat::WM_MOUSEMOVE, px, py);
    ToolInputTest::Click(px, py);
  }
  // A window drawn around both path lines picks them both.
  void WindowModel(double x1, double y1, double x2, double y2) {
    const auto px = [](double x) { return static_cast<int>(x * 10); };
    const auto py = [](double y) { return static_cast<int>(300 - y * 10); };
    Post(plat::WM_MOUSEMOVE, px(x1), py(y1));
    Post(plat::WM_LBUTTONDOWN, px(x1), py(y1), plat::MK_LBUTTON);
    Post(plat::WM_MOUSEMOVE, px((x1 + x2) / 2), py((y1 + y2) / 2), plat::MK_LBUTTON);
    Post(plat::WM_MOUSEMOVE, px(x2), py(y2), plat::MK_LBUTTON);
    Post(plat::WM_LBUTTONUP, px(x2), py(y2));
  }
  static void Texts(DataEntryTexts& texts, std::vector<const char*> fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// Along a path of a 10-long and a 20-long line: the whole path, up to a
// block picked after the path, and the portions between points on each
// line. A portion on the second line keeps
// that line: laid on the first at the same parameters it would be half as
// long.
TEST_F(SweepToolTest, ExtentsSweepTheWholePathOrThePortionBetweenPoints) {
  struct Case {
    const char* what;
    std::int16_t extent;
    double from, to;  // x of the picked points on the path
    int line;  // of the portion's end
    double volume;
  } const cases[] = {
      {"whole path", 1, 0, 0, 0, 4 * 30},
      {"up to a block", 2, 0, 0, 0, 4 * 15},
      {"on the first line", 3, 7, 13, 0, 4 * 6},
      {"on the second line", 3, 19, 31, 1, 4 * 12},
      {"across both lines", 3, 10, 25, 1, 4 * 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_.DeselectAll(0);
    gEntList->DeleteAll();
    ToolChanged = 0;
    ForgetClicks();
    Profile();
    EntData* lines[2] = {Line({5, 10, 0}, {15, 10, 0}), Line({15, 10, 0}, {35, 10, 0})};
    WindowModel(4, 10.5, 36, 9.5);
    EntData* stop = c.extent == 2 ? Block({20, 8, -2}, {22, 12, 2}) : nullptr;
    if (stop) ClickModel(21, 8);
    if (c.extent == 3) {
      ClickModel(c.from, 10);
      ClickModel(c.to, 10);
    }
    Char(27);
    SweepTool_Run(1, c.extent);
    const std::vector<SolidClass*> made = Solids();
    ASSERT_EQ(made.size(), stop ? 2u : 1u);
    SolidClass* sweep = made.back();
    EXPECT_EQ(sweep->Header.SubType, kSweepSubtype);
    EXPECT_EQ(sweep->data.S1, 1);
    EXPECT_EQ(sweep->data.S2, c.extent);
    EXPECT_NEAR(SweepToolVolume(sweep), c.volume, 1e-3);
    const std::vector<EntData*> path = SweepPathCurves(sweep);
    ASSERT_EQ(path.size(), 2u);
    EntData* bound = nullptr;
    LINK_GetPLink(sweep->Links, LINK_SOLID_SWEEP_PATH, 4, &bound);
    EXPECT_EQ(bound, stop);
    if (c.extent != 3) continue;
    ASSERT_GE(sweep->data.L2, 1);
    EXPECT_EQ(path[static_cast<std::size_t>(sweep->data.L2 - 1)], lines[c.line]);
  }
}

// The portion's curve and parameters go through the solid's record; a
// rebuild puts the points back on that curve, wherever they were left. The
// path runs from the profile, so the 20-long line is its second curve: laid
// on the first (10 long) at the same parameters the portion would be half
// as long.
TEST_F(SweepToolTest, APortionOnTheSecondCurveSurvivesTheRecordAndARebuild) {
  Profile();
  EntData* shorter = Line({5, 10, 0}, {15, 10, 0});
  EntData* longer = Line({15, 10, 0}, {35, 10, 0});
  WindowModel(4, 10.5, 36, 9.5);
  ClickModel(19, 10);
  ClickModel(31, 10);
  Char(27);
  SweepTool_Run(1, 3);
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* sweep = Solids().front();
  const std::vector<EntData*> path = SweepPathCurves(sweep);
  ASSERT_EQ(path.size(), 2u);
  EXPECT_EQ(path[0], shorter) << "the path starts at the profile";
  EXPECT_EQ(path[1], longer);
  EXPECT_EQ(sweep->data.L1, 2);
  EXPECT_EQ(sweep->data.L2, 2);
  EXPECT_NEAR(sweep->data.params[5], 0.2, 1e-6);
  EXPECT_NEAR(sweep->data.params[6], 0.8, 1e-6);

  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(sweep->SaveData(stream, kModelStreamBinary, 10), kEntKeep);
  std::rewind(stream);
  SolidClass loaded;
  loaded.Header.SubType = kSweepSubtype;
  ASSERT_EQ(loaded.LoadData(stream, kModelStreamBinary), kEntKeep);
  std::fclose(stream);
  EXPECT_EQ(loaded.data.L1, 2);
  EXPECT_EQ(loaded.data.L2, 2);
  sweep->data.AssignInputs(loaded.data, false);
  const Pt3D away[2] = {{0, 0, 0}, {1, 1, 1}};
  sweep->AssignPoints(away, 2);
  ASSERT_TRUE(sweep->Regenerate());
  Pt3D p0, p1;
  sweep->GetPts(&p0, 0);
  sweep->GetPts(&p1, 1);
  EXPECT_NEAR(p0.x, 19, 1e-6);
  EXPECT_NEAR(p1.x, 31, 1e-6);
  EXPECT_NEAR(SweepToolVolume(sweep), 4 * 12, 1e-3);

  // A named curve that is gone fails the rebuild and keeps the body.
  sweep->data.L2 = 5;
  EXPECT_FALSE(sweep->Regenerate());
  EXPECT_NEAR(SweepToolVolume(sweep), 4 * 12, 1e-3);
}

// Style option 2 asks for a point after the profile and marks it with an
// owned point linked to the sweep, created in the sweep's undo group.
TEST_F(SweepToolTest, ThePointStyleLeavesAnOwnedOriginMarker) {
  Profile();
  Line({5, 10, 0}, {25, 10, 0});
  ClickModel(5, 10);
  ClickModel(15, 10);
  Char(27);
  SweepTool_Run(2, 1);
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* sweep = Solids().front();
  EXPECT_EQ(sweep->data.S1, 0);
  EntData* marker = nullptr;
  ASSERT_TRUE(LINK_GetPLink(sweep->Links, LINK_ORIGIN_MARKER, 1, &marker));
  EXPECT_EQ(marker->Header.Member, 1);
  EXPECT_EQ(marker->Header.Pen.GetValue2(), 12);
  EXPECT_NEAR(SweepToolVolume(sweep), 4 * 20, 1e-3);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Solids().empty());
  EXPECT_NE(marker->Header.Deleted, 0) << "one undo takes the marker too";
}

// Typed angles: a twist is kept as its size and rebuilds the bound sweep;
// a draft the sweep cannot take is taken back with the sweep unchanged.
TEST_F(SweepToolTest, TypedAnglesChangeTheBoundSweepOrAreTakenBack) {
  Profile();
  Line({5, 10, 0}, {25, 10, 0});
  ClickModel(15, 10);
  Char(27);
  SweepTool_Run(1, 1);
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* sweep = Solids().front();
  DataEntryBar_Update(sweep);
  DataEntryTexts texts;
  Texts(texts, {"-30", "0"});
  SweepTool_OnValues(texts, nullptr, 0, 0);
  EXPECT_EQ(gSweepTwist, 30);
  EXPECT_EQ(sweep->data.params[0], 30);
  EXPECT_NEAR(SweepToolVolume(sweep), 4 * 20, 1e-2);
  Texts(texts, {"30", "5"});
  SweepTool_OnValues(texts, nullptr, 1, 0);
  EXPECT_EQ(sweep->data.params[1], 0) << "the failed change is undone";
  EXPECT_EQ(sweep->data.params[0], 30);
}

// Style and extent options: the stored style of each option, and the
// rigid style with the portion extent put back to the whole path.
TEST_F(SweepToolTest, OptionsMapToStoredStyles) {
  EXPECT_EQ(SweepStoredStyle(1), 1);
  EXPECT_EQ(SweepStoredStyle(2), 0);
  EXPECT_EQ(SweepStoredStyle(3), 2);
  EXPECT_EQ(SweepStoredStyle(9), 1);
  const std::uint8_t style = LastStyleSelect, extent = LastTermSelect;
  LastStyleSelect = 3;
  LastTermSelect = 3;
  Char(27);
  SweepTool();
  EXPECT_EQ(LastTermSelect, 1);
  EXPECT_TRUE(Solids().empty());
  LastStyleSelect = style;
  LastTermSelect = extent;
}

}  // namespace
