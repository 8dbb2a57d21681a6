// The common operations of dimensions with a kind given by a row of the
// test's own: regeneration order and failure, transform, copy, extents,
// pick and the restore of a driving dimension's style.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "dimensions/DimTypeOps.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kLinkMeasuredCurve = 78;
// The row of this subtype is replaced while a test runs. Tests that use subtype 81 stay clear of
// the fake row.
constexpr int kFakeSubtype = 77;

// What the fake kind saw, in order.
std::vector<std::string> gCalls;
// These are globals because the functions in the row capture nothing and so cannot reach the
// fixture.
bool gFail = false;
EntData* gSource = nullptr;

// The row notes each call in gCalls. Its regenerate also notes whether gSource was still out of
// date at that moment, which makes a wrong order visible in the text itself.
DimTypeOps FakeRow() {
  DimTypeOps row;
  row.regenerate = [](DimenClass&) {
    gCalls.push_back(gSource && gSource->Header.OutOfDate ? "regenerate, source stale" : "regenerate");
    return gFail ? 0 : 1;
  };
  row.buildDisplayPoints = [](DimenClass& d, int level) {
    gCalls.push_back("display " + std::to_string(level));
    // The line lies at y = -1, below all points that Dimension assigns, so extents that reach -1
    // must come from the display points.
    const Pt3D line[2] = {{0, -1, 0}, {4, -1, 0}};
    d.AssignDisplayPoints(line, 1, 2);
  };
  return row;
}

class DimenGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    gEntList = &list_;
    gCalls.clear();
    gFail = false;
    gSource = nullptr;
    // The row is put in before any dimension is made and taken out again in TearDown, since the
    // table it goes into is shared with other tests.
    ReplaceDimTypeOps(kFakeSubtype, &row_);
    // Picking needs a current view to project through. This one maps 20 model units onto 200
    // screen units in both directions.
    view_.screenRight = 200;
    view_.screenBottom = 200;
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    gCurView = &view_;
  }
  void TearDown() override {
    ReplaceDimTypeOps(kFakeSubtype, nullptr);
    list_.Clear(true);
    gEntList = nullptr;
    gCurView = nullptr;
  }
  // Gives the first 0 to 3 of the fixed points to a new dimension. The list owns it, so tests keep
  // the plain pointer without deleting it.
  DimenClass* Dimension(int points, std::uint8_t subType = kFakeSubtype) {
    auto* d = new DimenClass;
    d->Header.SetSubType(subType);
    const Pt3D pts[3] = {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}};
    d->AssignPoints(pts, points);
    list_.Append(d);
    return d;
  }
  // A pick square of side 0.2 round the model point.
  void RectAt(const Pt3D& p, double rect[4]) const {
    // Project changes the point in place, so it works on a copy of the given one.
    Pt3D v = p;
    ViewClass::Project(&view_, 1, &v, 0);
    rect[kPickLeft] = v.x - 0.1, rect[kPickRight] = v.x + 0.1;
    rect[kPickBottom] = v.y - 0.1, rect[kPickTop] = v.y + 0.1;
  }

  DimTypeOps row_ = FakeRow();
  EntListClass list_;
  ViewClass view_;
};

TEST_F(DimenGeometry, RegenerationUpdatesSourcesFirstAndBuildsDisplayPointsInsideIt) {
  DimenClass* d = Dimension(2);
  auto* source = new DimenClass;
  list_.Append(source);
  LINK_AddLink(source, d, kLinkMeasuredCurve, 0, 1);
  source->Header.SetOutOfDate(1);
  // From here on the fake row reports whether this source is still stale when the dimension's own
  // turn comes.
  gSource = source;
  d->Header.SetOutOfDate(1);
  ASSERT_TRUE(d->Regenerate());
  // The source is no dimension of the fake subtype, so the single regenerate entry belongs to the
  // dimension. It would read "source stale" if the source had not been updated before it.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"regenerate", "display 900"}));
  EXPECT_EQ(d->Header.OutOfDate, 0);
  ASSERT_NE(d->Extents, nullptr);
  EXPECT_EQ(d->Extents->Min.y, -1) << "the extents take the display points just built";
}

TEST_F(DimenGeometry, ASourceThatFailsToRegenerateFailsTheDimension) {
  // The dependent dimension has subtype 81 and the source the fake one, so the single recorded
  // call can be told to be the source's.
  DimenClass* d = Dimension(2, 81);
  DimenClass* source = Dimension(2);
  LINK_AddLink(source, d, kLinkMeasuredCurve, 0, 1);
  source->Header.SetOutOfDate(1);
  d->Header.SetOutOfDate(1);
  gFail = true;
  EXPECT_FALSE(d->Regenerate());
  EXPECT_EQ(gCalls, (std::vector<std::string>{"regenerate"})) << "the source was asked";
  // The dimension stays marked, so a later regeneration tries again.
  EXPECT_EQ(d->Header.OutOfDate, 1);
  EXPECT_EQ(d->Extents, nullptr) << "no display was built";
}

TEST_F(DimenGeometry, AFailedRegenerationKeepsTheOldDisplayAndStaysOutOfDate) {
  DimenClass* d = Dimension(2);
  // A successful first pass is needed so that there is an old display to keep.
  ASSERT_TRUE(d->Regenerate());
  const Pt3D before = d->Extents->Max;
  gCalls.clear();
  gFail = true;
  // If the display were rebuilt in spite of the failure, the extents would reach out towards x =
  // 40.
  d->Pts[1] = {40, 0, 0};
  d->Header.SetOutOfDate(1);
  EXPECT_FALSE(d->Regenerate());
  // No display entry follows, so the display points are not built after a failure.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"regenerate"}));
  EXPECT_EQ(d->Extents->Max.x, before.x);
  EXPECT_EQ(d->Header.OutOfDate, 1);
}

TEST_F(DimenGeometry, OnlyAQuietTransformLeavesTheDependantsUpToDate) {
  struct Case {
    std::int16_t mode;
    std::uint8_t dependantOutOfDate;
  };
  // A transform normally marks linked dependants as out of date; the quiet mode moves the
  // dimension in the same way but leaves them unmarked.
  for (const Case c : {Case{kXformAllPoints, 1}, Case{kXformQuiet, 0}}) {
    SCOPED_TRACE(c.mode);
    DimenClass* d = Dimension(2, 81);
    auto* dependant = new DimenClass;
    list_.Append(dependant);
    LINK_AddLink(d, dependant, kLinkMeasuredCurve, 0, 1);
    XformRequest request;
    request.mode = c.mode;
    request.xform = Xform3D().Translate(1, 2, 0);
    d->Transform(request);
    // The second point starts at x = 4 and moves by 1.
    EXPECT_EQ(d->Pts[1].x, 5);
    EXPECT_EQ(dependant->Header.OutOfDate, c.dependantOutOfDate);
  }
}

TEST_F(DimenGeometry, ACopyMovesItsTextsOnceAndHasNoEdgeIdsOfItsOwn) {
  DimenClass* d = Dimension(2, 81);
  d->SetText("Label");
  d->EdgeId1 = 7;
  d->EdgeId2 = 9;
  // The position is noted before the copy. A text moved both with the dimension and by itself
  // would end at 6 more instead of 3.
  const Pt3D at = d->GetItem(0)->Pts[0];
  std::unique_ptr<EntData> copy(d->Copy(Xform3D().Translate(3, 0, 0)));
  auto* twin = dynamic_cast<DimenClass*>(copy.get());
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->EdgeId1, 0);
  EXPECT_EQ(twin->EdgeId2, 0);
  EXPECT_EQ(twin->Pts[0].x, 3);
  EXPECT_DOUBLE_EQ(twin->GetItem(0)->Pts[0].x, at.x + 3) << "the text moved with the copy, once";
  EXPECT_DOUBLE_EQ(d->GetItem(0)->Pts[0].x, at.x) << "the source's text stays";
}

TEST_F(DimenGeometry, AnOrdinateDimensionsExtentsTakeOnlyItsSecondPoint) {
  struct Case {
    std::uint8_t subType;
    double minX;
  };
  // The defining points have x = 0 and x = 4. Subtype 81 takes both, while 96 leaves out the
  // first, so its smallest x is 4.
  for (const Case c : {Case{81, 0}, Case{96, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.subType));
    DimenClass* d = Dimension(2, c.subType);
    // The limits start turned inside out, so the first point taken in sets both of them.
    Pt3D min{1e30, 1e30, 1e30}, max{-1e30, -1e30, -1e30};
    d->GetExtents(2, &min, &max);
    EXPECT_EQ(min.x, c.minX);
    EXPECT_EQ(max.x, 4);
  }
}

TEST_F(DimenGeometry, PickHitsPointsConstructionLinesAndTheTextBox) {
  struct Case {
    const char* name;
    int points;
    Pt3D at;
    short hit;
    std::uint8_t kind;
    std::int32_t index;
  };
  // The text sits round (10, 5); the dimension line runs along y = 6 from
  // x = 6 to 9, the witness line along x = 6; the construction segments 2-3
  // were never set and lie at the origin.
  const Case cases[] = {
      {"a defining point", 2, {4, 0, 0}, 1, 1, 1},
      {"the dimension line", 2, {7.5, 6, 0}, 1, 2, -1},
      {"the witness line", 2, {6, 7.5, 0}, 1, 2, -1},
      {"the text box of two points", 2, {10.2, 5.1, 0}, 1, 3, 0},
      {"the text box of three points", 3, {10.2, 5.1, 0}, 1, 3, 2},
      {"the text box without defining points", 0, {10.2, 5.1, 0}, 0, 0, -1},
      {"segments never set", 2, {-0.01, -0.01, 0}, 0, 0, -1},
      {"nothing", 2, {-5, -5, 0}, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DimenClass* d = Dimension(c.points, 81);
    // This moves the first point away from the origin, where it would otherwise be hit by the pick
    // meant for the segments that were never set.
    if (c.points > 0) d->Pts[0] = {-0.5, 2, 0};
    d->SetText("XXXX");
    // The text is placed by hand and then regenerated, so that its box fits the new position
    // before it is picked.
    d->GetItem(0)->Pts[0] = {10, 5, 0};
    d->GetItem(0)->Regenerate();
    d->DimLinePts[0] = {6, 6, 0}, d->DimLinePts[1] = {9, 6, 0};
    d->WitnessPts[0] = {6, 9, 0}, d->WitnessPts[1] = {6, 6.5, 0};
    Pt3D box[5];
    ASSERT_EQ(d->TextBox(0, box), 1);
    // The pick point (10.2, 5.1) has to lie inside the box, otherwise the text cases would fail
    // for a reason unrelated to picking.
    ASSERT_LT(box[0].x, 10.2);
    ASSERT_GT(box[2].x, 10.2);
    ASSERT_LT(box[0].y, 5.1);
    ASSERT_GT(box[2].y, 5.1);
    SelectRequest request;
    PickRecord record;
    double rect[4];
    RectAt(c.at, rect);
    ASSERT_EQ(d->Pick(&request, rect, &record), c.hit);
    // Without a hit there is no result to read in the record.
    if (!c.hit) continue;
    EXPECT_EQ(record.Entity, d);
    // Kind 1 is a defining point, 2 a construction line and 3 the text box. The index is that of a
    // defining point, or -1 for a construction line.
    EXPECT_EQ(record.Kind, c.kind);
    EXPECT_EQ(record.FirstHit(), c.index);
    if (c.kind == 3) {
      EXPECT_EQ(record.HitCount, 1);
      // A hit on the text box stands for defining point 2 when there is one, so the picked point
      // is (2, 3, 0) and not the place of the pick. With two points the place on the box is
      // reported instead.
      if (c.points == 3) {
        EXPECT_EQ(record.HitPoints[0].y, 3) << "defining point 2 is the picked point";
      } else {
        EXPECT_NEAR(record.HitPoints[0].x, 10.2, 0.11) << "the picked point lies on the box";
      }
    }
  }
}

TEST_F(DimenGeometry, AFullResultTakesNoConstructionHits) {
  DimenClass* d = Dimension(2, 81);
  d->DimLinePts[0] = {6, 6, 0}, d->DimLinePts[1] = {9, 6, 0};
  SelectRequest request;
  PickRecord record;
  // The record is filled to its capacity with recognisable values, so both an added hit and an
  // overwritten one would show.
  for (int i = 0; i < record.HitCapacity(); ++i) record.Hits[static_cast<std::size_t>(i)] = 50 + i;
  record.HitCount = record.HitCapacity();
  double rect[4];
  RectAt({7.5, 6, 0}, rect);
  // The same pick hits the dimension line when there is room, but a full record gives 0 and stays
  // as it is.
  EXPECT_EQ(d->Pick(&request, rect, &record), 0);
  EXPECT_EQ(record.HitCount, record.HitCapacity());
  EXPECT_EQ(record.Hits[0], 50);
}

// What restoring a style told the rest of the system.
std::vector<std::string> gTold;
// The answer the driven solid gives in the next test; like gTold it is global so that the hooks
// can reach it without a capture.
bool gAccept = true;

TEST_F(DimenGeometry, RestoringADrivingDimensionAsksTheDrivenSolidAndRefreshesTheEquations) {
  DimenRestoreHooks hooks;
  // The hooks stand in for the driven solid, the equations and their dialog, and write down the
  // order in which they are called.
  hooks.drivenChange = [](DimenClass*) {
    gTold.push_back("driven");
    return gAccept;
  };
  hooks.updateEquations = [](EntData*) { gTold.push_back("equations"); };
  hooks.refreshEquationDlg = [](short mode) { gTold.push_back("dialog " + std::to_string(mode)); };
  // The hooks are shared by the whole program, so the earlier ones are kept and put back at the
  // end.
  const DimenRestoreHooks saved = GetDimenRestoreHooks();
  SetDimenRestoreHooks(hooks);
  struct Case {
    const char* name;
    std::int16_t flags;
    bool accept;
    int result;
    double height;  // after the restore
    std::vector<std::string> told;
  };
  // The driven solid is asked first. If it refuses, the result is 0, the height stays at its old
  // 0.25 and neither equations nor dialog are told. A dimension that drives nothing is restored
  // without any of these calls.
  const Case cases[] = {
      {"driving", DimFlag::kDriving, true, 1, 0.5, {"driven", "equations", "dialog 1"}},
      {"driving, refused", DimFlag::kDriving, false, 0, 0.25, {"driven"}},
      {"not driving", 0, true, 1, 0.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gTold.clear();
    gAccept = c.accept;
    DimenClass* d = Dimension(2, 81);
    d->Style.DimFlags = c.flags;
    DimenClass snapshot;
    // The snapshot takes over the flags with the style, so the driving state is the same before
    // and after and the font height is what differs.
    snapshot.Style = d->Style;
    snapshot.Style.FontHeight = 0.5;
    EXPECT_EQ(DimenClass::RestoreSnapshot(d, &snapshot), c.result);
    EXPECT_EQ(d->Style.FontHeight, c.height);
    EXPECT_EQ(gTold, c.told);
  }
  SetDimenRestoreHooks(saved);
}

}  // namespace
