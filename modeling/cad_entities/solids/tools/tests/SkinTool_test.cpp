// The skinned-solid tool from its picks on: the sections it makes (open
// lines chained into groups), the solid's links and settings, the undo
// group, the failures that leave nothing behind, and the options hook.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSkins.h"
#include "cad_entities/solids/tools/SkinTool.h"
#include "dialogs/zolAdvSkinOptsDlgC.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

constexpr double kSkinToolPi = std::numbers::pi;

double SkinToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = e ? GetAcisEntity(e) : nullptr;
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

std::vector<EntData*> Linked(EntData* solid, std::uint8_t kind) {
  std::vector<EntData*> out;
  EntData* e = nullptr;
  for (int n = 1; LINK_GetPLink(solid->Links, kind, n, &e) && e; ++n) out.push_back(e);
  return out;
}

class SkinToolTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    gUndo = &undo_;
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
    SkinOptions() = SkinToolOptions{};
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    SetSkinOptionsEditor(nullptr);
    SkinOptions() = SkinToolOptions{};
    SolidRebuildGroupsTable() = saved_;
    gUndo = nullptr;
    undo_.ClearAll();
    KernelDocumentTest::TearDown();
  }

 public:
  EntData* Circle(double z, double r) {
    const Pt3D points[3] = {{0, 0, z}, {r, 0, z}, {0, r, z}};
    const Pt3D normal{0, 0, 1};
    CircleClass* circle = CreateCircleThroughPoints(points, 5, nullptr, &normal);
    EXPECT_NE(circle, nullptr);
    if (circle && !list_.Find(circle)) list_.Append(circle);
    return circle;
  }
  EntData* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    return CreateLineEntity(points, 2);
  }
  // The four sides of a square of side 2 at the height, as open lines.
  std::vector<EntData*> SquareSides(double z) {
    const Pt3D c[4] = {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}};
    return {Line(c[0], c[1]), Line(c[1], c[2]), Line(c[2], c[3]), Line(c[3], c[0])};
  }
  int Groups() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.IsType(EntKind::kGroup) && !e->GetEnt()->Header.Deleted;
    return n;
  }
  int Skins() const {
    int n = 0;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      n += e->GetEnt()->Header.IsType(EntKind::kSolid) && e->GetEnt()->Header.SubType == kSkinSubtype &&
           !e->GetEnt()->Header.Deleted;
    return n;
  }
  // What one pass does after the picks.
  SolidClass* Skin(const std::vector<EntData*>& picked, const std::vector<EntData*>& guides = {}) {
    std::vector<EntData*> profiles, sections;
    std::vector<GroupClass*> groups;
    if (!CollectSkinProfiles(picked, profiles)) return nullptr;
    BuildSkinSections(profiles, sections, groups);
    return MakeSkinSolid(sections, guides, groups, profiles.size());
  }

  UndoManager undo_;
  SolidRebuildGroups saved_;
  std::vector<std::string> boxes;
};

TEST_F(SkinToolTest, ThreeCirclesMakeOneSolidLinkedInPickOrder) {
  const std::vector<EntData*> circles{Circle(0, 1), Circle(2, 1), Circle(4, 1)};
  SolidClass* skin = Skin(circles);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Header.SubType, kSkinSubtype);
  EXPECT_EQ(Linked(skin, LINK_SOLID_SECTION), circles);
  EXPECT_NEAR(SkinToolVolume(skin), kSkinToolPi * 4, 1e-2);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(Groups(), 0);
}

TEST_F(SkinToolTest, OpenLinesChainIntoGroupSectionsThatStay) {
  std::vector<EntData*> picked = SquareSides(0);
  const std::vector<EntData*> top = SquareSides(3);
  picked.insert(picked.end(), top.begin(), top.end());
  SolidClass* skin = Skin(picked);
  ASSERT_NE(skin, nullptr);
  const std::vector<EntData*> sections = Linked(skin, LINK_SOLID_SECTION);
  ASSERT_EQ(sections.size(), 2u);
  for (EntData* section : sections) {
    auto* group = dynamic_cast<GroupClass*>(section);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Members().size(), 4u);
    EXPECT_EQ(group->rebuildInProgress, 0);
  }
  EXPECT_EQ(Groups(), 2);
  EXPECT_NEAR(SkinToolVolume(skin), 4 * 3, 1e-6);
  // Undo takes the solid and its groups away together.
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(SkinToolTest, AFailedRebuildLeavesNeitherSolidNorGroups) {
  // An open line becomes a group of its own, which the skin cannot cap.
  const std::vector<EntData*> picked{Line({0, 0, 0}, {1, 0, 0}), Circle(2, 1)};
  const int before = list_.Count();
  EXPECT_EQ(Skin(picked), nullptr);
  EXPECT_EQ(Skins(), 0);
  EXPECT_EQ(Groups(), 0);
  EXPECT_EQ(list_.Count(), before);
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
}

struct CountRow {
  int picks;
  short result;
  std::size_t boxes;
};

class SkinProfileCounts : public SkinToolTest, public testing::WithParamInterface<CountRow> {};

TEST_P(SkinProfileCounts, OnlyTwoToFiftyAreTaken) {
  std::vector<EntData*> picked;
  for (int i = 0; i < GetParam().picks; ++i) picked.push_back(Circle(i, 1));
  std::vector<EntData*> profiles;
  EXPECT_EQ(CollectSkinProfiles(picked, profiles), GetParam().result);
  EXPECT_EQ(boxes.size(), GetParam().boxes);
  EXPECT_EQ(profiles.size(), GetParam().result ? picked.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SkinProfileCounts,
                         testing::Values(CountRow{1, 0, 0}, CountRow{2, 1, 0}, CountRow{50, 1, 0}, CountRow{51, 0, 1}));

// A rebuild that gives every solid a unit block, so that the settings the
// tool writes can be read back whatever the kernel makes of them.
short BlockBuild(SolidClass* solid) {
  kern::BodyPtr body;
  if (!kern::Block(kern::Pt{0, 0, 0}, kern::Pt{1, 1, 1}, body).ok()) return 0;
  ReplaceAcisEntity(solid, body.release(), 1);
  return 1;
}

struct SettingsRow {
  const char* name;
  SkinToolOptions options;
  int profiles;
  std::int16_t closure;
  double value0, value4, value5;
  std::int32_t faceRef;
};

class SkinSettings : public SkinToolTest, public testing::WithParamInterface<SettingsRow> {};

TEST_P(SkinSettings, GoIntoTheNewSolid) {
  const SettingsRow& row = GetParam();
  SolidRebuildGroupsTable().feature = BlockBuild;
  SkinOptions() = row.options;
  std::vector<EntData*> picked;
  for (int i = 0; i < row.profiles; ++i) picked.push_back(Circle(i, 1));
  SolidClass* skin = Skin(picked);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->data.S2, row.closure);
  EXPECT_EQ(skin->data.params[0], row.value0);
  EXPECT_EQ(skin->data.params[4], row.value4);
  EXPECT_EQ(skin->data.params[5], row.value5);
  EXPECT_EQ(skin->data.auxIndex, row.faceRef);
}

SkinToolOptions Closed() {
  SkinToolOptions o;
  o.closed = 1;
  return o;
}
SkinToolOptions Angles() {
  SkinToolOptions o;
  o.anglesOn = 1;
  o.angle1 = 10.5;
  o.angle2 = 20.25;
  return o;
}
SkinToolOptions NoArcLength() {
  SkinToolOptions o;
  o.arcLength = 0;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SkinSettings,
    testing::Values(SettingsRow{"Defaults", SkinToolOptions{}, 2, 0, 1, 0, 0, 1},
                    SettingsRow{"ClosedWithTwo", Closed(), 2, 0, 1, 0, 0, 1},
                    SettingsRow{"ClosedWithThree", Closed(), 3, 2, 1, 0, 0, 1},
                    SettingsRow{"AnglesWithFractions", Angles(), 2, 0, 1, 370.5, 380.25, 1},
                    SettingsRow{"NoArcLength", NoArcLength(), 2, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<SettingsRow>& info) { return info.param.name; });

TEST_F(SkinToolTest, ADraftedSkinThatCannotBeMadeLeavesNothing) {
  SkinOptions() = Angles();
  // Sections lying on each other give no thickness.
  EXPECT_EQ(Skin({Circle(0, 1), Circle(0, 2)}), nullptr);
  EXPECT_EQ(Skins(), 0);
  EXPECT_EQ(boxes.size(), 1u);
  SolidClass* drafted = Skin({Circle(0, 1), Circle(2, 1), Circle(4, 1)});
  ASSERT_NE(drafted, nullptr);
  EXPECT_EQ(drafted->data.params[4], 370.5);
}

bool gEditorRan = false;
bool TypeAngles(SkinToolOptions& options, int) {
  gEditorRan = true;
  options.anglesOn = 1;
  options.angle1 = 12.75;
  options.angle2 = -3.5;
  return true;
}

TEST_F(SkinToolTest, ALoneCtrlEditsTheOptionsOnItsReleaseAndKeepsTheHook) {
  SetSkinOptionsEditor(TypeAngles);
  gEditorRan = false;
  globals->CtrlDownTime = -1;
  EXPECT_EQ(SkinOptionsHook0(1), 1);
  EXPECT_FALSE(gEditorRan) << "Ctrl with Shift";
  globals->CtrlDownTime = 4711;
  EXPECT_EQ(SkinOptionsHook0(0), 1);
  EXPECT_FALSE(gEditorRan) << "the press";
  globals->CtrlDownTime = -1;
  EXPECT_EQ(SkinOptionsHook0(0), 1);
  globals->CtrlDownTime = 0;
  EXPECT_TRUE(gEditorRan) << "the release";
  EXPECT_EQ(SkinOptions().angle1, 12.75);
  EXPECT_EQ(SkinOptions().angle2, -3.5);
  EXPECT_EQ(globals->GetControlKeyHook(), SkinOptionsHook0);
  globals->SetControlKeyHook(nullptr);
}

TEST_F(SkinToolTest, TheDialogGetsTheAnglesWithTheirFractions) {
  SkinOptions() = Angles();
  double seen[2] = {0, 0};
  SetAdvSkinOptionsAnswerer([&seen](AdvSkinOptions& options, int) {
    seen[0] = options.startAngle;
    seen[1] = options.endAngle;
    options.startAngle = 7.125;
    options.closed = 1;
    return true;
  });
  globals->CtrlDownTime = -1;
  EXPECT_EQ(SkinOptionsHook1(0), 1);
  globals->CtrlDownTime = 0;
  SetAdvSkinOptionsAnswerer({});
  EXPECT_EQ(seen[0], 10.5);
  EXPECT_EQ(seen[1], 20.25);
  EXPECT_EQ(SkinOptions().angle1, 7.125);
  EXPECT_EQ(SkinOptions().closed, Angles().closed) << "mode 1 has no closed box";
  EXPECT_EQ(globals->GetControlKeyHook(), SkinOptionsHook1);
  globals->SetControlKeyHook(nullptr);
}

}  // namespace
