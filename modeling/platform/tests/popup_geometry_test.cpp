// Moves and resizes of pop-up windows made by the user reach the program as
// WM_MOVING / WM_SIZING, whose changed rectangle is applied, and WM_MOVE;
// the program's own placements send none of them.
#include "plat/control.h"
#include "window_fixture.h"

using namespace plat;
using plattest::Drain;

namespace {

// One message as it arrived. For WM_MOVING and WM_SIZING rect is the proposed rectangle before the
// handler changes it; for WM_MOVE left and top hold the reported position and the other two edges
// are zero.
struct Seen {
  std::uint32_t message;
  std::uintptr_t wParam;
  Rect rect;
};
// Global because the window procedure is a plain function with no access to the fixture; Settle
// empties it between steps.
std::vector<Seen> gSeen;

// Keeps the window's left edge on multiples of 50 and its width at least 150.
std::intptr_t SnappingProc(Wnd wnd, std::uint32_t m, std::uintptr_t w, std::intptr_t l) {
  if (m == WM_MOVING || m == WM_SIZING) {
    auto* r = reinterpret_cast<Rect*>(l);
    // Recorded before the edit below, so tests can compare the proposal with the rectangle finally
    // applied.
    gSeen.push_back({m, w, *r});
    if (m == WM_MOVING) {
      const int width = r->right - r->left;
      // Integer division drops the remainder: 173 / 50 * 50 is 150. The right edge follows from
      // the saved width, so a move never resizes the window.
      r->left = r->left / 50 * 50;
      r->right = r->left + width;
    } else if (r->right - r->left < 150) {
      // The right edge gives way whichever edge was dragged.
      r->right = r->left + 150;
    }
    return 1;
  }
  if (m == WM_MOVE) gSeen.push_back({m, w, {plat::LoWord(static_cast<std::uintptr_t>(l)), plat::HiWord(static_cast<std::uintptr_t>(l)), 0, 0}});
  return DefWindowProc(wnd, m, w, l);
}

class PopupGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::EnsureApplication());
    RegisterClass("PlatSnapping", SnappingProc, 0, 0, 0, 0);
    popup = CreateWindow("PlatSnapping", "popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, {100, 100, 300, 250}, 0, 0);
    ASSERT_NE(popup, 0);
    // Creating and showing the window may send messages of its own; they are dropped so that index
    // 0 in a test is the first result of its own action.
    Settle();
  }
  void TearDown() override {
    DestroyWindow(popup);
    Drain();
  }
  // Toolkit events are processed first because they can queue window messages; draining then
  // delivers those, and only after that is the record cleared.
  void Settle() {
    test::ProcessToolkitEvents();
    Drain();
    gSeen.clear();
  }
  std::vector<std::uint32_t> Messages() const {
    std::vector<std::uint32_t> out;
    for (const Seen& s : gSeen) out.push_back(s.message);
    return out;
  }
  Wnd popup = 0;
};

TEST_F(PopupGeometryTest, UserMoveIsProposedAndTheChangedRectangleApplied) {
  // The same 200 by 150 size as at creation, so the change counts as a move and not a resize.
  test::UserPlaceWindow(popup, {173, 120, 373, 270});
  test::ProcessToolkitEvents();
  Drain();
  ASSERT_EQ(Messages(), (std::vector<std::uint32_t>{WM_MOVING, WM_MOVE}));
  EXPECT_EQ(gSeen[0].rect.left, 173);
  EXPECT_EQ(gSeen[0].rect.top, 120);
  Rect now;
  ASSERT_TRUE(GetWindowRect(popup, &now));
  EXPECT_EQ(now.left, 150) << "the handler's rectangle wins";
  EXPECT_EQ(now.top, 120);
  EXPECT_EQ(now.right - now.left, 200);
  // WM_MOVE gives the client area's origin, not the window's corner, so the expected point is the
  // client's 0,0 in screen coordinates.
  Point origin{0, 0};
  ASSERT_TRUE(ClientToScreen(popup, &origin));
  EXPECT_EQ(gSeen[1].rect.left, origin.x) << "WM_MOVE reports where the client area ended";
  EXPECT_EQ(gSeen[1].rect.top, origin.y);
  Settle();
  EXPECT_TRUE(gSeen.empty()) << "applying the answer is no new user move";
}

TEST_F(PopupGeometryTest, UserResizeIsProposedWithItsEdge) {
  // The rows build on each other. From a width of 200, -100 proposes 100, which the handler raises
  // to 150; +150 gives 300; moving the left edge by -40 gives 340; moving the top leaves 340.
  // Reordering them changes the expected widths.
  struct Case {
    Rect delta;  // added to the window rectangle's edges
    std::uintptr_t edge;
    int width;   // after the handler
  } cases[] = {{{0, 0, -100, 50}, WMSZ_BOTTOMRIGHT, 150},
               {{0, 0, 150, 0}, WMSZ_RIGHT, 300},
               {{-40, 0, 0, 0}, WMSZ_LEFT, 340},
               {{0, -10, 0, 0}, WMSZ_TOP, 340}};
  for (const Case& c : cases) {
    Rect before;
    ASSERT_TRUE(GetWindowRect(popup, &before));
    const Rect to{before.left + c.delta.left, before.top + c.delta.top, before.right + c.delta.right,
                  before.bottom + c.delta.bottom};
    test::UserPlaceWindow(popup, to);
    test::ProcessToolkitEvents();
    Drain();
    ASSERT_FALSE(gSeen.empty()) << c.edge;
    EXPECT_EQ(gSeen[0].message, WM_SIZING) << c.edge;
    EXPECT_EQ(gSeen[0].wParam, c.edge);
    Rect now;
    ASSERT_TRUE(GetWindowRect(popup, &now));
    EXPECT_EQ(now.right - now.left, c.width) << c.edge;
    Settle();
  }
}

TEST_F(PopupGeometryTest, ProgramPlacementsSendNothing) {
  // A left edge of 173 is no multiple of 50, so a proposal sent to the handler would show as 150
  // in the final position.
  ASSERT_TRUE(MoveWindow(popup, {173, 120, 300, 300}, true));
  test::ProcessToolkitEvents();
  Drain();
  EXPECT_TRUE(gSeen.empty());
  Rect placed;
  ASSERT_TRUE(GetWindowRect(popup, &placed));
  EXPECT_EQ(placed.left, 173) << "no snapping for the program's own move";
}

}  // namespace
