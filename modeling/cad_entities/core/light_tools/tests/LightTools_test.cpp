// The light tools driven by scripted clicks in a drawing window of 10
// pixels per unit (client (0, 300) is the model origin): each light one undo
// step, the refusals (short spot direction, coincident points, lit curves
// and hosts), the tube radii by unit, the area light's rubber-band sides and
// the ambient light command.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "base/LastToolOptions.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/light_tools/LightTools.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidClass.h"
#include "math/Pt3DGeometry.h"
#include "rurarivadev/tests/render_pixels.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/zolRenderWorld.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/InputEvent.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/PopUpClass.h"
#include "undo/UndoManager.h"

namespace {

// Globals, because the listener lambdas that count into them capture nothing. The fixture zeroes
// both before each test, and loops over cases zero them again where they check them.
int gLightToolBeeps = 0;
int gLightToolBoxes = 0;

// Puts its own empty selection set in place of gSelect, counts beeps and message boxes, and
// answers each box with 1 so that a refusal does not wait for a user. The helpers turn model
// coordinates into posted mouse input.
class LightToolTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    savedSelect_ = gSelect;
    gSelect = &set_;
    gLightToolBeeps = 0;
    gLightToolBoxes = 0;
    gLightCreateSolid = 0;
    SetBeepListener([](int count) { gLightToolBeeps += count; });
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) {
      ++gLightToolBoxes;
      return 1;
    });
    ASSERT_NE(gEntList, nullptr);
    ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  }
  void TearDown() override {
    // Hooks, listeners and the tube switch outlive a test, so they are reset here. The selection
    // is emptied while its entities still exist, which is why the base class's TearDown runs last.
    SetLightToolHooks({});
    SetMessageBoxDlgAnswerer({});
    SetBeepListener(nullptr);
    set_.DeselectAll(0);
    gSelect = savedSelect_;
    gLightCreateSolid = 0;
    ToolInputTest::TearDown();
  }
  // Entities flagged Deleted can still be in the list, as CurveCarriesOneLineLightUntilItIsDeleted
  // shows, so they are skipped. The rest come in list order, which makes back() the light appended
  // last.
  static std::vector<LightClass*> Lights() {
    std::vector<LightClass*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* l = dynamic_cast<LightClass*>(e->GetEnt()); l && !l->Header.Deleted) out.push_back(l);
    return out;
  }
  template <class T>
  static int Live() {
    // Counts like Lights(), for any entity type: entities flagged Deleted are left out, so a count
    // of 0 after an undo does not depend on whether they were unlinked or just flagged.
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* t = dynamic_cast<T*>(e->GetEnt()); t && !t->Header.Deleted) ++n;
    return n;
  }
  static LineClass* AddLine(const Pt3D& p, const Pt3D& q) {
    LineClass* line = LineClass::ConstructFromTwoPoints(p, q);
    line->Regenerate();
    gEntList->Append(line);
    line->ComputeExtents(17);
    return line;
  }
  // Client y runs downwards from the origin at 300, with 10 pixels to the unit: the model point
  // (15, 10) becomes the pixel (150, 200). The cast cuts off fractions of a pixel, so test points
  // should fall on tenths of a unit.
  void ClickAt(double x, double y) { Click(static_cast<int>(x * 10), static_cast<int>(300 - y * 10)); }
  void MoveTo(double x, double y) {
    Post(plat::WM_MOUSEMOVE, static_cast<int>(x * 10), static_cast<int>(300 - y * 10));
  }
  // The tool runs over the posted input; Esc ends it.
  template <class Tool>
  void RunTool(Tool tool) {
    // Esc is queued behind the clicks posted earlier, so the tool works through those first and
    // then leaves its loop. A tool that returns early, as after a refusal, can leave input behind,
    // which Drain clears. ToolChanged must go back to 0, or the next tool would stop before
    // handling any pick.
    Char(27);
    tool();
    Drain();
    ToolChanged = 0;
  }

  SelectSet set_;
  SelectSet* savedSelect_ = nullptr;
};

// The limit is strict and holds for each coordinate by itself. A difference of exactly 1e-6 is not
// equal, while 0.9e-6 in all three is, although the points are then about 1.56e-6 apart.
TEST(LightToolPoints, AlmostEqualBelowOneMillionthInEveryCoordinate) {
  struct Case {
    Pt3D a, b;
    short equal;
  } const cases[] = {
      {{0, 0, 0}, {1e-6, 0, 0}, 0},   {{0, 0, 0}, {0, 0.9e-6, 0}, 1}, {{0, 0, 0}, {0, 0, -1e-6}, 0},
      {{2, 3, 4}, {2, 3, 4}, 1},      {{0, 0, 0}, {0.9e-6, 0.9e-6, 0.9e-6}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Pt3DAlmostEqual(c.a, c.b), c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
}

// Inches take the fallback branch. The metric values are compared with a tolerance because they
// come out of a unit conversion, and the last line pins the millimetre result as a written-out
// decimal.
TEST(LightToolPoints, CurveTubeRadiusFollowsTheLengthUnit) {
  EXPECT_DOUBLE_EQ(CurveTubeRadius(kUnitInch), 0.2);
  EXPECT_NEAR(CurveTubeRadius(kUnitMillimetre), 2 / 25.4, 1e-12);
  EXPECT_NEAR(CurveTubeRadius(kUnitCentimetre), 0.2 / 2.54, 1e-12);
  EXPECT_NEAR(CurveTubeRadius(kUnitMillimetre), 0.0787401, 1e-7);
}

// Registers the palette, checks its layout and finds it again by group. Two names occur twice, for
// the clicked and the picked form of the line and area tools, so only the icon numbers tell those
// buttons apart.
TEST_F(LightToolTest, PaletteHoldsTheSevenToolsInOneColumn) {
  ASSERT_EQ(RegisterLightToolPopup(1), 1);
  ASSERT_NE(LightPalette, nullptr);
  PopUpClass* found = nullptr;
  ASSERT_TRUE(PopUpClass::Find(kLightToolGroup, &found));
  EXPECT_EQ(found, LightPalette);
  EXPECT_EQ(LightPalette->EnglishTitle, "Light:");
  EXPECT_EQ(LightPalette->NumItems, 7);
  EXPECT_EQ(LightPalette->NumCols, 1);
  EXPECT_EQ(LightPalette->ButtonWidth, 30);
  EXPECT_EQ(LightPalette->ButtonHeight, 24);
  const std::vector<short> icons = {1232, 1231, 1230, 1233, 1234, 1235, 1236};
  const std::vector<std::string> names = {"Distant", "Spot", "Point", "Line", "Line", "Area", "Area"};
  // Only the first seven entries are compared, since the arrays may have room for more buttons
  // than NumItems says.
  EXPECT_EQ(std::vector<short>(LightPalette->Icons.begin(), LightPalette->Icons.begin() + 7), icons);
  EXPECT_EQ(std::vector<std::string>(LightPalette->CommandNames.begin(), LightPalette->CommandNames.begin() + 7), names);
  EXPECT_EQ(globals->GetWindowSlot(6), LightPalette->WindowId);
  // A second registration keeps the one palette.
  PopUpClass* first = LightPalette;
  RegisterLightToolPopup(1);
  EXPECT_EQ(LightPalette, first);
  delete first;
  RegisterLightToolPopup(0);
  EXPECT_EQ(LightPalette, nullptr);
}

// A spot light needs a direction: 0.0001 is still too short and is refused with one beep and one
// message box, while 0.00011 passes. A distant light is accepted even with coincident points, and
// a point light drops its second point for the origin.
TEST_F(LightToolTest, PointLightsAreMadeOrRefusedAndOneUndoTakesEachBack) {
  struct Case {
    const char* what;
    std::uint8_t kind;
    Pt3D p0, p1;
    short made;
    Pt3D second;  // the light's second defining point
  } const cases[] = {
      {"distant", LightKind::kDistant, {1, 2, 0}, {4, 6, 0}, 1, {4, 6, 0}},
      {"distant, coincident points", LightKind::kDistant, {1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
      {"spot", LightKind::kSpot, {0, 0, 5}, {0, 0, 0}, 1, {0, 0, 0}},
      {"spot 0.0001 long", LightKind::kSpot, {1, 0, 0}, {1.0001, 0, 0}, 0, {}},
      {"spot 0.00011 long", LightKind::kSpot, {0, 0, 0}, {0.00011, 0, 0}, 1, {0.00011, 0, 0}},
      {"point", LightKind::kPoint, {3, 4, 5}, {7, 7, 7}, 1, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLightToolBeeps = gLightToolBoxes = 0;
    // Counted anew for each case, so the check is that exactly one light was added or none.
    const std::size_t before = Lights().size();
    EXPECT_EQ(PlacePointLight(c.kind, c.p0, c.p1), c.made);
    const std::vector<LightClass*> lights = Lights();
    if (!c.made) {
      EXPECT_EQ(lights.size(), before);
      EXPECT_EQ(gLightToolBeeps, 1);
      EXPECT_EQ(gLightToolBoxes, 1);
      continue;
    }
    ASSERT_EQ(lights.size(), before + 1);
    LightClass* light = lights.back();
    EXPECT_EQ(light->Kind(), c.kind);
    EXPECT_DOUBLE_EQ(light->Block.Intensity, 0.75);
    ASSERT_EQ(light->NumDefPts, 2);
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[0], c.p0));
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[1], c.second));
    // The new light is the one selected entity.
    EXPECT_EQ(set_.Count(), 1);
    gUndo->PerformUndo(0);
    EXPECT_EQ(Lights().size(), before);
  }
}

// The face normal has length 2 on purpose: the point at z 3 must rise by the lift alone, to 4.5,
// and not by 2 * 1.5 to 6. So the normal gives the direction and its length has no effect.
TEST_F(LightToolTest, LightsPlacedOnAFaceSitTheLiftAboveIt) {
  const LightFaceSnap top{true, {0, 0, 2}, 1.5};
  struct Case {
    const char* what;
    std::uint8_t kind;
    Pt3D p0, p1;
    Pt3D position, second;
  } const cases[] = {
      {"point", LightKind::kPoint, {1, 2, 3}, {}, {1, 2, 4.5}, {0, 0, 0}},
      {"spot without a target of its own looks back at the point", LightKind::kSpot, {1, 2, 3}, {1, 2, 3},
       {1, 2, 4.5}, {1, 2, 3}},
      {"spot with its target", LightKind::kSpot, {1, 2, 3}, {4, 2, 3}, {1, 2, 4.5}, {4, 2, 3}},
      {"distant stays", LightKind::kDistant, {1, 2, 3}, {4, 2, 3}, {1, 2, 3}, {4, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The snap raises the position of point and spot lights but not a spot's target. With both
    // points at z 3 the spot therefore gets a direction of length 1.5, straight back at the face,
    // and is not refused as too short.
    ASSERT_EQ(PlacePointLight(c.kind, c.p0, c.p1, top), 1);
    LightClass* light = Lights().back();
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[0], c.position)) << light->Pts[0].z;
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[1], c.second));
    gUndo->PerformUndo(0);
  }
  EXPECT_TRUE(Lights().empty());
  EXPECT_EQ(gLightToolBoxes, 0);
}

// Both runs leave one light each; the single undo must take the second and keep the first, which
// shows that the runs were not merged into one step.
TEST_F(LightToolTest, ClickedDistantLightsOneUndoStepEach) {
  ClickAt(5, 5);
  ClickAt(10, 5);
  RunTool(CreateDistantLight);
  ForgetClicks();
  ClickAt(5, 10);
  ClickAt(5, 20);
  RunTool(CreateDistantLight);
  ASSERT_EQ(Lights().size(), 2u);
  EXPECT_TRUE(Pt3DAlmostEqual(Lights()[1]->Pts[1], {5, 20, 0}));
  gUndo->PerformUndo(0);
  ASSERT_EQ(Lights().size(), 1u);
  EXPECT_TRUE(Pt3DAlmostEqual(Lights()[0]->Pts[0], {5, 5, 0}));
}

// Each case states how many lights, render records, lines and solids must be live afterwards. A
// tube costs two entities more than a plain light: the solid and the line it follows. With
// coincident points the rubber band is never shaped, so nothing is added.
TEST_F(LightToolTest, LineLightsBetweenTwoPoints) {
  struct Case {
    const char* what;
    Pt3D p0, p1;
    std::uint8_t tube;
    int lights, records, lines, tubes;
  } const cases[] = {
      {"two points", {5, 5, 0}, {15, 5, 0}, 0, 1, 1, 0, 0},
      {"two points with a tube", {5, 5, 0}, {15, 10, 0}, 1, 1, 1, 1, 1},
      {"coincident points", {5, 5, 0}, {5, 5, 0}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLightToolBoxes = 0;
    gLightCreateSolid = c.tube;
    // The moves matter as well as the clicks: TrackLineLight shapes the light as the pointer
    // travels, and the tool keeps that shape.
    MoveTo(c.p0.x, c.p0.y);
    ClickAt(c.p0.x, c.p0.y);
    MoveTo(c.p1.x, c.p1.y);
    ClickAt(c.p1.x, c.p1.y);
    RunTool(CreateLineLight);
    EXPECT_EQ(static_cast<int>(Lights().size()), c.lights);
    EXPECT_EQ(Live<zolRenderProps>(), c.records);
    EXPECT_EQ(Live<LineClass>(), c.lines);
    EXPECT_EQ(Live<SolidClass>(), c.tubes);
    if (c.lights) {
      LightClass* light = Lights().back();
      EXPECT_EQ(light->Kind(), LightKind::kLine);
      EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[0], c.p0));
      EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[light->NumDefPts - 1], c.p1));
      // The render record hangs on the light by a link, so it is reached from there and not by a
      // search of the list.
      EntData* record = nullptr;
      ASSERT_TRUE(LINK_GetCLink(light->Links, LINK_RENDER_PROPS, 1, &record));
      auto* props = dynamic_cast<zolRenderProps*>(record);
      ASSERT_NE(props, nullptr);
      EXPECT_EQ(props->_DoubleSided, 1);
      EXPECT_EQ(props->_ShadowCast, 0);
      EXPECT_EQ(props->_ShadowReceive, 0);
      EntData* tube = nullptr;
      EXPECT_EQ(LINK_GetCLink(light->Links, LINK_SOLID_PIPE, 1, &tube), c.tubes == 1);
      if (auto* solid = dynamic_cast<SolidClass*>(tube)) {
        EXPECT_DOUBLE_EQ(solid->data.params[0], kTwoPointTubeRadius);
        EXPECT_DOUBLE_EQ(solid->data.params[1], 0.0);
        EXPECT_EQ(solid->Header.Member, 1);
        // No curve was picked, so the host can only be the line that BuildLightTube made between
        // the two points.
        EXPECT_NE(dynamic_cast<LineClass*>(light->LineHost()), nullptr);
      }
      // One undo has to remove the light, its render record, the line and the tube together; a
      // count above 0 means that one of them was recorded outside the group.
      gUndo->PerformUndo(0);
      EXPECT_TRUE(Lights().empty());
      EXPECT_EQ(Live<zolRenderProps>(), 0);
      EXPECT_EQ(Live<LineClass>(), 0);
      EXPECT_EQ(Live<SolidClass>(), 0);
    }
  }
}

// BuildLightTube is called directly, so there is no CloseWithTube to undo the rest. What is
// checked is its own cleanup: the solid gone from the list and its link gone from the light.
TEST_F(LightToolTest, TubeThatCannotBeBuiltLeavesNothingBehind) {
  LightClass* light = new LightClass(LightKind::kLine, 0.75);
  const Pt3D ends[2] = {{0, 0, 0}, {10, 0, 0}};
  light->AssignPoints(ends, 2);
  gEntList->Append(light);
  const int entities = gEntList->Count();
  // No outer radius: the pipe cannot be built.
  EXPECT_EQ(BuildLightTube(light, nullptr, 0.0), 0);
  EXPECT_EQ(Live<SolidClass>(), 0);
  EntData* tube = nullptr;
  EXPECT_FALSE(LINK_GetCLink(light->Links, LINK_SOLID_PIPE, 1, &tube));
  // Only the line the tube was to follow was added.
  EXPECT_EQ(gEntList->Count(), entities + 1);
}

// The pixel (100, 250) is the model point (10, 5), the middle of the curve. The second pick is
// refused with a box because the curve is lit; once that light is flagged Deleted its link no
// longer counts, and the third pick makes a new one.
TEST_F(LightToolTest, CurveCarriesOneLineLightUntilItIsDeleted) {
  LineClass* curve = AddLine({5, 5, 0}, {15, 5, 0});
  Click(100, 250);
  RunTool(CreateLineLightFromCurve);
  ASSERT_EQ(Lights().size(), 1u);
  LightClass* first = Lights()[0];
  EXPECT_EQ(first->LineHost(), curve);
  EXPECT_TRUE(Pt3DAlmostEqual(first->Pts[0], {5, 5, 0}));
  EXPECT_EQ(gLightToolBoxes, 0);

  ForgetClicks();
  Click(100, 250);
  RunTool(CreateLineLightFromCurve);
  EXPECT_EQ(Lights().size(), 1u);
  EXPECT_EQ(gLightToolBoxes, 1);

  first->Header.SetDeleted(1);
  ForgetClicks();
  Click(100, 250);
  RunTool(CreateLineLightFromCurve);
  EXPECT_EQ(Lights().size(), 1u);
  EXPECT_EQ(gLightToolBoxes, 1);
}

// Calls TrackAreaLight directly, with an event set up as if two points had been clicked. The first
// edge lies at y 5, so a pointer at y 9 gives width 4 and one at y 2 gives -3. How far the pointer
// is along the edge does not matter: x 12 lies beyond its end at 10.
TEST_F(LightToolTest, AreaRubberBandGrowsToThePointersSide) {
  struct Case {
    const char* what;
    Pt3D third;
    double width;  // signed: + above the first edge
  } const cases[] = {
      {"above", {12, 9, 0}, 4},
      {"below", {12, 2, 0}, -3},
      {"on the edge's line", {20, 5, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputEvent event;
    event.Init(3, 3);
    event.SetPt(0, {5, 5, 0});
    event.SetPt(1, {10, 5, 0});
    event.count = 2;
    TrackAreaLight(&event, c.third, kPreviewMoved);
    // Taking the light leaves the event without one, so the next TrackAreaLight call has to make a
    // fresh light. Both then belong to the test, which deletes them.
    LightClass* light = TakeLightToolTracked(&event);
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(light->NumDefPts, 8);
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[1], {10, 5, 0}));
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[2], {10, 5 + c.width, 0}));
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[3], {5, 5 + c.width, 0}));
    // The normal stays +z on either side and even at width 0; it does not flip when the band grows
    // downwards.
    EXPECT_TRUE(Pt3DAlmostEqual(light->Block.AreaNormal, {0, 0, 1}));
    ASSERT_TRUE(light->Faces);
    EXPECT_EQ(light->Faces->GetCount(), 1);
    // The pointer on the first point gives the band no shape.
    TrackAreaLight(&event, {5, 5, 0}, kPreviewMoved);
    LightClass* unshaped = TakeLightToolTracked(&event);
    ASSERT_NE(unshaped, nullptr);
    EXPECT_FALSE(unshaped->HasPoints());
    delete unshaped;
    delete light;
    event.Destroy();
  }
}

// The rubber band may be flat, but the finished light may not: with the third point on the first
// edge's line the tool adds nothing and shows one box.
TEST_F(LightToolTest, AreaLightFromThreePointsOrNone) {
  struct Case {
    const char* what;
    Pt3D p[3];
    int lights;
    Pt3D corner2;
  } const cases[] = {
      {"right angle", {{5, 5, 0}, {15, 5, 0}, {15, 10, 0}}, 1, {15, 10, 0}},
      {"collinear", {{5, 5, 0}, {15, 5, 0}, {25, 5, 0}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gLightToolBoxes = 0;
    for (const Pt3D& p : c.p) {
      MoveTo(p.x, p.y);
      ClickAt(p.x, p.y);
    }
    RunTool(CreateAreaLight);
    ASSERT_EQ(static_cast<int>(Lights().size()), c.lights);
    EXPECT_EQ(gLightToolBoxes, c.lights ? 0 : 1);
    if (!c.lights) continue;
    LightClass* light = Lights()[0];
    EXPECT_EQ(light->Kind(), LightKind::kArea);
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[2], c.corner2));
    EXPECT_EQ(Live<zolRenderProps>(), 1);
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Lights().empty());
    EXPECT_EQ(Live<zolRenderProps>(), 0);
  }
}

// The click at (5, 10) hits the middle of the mesh's left edge. Both rounds pick the same mesh, so
// the second must end in the box and leave the first light as it is.
TEST_F(LightToolTest, MeshCarriesOneAreaLight) {
  const Pt3D nodes[4] = {{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}};
  auto* mesh = new MeshClass(nodes, 4);
  gEntList->Append(mesh);
  mesh->Regenerate();
  mesh->ComputeExtents(17);
  for (int round = 0; round < 2; ++round) {
    ForgetClicks();
    ClickAt(5, 10);
    Char(27);
    CreateAreaLightFromSurface();
    Drain();
    ToolChanged = 0;
  }
  ASSERT_EQ(Lights().size(), 1u);
  EXPECT_EQ(Lights()[0]->AreaHost(), mesh);
  EXPECT_EQ(gLightToolBoxes, 1);
}

TEST_F(LightToolTest, AmbientCommandMakesOrEditsOneLightAndUndoGivesTheOldOneBack) {
  // Static, so that the lambda can use them without a capture. They keep their values if the test
  // is repeated in one process, hence the reset of the counter.
  static RGBColor chosen{10, 20, 30};
  static bool ok = false;
  static int shown = 0;
  shown = 0;
  SetLightToolHooks({nullptr,
                     [](RGBColor* colour, double* intensity) {
                       ++shown;
                       // A cancelled dialog returns false and leaves both outputs untouched.
                       if (!ok) return false;
                       *colour = chosen;
                       *intensity = 0.5;
                       return true;
                     },
                     nullptr});
  ok = false;
  EditAmbientLight();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(FindAmbientLight(), nullptr);

  ok = true;
  EditAmbientLight();
  LightClass* ambient = FindAmbientLight();
  ASSERT_NE(ambient, nullptr);
  EXPECT_EQ(ambient->Header.Member, 1);
  EXPECT_DOUBLE_EQ(ambient->Block.Intensity, 0.5);
  EXPECT_EQ(ambient->GetColor(), chosen);
  EXPECT_TRUE(Pt3DAlmostEqual(ambient->Pts[0], {0, 0, 0}));

  chosen = {200, 100, 50};
  ApplyAmbientLight(chosen, 0.9);
  EXPECT_EQ(FindAmbientLight(), ambient);
  EXPECT_DOUBLE_EQ(ambient->Block.Intensity, 0.9);
  gUndo->PerformUndo(0);
  // The edit is undone; the light stays with its settings before.
  ASSERT_EQ(FindAmbientLight(), ambient);
  EXPECT_DOUBLE_EQ(ambient->Block.Intensity, 0.5);
  EXPECT_EQ(ambient->GetColor(), (RGBColor{10, 20, 30}));
}

// No hooks are set here, so there is no dialog to confirm and no light may appear.
TEST_F(LightToolTest, AmbientCommandWithoutTheDialogChangesNothing) {
  EditAmbientLight();
  EXPECT_EQ(FindAmbientLight(), nullptr);
}

// A block 6 x 6 x 3 on the work plane round (5, 5), seen from above with
// face snapping on: lights clicked onto its top.
class LightOnFaceTest : public LightToolTest {
 protected:
  // The test's own drafting assistant replaces the global one, so just the face snap set here is
  // switched on. The block covers 2 to 8 in x and y, with its top at z 3.
  void SetUp() override {
    LightToolTest::SetUp();
    savedAssistant_ = gSCData;
    gSCData = &assistant_;
    assistant_.SetFlag(SnapKind::kOnFace, 1, 0);
    const Pt3D base{5, 5, 0};
    block_ = new BlockClass(&base, 6.0, 6.0, 3.0);
    ASSERT_TRUE(gEntList->Append(block_));
    block_->Regenerate();
    block_->ComputeExtents(17);
  }
  void TearDown() override {
    // The global must let go of assistant_, which dies with the fixture.
    gSCData = savedAssistant_;
    LightToolTest::TearDown();
  }
  // A press and release at the model point, the pointer brought there first.
  void ClickOnTop(double x, double y) {
    MoveTo(x, y);
    ClickAt(x, y);
  }

  SCData assistant_;
  SCData* savedAssistant_ = nullptr;
  BlockClass* block_ = nullptr;
};

// Only x and y of the clicks are used; the height comes from the face under the pointer. On the
// top a point light ends at z 3 + 2.25 = 5.25, while beside the block there is no face and it
// stays at z 0. A spot's target stays on the face at z 3.
TEST_F(LightOnFaceTest, ALightClickedOntoAFaceIsLiftedAlongItsNormal) {
  // A quarter of the block's diagonal, sqrt(6² + 6² + 3²) = 9.
  const double lift = 9 / 4.0;
  struct Case {
    const char* what;
    void (*tool)();
    std::vector<Pt3D> clicks;
    Pt3D position, second;
    bool lifted;
  } const cases[] = {
      {"point light on the top", CreatePointLight, {{4.5, 6, 0}}, {4.5, 6, 3 + lift}, {0, 0, 0}, true},
      {"point light beside the block", CreatePointLight, {{12.5, 6, 0}}, {12.5, 6, 0}, {0, 0, 0}, false},
      {"spot light aimed at another point of the top",
       CreateSpotLight,
       {{4.5, 6, 0}, {7, 4, 0}},
       {4.5, 6, 3 + lift},
       {7, 4, 3},
       true},
      {"distant light stays on the face", CreateDistantLight, {{4.5, 6, 0}, {7, 4, 0}}, {4.5, 6, 3}, {7, 4, 3},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetClicks();
    for (const Pt3D& p : c.clicks) ClickOnTop(p.x, p.y);
    RunTool(c.tool);
    const std::vector<LightClass*> lights = Lights();
    ASSERT_EQ(lights.size(), 1u);
    LightClass* light = lights[0];
    EXPECT_NEAR(light->Pts[0].x, c.position.x, 1e-6);
    EXPECT_NEAR(light->Pts[0].y, c.position.y, 1e-6);
    EXPECT_NEAR(light->Pts[0].z, c.position.z, 1e-6);
    EXPECT_TRUE(Pt3DAlmostEqual(light->Pts[1], c.second))
        << light->Pts[1].x << " " << light->Pts[1].y << " " << light->Pts[1].z;
    // The next prompt says that the light was lifted.
    const std::string said = LastStatusMessage();
    // rfind from position 0 can match only at the start, so this asks whether the message begins
    // with the given text.
    EXPECT_EQ(said.rfind(LanguageText(10184), 0) == 0, c.lifted) << said;
    gUndo->PerformUndo(0);
    EXPECT_TRUE(Lights().empty());
  }
}

// The block lit only by a point light clicked onto its top: the top shows,
// where a light left on the face would light it at grazing angles alone.
TEST_F(LightOnFaceTest, APointLightClickedOntoATopLightsTheTop) {
  ClickOnTop(4.5, 6);
  RunTool(CreatePointLight);
  ASSERT_EQ(Lights().size(), 1u);
  zolRenderWorld world;
  world.ResetWorld();
  world.AddObject(block_, nullptr, nullptr);
  EXPECT_EQ(world.AddLightEntity(Lights()[0], 1), 1);
  // The camera stands above the block and looks at its centre, at half its height of 3, so the top
  // is in view.
  const rendertest::RenderCamera camera{{-4, -10, 14}, {5, 5, 1.5f}};
  const rendertest::Pixels picture = rendertest::RenderWorld(world, "light-on-top", camera);
  ASSERT_FALSE(picture.rgba.empty());
  int lit = 0;
  // The picture is read four bytes a pixel. A pixel counts as lit when red, green and blue add up
  // to more than 150 of 765.
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
    if (picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] > 150) ++lit;
  EXPECT_GT(lit, 400) << "the block's top is lit";
}

}  // namespace
