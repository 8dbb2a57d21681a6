// The extrude tool and the profile pick on a square of four lines: scripted
// passes (preselected profile, picked points, Esc), values typed into the
// bar that make, change or refuse an extrusion, undo, and failures that
// leave the model as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/tools/ExtrudeTool.h"
#include "cad_entities/solids/tools/ExtrusionValues.h"
#include "cad_entities/solids/tools/ProfilePick.h"
#include "cad_entities/solids/tools/ProfileSolidCommands.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "drafting/PolyClass.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

double ExtrudeToolVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

class ExtrudeToolTest : public SolidToolTest {
 protected:
  void SetUp() override {
    SolidToolTest::SetUp();
    InstallCurveKernelServices();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    savedSelect_ = gSelect;
    gSelect = &set_;
    gExtrudeVector = {0, 0, 1};
    gExtrudeLength = 1;
    gExtrudeDraft = 0;
    gExtrudeSolid = nullptr;
    gExtrudeToolActive = 0;
    DataEntryBar_Update(nullptr);
  }
  void TearDown() override {
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gExtrudeToolActive = 0;
    ToolChanged = 0;
    SolidRebuildGroupsTable() = saved_;
    SolidToolTest::TearDown();
  }

  // Four lines closing a square of side 2 from the corner, in the plane
  // z = 0 (flat) or y = 0 (upright), each selected.
  std::vector<EntData*> Square(bool upright = false, double gap = 0) {
    const std::vector<Pt3D> c =
        upright ? std::vector<Pt3D>{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}
                : std::vector<Pt3D>{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    std::vector<EntData*> lines;
    for (int i = 0; i < 4; ++i) {
      Pt3D end = c[static_cast<std::size_t>((i + 1) % 4)];
      if (i == 3) end.x += gap;
      LineClass* line = LineClass::ConstructFromTwoPoints(c[static_cast<std::size_t>(i)], end);
      EXPECT_NE(line, nullptr);
      gEntList->Append(line);
      gSelect->Select(line, 0, 1, 0);
      lines.push_back(line);
    }
    return lines;
  }
  static void Texts(DataEntryTexts& texts, std::vector<const char*> fields) {
    for (int i = 0; i < kDataEntryFields; ++i)
      std::snprintf(texts[i], kDataEntryTextSize, "%s", i < static_cast<int>(fields.size()) ? fields[i] : "");
  }
  void Type(std::vector<const char*> fields, std::uint8_t focus = 3) {
    DataEntryTexts texts;
    Texts(texts, fields);
    ExtrudeTool_OnValues(texts, nullptr, focus, 0);
  }
  int Listed() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted == 0;
    return n;
  }
  ASurfClass* LastRegion() const {
    ASurfClass* found = nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* s = dynamic_cast<ASurfClass*>(e->GetEnt())) found = s;
    return found;
  }
  EntData* ProfileOf(SolidClass* solid) const {
    EntData* profile = nullptr;
    return LINK_GetPLink(solid->Links, LINK_SOLID_EXTRUDE_VEC, 1, &profile) ? profile : nullptr;
  }
  // Client pixel of a model point of the top view.
  static int PX(double x) { return static_cast<int>(x * 10); }
  static int PY(double y) { return static_cast<int>(300 - y * 10); }

  SolidRebuildGroups saved_;
  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// A closed square gives an owned region profile linked from its lines, and
// typed values with nothing bound extrude it along its normal.
TEST_F(ExtrudeToolTest, TypedValuesExtrudeTheSelectedProfileAsOneUndoGroup) {
  const std::vector<EntData*> lines = Square();
  gExtrudeToolActive = 1;
  Type({"0", "0", "3", "3", "0"});
  EXPECT_EQ(ToolChanged, kSolidFromValuesInterrupt) << "the running pick ends to bind the new solid";
  ToolChanged = 0;
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u);
  SolidClass* solid = made[0];
  EXPECT_EQ(solid->Header.SubType, kExtrudeSubtype);
  EXPECT_EQ(solid->data.S1, 1);
  EXPECT_EQ(solid->data.S2, 0);
  EXPECT_DOUBLE_EQ(solid->data.params[0], 3);
  EXPECT_DOUBLE_EQ(solid->data.params[6], 1);
  EXPECT_NEAR(ExtrudeToolVolume(solid), 12, 1e-6);
  EXPECT_EQ(DataEntryBar_GetEntity(0), solid);
  auto* region = dynamic_cast<ASurfClass*>(ProfileOf(solid));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->Header.SubType, ASURF_PROFILE);
  EXPECT_EQ(region->Options[0], kRegionProfileBuildMode);
  EXPECT_NE(region->Header.Member, 0) << "the profile is owned, not drawn by itself";
  for (EntData* line : lines) EXPECT_NE(LINK_FindLink(line, region, LINK_PROFILE), nullptr);
  EXPECT_TRUE(boxes.empty());
  gUndo->PerformUndo(0);
  EXPECT_TRUE(Solids().empty()) << "one undo takes the extrusion away";
  EXPECT_EQ(Listed(), 4) << "and its profile";
}

// Typed values change the bound extrusion, each change its own undo group.
TEST_F(ExtrudeToolTest, TypedEditsChangeTheBoundExtrusionAndUndoBack) {
  Square();
  gExtrudeToolActive = 1;
  Type({"0", "0", "3", "3", "0"});
  ToolChanged = 0;
  ASSERT_EQ(Solids().size(), 1u);
  SolidClass* solid = Solids()[0];
  struct Case {
    std::vector<const char*> fields;
    std::uint8_t focus;
    double length;
  } const cases[] = {
      {{"0", "0", "3", "5", "0"}, 3, 5},   // the length field decides
      {{"0", "0", "4", "5", "0"}, 0, 4},   // elsewhere the vector's length
      {{"0", "0", "2", "9", "10"}, 4, 9},  // the draft field keeps the typed length
  };
  for (const Case& c : cases) {
    Type(c.fields, c.focus);
    EXPECT_DOUBLE_EQ(solid->data.params[0], c.length);
    EXPECT_DOUBLE_EQ(gExtrudeLength, c.length);
  }
  EXPECT_DOUBLE_EQ(solid->data.params[1], 10);
  EXPECT_LT(ExtrudeToolVolume(solid), 4 * 9) << "the draft narrows the extrusion";
  gUndo->PerformUndo(0);
  // The undo leaves the extrusion out of date for the shell to rebuild.
  EXPECT_NE(solid->Header.OutOfDate, 0);
  ASSERT_TRUE(solid->Regenerate());
  EXPECT_DOUBLE_EQ(solid->data.params[0], 4);
  EXPECT_NEAR(ExtrudeToolVolume(solid), 16, 1e-6);
  EXPECT_EQ(Solids().size(), 1u);
}

// Refused values change no solid; a draft of 90 degrees modulo 180 is set
// back to 0 with a message, a zero vector only beeps, and a text that is no
// number keeps the value it replaces.
TEST_F(ExtrudeToolTest, RefusedValuesLeaveTheExtrusionAlone) {
  Square();
  gExtrudeToolActive = 1;
  Type({"0", "0", "3", "3", "0"});
  ToolChanged = 0;
  SolidClass* solid = Solids().at(0);
  struct Case {
    const char* what;
    std::vector<const char*> fields;
    bool message;
    double draft;
    double length;
  } const cases[] = {
      {"draft 90", {"0", "0", "3", "3", "90"}, true, 0, 3},
      {"draft 270", {"0", "0", "3", "3", "270"}, true, 0, 3},
      {"draft -90", {"0", "0", "3", "3", "-90"}, true, 0, 3},
      {"zero vector", {"0", "0", "0", "3", "0"}, false, 0, 3},
      {"length not a number", {"0", "0", "3", "abc", "0"}, false, 0, 3},
      // Remembered, but no extrusion of no length.
      {"zero length typed", {"0", "0", "3", "0", "0"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    Type(c.fields);
    EXPECT_EQ(boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(boxes[0], LanguageText(4125));
    }
    EXPECT_DOUBLE_EQ(gExtrudeDraft, c.draft);
    EXPECT_DOUBLE_EQ(solid->data.params[0], 3);
    EXPECT_DOUBLE_EQ(solid->data.params[1], 0);
    EXPECT_DOUBLE_EQ(gExtrudeLength, c.length);
  }
  EXPECT_EQ(Solids().size(), 1u);
  boxes.clear();
  Type({"0", "0", "3", "3", "89.99"});
  EXPECT_TRUE(boxes.empty()) << "89.99 degrees is a draft";
  EXPECT_DOUBLE_EQ(gExtrudeDraft, 89.99);
}

// A creation whose rebuild fails leaves nothing behind: no solid, and the
// region made for it discarded; with nothing selected nothing is made.
TEST_F(ExtrudeToolTest, AFailedCreationLeavesTheModelAsItWas) {
  gExtrudeToolActive = 1;
  Type({"0", "0", "3", "3", "0"});
  EXPECT_TRUE(Solids().empty());
  EXPECT_EQ(ToolChanged, 0);
  Square();
  const int before = Listed();
  const bool undoEmpty = gUndo->IsUndoEmpty();
  SolidRebuildGroupsTable().profile = [](SolidClass*) -> short { return 0; };
  Type({"0", "0", "3", "3", "0"});
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_TRUE(Solids().empty());
  EXPECT_EQ(Listed(), before) << "the region made for the failed extrusion is discarded";
  ASSERT_NE(LastRegion(), nullptr);
  EXPECT_NE(LastRegion()->Header.Deleted, 0);
  EXPECT_EQ(LastRegion()->Links, nullptr);
  EXPECT_EQ(gUndo->IsUndoEmpty(), undoEmpty);
}

// Scripted passes on a preselected square: mode 1 along the normal by the
// remembered length, mode 2 along two picked points, a direction in the
// profile's plane refused with its profile discarded; Esc ends the pass.
TEST_F(ExtrudeToolTest, PassesExtrudeAPreselectedProfile) {
  struct Case {
    const char* what;
    std::int16_t mode;
    bool upright;
    Pt3D from, to;
    double volume;  // 0: refused
  } const cases[] = {
      {"mode 1", 1, false, {}, {}, 4 * 2.5},
      {"mode 4", 4, false, {}, {}, 4 * 2.5},
      {"mode 2", 2, true, {1, 1, 0}, {1, 4, 0}, 4 * 3},
      {"mode 2 in the profile's plane", 2, false, {1, 1, 0}, {4, 1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_.DeselectAll(0);
    gEntList->DeleteAll();
    boxes.clear();
    ToolChanged = 0;
    gExtrudeVector = {0, 0, 2.5};
    Square(c.upright);
    if (c.mode == 2 || c.mode == 3) {
      Post(plat::WM_MOUSEMOVE, PX(c.from.x), PY(c.from.y));
      ToolInputTest::Click(PX(c.from.x), PY(c.from.y));
      Post(plat::WM_MOUSEMOVE, PX(c.to.x), PY(c.to.y));
      ToolInputTest::Click(PX(c.to.x), PY(c.to.y));
    }
    Char(27);
    ExtrudeTool_Run(c.mode);
    EXPECT_EQ(gExtrudeToolActive, 0);
    const std::vector<SolidClass*> made = Solids();
    if (c.volume == 0) {
      EXPECT_TRUE(made.empty());
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], LanguageText(4125));
      ASSERT_NE(LastRegion(), nullptr);
      EXPECT_NE(LastRegion()->Header.Deleted, 0) << "the refused profile is discarded";
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    SolidClass* extrusion = made.back();
    EXPECT_EQ(extrusion->data.S2, c.mode);
    EXPECT_NEAR(ExtrudeToolVolume(extrusion), c.volume, 1e-6);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(gSelect->Count(), 0) << "the profile's curves are not extruded again";
  }
}

// While the pass waits for its two points, a length typed into the bar and
// Enter finish the extrusion of the picked profile along the remembered
// vector, as the two points would.
TEST_F(ExtrudeToolTest, ATypedLengthAndEnterFinishThePointInput) {
  gExtrudeVector = {0, 0, 1};
  Square();
  Char('3');
  Char(13);
  Char(27);
  ExtrudeTool_Run(2);
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u) << "the typed length finishes the extrusion";
  EXPECT_NEAR(ExtrudeToolVolume(made[0]), 4 * 3, 1e-6);
}

// A rectangle drawn as one region (a polygon) in the top view is flat: the
// pass asks nothing, and a typed length and Enter extrude the region the
// pass picked (no second one is made from the selection).
TEST_F(ExtrudeToolTest, ATypedLengthExtrudesARegionRectangle) {
  auto* rectangle = new PolyClass;
  rectangle->Header.SubType = PolyClass::kSubtypeCornerRect;
  const Pt3D corners[2] = {{0, 0, 0}, {3, 2, 0}};
  rectangle->AssignPoints(corners, 2);
  ASSERT_TRUE(rectangle->Regenerate());
  gEntList->Append(rectangle);
  gSelect->Select(rectangle, 0, 1, 0);
  Char('2'), Char(13), Char(27);
  ExtrudeTool_Run(2);
  EXPECT_TRUE(boxes.empty()) << "a flat region is not asked about: " << (boxes.empty() ? "" : boxes[0]);
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u) << "the typed length finishes the extrusion";
  EXPECT_NEAR(ExtrudeToolVolume(made[0]), 3 * 2 * 2, 1e-6);
  int regions = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) regions += dynamic_cast<ASurfClass*>(e->GetEnt()) != nullptr;
  EXPECT_EQ(regions, 1) << "the profile the pass picked is the one extruded";
  EXPECT_EQ(ProfileOf(made[0]), LastRegion());
}

// Every command code reaches the tool on its palette item; the others, and
// items without a tool, wait for the next tool choice.
TEST_F(ExtrudeToolTest, CommandCodesReachTheirPaletteItems) {
  struct Case {
    short code;
    bool known;
    SolidFamily family;
    short item;
  } const cases[] = {
      {8, true, SolidFamily::Profiles, 0},   {9, true, SolidFamily::Profiles, 1},
      {10, true, SolidFamily::Profiles, 2},  {15, true, SolidFamily::Profiles, 3},
      {21, true, SolidFamily::Profiles, 4},  {22, true, SolidFamily::Profiles, 5},
      {11, true, SolidFamily::Profiles, 7},  {40, true, SolidFamily::Profiles, 8},
      {41, true, SolidFamily::Utilities, 6}, {12, true, SolidFamily::Utilities, 7},
      {13, true, SolidFamily::Utilities, 8}, {14, true, SolidFamily::Utilities, 9},
      {7, false, {}, 0},                     {99, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto where = ProfileCommandItemOf(c.code);
    ASSERT_EQ(where.has_value(), c.known);
    if (!c.known) continue;
    EXPECT_EQ(where->family, c.family);
    EXPECT_EQ(where->item, c.item);
  }
  EXPECT_EQ(SolidToolFor(SolidFamily::Profiles, 1), &ExtrudeTool);
  static int runs = 0;
  const SolidToolFn saved = SolidToolFor(SolidFamily::Profiles, 7);
  SetSolidTool(SolidFamily::Profiles, 7, [] { ++runs; });
  SolidClass edited;
  gExtrudeSolid = &edited;
  ProfileSolid_RunCommand(11);
  SetSolidTool(SolidFamily::Profiles, 7, saved);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(gExtrudeSolid, nullptr);
}

// An out-of-range remembered mode (an edited preference) takes the default
// instead of spinning without a pass.
TEST_F(ExtrudeToolTest, AnUnknownRememberedModeTakesTheDefault) {
  const std::uint8_t saved = LastExtrudeSelect;
  LastExtrudeSelect = 9;
  ToolChanged = 1;
  ExtrudeTool();
  EXPECT_EQ(LastExtrudeSelect, 2);
  LastExtrudeSelect = saved;
}

}  // namespace
