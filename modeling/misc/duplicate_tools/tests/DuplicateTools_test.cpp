#include "misc/duplicate_tools/DuplicateTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acis/FaceEvaluation.h"
#include "acis/TopologyIds.h"
#include "base/LastToolOptions.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/solids/FeatureArrayParams.h"
#include "dialogs/DuplicateDlgs.h"
#include "misc/duplicate_tools/DuplicateRun.h"
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/tests/hole_plate_fixture.h"
#include "misc/transform/tests/transform_fixture.h"
#include "windows/system/ShellGlobals.h"

namespace {

using zoltest::TransformTest;

std::vector<std::uint32_t> gRefusals;

struct Counts {
  int visible = 0, hidden = 0;
};

class DuplicateToolTest : public TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    savedPlane_ = gWorkPlane;
    plane_.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
    gWorkPlane = &plane_;
    ResetDuplicateDlgSettings();
    LinearDupToolValues() = {};
    gRefusals.clear();
    SetDuplicateRefusal([](std::uint32_t id) { gRefusals.push_back(id); });
    SetLargeMoveQuestion([](const char*, const char*) { return true; });
    ToolChanged = 0;
    gCopyType = 0;
    linearArrayType = polarDuplicateType = cylinDuplicateType = 0;
  }
  void TearDown() override {
    SetLinearDupDlgAnswerer({});
    SetPolarDupDlgAnswerer({});
    SetCylinDupDlgAnswerer({});
    SetSpherDupDlgAnswerer({});
    SetDuplicateRefusal(nullptr);
    SetLargeMoveQuestion(nullptr);
    ToolChanged = 0;
    gCopyType = 0;
    gWorkPlane = savedPlane_;
    TransformTest::TearDown();
  }

  Counts Count() const {
    Counts c;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (x->Header.Deleted) continue;
      (x->Header.Shown ? c.visible : c.hidden)++;
    }
    return c;
  }

  // A fresh document for the next case of a table.
  void NextCase() {
    list_.Clear(true);
    undo_.ClearAll();
    select_.DeselectAll(0);
    ResetDuplicateDlgSettings();
    gRefusals.clear();
    ToolChanged = 0;
  }

  // Start points of the visible lines, rounded, sorted.
  std::vector<std::string> Starts() const {
    std::vector<std::string> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next()) {
      const EntData* x = e->GetEnt();
      if (x->Header.Deleted || !x->Header.Shown || !x->Pts) continue;
      std::string text;
      for (const double v : {x->Pts[0].x, x->Pts[0].y, x->Pts[0].z}) {
        char number[32];
        const auto end = std::to_chars(number, number + sizeof number, std::abs(v) < 5e-4 ? 0.0 : v,
                                       std::chars_format::fixed, 3);
        if (!text.empty()) text += ' ';
        text.append(number, end.ptr);
      }
      out.push_back(text);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  CPClass plane_{PlaneSubType::kCustom};
  CPClass* savedPlane_ = nullptr;
};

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
           v.count1 = 3, v.count2 = 2, v.vector1 = {2, 0, 0}, v.vector2 = {0, -4, 0};
           return std::int16_t{1};
         });
       },
       {6, 0},
       {"1.000 -4.000 0.000", "1.000 0.000 0.000", "3.000 -4.000 0.000", "3.000 0.000 0.000", "5.000 -4.000 0.000",
        "5.000 0.000 0.000"}},
      {"polar turning", PolarDuplicateTool,
       [] {
         SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
           v.numCopies = 4, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 0},
       {"-1.000 0.000 0.000", "0.000 -1.000 0.000", "0.000 1.000 0.000", "1.000 0.000 0.000"}},
      {"polar two rings", PolarDuplicateTool,
       [] {
         SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
           v.numCopies = 2, v.angle = 180, v.numRings = 2, v.spacing = 1, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 2},
       {"-1.000 0.000 0.000", "-2.000 0.000 0.000", "1.000 0.000 0.000", "2.000 0.000 0.000"}},
      {"polar keeping orientation", PolarDuplicateTool,
       [] {
         SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
           v.numCopies = 2, v.angle = 90, v.angleAsTotal = 0, v.rotateDups = 0, v.rotRef = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {2, 0},
       {"0.000 1.000 0.000", "1.000 0.000 0.000"}},
      {"polar disc", PolarDuplicateTool,
       [] {
         SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
           v.doGrid = 1, v.numRings = 2, v.spacing = 2, v.rotRef = {1, 0, 0}, v.rotCenter = {5, 0, 0};
           return std::int16_t{1};
         });
       },
       {7, 7},
       {"5.000 0.000 0.000", "4.000 -1.732 0.000", "4.000 1.732 0.000", "3.000 0.000 0.000", "6.000 -1.732 0.000",
        "6.000 1.732 0.000", "7.000 0.000 0.000"}},
      {"cylindrical levels", CylindricalDuplicateTool,
       [] {
         SetCylinDupDlgAnswerer([](CylinDupValues& v, const DuplicateDlgOptions&) {
           v.numCopies = 2, v.angle = 360, v.numRings = 2, v.spacing = 10, v.doGrid = 1;
           return std::int16_t{1};
         });
       },
       {4, 3},
       {"-1.000 0.000 0.000", "0.000 -1.000 10.000", "0.000 1.000 10.000", "1.000 0.000 0.000"}},
      {"spherical rows", SphericalDuplicateTool,
       [] {
         SetSpherDupDlgAnswerer([](SpherDupValues& v, const DuplicateDlgOptions&) {
           v.verNumCopies = 2, v.verAngle = 90, v.verAngleAsTotal = 0, v.horNumCopies = 2, v.horAngle = 360;
           v.rotRef = {0, 0, 1}, v.rotMer = {1, 0, 0};
           return std::int16_t{1};
         });
       },
       {4, 3},
       {}},
  };
}

TEST_F(DuplicateToolTest, EachToolCopiesTheLineInOneUndoGroup) {
  for (const ToolCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    NextCase();
    Line({1, 0, 0}, {2, 0, 0});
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
    EXPECT_EQ(ToolChanged, 1) << "back to the main selection tool";
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    EXPECT_TRUE(gRefusals.empty());
    DoUndoCommand(0);
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
  }
}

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
    plane_.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
    linearArrayType = c.option;
    SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions&) {
      v.count1 = v.count2 = 2, v.vector1 = {2, 0, 0};
      v.vector2 = linearArrayType == 3 ? Pt3D{0, 0, 2} : Pt3D{0, 2, 0};
      return std::int16_t{1};
    });
    LinearDuplicateTool();
    EXPECT_EQ(linearArrayType, c.storedAfter);
    const auto starts = Starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NE(std::find(starts.begin(), starts.end(), c.lastStart), starts.end()) << starts.back();
    ExpectNear(gWorkPlane->GetNormal(), {0, 0, 1}, "user's plane back");
    EXPECT_EQ(gWorkPlane, &plane_);
  }
}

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
    SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
      v.numCopies = current->count;
      v.numRings = current->count > 1000 ? current->count : 1;
      return current->answer;
    });
    PolarDuplicateTool();
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
    EXPECT_TRUE(undo_.IsUndoEmpty());
    EXPECT_EQ(gRefusals, c.refusals);
    EXPECT_EQ(ToolChanged, 1);
    EXPECT_EQ(PolarDupDlgSettings().numCopies, 10) << "refused values are not kept";
  }
}

TEST_F(DuplicateToolTest, SphereThroughCollinearPointsIsRefused) {
  Line({1, 0, 0}, {2, 0, 0});
  const auto before = Capture();
  SetSpherDupDlgAnswerer([](SpherDupValues& v, const DuplicateDlgOptions&) {
    v.rotRef = {0, 0, 1}, v.rotMer = {0, 0, 3};
    return std::int16_t{1};
  });
  SphericalDuplicateTool();
  ExpectState(before);
  EXPECT_TRUE(undo_.IsUndoEmpty());
  EXPECT_EQ(gRefusals, std::vector<std::uint32_t>{DuplicateText::kCollinear});
}

TEST_F(DuplicateToolTest, FeaturesModeFailsCleanlyWithoutLeftovers) {
  using Tool = void (*)();
  const Tool tools[] = {LinearDuplicateTool, PolarDuplicateTool, CylindricalDuplicateTool, SphericalDuplicateTool};
  SetLinearDupDlgAnswerer([](LinearDupValues& v, const DuplicateDlgOptions& o) {
    EXPECT_FALSE(o.linkedEnabled);
    v.count1 = 3;
    return std::int16_t{1};
  });
  SetPolarDupDlgAnswerer([](PolarDupValues&, const DuplicateDlgOptions&) { return std::int16_t{1}; });
  SetCylinDupDlgAnswerer([](CylinDupValues&, const DuplicateDlgOptions&) { return std::int16_t{1}; });
  SetSpherDupDlgAnswerer([](SpherDupValues&, const DuplicateDlgOptions&) { return std::int16_t{1}; });
  SolidClass* box = BlockSolid({0, 0, 0}, {1, 1, 1});
  select_.Select(box, 0, 1, 0);
  // Earlier work stays whatever the array step does.
  undo_.BeginGroup("earlier", 1);
  undo_.RecordChange(box);
  undo_.CloseGroup();
  const auto before = Capture();
  for (Tool tool : tools) {
    gRefusals.clear();
    ToolChanged = 0;
    gCopyType = 1;
    tool();
    ExpectState(before);
    EXPECT_EQ(Count().visible, 1);
    EXPECT_EQ(undo_.CountUndoGroups(), 1);
    EXPECT_EQ(gRefusals, std::vector<std::uint32_t>{kFeatureArrayFailedText});
  }
}

TEST_F(DuplicateToolTest, FeaturesModeNeedsFacesOfOneSolid) {
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
    boxes.push_back(std::string(title) + ": " + text);
    return 1;
  });
  SetPolarDupDlgAnswerer([](PolarDupValues&, const DuplicateDlgOptions&) {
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
    EXPECT_EQ(Count().visible, 3);
  }
  SetMessageBoxDlgAnswerer({});
}

TEST_F(DuplicateToolTest, PolarFeatureArrayRepeatsTheHole) {
  SetFeatureArrayRegenerator([](SolidClass* array) { return array->Rebuild() > 0; });
  SolidClass* plate = BlockSolid({0, 0, 0}, {40, 40, 10});
  zoltest::DrillHole(plate, 15, 20);
  const std::vector<int> faces = zoltest::HoleFaces(plate, 15, 20);
  ASSERT_FALSE(faces.empty());
  for (int face : faces) PickFaces(plate, {face});
  SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions&) {
    v.numCopies = 4, v.rotCenter = {20, 20, 0}, v.rotRef = {15, 20, 0}, v.angle = 360, v.angleAsTotal = 1;
    return std::int16_t{1};
  });
  gCopyType = 1;
  PolarDuplicateTool();
  SetFeatureArrayRegenerator(nullptr);
  EXPECT_TRUE(gRefusals.empty());
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EntData* found = nullptr;
  ASSERT_TRUE(LINK_GetCLink(plate->Links, LINK_SOLID_FEATURE_ARRAY, 1, &found));
  auto* array = dynamic_cast<SolidClass*>(found);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->Header.SubType, FeatureArraySubType::kPolar);
  EXPECT_EQ(array->data.S1, 4) << "the count is kept in the saved fields";
  EXPECT_NEAR(zoltest::BodyVolume(array), zoltest::kPlateVolume - 4 * zoltest::kHoleVolume, 1);
  for (const Pt3D& at : {Pt3D{15, 20, 0}, Pt3D{20, 15, 0}, Pt3D{25, 20, 0}, Pt3D{20, 25, 0}})
    EXPECT_FALSE(zoltest::HoleFaces(array, at.x, at.y).empty()) << at.x << " " << at.y;
  EXPECT_EQ(plate->Header.Member, 1) << "the array stands in for the plate";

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
bool Interrupted(Pt3D*, Pt3D*) { return false; }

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
    centreEnabled = true;
    SetPolarDupDlgAnswerer([](PolarDupValues& v, const DuplicateDlgOptions& o) {
      centreEnabled = o.centreEnabled;
      v.numCopies = 4;
      v.rotRef = {2, 0, 0};
      return std::int16_t{1};
    });
    PolarDuplicateTool();
    SetDuplicateAxisPoints(nullptr);
    EXPECT_EQ(Starts().size(), c.visible);
    EXPECT_EQ(gRefusals, c.refusals);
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
    items_.clear();
    return true;
  }
  bool AskValue(const char*, double*) override { return false; }
  std::vector<PlanePickItem> items_;
};

TEST_F(DuplicateToolTest, PlaneOnAnEntityLiesOnThePickedFace) {
  SolidClass* box = BlockSolid({0, 0, 0}, {4, 2, 1});
  std::vector<int> ids;
  GetEntityTopologyIds(box, kIdFaces, ids);
  int side = -1;
  for (int id : ids) {
    Pt3D p, n;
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
  SetPlaneToolInput(nullptr);
  EXPECT_EQ(PickWorkPlaneFromEntity(box, &u, &v), -1) << "no pick without the input";
}

}  // namespace
