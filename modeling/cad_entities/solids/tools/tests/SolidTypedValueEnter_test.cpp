// Played input: where a solid tool shows the value its last input decides
// in the data-entry bar, that value typed and Enter finish the solid begun,
// as the last click would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/BlendTool.h"
#include "cad_entities/solids/tools/BlockTool.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/CylinderTool.h"
#include "cad_entities/solids/tools/EllipsoidTool.h"
#include "cad_entities/solids/tools/HoleTool.h"
#include "cad_entities/solids/tools/LatheTool.h"
#include "cad_entities/solids/tools/PrismTool.h"
#include "cad_entities/solids/tools/SolidToolState.h"
#include "cad_entities/solids/tools/TorusTool.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"

namespace {

constexpr double kTypedEnterPi = 3.14159265358979323846;

// Gathers mouse and key records in records_, to be played to a tool afterwards. The helpers only
// append to that list, so the order of their calls is the order of the input.
class SolidTypedValueEnterTest : public SolidToolDocumentTest {
 protected:
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    InstallCurveKernelServices();
  }
  // The bar lets go of its entity and handler before the entities are deleted, and the entities go
  // before the base class restores the selection and the rebuild table.
  void TearDown() override {
    JournalStopPlayback();
    DataEntryBar_Update(nullptr);
    gEntList->DeleteAll();
    SolidToolDocumentTest::TearDown();
  }
  // Sends each character as its own message and ends with Enter (13). A tab in the text goes
  // through the same way and parts the fields, as in "4\t1" for two diameters.
  void Type(const char* typed) {
    for (const char* c = typed; *c; ++c) Key(static_cast<unsigned char>(*c));
    Key(13);
  }
  // These records carry client point (0, 0), not the place of the last click. Where the pointer
  // position matters, TypeStill is the one to use.
  void Key(std::uintptr_t key) { records_.push_back(Record(plat::WM_CHAR, 0, 0, time_ += 40, key)); }
  // Typed with the pointer still where the last record left it.
  void TypeStill(const char* typed) {
    // Copied as plain numbers because adding records can move the vector's storage. The list must
    // already hold a record.
    const int x = records_.back().x, y = records_.back().y;
    const auto key = [&](std::uintptr_t k) { records_.push_back(Record(plat::WM_CHAR, x, y, time_ += 40, k)); };
    for (const char* c = typed; *c; ++c) key(static_cast<unsigned char>(*c));
    key(13);
  }
  // A base clicked at (15, 16), the value typed with the pointer still on it,
  // then a click elsewhere: it finishes a second solid on the same base
  // unless the value ended the first.
  void BaseThenTypeStill(const char* typed) {
    // With the top view this is client point (150, 140), and the later click is (250, 100), well
    // away from the base.
    ClickAt(15, 16);
    TypeStill(typed);
    ClickAt(25, 20);
  }
  // The solid's first two defining points: on the base clicked, the second
  // standing over it along the plane's normal.
  static void ExpectStandingOnClickedBase(SolidClass* s) {
    // The height is not typed in these cases, so only a top clearly above the base is asked for,
    // while x and y must match the click exactly.
    const Pt3D base = primitive_geometry::Point(s, 0), top = primitive_geometry::Point(s, 1);
    EXPECT_NEAR(base.x, 15, 1e-9) << "at the base clicked, not the bar's start";
    EXPECT_NEAR(base.y, 16, 1e-9);
    EXPECT_NEAR(top.x, 15, 1e-9) << "standing up from the base";
    EXPECT_NEAR(top.y, 16, 1e-9);
    EXPECT_GT(top.z - base.z, 1e-3);
  }
  // Straight down, 10 pixels per unit, client (0, 300) the model origin.
  void TopView() {
    // ClickAt has this scale built in: model (15, 16) becomes client (150, 300 - 160) = (150,
    // 140). Changing the window here without changing ClickAt would make the clicks miss.
    view.eye = {0, 0, 10};
    view.target = {0, 0, 0};
    view.up = {0, 1, 0};
    view.windowMin = {0, 0, 0};
    view.windowMax = {40, 30, 0};
  }
  // The base dragged from the origin to (6, 3), the pointer moved up to a
  // height of 2 over its far corner, then the typed height.
  void DragThenType(const char* typed) {
    // Replaces the top view, in which a height would not show on the screen. It has to come before
    // the Screen calls, since they project through the current view.
    LookFromFront();
    int ax, ay, bx, by, tx, ty;
    Screen({0, 0, 0}, &ax, &ay);
    Screen({6, 3, 0}, &bx, &by);
    Screen({6, 3, 2}, &tx, &ty);
    time_ += 5000;
    Add(records_, plat::WM_MOUSEMOVE, ax, ay);
    Add(records_, plat::WM_LBUTTONDOWN, ax, ay, plat::MK_LBUTTON);
    Add(records_, plat::WM_MOUSEMOVE, bx, by, plat::MK_LBUTTON);
    Add(records_, plat::WM_LBUTTONUP, bx, by);
    Add(records_, plat::WM_MOUSEMOVE, (bx + tx) / 2, (by + ty) / 2);
    // The pointer rests at height 2, so a solid of height 4 can only come from the typed value.
    Add(records_, plat::WM_MOUSEMOVE, tx, ty);
    Type(typed);
  }
  // The square [0, 2] x [1, 3] selected as the profile and the line y = 5
  // for its axis.
  void ProfileAndAxis() {
    // The corners run round the square, and the index modulo 4 closes it: the last line goes from
    // (0, 3) back to (0, 1).
    const Pt3D c[4] = {{0, 1, 0}, {2, 1, 0}, {2, 3, 0}, {0, 3, 0}};
    for (int i = 0; i < 4; ++i) {
      LineClass* line = LineClass::ConstructFromTwoPoints(c[i], c[(i + 1) % 4]);
      gEntList->Append(line);
      gSelect->Select(line, 0, 1, 0);
    }
    // Left unselected, because the axis is what the tool has to get from a click. It lies 2 above
    // the top side of the square, so the two do not touch.
    gEntList->Append(LineClass::ConstructFromTwoPoints({-1, 5, 0}, {6, 5, 0}));
  }
  // Returns the top z alone, which is the height only because the base is expected at z = 0.
  static double Height(SolidClass* s) {
    Pt3D low, high;
    s->GetExtents(0, &low, &high);
    EXPECT_NEAR(low.z, 0, 1e-3) << "built up from the base";
    return high.z;
  }
  // Gives -1 when there is no body or it cannot be measured, a value no expected volume comes
  // near, so the comparison fails instead of using an unset number.
  static double Volume(SolidClass* s) {
    double v = -1;
    kern::Body* body = GetAcisEntity(s);
    return body && GetAcisBodyVolume(body, &v) ? v : -1;
  }
};

TEST_F(SolidTypedValueEnterTest, ATypedValueAndEnterFinishTheSolidBegun) {
  // The input lambdas need the fixture and so are std::function, while the tools are plain
  // function pointers and capture nothing. The checks capture nothing either, which is why the
  // measuring helpers they call are static.
  struct Case {
    const char* what;
    std::function<void()> input;  // played before the tool runs
    void (*tool)();
    std::function<void(const std::vector<SolidClass*>&)> check;  // the solids made
  } const cases[] = {
      {"dragged block: its height", [&] { DragThenType("4"); }, [] { BlockTool_Run(2); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed height finishes the box begun";
         // The subtype tells the dragged block from those of the Block helper, which are 120.
         EXPECT_EQ(made[0]->Header.SubType, 122);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3) << "at the height typed, not the pointer's";
       }},
      {"dragged cylinder: its height", [&] { DragThenType("4"); }, [] { CylinderTool_Run(2); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3);
       }},
      {"cylinder by base and top: its diameter after the base",
       [&] {
         ClickAt(15, 16);
         Type("0.45");
       },
       [] { CylinderTool_Run(1); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameter finishes the cylinder on the base clicked";
         const Pt3D base = primitive_geometry::Point(made[0], 0);
         EXPECT_NEAR(base.x, 15, 1e-9) << "at the base clicked, not the bar's start";
         EXPECT_NEAR(base.y, 16, 1e-9);
         // The solid keeps a radius: half of the typed 0.45 is 0.225.
         EXPECT_NEAR(made[0]->data.params[0], 0.225, 1e-9);
         Pt3D low, high;
         made[0]->GetExtents(0, &low, &high);
         EXPECT_GT(high.z - low.z, 1e-3) << "standing up from the base";
       }},
      {"cone by base and top, the pointer still on the base: its diameter", [&] { BaseThenTypeStill("0.45"); },
       [] { ConeTool_Run(1); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameter finishes the cone begun";
         ExpectStandingOnClickedBase(made[0]);
         EXPECT_NEAR(made[0]->data.params[0], 0.225, 1e-9);
       }},
      {"torus by centre and circle point, the pointer still on the centre: its diameters",
       [&] { BaseThenTypeStill("4\t1"); }, [] { TorusTool_Run(1); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameters finish the torus begun";
         const Pt3D centre = primitive_geometry::Point(made[0], 0);
         EXPECT_NEAR(centre.x, 15, 1e-9) << "about the centre clicked";
         EXPECT_NEAR(centre.y, 16, 1e-9);
         // Both typed diameters are stored as radii, 4 as 2 and 1 as 0.5.
         EXPECT_NEAR(made[0]->data.params[0], 2, 1e-9);
         EXPECT_NEAR(made[0]->data.params[1], 0.5, 1e-9);
       }},
      {"block by base and top, the pointer still on the base: its length", [&] { BaseThenTypeStill("2"); },
       [] { BlockTool_Run(1); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed length finishes the block begun";
         ExpectStandingOnClickedBase(made[0]);
         // A length is stored as typed, unlike the diameters above, which are halved.
         EXPECT_NEAR(made[0]->data.params[0], 2, 1e-9);
       }},
      {"prism by base and top, the pointer still on the base: its diameter", [&] { BaseThenTypeStill("0.45"); },
       PrismTool_Run1,
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the typed diameter finishes the prism begun";
         ExpectStandingOnClickedBase(made[0]);
       }},
      {"hole: its place typed after the face is picked",
       [&] {
         // The top face lies at z = 0, the plane in which the clicks and the typed X and Y are
         // given.
         Block({0, 0, -10}, {10, 10, 0});
         ClickAt(5, 5);
         // The pointer moves on over the face: the pick of the face is over.
         Add(records_, plat::WM_MOUSEMOVE, 60, 240);
         // Client (70, 230) is model (7, 7), so a hole placed by the pointer would be far from the
         // typed (3, 4).
         Add(records_, plat::WM_MOUSEMOVE, 70, 230);
         Type("3\t4");
       },
       PlainHoleTool,
       [](const std::vector<SolidClass*>& made) {
         // Holes are picked out by subtype so that a block still in the list is not counted.
         std::vector<SolidClass*> holes;
         for (SolidClass* s : made)
           if (s->Header.SubType == 212) holes.push_back(s);
         ASSERT_EQ(holes.size(), 1u) << "the typed X, Y and Enter place the hole, as a click would";
         Pt3D at;
         holes[0]->GetPts(&at, 0);
         EXPECT_NEAR(at.x, 3, 1e-6);
         EXPECT_NEAR(at.y, 4, 1e-6);
         EXPECT_NEAR(at.z, 0, 1e-6) << "on the face picked";
       }},
      {"dragged cone: its height", [&] { DragThenType("4"); }, [] { ConeTool_Run(2); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3);
       }},
      {"dragged torus: its height", [&] { DragThenType("4"); }, [] { TorusTool_Run(2); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3);
       }},
      {"dragged ellipsoid: its height", [&] { DragThenType("4"); }, [] { EllipsoidTool_Run(2); },
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3);
       }},
      {"dragged prism: its height", [&] { DragThenType("4"); }, PrismTool_Run2,
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u);
         EXPECT_NEAR(Height(made[0]), 4, 1e-3);
       }},
      {"revolve: its angle before the axis",
       [&] {
         ProfileAndAxis();
         Type("9");
         // The click lands on the axis line y = 5 at x = 4, clear of the profile, which ends at x
         // = 2.
         ClickAt(4, 5);
       },
       LatheTool,
       [](const std::vector<SolidClass*>& made) {
         ASSERT_EQ(made.size(), 1u) << "the axis clicked after the angle makes the lathe";
         // A square of area 4 whose centre turns at radius 3 through 9
         // degrees.
         EXPECT_NEAR(Volume(made[0]), 4 * 2 * kTypedEnterPi * 3 * 9 / 360, 1e-3);
       }},
      {"fillet: its radius after the edge",
       [&] {
         Block({0, 0, -10}, {10, 10, 0});
         // The middle of the block's back edge, which runs along y = 10 from x = 0 to 10.
         ClickAt(5, 10);
         Type("0.5");
       },
       ConstBlendTool,
       [](const std::vector<SolidClass*>& made) {
         std::vector<SolidClass*> blends;
         for (SolidClass* s : made)
           if (s->Header.SubType == 235) blends.push_back(s);
         ASSERT_EQ(blends.size(), 1u) << "the typed radius and Enter round the edge picked";
         EXPECT_NEAR(blends[0]->data.params[0], 0.5, 1e-9);
         // Rounding an edge of length 10 at radius 0.5 takes away the square of side 0.5 less its
         // quarter circle: 10 * 0.25 * (1 - pi / 4), about 0.537, leaving about 999.463.
         EXPECT_NEAR(Volume(blends[0]), 1000 - 10 * 0.25 * (1 - kTypedEnterPi / 4), 1e-3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gEntList->DeleteAll();
    set_.DeselectAll(0);
    DataEntryBar_Update(nullptr);
    // Set anew for each case, as a dragged case leaves the front view behind. It must precede the
    // input, which may switch the view or project points through it.
    TopView();
    // Only the records are dropped; time_ runs on, so a new case starts later than the one before.
    records_.clear();
    // Creates the entities the tool will work on and fills the record list; nothing has been
    // played yet.
    c.input();
    // Esc gives up what the next input begins, a second one ends the tool.
    Key(27);
    Key(27);
    // Playback is started first because the tool takes its input from it while it runs.
    JournalPlayRecords(records_);
    c.tool();
    JournalStopPlayback();
    // Both flags are cleared so that the Esc which ended this tool cannot end the tool of the next
    // case.
    ToolChanged = 0;
    if (globals) globals->EscapePressed = 0;
    // A failed ASSERT in a check returns from that lambda alone, so the bar is still examined and
    // the remaining cases still run.
    c.check(Solids());
    EXPECT_EQ(GetDataEntryBar()->Handler, nullptr) << "the tool gives the bar back";
  }
}

}  // namespace
