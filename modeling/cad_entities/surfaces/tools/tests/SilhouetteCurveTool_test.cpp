// The silhouette curve tool run by scripted picks and points: the outlines
// it makes as plain curves, the one undo step that takes them back, and the
// passes that leave the document and its undo steps alone.
#include "cad_entities/surfaces/tools/SilhouetteCurveTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <numbers>
#include <vector>

#include "acis/AcisBinding.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/solids/tools/tests/SolidToolFixture.h"
#include "cad_entities/solids/tools/tests/solid_tool_picks.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "cad_entities/surfaces/tools/SurfaceDispatch.h"
#include "cad_entities/surfaces/tools/SurfaceToolFrame.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

// One inner vector is the selection of one pick, taken from the front; a picked entity is one
// record in it.
std::deque<std::vector<PickRecord>> gPicks;
// The view runs straight down the z axis. The expected lengths below hold for this direction, so
// moving either point changes them.
Pt3D gEye{0, 0, 50}, gTarget{0, 0, 0};

// Plays the next scripted selection. Once the queue is empty it raises ToolChanged and reports no
// pick, which is how a scripted run comes to its end.
bool ScriptedPick(const SelectRequest& request) {
  if (gPicks.empty()) {
    ToolChanged = 1;
    return false;
  }
  // Emptied first, so records left by an earlier pick do not mix with this one's.
  gSelect->DeselectAll(0);
  for (const PickRecord& record : gPicks.front()) gSelect->AddRecord(record, request.SelectValue, 1);
  gPicks.pop_front();
  return true;
}

bool ScriptedPoints(Pt3D points[2]) {
  points[0] = gEye;
  points[1] = gTarget;
  return true;
}

class SilhouetteToolRuns : public SolidToolDocumentTest {
 protected:
  // The base sets up the document first; the list and the undo steps are then emptied, so the
  // tests can count from zero.
  void SetUp() override {
    SolidToolDocumentTest::SetUp();
    gEntList->DeleteAll();
    gUndo->ClearAll();
    SetSurfacePickRunner(ScriptedPick);
    SetSurfacePointsRunner(ScriptedPoints);
  }
  // The runners are taken out before the base tears down. ToolChanged goes back to 0 because the
  // last scripted pick left it at 1.
  void TearDown() override {
    SetSurfacePickRunner(nullptr);
    SetSurfacePointsRunner(nullptr);
    gPicks.clear();
    ToolChanged = 0;
    SolidToolDocumentTest::TearDown();
  }
  // Gives each row of a case table the start of a new test. The runners stay installed.
  static void Restart() {
    gPicks.clear();
    ToolChanged = 0;
    gEntList->DeleteAll();
    gUndo->ClearAll();
  }
  // Lists a solid that takes over the body: release() gives up the caller's ownership, so the body
  // belongs to the entity from then on.
  static EntData* Solid(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    solid->Header.SubType = kSolidSubtypeBodySolid;
    gEntList->Append(solid);
    return solid;
  }
  // Entities marked deleted are passed over, so a curve that is still listed after an undo does
  // not count as live.
  static std::vector<EntData*> LiveCurves() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted && CurveClass::IsCurve(d)) out.push_back(d);
    return out;
  }
  // Summed over all pieces, so a check holds however many curves an outline is split into.
  static double TotalLength(const std::vector<EntData*>& curves) {
    double length = 0;
    for (EntData* curve : curves) length += CurveClass::GetLength(curve);
    return length;
  }
};

// EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
// value.
kern::BodyPtr Sphere(const kern::Pt& centre, double radius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Sphere(centre, radius, body).ok());
  return body;
}

kern::BodyPtr Cylinder(const kern::Pt& base, const kern::Pt& top, double radius) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::CylinderCone(base, top, radius, 1, radius, nullptr, body).ok());
  return body;
}

kern::BodyPtr Box(const kern::Pt& low, const kern::Pt& high) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block(low, high, body).ok());
  return body;
}

// Seen from above: a sphere's outline is its equator, a cylinder lying
// along x shows its two long sides, a box has no curved face to give one.
// The curves of all picked entities go in one undo step; no record, no link.
TEST_F(SilhouetteToolRuns, OutlinesSeenFromAboveAreMadeInOneStep) {
  struct Case {
    const char* name;
    std::function<kern::BodyPtr()> body;
    double length;
  };
  // The sphere gives 2 * pi * 2 = 4 pi, about 12.57; the cylinder gives two sides of 6, with
  // nothing added for its ends; the box gives 0.
  const Case cases[] = {
      {"sphere", [] { return Sphere({5, 5, 0}, 2); }, 4 * std::numbers::pi},
      {"cylinder lying along x", [] { return Cylinder({0, 0, 0}, {6, 0, 0}, 1); }, 12},
      {"box", [] { return Box({0, 0, 0}, {3, 4, 5}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    EntData* picked = Solid(c.body());
    gPicks.push_back({zoltest::Pick(picked, 3, 0)});
    SilhouetteCurveTool();
    const std::vector<EntData*> curves = LiveCurves();
    // Close enough to tell a parallel view from a perspective one: seen in perspective from 50
    // away, the sphere's outline would have a radius of about 1.998 and be about 0.01 too short.
    EXPECT_NEAR(TotalLength(curves), c.length, 1e-3) << curves.size() << " curves";
    EXPECT_EQ(gUndo->CountUndoGroups(), curves.empty() ? 0 : 1);
    for (EntData* curve : curves) EXPECT_EQ(curve->Links, nullptr) << "a plain curve";
    EXPECT_EQ(picked->Links, nullptr);
    EXPECT_TRUE(gSelect->SelList().empty());
    // The box made no curves and no step, so there is nothing to take back.
    if (curves.empty()) continue;
    gUndo->PerformUndo(0);
    EXPECT_TRUE(LiveCurves().empty());
  }
}

TEST_F(SilhouetteToolRuns, TheUtilitiesPaletteRunsItAsItsLastItem) {
  EXPECT_EQ(SurfaceToolFor(SurfaceFamily::Utilities, 7), &SilhouetteCurveTool);
}

TEST_F(SilhouetteToolRuns, SeveralEntitiesOfOnePassUndoTogether) {
  EntData* ball = Solid(Sphere({0, 0, 0}, 1));
  EntData* other = Solid(Sphere({10, 0, 0}, 3));
  // Both records are in one pick, so they belong to the same pass.
  gPicks.push_back({zoltest::Pick(ball, 3, 0), zoltest::Pick(other, 3, 0)});
  SilhouetteCurveTool();
  // 2 * pi * 1 for the ball and 2 * pi * 3 for the other sphere.
  EXPECT_NEAR(TotalLength(LiveCurves()), 8 * std::numbers::pi, 1e-3);
  ASSERT_EQ(gUndo->CountUndoGroups(), 1);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(LiveCurves().empty());
}

// A pass that makes nothing keeps the redo step that stood before it.
TEST_F(SilhouetteToolRuns, PassesThatMakeNothingLeaveTheUndoStepsAlone) {
  struct Case {
    const char* name;
    bool pick;
    bool bodiless;
  };
  const Case cases[] = {
      {"nothing picked", false, false},
      {"only a surface without a kernel body", true, true},
      {"only a box", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    EntData* ball = Solid(Sphere({0, 0, 0}, 1));
    // A pass that does make curves is run and undone first, so there is a redo step for the second
    // pass to lose.
    gPicks.push_back({zoltest::Pick(ball, 3, 0)});
    SilhouetteCurveTool();
    gUndo->PerformUndo(0);
    ASSERT_FALSE(gUndo->IsRedoEmpty());
    // The first run ended with this flag raised; the second must start with it down.
    ToolChanged = 0;
    EntData* picked = nullptr;
    // This surface gets no ReplaceAcisEntity call, unlike the entities that Solid() makes.
    if (c.bodiless) {
      picked = new SurfClass;
      gEntList->Append(picked);
    } else {
      picked = Solid(Box({0, 0, 0}, {1, 1, 1}));
    }
    // Without a pick the queue stays empty, and the run ends at its first request although a box
    // is listed.
    if (c.pick) gPicks.push_back({zoltest::Pick(picked, 3, 0)});
    SilhouetteCurveTool();
    EXPECT_TRUE(LiveCurves().empty());
    // Zero, because the undo above moved the one step there was over to the redo side.
    EXPECT_EQ(gUndo->CountUndoGroups(), 0);
    EXPECT_FALSE(gUndo->IsRedoEmpty());
  }
}

}  // namespace
