/*
 * Checks the work plane: snapping, coordinate mappings, saving and loading, and the commands that
 * set the plane from picks or standard orientations. The fixture points the program's globals at
 * its own plane, list and view, so a command run on plane_ also acts on the current work plane. A
 * plane keeps a defining frame and a displayed one, and UpdateDisplayFrame derives the second from
 * the first and the view. Loading takes two steps: the section is read into gLoadedWorkPlane, then
 * applied to the work plane.
 */
#include "cad_entities/core/CPClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/commands/CPInput.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/View.h"
#include "files/stream/tests/stream_fixture.h"
#include "preferences/DrawingPrefs.h"

namespace {

// A document with its own work plane, seen from above.
class PlaneTest : public StreamTest {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    saved_ = globals;
    globals = &context_;
    gEntList = &list_;
    // The eye is on the Z axis, so the view looks straight down on the default plane.
    view_.eye = {0, 0, 10};
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    view_.screenRight = 200;
    view_.screenBottom = 200;
    gCurView = &view_;
    gWorkPlane = &plane_;
  }
  // Everything global that points into this object is cleared before the object goes. A plane that
  // was read but never applied is still held by gLoadedWorkPlane and is deleted here.
  void TearDown() override {
    SetPlaneToolInput(nullptr);
    list_.Clear(true);
    gEntList = nullptr;
    gWorkPlane = nullptr;
    gCurView = nullptr;
    delete gLoadedWorkPlane;
    gLoadedWorkPlane = nullptr;
    globals = saved_;
    StreamTest::TearDown();
  }
  AppContext context_;
  AppContext* saved_ = nullptr;
  EntListClass list_;
  ViewClass view_;
  CPClass plane_{PlaneSubType::kGlobal};
};

struct SnapCase {
  double in, out;
};

TEST_F(PlaneTest, SnapsHalvesAwayFromZeroAndFarFromTheOrigin) {
  // The values around 40000 and 5e9 lie beyond 16-bit and 32-bit integers, so rounding through
  // such a type would fail here.
  const std::vector<SnapCase> cases = {{2.5, 3},         {-2.5, -3},       {2.49, 2},       {-0.4, 0},
                                       {0.4, 0},         {-0.6, -1},       {40000.2, 40000}, {-40000.7, -40001},
                                       {5e9 + 0.3, 5e9}, {-5e9 - 0.5, -5e9 - 1}};
  for (const SnapCase& c : cases) {
    // The y takes the opposite sign, so each case tests both directions: 2.5 must give 3 in x and
    // -3 in y.
    double x = c.in, y = -c.in, z = 7;  // off the plane: carried along the line of sight
    plane_.SnapToGridStep(1, 1, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, c.out) << c.in;
    EXPECT_DOUBLE_EQ(y, -c.out) << c.in;
    EXPECT_DOUBLE_EQ(z, 0) << c.in;
  }
  // A tilted plane with its own origin snaps in its own coordinates.
  plane_.SetFrame({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 10, 10});
  view_.eye = {10, 0, 0};
  // Needed after a change of the frame or the eye, as the displayed frame is not recomputed by
  // itself.
  plane_.UpdateDisplayFrame();
  double x = 3, y = 12.6, z = 7.2;
  plane_.SnapToGridStep(0.5, 2, &x, &y, &z);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 12.5);
  EXPECT_DOUBLE_EQ(z, 8);
}

TEST_F(PlaneTest, MappingsAreInverseAndEdgeOnPlanesFaceTheViewer) {
  plane_.SetFrame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 2, 3});
  plane_.UpdateDisplayFrame();
  const Pt3D p{4, -5, 6};
  // Relative to the origin p is 3, -7, 3. Along the u axis 0, 1, 0 that is -7, and along the v
  // axis -1, 0, 0 it is -3.
  const Pt3D uvw = plane_.ModelToPlane(p);
  EXPECT_DOUBLE_EQ(uvw.x, -7);
  EXPECT_DOUBLE_EQ(uvw.y, -3);
  const Pt3D back = plane_.PlaneToModel(uvw.x, uvw.y, uvw.z);
  EXPECT_NEAR(Pt3DDistance(back, p), 0, 1e-12);
  EXPECT_DOUBLE_EQ(plane_.VectorToPlane({0, 1, 0}).x, 1) << "vectors ignore the origin";

  plane_.SetFrame({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {});
  plane_.UpdateDisplayFrame();  // seen from above: edge-on
  // The sign is left open: the displayed plane must face the viewer, from either side.
  EXPECT_NEAR(std::fabs(Pt3DDot(plane_.GetNormal(), view_.ViewDirection())), 1, 1e-12);
  EXPECT_DOUBLE_EQ(plane_.DefNormal.y, -1) << "the defining frame stays";
  view_.eye = {0, -10, 0};
  // Up must change with the eye, since the view now runs along Y and needs an up direction that is
  // not parallel to it.
  view_.up = {0, 0, 1};
  plane_.UpdateDisplayFrame();
  EXPECT_DOUBLE_EQ(plane_.GetNormal().y, -1);
}

TEST_F(PlaneTest, PlanesSectionRoundTripsInBothForms) {
  for (short mode : {kModelStreamText, kModelStreamBinary}) {
    plane_.SetFrame({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {3, -4, 5.5});
    plane_.XformA.Translate(7, 8, 9);
    plane_.Header.EntityId = 77;
    plane_.Header.SubType = PlaneSubType::kNamed;
    plane_.SetName("Bench");
    plane_.UpdateDisplayFrame();
    std::rewind(stream_);
    ASSERT_EQ(WritePlanesSection(stream_, mode), kEntKeep);
    std::rewind(stream_);

    // Overwrites what was saved, so the values checked below can only come from the stream.
    plane_.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {});
    plane_.Header.EntityId = 1;
    plane_.SetDisplayMode(0);
    ASSERT_EQ(ReadPlanesSection(stream_, mode), 1) << mode;
    ASSERT_NE(gLoadedWorkPlane, nullptr);
    // The fourth row of the matrix holds the translation, so index 1 is the 8 along Y.
    EXPECT_DOUBLE_EQ(gLoadedWorkPlane->XformA.m[3][1], 8);
    ApplyLoadedWorkPlane();
    EXPECT_EQ(gLoadedWorkPlane, nullptr);
    EXPECT_DOUBLE_EQ(plane_.DefOrigin.z, 5.5);
    EXPECT_DOUBLE_EQ(plane_.DefNormal.x, 1);
    EXPECT_EQ(plane_.Header.EntityId, 77);
    EXPECT_EQ(plane_.Header.SubType, PlaneSubType::kNamed);
    EXPECT_EQ(plane_.DisplayMode, 0) << "the work plane keeps its own display mode";
    // The next pass translates again and must start from identity to find 8 there.
    plane_.XformA.SetIdentity();
  }
}

TEST_F(PlaneTest, DamagedPlanesSectionFailsTheLoad) {
  const short mode = kModelStreamBinary;
  // 23 stands where the section expects the kind of a plane.
  ModelWriteShort(stream_, mode, 23);
  std::rewind(stream_);
  EXPECT_EQ(ReadPlanesSection(stream_, mode), 0) << "wrong kind";

  Replace("");
  ModelWriteShort(stream_, mode, EntKind::kPlane);
  ModelWriteLong(stream_, mode, 5);  // a record cut short
  std::rewind(stream_);
  EXPECT_EQ(ReadPlanesSection(stream_, mode), 0) << "the plane's record cannot be read";
  // A failed read leaves no half-filled plane behind.
  EXPECT_EQ(gLoadedWorkPlane, nullptr);

  Replace("");
  plane_.Save(stream_, mode, 10);
  // A complete record is taken first and then written back after the kind without its last 40
  // bytes, so the read starts well and runs out inside the record.
  std::string bytes = Contents();
  Replace("");
  ModelWriteShort(stream_, mode, EntKind::kPlane);
  std::fwrite(bytes.data(), 1, bytes.size() - 40, stream_);
  std::rewind(stream_);
  EXPECT_EQ(ReadPlanesSection(stream_, mode), 0) << "truncated inside the plane record";

  std::rewind(stream_);
  // The same damaged bytes do no harm in this mode, which gives kEntSkip instead of a failure.
  EXPECT_EQ(ReadPlanesSection(stream_, kEntLoadNothingMode), kEntSkip);
}

// Scripted answers of the user for the pick tools.
class ScriptedInput : public PlaneToolInput {
 public:
  bool GetPoints(const char*, int count, Pt3D* points) override {
    // Stops at the shorter of the two counts, so points beyond the script keep the caller's
    // values.
    for (int i = 0; i < count && i < static_cast<int>(points_.size()); ++i) points[i] = points_[i];
    return !interrupted_;
  }
  bool PickItems(const char*, std::vector<PlanePickItem>* items) override {
    *items = picks_;
    return !interrupted_;
  }
  bool AskValue(const char*, double*) override { return false; }
  std::vector<Pt3D> points_;
  std::vector<PlanePickItem> picks_;
  bool interrupted_ = false;
};

TEST_F(PlaneTest, PickToolsFailWithoutAPlaneAndKeepTheCurrentOne) {
  ScriptedInput input;
  SetPlaneToolInput(&input);
  // Goes into list_, which TearDown clears, so the test does not delete it.
  auto* twisted = new EntData;  // a curve whose points lie in no plane
  twisted->Header.SetKind(EntKind::kSpline);
  // The first three points lie in z = 0 and the fourth at z = 1.
  const Pt3D pts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  twisted->AssignPoints(pts, 4);
  list_.Append(twisted);
  input.picks_ = {PlanePickItem{twisted, 0, {1, 1, 1}, 0, 0}};
  const Pt3D before = plane_.DefNormal;
  EXPECT_EQ(plane_.DoCommand(7), 0) << "a non-planar curve gives no plane";
  EXPECT_DOUBLE_EQ(plane_.DefNormal.z, before.z);

  // Dropping the fourth point leaves the three in z = 0.
  twisted->NumDefPts = 3;  // now planar: its normal is Z
  EXPECT_EQ(plane_.DoCommand(7), 1);
  EXPECT_NEAR(std::fabs(plane_.GetNormal().z), 1, 1e-12);

  auto* line1 = new EntData;
  line1->Header.SetKind(EntKind::kLine);
  // Both lines run along Z through the origin, one up and one down, so opposite directions must
  // count as parallel too.
  const Pt3D l1[2] = {{0, 0, 0}, {0, 0, 4}};
  line1->AssignPoints(l1, 2);
  list_.Append(line1);
  auto* line2 = new EntData;
  line2->Header.SetKind(EntKind::kLine);
  const Pt3D l2[2] = {{0, 0, 0}, {0, 0, -2}};
  line2->AssignPoints(l2, 2);
  list_.Append(line2);
  input.picks_ = {PlanePickItem{line1, 0, {0, 0, 1}, 0, 0}, PlanePickItem{line2, 0, {0, 0, 2}, 0, 0}};
  EXPECT_EQ(plane_.DoCommand(7), 0) << "two parallel lines span no plane";

  input.points_ = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
  EXPECT_EQ(plane_.DoCommand(6), 0) << "three collinear points";
  // All three points have x = 1, so the normal is along X, and the first point becomes the origin.
  input.points_ = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
  EXPECT_EQ(plane_.DoCommand(6), 1);
  EXPECT_DOUBLE_EQ(plane_.GetOrigin().x, 1);
  EXPECT_NEAR(std::fabs(plane_.DefNormal.x), 1, 1e-12);
  EXPECT_EQ(plane_.Header.SubType, PlaneSubType::kCustom) << "computed planes go to the custom plane";

  SetPlaneToolInput(nullptr);
  EXPECT_EQ(plane_.DoCommand(6), 0) << "no tool input: nothing to pick with";
}

// Work Plane > Pick Objects on a clipping plane takes the normal the plane
// keeps, through the picked point; a sketch's plane surface gives none.
TEST_F(PlaneTest, PickedClippingPlaneGivesItsOwnNormal) {
  ScriptedInput input;
  SetPlaneToolInput(&input);
  auto* clip = new SurfClass;
  clip->Header.SetSubType(SurfClass::kClipPlaneSubType);
  // Tilted, so the result cannot be mistaken for one of the standard planes.
  const Pt3D tilted = Pt3D{1, 0, 1}.Normalized();
  clip->Normal = tilted;
  list_.Append(clip);
  input.picks_ = {PlanePickItem{clip, 0, {2, 3, 4}, 0, 0}};
  ASSERT_EQ(plane_.DoCommand(7), 1);
  EXPECT_NEAR(Pt3DDot(plane_.GetNormal(), tilted), 1, 1e-9);
  EXPECT_DOUBLE_EQ(plane_.GetOrigin().x, 2);
  EXPECT_DOUBLE_EQ(plane_.GetOrigin().z, 4);

  clip->Header.SetSubType(SurfClass::kSketchPlaneSubType);
  // The surface still has its tilted normal; the sub type alone must make the command refuse it
  // and leave the plane unchanged.
  const Pt3D before = plane_.GetNormal();
  EXPECT_EQ(plane_.DoCommand(7), 0);
  EXPECT_NEAR(Pt3DDot(plane_.GetNormal(), before), 1, 1e-12);
  // The input is a local object, so it is taken out before it goes out of scope.
  SetPlaneToolInput(nullptr);
}

TEST_F(PlaneTest, StandardOrientationsAndNames) {
  view_.eye = {10, -10, 10};  // no standard plane is seen edge-on
  char name[64];
  EXPECT_EQ(plane_.GetPlaneName(name, sizeof name), kPlaneGlobal);
  EXPECT_STREQ(name, "GLOBAL");
  EXPECT_EQ(plane_.DoCommand(3), 1);
  EXPECT_DOUBLE_EQ(plane_.DefNormal.x, 1);
  EXPECT_EQ(plane_.GetPlaneName(nullptr, 0), kPlaneSide);
  zolGeneralPrefsGroup aero;
  // With this preference the side plane faces -Y instead of X, and the name lookup must follow the
  // same preference to call it the side plane still.
  aero.AerospaceViewDefs = 1;
  gGeneralPrefs = &aero;
  EXPECT_EQ(plane_.DoCommand(3), 1);
  EXPECT_DOUBLE_EQ(plane_.DefNormal.y, -1);
  EXPECT_EQ(plane_.GetPlaneName(nullptr, 0), kPlaneSide);
  // The preferences object is local, so the global must not keep pointing to it.
  gGeneralPrefs = nullptr;
  EXPECT_EQ(plane_.DoCommand(4), 1);
  EXPECT_EQ(plane_.GetPlaneName(nullptr, 0), kPlaneTop);
  EXPECT_EQ(plane_.DoCommand(1), 1);
  EXPECT_EQ(plane_.Header.SubType, PlaneSubType::kGlobal);

  const std::uint8_t shown = plane_.DisplayMode;
  // Command 18 switches the display on or off and returns 0 even though it worked. Running it
  // twice restores the first state.
  EXPECT_EQ(plane_.DoCommand(18), 0);
  EXPECT_EQ(plane_.DisplayMode, shown ? 0 : 1);
  EXPECT_EQ(gWorkPlaneShowDefault, plane_.DisplayMode) << "the default for new planes follows";
  EXPECT_EQ(plane_.DoCommand(18), 0);
  EXPECT_EQ(plane_.DisplayMode, shown);
}

TEST_F(PlaneTest, StoredPlanesByNameAndGeneratedNames) {
  CPClass* a = FindNamedPlane("Bench", true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Header.SubType, PlaneSubType::kNamed);
  // Stored as "Bench", so this match depends on ignoring case.
  EXPECT_EQ(FindStoredPlane("BENCH", PlaneSubType::kAny, 0, false), a) << "letter case is ignored";
  EXPECT_EQ(FindStoredPlane(nullptr, PlaneSubType::kAny, 0, true), nullptr);
  FindNamedPlane("01", true);
  FindNamedPlane("03", true);
  // The lowest free number is taken, so the gap between 01 and 03 is filled before 04.
  EXPECT_STREQ(NextFreePlaneName(), "02");
}

}  // namespace
