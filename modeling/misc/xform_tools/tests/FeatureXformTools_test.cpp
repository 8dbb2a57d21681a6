// The transform tools in features mode on a plate with one hole: the step
// moves (or copies) a marker and builds one feature-array solid in one undo
// group; undo gives the plate back as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "preferences/DrawingPrefs.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/XformState.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/FeatureXform.h"
#include "misc/transform/tests/hole_plate_fixture.h"
#include "misc/transform/tests/transform_fixture.h"
#include "misc/xform_tools/PathCopyTool.h"
#include "misc/xform_tools/XformStep.h"
#include "misc/xform_tools/XformToolShared.h"
#include "misc/xform_tools/XformToolTexts.h"
#include "misc/xform_tools/XformTools.h"

namespace {

class FeatureXformToolsTest : public zoltest::TransformTest {
 protected:
  void SetUp() override {
    TransformTest::SetUp();
    SetSilentMessages(true);
    SetFeatureArrayRegenerator([](SolidClass* array) { return array->Rebuild() > 0; });
    CopyFlag = 0;
    gCopyType = 1;
    xformtools::ForgetXformStep();
    plate_ = BlockSolid({0, 0, 0}, {40, 40, 10});
    zoltest::DrillHole(plate_, 15, 20);
  }
  void TearDown() override {
    SetFeatureArrayRegenerator(nullptr);
    SetSilentMessages(false);
    ResetFeatureXform();
    gCopyType = 0;
    CopyFlag = 0;
    TransformTest::TearDown();
  }

  // The hole's faces picked, and the tool's start in features mode.
  void PickHole() {
    const std::vector<int> faces = zoltest::HoleFaces(plate_, 15, 20);
    ASSERT_FALSE(faces.empty());
    PickRecord record;
    record.Entity = plate_;
    for (std::size_t i = 0; i < faces.size(); ++i) record.Hits[i] = faces[i];
    record.HitCount = static_cast<std::int32_t>(faces.size());
    select_.AddRecord(record, 1, 1);
    ASSERT_TRUE(xformtools::StartXformTool(xformtools::text::kTranslateSelect));
    ASSERT_EQ(FeatureXform().TopSolid, plate_);
  }

  // The live feature array of the plate; undone ones keep their link for a redo.
  SolidClass* Array() const {
    EntData* array = nullptr;
    for (int n = 1; LINK_GetCLink(plate_->Links, LINK_SOLID_FEATURE_ARRAY, n, &array); ++n)
      if (array && !array->Header.Deleted) return dynamic_cast<SolidClass*>(array);
    return nullptr;
  }

  // Entities in the model, leaving out deleted ones and the hidden history
  // containers of solids.
  int Listed() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.Deleted || e->GetEnt()->Header.Member ? 0 : 1;
    return n;
  }

  SolidClass* plate_ = nullptr;
};

struct FeatureStepCase {
  const char* name;
  std::int16_t copy;
  std::function<std::int16_t()> step;
  // Where holes of radius 1 are afterwards.
  std::vector<Pt3D> holes;
  // The volume taken out, in holes of radius 1; the number of holes when 0.
  double removed = 0;
};

TEST_F(FeatureXformToolsTest, StepMovesOrCopiesTheHoleInOneGroup) {
  LineClass* path = Line({0, 0, 0}, {10, 0, 0}, false);
  const FeatureStepCase cases[] = {
      {"two copies along a path keep the hole", 1,
       [&] {
         gPathCopyCount = 2;
         return PathCopyStep(path, {0, 0, 0}, {1, 0, 0});
       },
       {{15, 20, 0}, {25, 20, 0}}},
      {"translate", 0, [] { return TranslateStep({0, 0, 0}, {10, 0, 0}); }, {{25, 20, 0}}},
      {"translate with Ctrl", 1, [] { return TranslateStep({0, 0, 0}, {10, 0, 0}); }, {{15, 20, 0}, {25, 20, 0}}},
      {"mirror in x = 20", 0, [] { return MirrorStep({1, 0, 0}, {20, 0, 0}); }, {{25, 20, 0}}},
      {"rotate a quarter turn about the plate's middle",
       0,
       [] {
         gRotateAngle = 90;
         return RotateAxisStep({20, 20, 0}, {0, 0, 1});
       },
       {{20, 15, 0}}},
      // Twice the radius, and twice the depth, which the plate cuts off.
      {"scale twice about the hole's axis", 0, [] { return ScaleThreePointStep({15, 20, 0}, {16, 20, 0}, {17, 20, 0}); },
       {}, 4},
  };
  for (const FeatureStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    undo_.ClearAll();
    select_.DeselectAll(0);
    PickHole();
    const int groups = undo_.CountUndoGroups();
    const int listed = Listed();
    CopyFlag = c.copy;
    ASSERT_EQ(c.step(), 1);
    CopyFlag = 0;
    EXPECT_EQ(undo_.CountUndoGroups(), groups + 1);
    EXPECT_TRUE(xformtools::FeatureStepTaken()) << "a feature step ends the tool";
    EXPECT_FALSE(xformtools::LastXformStepOnTop()) << "no typed entry replaces a feature step";
    SolidClass* array = Array();
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->Header.SubType, kFeatureInstanceArraySubType);
    // A path copy's first copy sits on the marker: their hole counts once.
    const double removed = c.removed > 0 ? c.removed : static_cast<double>(c.holes.size());
    EXPECT_NEAR(zoltest::BodyVolume(array), zoltest::kPlateVolume - removed * zoltest::kHoleVolume, 1);
    EXPECT_EQ(zoltest::HoleFaces(array, 15, 20).empty(), c.copy == 0) << "the original hole stays only for a copy";
    for (const Pt3D& h : c.holes) EXPECT_FALSE(zoltest::HoleFaces(array, h.x, h.y).empty()) << h.x;
    EXPECT_EQ(plate_->Header.Member, 1);

    DoUndoCommand(0);
    EXPECT_EQ(Listed(), listed) << "undo leaves the model as it was";
    EXPECT_EQ(Array(), nullptr);
    EXPECT_EQ(plate_->Header.Member, 0);
    EXPECT_NEAR(zoltest::BodyVolume(plate_), zoltest::kPlateVolume - zoltest::kHoleVolume, 1);
  }
}

TEST_F(FeatureXformToolsTest, MovingACopiedMarkerMovesItsHole) {
  PickHole();
  CopyFlag = 1;
  ASSERT_EQ(TranslateStep({0, 0, 0}, {10, 0, 0}), 1);
  CopyFlag = 0;
  SolidClass* array = Array();
  ASSERT_NE(array, nullptr);
  EntData* copy = nullptr;
  ASSERT_TRUE(LINK_GetPLink(array->Links, LINK_SOLID_FEATURE_INSTANCE, 2, &copy));
  ASSERT_NE(copy, FeatureXform().Marker);

  // An entity move of the copy, as the user makes it later without automatic
  // regeneration, leaves the array out of date; its rebuild follows the copy.
  zolGeneralPrefsGroup general;
  general.AutoRegen = 0;
  struct Restore {
    zolGeneralPrefsGroup* saved;
    ~Restore() { gGeneralPrefs = saved; }
  } restore{gGeneralPrefs};
  gGeneralPrefs = &general;
  gCopyType = 0;
  ResetFeatureXform();
  select_.DeselectAll(0);
  select_.Select(copy, 0, 1, 0);
  ASSERT_EQ(TranslateStep({0, 0, 0}, {0, 5, 0}), 1);
  EXPECT_EQ(array->Header.OutOfDate, 1);
  ASSERT_GT(array->Rebuild(), 0);
  EXPECT_FALSE(zoltest::HoleFaces(array, 25, 25).empty());
  EXPECT_TRUE(zoltest::HoleFaces(array, 25, 20).empty());
  EXPECT_FALSE(zoltest::HoleFaces(array, 15, 20).empty());
}

TEST_F(FeatureXformToolsTest, FailedArrayLeavesNothingBehind) {
  SetFeatureArrayRegenerator(nullptr);
  PickHole();
  const int groups = undo_.CountUndoGroups();
  CopyFlag = 1;
  EXPECT_EQ(TranslateStep({0, 0, 0}, {10, 0, 0}), 0);
  EXPECT_EQ(undo_.CountUndoGroups(), groups);
  EXPECT_EQ(Listed(), 1);
  EXPECT_EQ(Array(), nullptr);
  EXPECT_EQ(plate_->Header.Member, 0);
}

TEST_F(FeatureXformToolsTest, RefusedPicksEndTheTool) {
  struct Case {
    const char* name;
    std::function<void()> pick;
    std::vector<std::string> boxes;
  };
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char* title, int) {
    boxes.push_back(std::string(title) + ": " + text);
    return 1;
  });
  SolidClass* other = BlockSolid({50, 0, 0}, {51, 1, 1});
  LineClass* line = Line({0, 0, 0}, {1, 0, 0}, false);
  const Case cases[] = {
      {"faces of two solids",
       [&] {
         PickFaces(plate_, {1});
         PickFaces(other, {1});
       },
       {}},
      {"not a solid", [&] { select_.Select(line, 0, 1, 0); }, {"Error: Not solid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    select_.DeselectAll(0);
    c.pick();
    EXPECT_FALSE(xformtools::StartXformTool(xformtools::text::kTranslateSelect));
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(select_.Count(), 0);
    EXPECT_TRUE(undo_.IsUndoEmpty());
  }
  SetMessageBoxDlgAnswerer({});
}

}  // namespace
