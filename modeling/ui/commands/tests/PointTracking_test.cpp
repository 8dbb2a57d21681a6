/*
 * Posts mouse and key messages first and then calls the tracking functions, whose own loops read
 * them and return points or a rectangle. Input has to be queued before the call, and tests whose
 * loops may leave some unread drain it before the next case. Client (100, 100) is the model point
 * (10, 20) with ten pixels to a unit, so a click at x 150 gives 15.
 */
#include "ui/commands/PointTracking.h"

#include <array>
#include <string>

#include "base/FoundationPrefs.h"
#include "base/UnitLabels.h"
#include "dialogs/zolInputXYZDlgC.h"

#include "preferences/DrawingPrefs.h"
#include "ToolInputFixture.h"

namespace {

using namespace plat;

class PointTrackingTest : public ToolInputTest {};

// The count goes in as the number wanted and comes out as the number stored. 0 and -1 set no
// limit, so the span's 3 applies, as it does for 10. Five clicks are posted so that the input does
// not run out first.
TEST_F(PointTrackingTest, TrackingStopsAtTheArraysCapacity) {
  struct Case {
    int asked;
    int stored;
  };
  for (const Case c : {Case{0, 3}, Case{-1, 3}, Case{10, 3}, Case{2, 2}}) {
    SCOPED_TRACE(c.asked);
    std::array<Pt3D, 4> storage{};
    storage[3] = {99, 99, 99};
    for (int i = 0; i < 5; ++i) Click(100 + 20 * i, 100);
    int count = c.asked;
    short button = 0;
    ToolTracking(&count, std::span<Pt3D>(storage.data(), 3), 1, &button, 0, nullptr);
    EXPECT_EQ(count, c.stored);
    EXPECT_EQ(storage[3].x, 99) << "nothing written past the array";
    EXPECT_NEAR(storage[0].x, 10, 1e-9);
    EXPECT_NEAR(storage[1].x, 12, 1e-9);
    Drain();
  }
}

TEST_F(PointTrackingTest, EnterEndsAnUnlimitedTrackingAndTheTicksAreErased) {
  const std::vector<std::uint32_t> before = Pixels();
  // Static, so that the lambda can count without a capture; set to 0 again for a repeated run in
  // the same process.
  static int calls = 0;
  calls = 0;
  std::array<Pt3D, 8> storage{};
  Click(100, 100);
  Click(150, 100);
  Char(13);
  int count = 0;
  short button = 0;
  ToolTracking(&count, storage, 1, &button, 0, [](int) { ++calls; });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Pixels(), before);
}

TEST_F(PointTrackingTest, TheRubberBandIsNormalisedAndASmallDragBecomesThePickSquare) {
  struct Case {
    int x0, y0, x1, y1;
    short left, top, right, bottom, single;
  };
  zolSelectPrefsGroup prefs;
  prefs.PickBoxSize = 8;
  gSelectPrefs = &prefs;
  const std::vector<std::uint32_t> before = Pixels();
  // The first drag runs right to left, so its x edges are swapped. The second moves only 2 and 3
  // pixels and becomes the square of PickBoxSize 8 around the press, 100 - 4 = 96 to 100 + 4 =
  // 104. The third is 2 high but 50 wide and stays a rectangle.
  for (const Case c : {Case{50, 40, 10, 90, 10, 40, 50, 90, 0}, Case{100, 100, 102, 103, 96, 96, 104, 104, 1},
                       Case{10, 10, 60, 12, 10, 10, 60, 12, 0}}) {
    SCOPED_TRACE(c.x0);
    Post(WM_LBUTTONDOWN, c.x0, c.y0, MK_LBUTTON);
    Post(WM_MOUSEMOVE, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, MK_LBUTTON);
    Post(WM_MOUSEMOVE, c.x1, c.y1, MK_LBUTTON);
    Post(WM_LBUTTONUP, c.x1, c.y1);
    short left = -1, top = -1, right = -1, bottom = -1, single = -1;
    EXPECT_TRUE(GetRubberBandRect(&left, &top, &right, &bottom, 0, &single));
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(bottom, c.bottom);
    EXPECT_EQ(single, c.single);
    EXPECT_EQ(Pixels(), before) << "the frame is drawn twice at every place";
  }
  // The preferences are a local of this test, so the global pointer must not outlast them.
  gSelectPrefs = nullptr;
}

TEST_F(PointTrackingTest, PlanarTrackingPutsTheLaterPointsOnThePlaneOfTheFirst) {
  // The first point lies above the work plane; the clicked one is moved
  // along the viewing direction onto the plane through it.
  std::array<Pt3D, 3> storage{};
  storage[0] = {0, 0, 2};
  Click(100, 100);
  // The first point is already given, so a count of 2 waits for one click.
  int count = 2;
  short button = 0;
  ToolTrackingPlanar(&count, storage, 1, &button, 1, nullptr);
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(storage[1].x, 10, 1e-9);
  EXPECT_NEAR(storage[1].y, 20, 1e-9);
  EXPECT_NEAR(storage[1].z, 2, 1e-9);
}

// A number key while points are tracked opens the Input XYZ dialog on the
// last point in the document's unit (millimetres here); OK adds the typed
// point as a click would, Cancel adds none and the tracking goes on.
TEST_F(PointTrackingTest, ANumberKeyTypesAPointInTheDocumentsUnit) {
  zolUnitPrefsGroup units;
  units.UnitType = kUnitMillimetre;
  const FoundationPrefs before = PublishFoundationPrefs({&units, nullptr, nullptr, nullptr});
  struct Case {
    bool ok;
    int count;
    Pt3D second;
  };
  // The typed 25.4, 50.8, 25.4 mm are stored as (1, 2, 1), between the two clicks. On Cancel the
  // values are ignored and the click at x 150 becomes the second point.
  for (const Case c : {Case{true, 3, {1, 2, 1}}, Case{false, 2, {15, 20, 0}}}) {
    SCOPED_TRACE(c.ok);
    std::array<double, 3> shown{};
    std::string prompt;
    int asked = 0;
    SetInputXYZDlgAnswerer([&](const char* text, double* x, double* y, double* z) -> std::int16_t {
      ++asked;
      prompt = text;
      shown = {*x, *y, *z};
      *x = 25.4;
      *y = 50.8;
      *z = 25.4;
      return c.ok ? 1 : 0;
    });
    std::array<Pt3D, 4> storage{};
    Click(100, 100);
    Char('5');
    Click(150, 100);
    Char(13);
    int count = 0;
    short button = 0;
    ToolTracking(&count, storage, 1, &button, 0, nullptr);
    // The answerer refers to locals of this pass, so it is removed before they end.
    SetInputXYZDlgAnswerer({});
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(shown[0], 254, 1e-9) << "the last point, in millimetres";
    EXPECT_NEAR(shown[1], 508, 1e-9);
    EXPECT_NE(prompt.find(UnitLabel(kUnitMillimetre, kUnitName, true)), std::string::npos) << prompt;
    ASSERT_EQ(count, c.count);
    EXPECT_NEAR(storage[1].x, c.second.x, 1e-9);
    EXPECT_NEAR(storage[1].y, c.second.y, 1e-9);
    EXPECT_NEAR(storage[1].z, c.second.z, 1e-9);
    Drain();
  }
  PublishFoundationPrefs(before);
}

}  // namespace
