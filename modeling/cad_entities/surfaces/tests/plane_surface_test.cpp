// Planes of the older surface entity: their record in both forms of the
// model file, their size modes, turns and copies, and handle drags that
// measure each step from the cursor's last place in the same drag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "display/view/View.h"
#include "files/stream/ModelLength.h"
#include "files/stream/ModelTextCodec.h"

namespace {

// Written straight after a plane's record. Reading it back proves that the reader stopped exactly
// at the record's end, as one field too many or too few would give another number.
constexpr std::int32_t kMarker = 777;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectNear(const Pt3D& got, const Pt3D& expected, const char* what) {
  EXPECT_NEAR(got.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(got.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(got.z, expected.z, 1e-9) << what;
}

// A plane at the origin facing +Z, with its frame as the plane tool sets it.
void MakePlane(SurfClass* plane, std::int32_t sizeMode) {
  plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
  const Pt3D origin{0, 0, 0};
  plane->AssignPoints(&origin, 1);
  // The current frame and the base frame start out equal. The size mode is set last, when the
  // origin and the axes that the expected points follow are in place.
  plane->Normal = plane->BaseZ = {0, 0, 1};
  plane->AxisU = plane->BaseX = {1, 0, 0};
  plane->AxisV = plane->BaseY = {0, 1, 0};
  // An ASSERT in a helper leaves only the helper, so the calling test runs on after a failure
  // here.
  ASSERT_TRUE(plane->SetSizeMode(sizeMode));
}

// A view 200 pixels wide over 20 model units: one pixel span is one unit.
class PlaneSurfaceTest : public ::testing::Test {
 protected:
  // globals and gCurView point at members of the fixture, which is why TearDown clears them before
  // those members are destroyed. 200 pixels over 20 units make 10 pixels a unit, so a drag of 0.2
  // units is 2 pixels.
  void SetUp() override {
    globals = &context_;
    view_.eye = {0, 0, 10};
    view_.up = {0, 1, 0};
    view_.windowMin = {-10, -10, 0};
    view_.windowMax = {10, 10, 0};
    view_.screenRight = 200;
    view_.screenBottom = 200;
    gCurView = &view_;
    // The drag state belongs to the class and not to one plane, so it is reset here to keep an
    // earlier test's steps from counting.
    SurfClass::BeginHandleDrag();
  }
  void TearDown() override {
    gCurView = nullptr;
    gSelect = savedSelect_;
    globals = nullptr;
  }
  AppContext context_;
  ViewClass view_;
  // Taken when the fixture is constructed, before a test body can point gSelect at a selection of
  // its own. TearDown puts it back even when an assertion ends the test early.
  SelectSet* savedSelect_ = gSelect;
};

TEST_F(PlaneSurfaceTest, NormalizeAngle360FoldsIntoOneTurn) {
  struct Case {
    double in, out;
  };
  // -90 gains a turn and becomes 270, and 725.5 loses two and becomes 5.5. A full turn depends on
  // its sign: 360 gives 0 but -360 gives 360, so callers can't rely on a result below 360.
  const Case cases[] = {{-90, 270}, {725.5, 5.5}, {-360, 360}, {359.9, 359.9}, {360, 0}, {-0.5, 359.5}, {90, 90}};
  for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle360(c.in), c.out, 1e-9) << c.in;
}

TEST_F(PlaneSurfaceTest, SizeModesBuildOneOrNinePoints) {
  struct Case {
    const char* what;
    std::int32_t mode;
    bool taken;
    int points;
    double halfSide;
  };
  // Modes 0 to 5 are accepted. A refused mode expects the half side 15, which is that of mode 3
  // set before it, so the plane has to stay as it was.
  const Case cases[] = {
      {"the symbol keeps the origin only", 0, true, 1, 0},
      {"fitted to an empty model", 1, true, 9, 30},
      {"one span", 2, true, 9, 1},
      {"fifty spans", 5, true, 9, 50},
      {"past the last mode", 6, false, 9, 15},
      {"below the first", -1, false, 9, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfClass plane;
    MakePlane(&plane, 3);
    EXPECT_EQ(plane.SetSizeMode(c.mode), c.taken);
    ASSERT_EQ(plane.NumDefPts, c.points);
    if (c.points == 1) continue;
    // The origin is point 0, the corners begin at 1 and the edge middles at 5. Two of each are
    // enough to catch swapped axes or a wrong sign.
    ExpectNear(plane.Pts[1], {c.halfSide, c.halfSide, 0}, "corner +U +V");
    ExpectNear(plane.Pts[3], {-c.halfSide, -c.halfSide, 0}, "corner -U -V");
    ExpectNear(plane.Pts[5], {c.halfSide, 0, 0}, "edge +U");
    ExpectNear(plane.Pts[8], {0, c.halfSide, 0}, "edge +V");
  }
}

TEST_F(PlaneSurfaceTest, TurnsComeBackAndCopiesMoveTheirBaseFrame) {
  SurfClass plane;
  MakePlane(&plane, 4);
  // The two angles are about U and V. They are unequal so that an exchange of the two would show
  // in the checks below.
  plane.SetOrientation(30, 20);
  const Pt3D turned = plane.Normal;
  plane.ReverseDirection();
  ExpectNear(plane.Normal, -1.0 * turned, "reversed");
  plane.ReverseDirection();
  ExpectNear(plane.Normal, turned, "reversed twice");
  EXPECT_NEAR(plane.AngleV, 20, 1e-9);
  double a = 0, b = 0;
  // Works the angles out from the normal alone, so it has to undo SetOrientation and return the
  // same 30 and 20.
  plane.AnglesFromNormal(plane.Normal, &a, &b);
  EXPECT_NEAR(a, 30, 1e-9);
  EXPECT_NEAR(b, 20, 1e-9);

  plane.Header.Selected = 1;
  Xform3D shift;
  shift.Translate(0, 0, 5);
  // A quarter turn about Z that takes X to Y and Y to -X. The plane's origin lies on the Z axis,
  // so the turn leaves it there and the copy's first point ends at z = 5 whichever of the two
  // moves comes first.
  Xform3D turn = Xform3D::FromColumns({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  // Copy returns a new entity that the caller owns. It has an id of its own and is not selected,
  // although the source is.
  const std::unique_ptr<EntData> copy(plane.Copy(Xform3D::Multiply(turn, shift)));
  ASSERT_NE(copy, nullptr);
  auto* c = static_cast<SurfClass*>(copy.get());
  EXPECT_EQ(c->Header.Selected, 0);
  EXPECT_NE(c->Header.EntityId, plane.Header.EntityId);
  EXPECT_EQ(c->NumDefPts, 9);
  EXPECT_NEAR(c->Pts[0].z, 5, 1e-9);
  // The absolute value accepts either direction along Y. What matters is that the base X axis has
  // left its old place on X.
  EXPECT_NEAR(std::fabs(Pt3DDot(c->BaseX, {0, 1, 0})), 1, 1e-9) << "the base frame turned with the copy";
  SurfClass sketchPlane;
  sketchPlane.Header.SetSubType(SurfClass::kSketchPlaneSubType);
  SurfClass kernelSurface;
  kernelSurface.Header.SetSubType(24);
  // Whether a copy is made depends on the subtype: a sketch plane can be copied, while subtype 24
  // gives null, which callers have to expect.
  EXPECT_NE(std::unique_ptr<EntData>(sketchPlane.Copy(Xform3D())), nullptr);
  EXPECT_EQ(kernelSurface.Copy(Xform3D()), nullptr) << "a kernel-evaluated surface is not copied";
}

// Drag steps: each the shift the drag adds, with or without Shift, after a
// press when asked; the turn kept about U, or the height of the origin for
// a corner handle.
TEST_F(PlaneSurfaceTest, HandleDragsMeasureFromTheLastStepOfTheSameDrag) {
  struct Step {
    bool press;
    Pt3D shift;
  };
  struct Case {
    const char* what;
    int handle;
    bool shiftKey;
    std::vector<Step> steps;
    double angleU, height;
  };
  // Fifteen equal steps of 2 pixels with one press at the start. The shorter list leaves out the
  // last step, so the pair brackets the step at which the Shift turn happens.
  std::vector<Step> shiftSteps(15, Step{false, {0.2, 0, 0}});
  shiftSteps[0].press = true;
  std::vector<Step> fourteen(shiftSteps.begin(), shiftSteps.begin() + 14);
  // The first step after a press has a fixed size: 1.5 degrees or one unit. Later steps depend on
  // the cursor's speed: 2 pixels give 1.5 * (4 / 300 + 2 / 14 + 0.5), about 0.98, so that drag
  // ends near 2.48. A jump of 9 units, or 90 pixels, adds just 1.5 * 2 = 3. The new press then
  // adds 1.5 again, which makes 1.5 + 3 + 1.5 = 6.
  const Case cases[] = {
      {"a first step turns by 1.5 degrees however far the cursor went", 5, false, {{true, {0, -40, 0}}}, 1.5, 0},
      {"a first step moves one unit along the normal", 1, false, {{true, {40, 0, 0}}}, 0, 1},
      {"a later step is as fast as the cursor: 2 px a step", 5, false, {{true, {0, 0, 0}}, {false, {0.2, 0, 0}}},
       1.5 + 1.5 * (4.0 / 300 + 2.0 / 14 + 0.5), 0},
      {"a second drag starts afresh", 5, false, {{true, {0.2, 0, 0}}, {false, {9, 0, 0}}, {true, {-9, 0, 0}}},
       1.5 + 1.5 * 2 + 1.5, 0},
      {"with Shift 14 steps keep the plane", 5, true, fourteen, 0, 0},
      {"with Shift the 15th step turns onto 45 degrees", 5, true, shiftSteps, 45, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurfClass plane;
    MakePlane(&plane, 4);
    // The selection lives for one round of the loop while gSelect is global, so the pointer is put
    // back at the end of the round, before the object goes.
    SelectSet selection;
    gSelect = &selection;
    selection.AddWholeRecord(&plane, 3, 1, 1);
    // SetPointRefs takes an array of 32-bit indices, so the handle is copied into a variable of
    // that type. Handle 5, an edge, turns the plane; handle 1, a corner, moves it along its
    // normal.
    const std::int32_t handle = c.handle;
    plane.SetPointRefs(1, &handle, 1);
    context_.ShiftDownTime = c.shiftKey ? 1 : 0;
    for (const Step& s : c.steps) {
      // A press comes before its own step. Without it the step would be measured as a continuation
      // of the drag before, even one on another plane.
      if (s.press) SurfClass::BeginHandleDrag();
      Xform3D step;
      step.Translate(s.shift.x, s.shift.y, s.shift.z);
      plane.Transform(XformRequest{kXformReferencedPoints, step});
    }
    EXPECT_NEAR(plane.AngleU, c.angleU, 1e-9);
    EXPECT_NEAR(plane.Pts[0].z, c.height, 1e-9);
    gSelect = savedSelect_;
  }
}

// Keeps the one block of class data a plane records.
class SnapshotRecorder : public UndoRecorder {
 public:
  // Counts the call and answers true, through the comma operator.
  bool RecordPoints(EntData*) override { return ++points, true; }
  bool RecordChange(EntData*) override { return true; }
  bool RecordCreate(EntData*, int) override { return true; }
  bool RecordFlag(EntData*, int) override { return true; }
  bool RecordLinks(EntData*) override { return true; }
  // Keeps its own copy of the bytes together with the replay function, so the test can play them
  // back after UndoAction has returned. A second call would replace the first block.
  bool RecordCustom(EntData*, const void* data, int length, UndoRestoreFn replay, UndoReleaseFn,
                    UndoCaptureFn) override {
    block.assign(static_cast<const char*>(data), static_cast<const char*>(data) + length);
    restore = replay;
    return true;
  }
  void ClearAll() override {}
  std::vector<char> block;
  UndoRestoreFn restore = nullptr;
  int points = 0;
};

TEST_F(PlaneSurfaceTest, UndoKeepsThePlanesSettingsBesideItsPoints) {
  SnapshotRecorder recorder;
  // The recorder is a local object, so the global is put back right after the one call that needs
  // it and ahead of the first assertion that could leave the test.
  UndoRecorder* const saved = gUndoRecorder;
  gUndoRecorder = &recorder;
  SurfClass plane;
  MakePlane(&plane, 3);
  plane.SetOrientation(10, 20);
  plane.ClipOn = 1;
  plane.SetCapColorMode(3, {1, 2, 3});
  const SurfClassSnapshot before = plane.TakeSnapshot();
  plane.UndoAction(6, 0);
  gUndoRecorder = saved;
  ASSERT_NE(recorder.restore, nullptr);
  EXPECT_EQ(recorder.points, 1) << "the points go with the undo manager's own record";
  // Each setting checked below is changed first, so the old values can only come from the recorded
  // block.
  plane.SetOrientation(100, 200);
  plane.ClipOn = 0;
  plane.SetCapColorMode(1, {});
  // Calls the replay function directly, as an undo would, with the recorded bytes and their
  // length.
  recorder.restore(&plane, recorder.block.data(), static_cast<int>(recorder.block.size()));
  ExpectNear(plane.Normal, before.Normal, "normal");
  EXPECT_EQ(plane.AngleU, 10);
  EXPECT_EQ(plane.ClipOn, 1);
  EXPECT_EQ(plane.CapColorMode, 3);
  EXPECT_EQ(plane.CapColor, (RGBColor{1, 2, 3}));
  EXPECT_EQ(plane.GetSizeMode(), 3);
}

class PlaneRecordTest : public PlaneSurfaceTest, public ::testing::WithParamInterface<short> {
 protected:
  void SetUp() override {
    PlaneSurfaceTest::SetUp();
    // The text form keeps state outside the stream, so it is closed before and after each test to
    // stop one test's state from reaching the next.
    ModelTextClose(nullptr);
    stream_ = std::tmpfile();
    ASSERT_NE(stream_, nullptr);
  }
  void TearDown() override {
    // The stream is null when no temporary file could be made, and fclose must not be given null.
    if (stream_) std::fclose(stream_);
    ModelTextClose(nullptr);
    PlaneSurfaceTest::TearDown();
  }
  short Mode() const { return GetParam(); }
  // Ends the written part with the marker. C requires a flush or a reposition between writing and
  // reading the same stream, and the rewind also puts the reader at the first record.
  void EndAndRewind() {
    ModelWriteLong(stream_, Mode(), kMarker);
    ModelTextResetLevel();
    std::fflush(stream_);
    std::rewind(stream_);
  }
  std::FILE* stream_ = nullptr;
};

// Files of version 8 carry the normal, the construction values and the
// clip switch; from version 9 every field comes back.
TEST_P(PlaneRecordTest, FileVersionsCarryTheirFields) {
  struct Case {
    short fileVersion;
    bool everything;
  };
  for (const Case& c : {Case{8, false}, Case{9, true}}) {
    SCOPED_TRACE(c.fileVersion);
    // The second round writes over the first from the start of the same file. Bytes left beyond
    // the new end do no harm, because the marker directly follows the record and reading stops
    // there.
    std::rewind(stream_);
    SurfClass plane;
    MakePlane(&plane, 3);
    plane.SetOrientation(30, 60);
    plane.Param1 = 2.5;
    plane.SurfaceSize = 7;
    plane.ClipOn = 1;
    // Set to a value other than -1 so that the check after loading shows the index is not taken
    // from the file.
    plane.ClipPlaneIndex = 4;
    plane.ActiveHandle = 6;
    plane.SetCapColorMode(3, {10, 20, 30});
    plane.SelectedOnly = 1;
    ASSERT_EQ(plane.SaveData(stream_, Mode(), c.fileVersion), kEntKeep);
    EndAndRewind();
    SurfClass loaded;
    ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
    EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker) << "the record is read to its end";
    ExpectNear(loaded.Normal, plane.Normal, "normal");
    EXPECT_EQ(loaded.Param1, 2.5);
    EXPECT_EQ(loaded.SurfaceSize, 7);
    EXPECT_EQ(loaded.ClipOn, 1);
    EXPECT_EQ(loaded.ClipPlaneIndex, -1) << "the clip plane is given by each redraw";
    EXPECT_EQ(loaded.Transparent, 1);
    // Under version 8 these fields come back as defaults: size mode 0, no active handle, cap mode
    // 2, zero angles and axes. The normal does survive, so such a plane faces 30 and 60 degrees
    // while its angles read 0.
    EXPECT_EQ(loaded.GetSizeMode(), c.everything ? 3 : 0);
    EXPECT_EQ(loaded.ActiveHandle, c.everything ? 6 : -1);
    EXPECT_EQ(loaded.CapColorMode, c.everything ? 3 : 2);
    EXPECT_EQ(loaded.CapColor, (c.everything ? RGBColor{10, 20, 30} : RGBColor{}));
    EXPECT_NEAR(loaded.AngleU, c.everything ? 30 : 0, 1e-9);
    EXPECT_NEAR(loaded.AngleV, c.everything ? 60 : 0, 1e-9);
    ExpectNear(loaded.AxisU, c.everything ? plane.AxisU : Pt3D{}, "U axis");
    ExpectNear(loaded.BaseY, c.everything ? plane.BaseY : Pt3D{}, "base Y");
    EXPECT_EQ(loaded.SelectedOnly, c.everything ? 1 : 0);
  }
}

TEST_P(PlaneRecordTest, HostileRecordsLeaveTheDefaults) {
  SurfClass plane;
  MakePlane(&plane, 2);
  // One value that is not finite spoils the whole vector: {NaN, 0, 1} has to load as {0, 0, 0} and
  // not as {0, 0, 1}. An infinite angle becomes 0, and the load itself still succeeds.
  plane.Normal = {kNaN, 0, 1};
  plane.AngleU = std::numeric_limits<double>::infinity();
  plane.AxisU = {0, kNaN, 0};
  ASSERT_EQ(plane.SaveData(stream_, Mode(), 9), kEntKeep);
  // A record of a version this reader does not know.
  const long field = ModelWriteLengthBegin(stream_, Mode());
  // The fields stand between a length's begin and end, so a reader that can't interpret them still
  // knows how far to move on.
  ModelWriteShort(stream_, Mode(), 6);
  ModelWriteDouble(stream_, Mode(), 1);
  ModelWriteLengthEnd(stream_, Mode(), field);
  EndAndRewind();
  SurfClass loaded;
  ASSERT_EQ(loaded.LoadData(stream_, Mode()), kEntKeep);
  ExpectNear(loaded.Normal, {}, "normal");
  EXPECT_EQ(loaded.AngleU, 0);
  ExpectNear(loaded.AxisU, {}, "U axis");
  SurfClass skipped;
  // kEntSkip tells the caller to drop this entity and carry on with the file. The marker is found
  // only if the stream has moved to the end of the skipped record.
  EXPECT_EQ(skipped.LoadData(stream_, Mode()), kEntSkip);
  EXPECT_EQ(ModelReadLong(stream_, Mode()), kMarker) << "the unknown record is passed over";
}

// Runs each record test once for the text form and once for the binary form. The generator names
// them Text and Binary in the results instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Forms, PlaneRecordTest, ::testing::Values(kModelStreamText, kModelStreamBinary),
                         [](const ::testing::TestParamInfo<short>& info) {
                           return info.param == kModelStreamText ? std::string("Text") : std::string("Binary");
                         });

}  // namespace
