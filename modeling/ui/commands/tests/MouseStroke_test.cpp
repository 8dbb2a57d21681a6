// Mouse strokes: the codes of straight, diagonal and tap strokes, the sample
// files, a capture from posted mouse messages and the actions of the codes.
#include <sys/stat.h>

#include <filesystem>

#include <vector>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "files/stream/ModelFile.h"
#include "plat/test.h"
#include "ui/commands/DraftingAssistant.h"
#include "ui/commands/MouseStroke.h"
#include "ui/commands/ShortcutManager.h"
#include "ui/commands/ViewNavigation.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"

namespace {

// A straight path of n + 1 points from (x0, y0) to (x1, y1).
std::vector<StrokePoint> Path(int x0, int y0, int x1, int y1, int n = 50) {
  std::vector<StrokePoint> points;
  // Both ends are included, so n steps give n + 1 points. Multiplying before dividing keeps the
  // last point exactly on (x1, y1), while the points between are cut to whole pixels: Path(0, 50,
  // 3, 50, 3) has x 0, 1, 2, 3. n must not be 0, as it is the divisor.
  for (int i = 0; i <= n; ++i)
    points.push_back({static_cast<std::int16_t>(x0 + (x1 - x0) * i / n), static_cast<std::int16_t>(y0 + (y1 - y0) * i / n)});
  return points;
}

TEST(StrokeSignature, StraightDiagonalAndTapStrokes) {
  struct Case {
    std::vector<StrokePoint> path;
    std::uint32_t code;
    const char* what;
  };
  // Client y grows downwards, so a path from (0, 0) to (100, 100) runs down to the right. The four
  // diagonals and four straight strokes each have a code of their own, while the two very short
  // paths fall back to the tap code.
  const Case cases[] = {
      {{{40, 40}}, kStrokeTap, "tap"},
      {{{40, 40}, {41, 40}}, kStrokeTap, "a tap that trembled"},
      {Path(0, 0, 100, 100), kStrokeZoomIn, "down to the right"},
      {Path(100, 0, 0, 100), kStrokeZoomOut, "down to the left"},
      {Path(0, 100, 100, 0), kStrokePreviousViewA, "up to the right"},
      {Path(100, 100, 0, 0), kStrokePreviousViewB, "up to the left"},
      {Path(50, 0, 50, 100), kStrokeVerticalA, "down"},
      {Path(50, 100, 50, 0), kStrokeVerticalB, "up"},
      {Path(0, 50, 100, 50), kStrokeHorizontalA, "right"},
      {Path(100, 50, 0, 50), kStrokeHorizontalB, "left"},
      {Path(0, 50, 3, 50, 3), kStrokeTap, "too short to leave the middle cell"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrokeSignature(static_cast<int>(c.path.size()), c.path.data()), c.code)
        << c.what << ": 0x" << std::hex << StrokeSignature(static_cast<int>(c.path.size()), c.path.data());
  // A shape of its own: down to the right, then up to the right.
  std::vector<StrokePoint> vee = Path(0, 0, 50, 100);
  // The second leg begins at (50, 100), where the first one ended, so that point is in the path
  // twice and the 102 points must still give one stroke.
  for (const StrokePoint& p : Path(50, 100, 100, 0)) vee.push_back(p);
  const std::uint32_t code = StrokeSignature(static_cast<int>(vee.size()), vee.data());
  // The upper 16 bits are checked alone, so this fixes where the stroke starts without fixing the
  // rest of its code.
  EXPECT_EQ(code >> 16, 1u) << "starts top left";
  for (const Case& c : cases) EXPECT_NE(code, c.code) << c.what;
  // No points give code 0 without reading the null pointer. It is the same value a cancelled
  // capture reports and RunStroke ignores.
  EXPECT_EQ(StrokeSignature(0, nullptr), 0u);
}

class MouseStrokeTest : public ToolInputTest {
 protected:
  // The base fixture goes first because the window id stored here comes from it.
  void SetUp() override {
    ToolInputTest::SetUp();
    globals->CurDrawWindow = id;
  }
  // The keys go up while the base fixture's window still exists, and do so after each test,
  // pressed or not, so that no held Ctrl or Shift reaches the next one.
  void TearDown() override {
    ReleaseKeys();
    ToolInputTest::TearDown();
  }
  // Ctrl and Shift held down, with a hook of the test's own in place.
  void HoldKeys() {
    globals->SetControlShiftKeyHook(kHook);
    plat::test::Key(wnd, plat::VK_CONTROL, "");
    plat::test::Key(wnd, plat::VK_SHIFT, "");
    Drain();
  }
  void ReleaseKeys() {
    plat::test::KeyUp(wnd, plat::VK_SHIFT);
    plat::test::KeyUp(wnd, plat::VK_CONTROL);
    Drain();
  }
  // Its address is what matters: the capture test compares the installed hook with it to see that
  // a capture put back what it found.
  static short kHook(short) { return 0; }
  // Posts a press at the path's start, moves along it with the button held
  // and the release at its end, then captures.
  bool Capture(const std::vector<StrokePoint>& path, StrokePoint* first, StrokePoint* last, std::uint32_t* code) {
    // The whole stroke is posted before CaptureStroke runs, so the capture finds press, moves and
    // release waiting in order. Without the release at the end it would have no end of stroke to
    // read. The first move repeats the position of the press, which lets a test check that this
    // point is stored once.
    Post(plat::WM_LBUTTONDOWN, path.front().x, path.front().y, plat::MK_LBUTTON);
    for (const StrokePoint& p : path) Post(plat::WM_MOUSEMOVE, p.x, p.y, plat::MK_LBUTTON);
    Post(plat::WM_LBUTTONUP, path.back().x, path.back().y);
    return CaptureStroke(first, last, code);
  }
  // Reads the file through the model stream and not through LoadStrokeSample, so the saving side
  // is checked on its own. The layout is an integer count followed by an x and a y short for each
  // point. A file that does not open gives an empty list.
  static std::vector<StrokePoint> ReadSample(std::uint32_t code) {
    std::vector<StrokePoint> points;
    double version = 0;
    ModelStream* in = ModelFileOpen(1, kModelFileRead, StrokeSamplePath(code).c_str(), &version, 1);
    if (!in) return points;
    const std::int32_t count = ModelReadInt(in, 1);
    // The count comes from the file, so the fixed bound of 1000 keeps a wrong one from driving the
    // loop on.
    for (std::int32_t i = 0; i < count && i < 1000; ++i) {
      const std::int16_t x = ModelReadShort(in, 1);
      const std::int16_t y = ModelReadShort(in, 1);
      points.push_back({x, y});
    }
    ModelFileClose(in, 1);
    return points;
  }
};

TEST_F(MouseStrokeTest, SamplesAreReplacedAndStayPrivate) {
  // The first sample has 6 points and the second 2, so a read that still returned the first would
  // fail on the size before any point is compared.
  const std::vector<StrokePoint> a = Path(0, 0, 10, 10, 5), b = Path(5, 5, 6, 6, 1);
  ASSERT_TRUE(SaveStrokeSample(77, static_cast<int>(a.size()), a.data()));
  ASSERT_TRUE(SaveStrokeSample(77, static_cast<int>(b.size()), b.data()));
  const std::vector<StrokePoint> read = ReadSample(77);
  ASSERT_EQ(read.size(), b.size()) << "the second sample replaced the first";
  for (std::size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(read[i].x, b[i].x);
    EXPECT_EQ(read[i].y, b[i].y);
  }
  struct stat folder {};
  const std::string path = StrokeSamplePath(77);
  // Cutting the path at its last slash gives the folder, and it is the folder's mode that is
  // tested, not the file's.
  ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &folder), 0);
  // The octal mask 077 keeps the group and other bits: a mode of 0700 gives 0, while 0750 would
  // give 050 and fail.
  EXPECT_EQ(folder.st_mode & 077, 0u) << "no one else reads the samples";
  // A count of 3 with no points behind it must be refused and not read through the null pointer.
  EXPECT_FALSE(SaveStrokeSample(78, 3, nullptr));
}

TEST_F(MouseStrokeTest, SamplesReadBackAndADamagedOneGivesWhatIsValid) {
  const std::vector<StrokePoint> a = Path(0, 0, 40, 20, 6);
  ASSERT_TRUE(SaveStrokeSample(91, static_cast<int>(a.size()), a.data()));
  std::vector<StrokePoint> read;
  ASSERT_TRUE(LoadStrokeSample(91, &read));
  ASSERT_EQ(read.size(), a.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(read[i].x == a[i].x && read[i].y == a[i].y) << i;
  // The list still holds the 7 points of the load before, so the empty check that follows shows
  // that a failed load clears what it was given.
  EXPECT_FALSE(LoadStrokeSample(92, &read)) << "no sample";
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(LoadStrokeSample(91, nullptr));

  // Cut short: the points before the cut.
  const std::string path = StrokeSamplePath(91);
  // Two thirds of the file keep the count but lose some of the points it promises. The load still
  // succeeds, with fewer than 7 points.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) * 2 / 3);
  ASSERT_TRUE(LoadStrokeSample(91, &read));
  EXPECT_GT(read.size(), 0u);
  EXPECT_LT(read.size(), a.size());
  // The last point read is compared with the original at the same index, so a point cut in half
  // must be dropped and not returned with a made-up coordinate.
  EXPECT_TRUE(read.back().x == a[read.size() - 1].x && read.back().y == a[read.size() - 1].y);

  // A count no stroke can have reads no further than a stroke holds.
  const std::vector<StrokePoint> many(600, StrokePoint{3, 4});
  ASSERT_TRUE(SaveStrokeSample(93, static_cast<int>(many.size()), many.data()));
  ASSERT_TRUE(LoadStrokeSample(93, &read));
  // Saving takes all 600 points, so the limit is applied while loading, and a load cut off there
  // still counts as a success.
  EXPECT_EQ(read.size(), static_cast<std::size_t>(kMaxStrokePoints + 1));
}

TEST(StrokePicture, PointsAreScaledAlikeIntoTheBoxAndCentred) {
  // The box (0,0)-(99,57) is used from (3,2) to (96,55): 94 by 54 pixels,
  // centred on (49,28).
  const struct {
    const char* what;
    std::vector<StrokePoint> points;
    std::vector<StrokePoint> pixels;
  } cases[] = {
      {"nothing", {}, {}},
      {"coinciding points", {{5, 5}, {5, 5}, {5, 5}}, {{49, 28}, {49, 28}, {49, 28}}},
      {"across", {{0, 0}, {93, 0}}, {{3, 28}, {96, 28}}},
      {"down, as stored", {{0, 53}, {0, 0}}, {{49, 55}, {49, 2}}},
      {"the longer side decides", {{0, 0}, {931, 0}, {931, 93}}, {{3, 24}, {96, 24}, {96, 32}}},
  };
  // Across, 93 units fill the 93 steps from 3 to 96, a scale of 1. In the last case 931 units
  // share those steps, about a tenth of a pixel each, so the 93 units of height take 9 rows around
  // 28, from 24 to 32. Coinciding points have no extent to scale by and land on the centre. Stored
  // y is not turned over: 53 is drawn at the bottom.
  for (const auto& c : cases) {
    const std::vector<StrokePoint> got = StrokePicturePixels(c.points, 0, 0, 99, 57);
    ASSERT_EQ(got.size(), c.pixels.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i].x == c.pixels[i].x && got[i].y == c.pixels[i].y)
          << c.what << " " << i << ": " << got[i].x << "," << got[i].y;
  }
  // With the same margins, 3 at the sides and 2 above and below, this box would run from (3, 2)
  // back to (1, 1), which leaves no room for even one point.
  EXPECT_TRUE(StrokePicturePixels({{1, 1}}, 0, 0, 4, 3).empty()) << "a box too small to draw in";
}

TEST_F(MouseStrokeTest, ACaptureFollowsTheHeldButtonAndACancelGivesNoCode) {
  HoldKeys();
  // The key messages must have set this time before a capture can start. The end of the test
  // clears it and expects a refusal.
  ASSERT_NE(globals->CtrlShiftDownTime, 0);
  StrokePoint first, last;
  std::uint32_t code = 0;
  ASSERT_TRUE(Capture(Path(20, 20, 120, 120, 20), &first, &last, &code));
  EXPECT_EQ(code, kStrokeZoomIn);
  EXPECT_EQ(first.x, 20);
  EXPECT_EQ(last.x, 120);
  EXPECT_EQ(last.y, 120);
  // The capture saves its points under the code it recognised, so the sample can be read back by
  // that code. The path has 21 points; counting both the press and the first move would make 22.
  EXPECT_EQ(ReadSample(code).size(), 21u) << "the press and the repeated first move store one point";
  EXPECT_EQ(globals->GetControlShiftKeyHook(), &kHook) << "the hook is back";

  Post(plat::WM_RBUTTONDOWN, 30, 30, plat::MK_RBUTTON);
  Post(plat::WM_RBUTTONUP, 30, 30);
  // A value that is neither 0 nor a stroke code shows that the cancelled capture writes the code
  // itself.
  code = 99;
  // A cancelled capture still returns true: the return value says that a capture took place, and
  // the code of 0 says that it gave no stroke.
  ASSERT_TRUE(CaptureStroke(&first, &last, &code));
  EXPECT_EQ(code, 0u) << "cancelled";
  EXPECT_EQ(RunStroke(first, last, code), 0) << "code 0 runs nothing";

  ReleaseKeys();
  globals->CtrlShiftDownTime = 0;
  // Nothing is posted before this call, so the refusal has to come from the key state alone.
  EXPECT_FALSE(CaptureStroke(&first, &last, &code)) << "Ctrl and Shift let go";
}

TEST_F(MouseStrokeTest, ZoomStrokesShowTheirRectangleAndOtherCodesGoToTheShortcuts) {
  // 10 pixels per unit: the rectangle (100, 50)-(300, 150) is x 10..30, y
  // 15..25. Shown at one scale in the 400 by 300 screen, its width decides.
  EXPECT_EQ(RunStroke({100, 50}, {300, 150}, kStrokeZoomIn), 1);
  // The rectangle is 20 units wide. At the screen's 4 to 3 shape that needs 15 units of height,
  // which centred on y 20 gives 12.5 to 27.5.
  EXPECT_NEAR(view.windowMin.x, 10, 1e-9);
  EXPECT_NEAR(view.windowMax.x, 30, 1e-9);
  EXPECT_NEAR(view.windowMin.y, 12.5, 1e-9);
  EXPECT_NEAR(view.windowMax.y, 27.5, 1e-9);
  // Out again: each edge moves away from the rectangle's by their distance,
  // giving x -10..50 and y -15..35, whose height decides.
  view.windowMin = {0, 0, 0};
  // The window is put back to 40 by 30 units, so the zoom out is worked out from known edges and
  // not from the zoomed window.
  view.windowMax = {40, 30, 0};
  EXPECT_EQ(RunStroke({100, 50}, {300, 150}, kStrokeZoomOut), 1);
  EXPECT_NEAR(view.windowMin.y, -15, 1e-9);
  EXPECT_NEAR(view.windowMax.y, 35, 1e-9);
  // The height of 50 units decides, so the width becomes 50 * 4 / 3 = 200 / 3 and spreads evenly
  // around the old middle of 20. That is wider than the 60 units asked for.
  EXPECT_NEAR((view.windowMin.x + view.windowMax.x) / 2, 20, 1e-9);
  EXPECT_NEAR(view.windowMax.x - view.windowMin.x, 200.0 / 3, 1e-9);
  EXPECT_EQ(RunStroke({100, 50}, {100, 150}, kStrokeZoomIn), 0) << "no width: nothing";
  EXPECT_EQ(RunStroke({1, 1}, {2, 2}, 0x123456), 0) << "a code bound to nothing";
  EXPECT_EQ(RunStrokeCommand(0), 0);
}

TEST_F(MouseStrokeTest, TheStrokeIsShownWhileItIsMadeAndLeavesNothingBehind) {
  const std::vector<std::uint32_t> before = Pixels();
  // A mark inverts the 3 x 3 square around its point; a second one takes it away.
  MarkStrokePoint({50, 60});
  std::vector<std::uint32_t> marked = Pixels();
  int changed = 0;
  // Each comparison adds 0 or 1, so the sum is the number of pixels that differ from the untouched
  // picture.
  for (std::size_t i = 0; i < marked.size(); ++i) changed += marked[i] != before[i];
  EXPECT_EQ(changed, 9);
  MarkStrokePoint({50, 60});
  EXPECT_EQ(Pixels(), before);
  // The frame grows with the points and is drawn over its whole box.
  StrokeFrame frame{20, 20, 20, 20};
  for (const StrokePoint& p : Path(20, 20, 60, 40, 4)) ExtendStrokeFrame(p, &frame);
  // This point lies left of the frame but within its height, so the left edge moves and the other
  // three must stay.
  ExtendStrokeFrame({10, 30}, &frame);
  EXPECT_EQ(frame.left, 10);
  EXPECT_EQ(frame.top, 20);
  EXPECT_EQ(frame.right, 60);
  EXPECT_EQ(frame.bottom, 40);
  DrawStrokeFrame(frame);
  changed = 0;
  const std::vector<std::uint32_t> framed = Pixels();
  for (std::size_t i = 0; i < framed.size(); ++i) changed += framed[i] != before[i];
  // Both ends count, so x 10 to 60 is 51 pixels and y 20 to 40 is 21. The two sides leave out the
  // corners, hence 19 each. As drawing inverts, a corner drawn twice would look untouched and the
  // count would fall short of 140.
  EXPECT_EQ(changed, 2 * 51 + 2 * 19) << "the outline of 51 x 21 pixels, each pixel once";
  DrawStrokeFrame(frame);
  EXPECT_EQ(Pixels(), before);

  // A whole capture takes its marks and frame away again.
  HoldKeys();
  StrokePoint first, last;
  std::uint32_t code = 0;
  ASSERT_TRUE(Capture(Path(200, 50, 100, 150, 25), &first, &last, &code));
  EXPECT_EQ(code, kStrokeZoomOut);
  // The marks and the frame are drawn by inverting, so each must be drawn a second time in the
  // same place, and one missed or misplaced would remain in the picture.
  EXPECT_EQ(Pixels(), before);
}

TEST_F(MouseStrokeTest, ThePreviousViewStrokeStepsBackThroughTheViewChanges) {
  EXPECT_EQ(RunStroke({0, 0}, {0, 0}, kStrokePreviousViewA), 0) << "nothing remembered yet";
  // Three changes: a zoom in, a zoom out and an arrow-key scroll, each
  // window remembered before it.
  std::vector<std::pair<Pt3D, Pt3D>> windows{{view.windowMin, view.windowMax}};
  ASSERT_EQ(RunStroke({100, 50}, {300, 150}, kStrokeZoomIn), 1);
  // The list holds the window before each change, so its last entry is where the first step back
  // must arrive.
  windows.emplace_back(view.windowMin, view.windowMax);
  ASSERT_EQ(RunStroke({100, 50}, {300, 150}, kStrokeZoomOut), 1);
  windows.emplace_back(view.windowMin, view.windowMax);
  ToolArrowKeys(kKeyLeft);
  ASSERT_NE(view.windowMin.x, windows.back().first.x) << "the arrow key scrolled";

  // Cleared after the three changes, so the check after the loop shows that the steps back set it
  // themselves.
  globals->ViewChanged = 0;
  // The test comes before the decrement, so the unsigned counter runs through 2, 1, 0 and stops
  // without being used below zero.
  for (std::size_t step = windows.size(); step-- > 0;) {
    // The two codes take turns, B, A, B, which shows that both draw on one shared history.
    const std::uint32_t code = step % 2 ? kStrokePreviousViewA : kStrokePreviousViewB;
    ASSERT_EQ(RunStroke({0, 0}, {0, 0}, code), 1) << "step back to window " << step;
    EXPECT_DOUBLE_EQ(view.windowMin.x, windows[step].first.x) << step;
    EXPECT_DOUBLE_EQ(view.windowMin.y, windows[step].first.y) << step;
    EXPECT_DOUBLE_EQ(view.windowMax.x, windows[step].second.x) << step;
    EXPECT_DOUBLE_EQ(view.windowMax.y, windows[step].second.y) << step;
  }
  EXPECT_EQ(globals->ViewChanged, 1);
  EXPECT_EQ(RunStroke({0, 0}, {0, 0}, kStrokePreviousViewA), 0) << "no further back";
  // The refused step leaves the view in its oldest window.
  EXPECT_DOUBLE_EQ(view.windowMax.x, windows.front().second.x);
}

TEST(ViewHistory, PlacementsAreBoundedAndUnchangedOnesArePassedOver) {
  ViewClass v;
  EXPECT_FALSE(v.PreviousView(1));
  v.RememberPlacement();
  v.RememberPlacement();
  EXPECT_EQ(v.RememberedCount(), 1) << "the same placement once";
  // The one remembered placement equals the current one, so going to it would change nothing and
  // it does not count as a step.
  EXPECT_FALSE(v.PreviousView(1)) << "the view is still where it was remembered";
  for (int i = 0; i < ViewClass::kHistoryDepth + 5; ++i) {
    // Remembering comes before the change, so the newest entry is one unit behind the view. The
    // first pass adds nothing, as that placement is already held. The depth plus 5 distinct
    // placements then overflow the history, and the count stays at the depth.
    v.RememberPlacement();
    v.windowMax.x += 1;
  }
  EXPECT_EQ(v.RememberedCount(), ViewClass::kHistoryDepth);
  const double now = v.windowMax.x;
  EXPECT_FALSE(v.PreviousView(ViewClass::kHistoryDepth + 1));
  EXPECT_EQ(v.windowMax.x, now) << "a failed step changes nothing";
  ASSERT_TRUE(v.PreviousView(3));
  // The last three entries are 1, 2 and 3 units behind, so three steps back land 3 units lower.
  EXPECT_EQ(v.windowMax.x, now - 3);
  v.eye = {5, 5, 5};
  v.perspective = 1;
  // The eye and the projection were untouched while the history was filled, so the entry reached
  // here carries their starting values and must bring back both.
  ASSERT_TRUE(v.PreviousView(1));
  EXPECT_EQ(v.perspective, 0) << "the projection comes back with the camera";
  EXPECT_EQ(v.eye.x, 0);
}

class StrokeTapTest : public MouseStrokeTest {
 protected:
  void SetUp() override {
    MouseStrokeTest::SetUp();
    // Line appends to this global list, so it must exist before the two entities are made.
    ASSERT_NE(gEntList, nullptr);
    // Model (10, 10)-(20, 10) is client (100, 200)-(200, 200).
    curve = Line({10, 10, 0}, {20, 10, 0});
    // At 10 pixels per unit this line lies at client (300, 50)-(350, 50), far from the taps on the
    // curve, so it can change only through the owner finder.
    body = Line({30, 25, 0}, {35, 25, 0});
  }
  static EntData* Line(Pt3D p, Pt3D q) {
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D points[2] = {p, q};
    e->AssignPoints(points, 2);
    // The extents follow from the points, so they are computed after these are assigned and before
    // the entity joins the list.
    e->ComputeExtents(17);
    gEntList->Append(e);
    return e;
  }
  void TearDown() override {
    // The finder is global and would otherwise stay in place for the tests that follow.
    SetStrokeOwnerFinder(nullptr);
    MouseStrokeTest::TearDown();
  }
  static bool PointsShown(const EntData* e) { return (e->Header.DisplayFlags & 0x01) != 0; }
  EntData* curve = nullptr;
  EntData* body = nullptr;
  // Static, so that the lambda given as finder can reach it without a capture.
  static EntData* owner;
};
EntData* StrokeTapTest::owner = nullptr;

TEST_F(StrokeTapTest, ATapTogglesTheShownPointsAsOneUndoableStep) {
  EXPECT_EQ(RunStroke({100, 200}, {100, 200}, kStrokeTap), 1);
  EXPECT_TRUE(PointsShown(curve));
  EXPECT_EQ(RunStroke({100, 200}, {100, 200}, kStrokeTap), 1);
  EXPECT_FALSE(PointsShown(curve)) << "a second tap hides them again";
  ASSERT_NE(static_cast<UndoManager*>(gUndo), nullptr);
  // Two taps make two groups, although together they leave the entity as it was.
  EXPECT_EQ(gUndo->CountUndoGroups(), 2);
  gUndo->PerformUndo(0);
  EXPECT_TRUE(PointsShown(curve)) << "undo takes back one tap";
  gUndo->PerformUndo(0);
  EXPECT_FALSE(PointsShown(curve));

  // The tap snaps with the assistant on and every entity a candidate, and
  // gives the assistant its own settings back.
  const bool wasOn = gSCData->IsOn(0);
  gSCData->SetOn(0, false);
  // Off and 5 are settings the tap has to replace for its own snap, so finding them again shows
  // that they were restored, even though the tap hit nothing.
  gSCData->PickMode = 5;
  EXPECT_EQ(RunStroke({20, 20}, {20, 20}, kStrokeTap), 0) << "nothing under the tap";
  EXPECT_FALSE(gSCData->IsOn(0));
  EXPECT_EQ(gSCData->PickMode, 5);
  gSCData->SetOn(0, wasOn);
  gSCData->PickMode = 0;
  // The two undos emptied the list, so a group opened by the missed tap would show here as 1.
  EXPECT_EQ(gUndo->CountUndoGroups(), 0) << "and no empty undo step";

  // An edge curve stands for the body that owns it.
  owner = body;
  // The finder names the body for whatever entity it is asked about, so a tap on the curve must
  // toggle the body and leave the curve hidden.
  SetStrokeOwnerFinder([](EntData*) { return owner; });
  EXPECT_EQ(StrokeTap({100, 200}), 1);
  EXPECT_TRUE(PointsShown(body));
  EXPECT_FALSE(PointsShown(curve));
}

short gAxisSeen = 0;
short gAxisX = 0, gAxisY = 0;
short RecordAxis(short axis, short x, short y) {
  gAxisSeen = axis;
  gAxisX = x;
  gAxisY = y;
  return 1;
}

TEST_F(MouseStrokeTest, AxisStrokesGoToTheAxisLineHandlerFromTheirStart) {
  struct Case {
    std::uint32_t code;
    short axis;
  } const cases[] = {{kStrokeHorizontalA, 1}, {kStrokeHorizontalB, 1}, {kStrokeVerticalA, 2}, {kStrokeVerticalB, 2}};
  EXPECT_EQ(RunStroke({10, 20}, {90, 20}, kStrokeHorizontalA), 0) << "no handler: not available";
  SetStrokeAxisLineHandler(RecordAxis);
  for (const Case& c : cases) {
    // Neighbouring cases share an axis, so without this reset a handler that was not called would
    // pass on the value left by the case before.
    gAxisSeen = 0;
    // The end differs from the start in both x and y, so recording (10, 20) proves that the start
    // is handed over. Both directions of a stroke give the same axis, 1 for horizontal and 2 for
    // vertical.
    EXPECT_EQ(RunStroke({10, 20}, {90, 40}, c.code), 1);
    EXPECT_EQ(gAxisSeen, c.axis) << c.code;
    EXPECT_EQ(gAxisX, 10);
    EXPECT_EQ(gAxisY, 20);
  }
  // The handler is global, so it is taken out again to keep later tests from reaching RecordAxis.
  SetStrokeAxisLineHandler(nullptr);
}

}  // namespace
