// The document's list of views: the standard views found by their subtype,
// lookups by name, switching the window view, and what the menus list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"

namespace {

// The hook lambdas capture nothing, so they count in these namespace-scope variables; SetUp zeroes
// them so one test's calls don't leak into the next.
int gChanged = 0, gSwitched = 0, gMade = 0;

class StoredViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCurrentDocumentViews(&views_);
    // The 400 by 300 pixel screen and the 40 by 30 unit box have the same 4:3 shape, at 10 pixels
    // to the unit on both axes.
    window_.screenRight = 400;
    window_.screenBottom = 300;
    window_.windowMin = {-10, -5, 0};
    window_.windowMax = {30, 25, 0};
    gWinView = &window_;
    gCurView = &window_;
    gChanged = gSwitched = gMade = 0;
    SetStoredViewsChangedHook([] { ++gChanged; });
    SetWindowViewSwitchedHook([] { ++gSwitched; });
    SetUserViewMadeHook([] { ++gMade; });
  }
  void TearDown() override {
    // Hooks and global pointers outlive the fixture, while views_ and window_ are destroyed with
    // it; clearing them here keeps the globals from pointing at dead objects.
    SetStoredViewsChangedHook(nullptr);
    SetWindowViewSwitchedHook(nullptr);
    SetUserViewMadeHook(nullptr);
    SetCurrentDocumentViews(nullptr);
    gWinView = nullptr;
    gCurView = nullptr;
  }
  // Leaves subType and eyeDistance at the defaults of ViewData; the tests below rely on the
  // default subtype being 20, the code of a user view.
  static ViewData User(const char* name, Pt3D eye = {0, -50, 0}) {
    ViewData v;
    v.SetName(name);
    v.eye = eye;
    v.reference = {0, 0, 0};
    v.up = {0, 0, 1};
    return v;
  }
  std::vector<int> Subtypes() const {
    std::vector<int> out;
    for (const ViewData& v : views_.views) out.push_back(v.subType);
    return out;
  }
  DocumentViews views_;
  ViewClass window_;
};

TEST_F(StoredViewsTest, StandardViewsAreMadeOnceAndTheTopViewIsShown) {
  CreateStandardViews(0);
  // The top view, subtype 3, comes last in the list, and it is also the one the window is left
  // showing.
  EXPECT_EQ(Subtypes(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 3}));
  EXPECT_EQ(window_.subType, 3);
  EXPECT_DOUBLE_EQ(window_.eye.z, 500);
  EXPECT_EQ(gCurView, &window_);
  EXPECT_EQ(gChanged, 0) << "standard views are not listed in the menus";
  EXPECT_EQ(views_.views[0].screenRight, 400) << "sized to the window";
  // A second run, in the other axis convention, turns the same eight.
  CreateStandardViews(1);
  ASSERT_EQ(views_.views.size(), 8u);
  EXPECT_DOUBLE_EQ(FindViewBySubtype(1)->eye.y, 500);
  EXPECT_NEAR(FindViewBySubtype(1)->eye.x, 0, 1e-9);
  EXPECT_DOUBLE_EQ(window_.eye.z, 500) << "the top view is the same in both";
}

TEST_F(StoredViewsTest, StandardViewsAreFoundByTheirSubtypeNotByName) {
  // Without a string table every standard view is named with the empty
  // text; a user view may carry a standard view's name.
  views_.views.push_back(User(""));
  views_.views.push_back(User("Top", {7, 7, 7}));
  CreateStandardViews(0);
  // The two user views stay in front and the eight standard ones are appended. A search by name
  // would take the first view, whose name is empty, for a standard view and add fewer than eight.
  EXPECT_EQ(Subtypes(), (std::vector<int>{20, 20, 1, 2, 4, 5, 6, 7, 8, 3}));
  EXPECT_DOUBLE_EQ(views_.views[1].eye.x, 7) << "the user view keeps its camera";
  CreateStandardViews(0);
  EXPECT_EQ(views_.views.size(), 10u);
}

TEST_F(StoredViewsTest, NamesAreFoundIgnoringCaseAndEveryViewStaysReachable) {
  views_.views.push_back(User("Detail"));
  views_.views.push_back(User("a", {1, -50, 0}));
  views_.views.push_back(User("A", {2, -50, 0}));
  // Compares addresses, which hold only until the vector grows or shifts: the insert below moves
  // "Detail" from index 0 to index 1.
  EXPECT_EQ(FindViewByName("DETAIL"), &views_.views[0]);
  EXPECT_EQ(FindViewByName("a"), &views_.views[1]);
  EXPECT_EQ(FindViewByName("A"), &views_.views[2]) << "an exact match wins over an earlier one in other case";
  ViewData standard = User("Detail");
  standard.subType = 3;
  views_.views.insert(views_.views.begin(), standard);
  EXPECT_EQ(FindViewByName("Detail"), &views_.views[1]) << "the user view before a standard view of its name";
  EXPECT_EQ(FindViewByName("Detai"), nullptr);
  EXPECT_EQ(FindViewByName(nullptr), nullptr);
  // An exact comparison, unlike FindViewByName, which is what lets "a" and "A" both count as
  // separate names.
  EXPECT_EQ(IsViewNameUnused("Detail"), 0);
  EXPECT_EQ(IsViewNameUnused("DETAIL"), 1) << "letter case counts here";
  // A distance of 0 comes back from the lookup as -100; the negative sign stands for a view
  // without perspective.
  views_.views[1].eyeDistance = 0;
  EXPECT_EQ(FindViewByName("detail")->eyeDistance, -100);
}

TEST_F(StoredViewsTest, SwitchingShowsAListedViewInTheWindowView) {
  CreateStandardViews(0);
  views_.views.push_back(User("Side", {0, -80, 0}));
  // The reference is taken after the last push_back, since a growing vector would leave it
  // dangling.
  ViewData& side = views_.views.back();
  side.box = {0, 0, -1, 50, 40, 1};
  gSwitched = 0;
  // Modes 1 and 3 pick by subtype, but only mode 1 calls the switched hook; mode 2 picks by name.
  // An unlisted subtype (9), an unknown name or mode 4 returns 0 and tells nobody.
  struct Case {
    short mode, subtype;
    const char* name;
    short want;
    int told;
  } cases[] = {
      {1, 5, nullptr, 5, 1}, {3, 2, nullptr, 2, 0}, {2, 0, "side", 20, 1},
      {2, 0, "none", 0, 0},  {1, 9, nullptr, 0, 0}, {4, 5, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " subtype " << c.subtype);
    // No listed view has subtype 99, so a match afterwards proves this switch wrote the value and
    // not an earlier case.
    window_.subType = 99;
    gSwitched = 0;
    EXPECT_EQ(SwitchView(c.mode, c.subtype, c.name), c.want);
    EXPECT_EQ(gSwitched, c.told);
    if (c.want) {
      EXPECT_EQ(window_.subType, c.want);
    }
  }
  // The third case was the last to succeed, so these checks also show that the three failed
  // switches after it left the window alone.
  EXPECT_EQ(window_.name, "Side");
  EXPECT_DOUBLE_EQ(window_.eye.y, -80);
  EXPECT_DOUBLE_EQ(window_.windowMax.x, 50) << "the listed view's box";
  EXPECT_EQ(window_.screenRight, 400) << "the window's own screen rectangle";
  gWinView = nullptr;
  EXPECT_EQ(SwitchView(1, 3, nullptr), 0) << "no window view, nothing switched";
}

TEST_F(StoredViewsTest, AStoredViewKeepsItsPerspectiveInTheSignOfItsEyeDistance) {
  struct Case {
    std::uint8_t perspective;
    double stored;
  };
  for (const Case c : {Case{1, 50}, Case{0, -50}}) {
    window_.eye = {0, 0, 50};
    window_.target = {};
    window_.perspective = c.perspective;
    const ViewData captured = CaptureView(window_, "Kept");
    EXPECT_EQ(captured.eyeDistance, c.stored);
    // Flips the flag before applying, so the expected value can only have come from the sign of
    // the stored distance: 50 for perspective, -50 for parallel.
    window_.perspective = static_cast<std::uint8_t>(1 - c.perspective);
    ASSERT_TRUE(ApplyStoredView(captured, &window_));
    EXPECT_EQ(window_.perspective, c.perspective);
  }
  // A view read without a distance (or with 0) is no perspective.
  ViewData plain = User("Plain");
  window_.perspective = 1;
  ASSERT_TRUE(ApplyStoredView(plain, &window_));
  EXPECT_EQ(window_.perspective, 0);
}

TEST_F(StoredViewsTest, MenusListTheUserViewsOnly) {
  // One user view is stored before the standard eight and one after, so the menu functions must
  // skip over the views between them.
  StoreView(window_, "First");
  CreateStandardViews(0);
  StoreView(window_, "Second");
  EXPECT_EQ(gChanged, 2);
  EXPECT_EQ(CountUserViews(), 2);
  EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"First", "Second"}));
  // The index counts user views only: 1 means "Second", which sits at position 9 of the list. Once
  // it is gone, just index 0 is left and the same call fails.
  EXPECT_TRUE(RemoveStoredView(1));
  EXPECT_FALSE(RemoveStoredView(1));
  EXPECT_EQ(StoredViewNames(), (std::vector<std::string>{"First"}));
  EXPECT_EQ(views_.views.size(), 9u) << "the standard views stay";
  // Two stores and one successful removal; the refused removal is not reported.
  EXPECT_EQ(gChanged, 3);
  // Only the views the user made change the document; the standard ones
  // come with every document.
  EXPECT_EQ(gMade, 2);
}

TEST_F(StoredViewsTest, NewStoredViewLooksFromTheEyeAndNeedsACamera) {
  // The eye is straight above the target, so an up of +z is parallel to the line of sight and +x
  // takes its place.
  ASSERT_TRUE(NewStoredView({0, 0, 9}, {0, 0, 0}, {0, 0, 1}, 20, "Down"));
  EXPECT_EQ(gChanged, 1);
  EXPECT_EQ(window_.name, "Down");
  EXPECT_DOUBLE_EQ(window_.up.x, 1) << "up along the line of sight replaced";
  // With the eye on the target there is no direction to look in, so no view is added and neither
  // hook runs.
  EXPECT_FALSE(NewStoredView({1, 1, 1}, {1, 1, 1}, {0, 0, 1}, 20, "None"));
  EXPECT_EQ(views_.views.size(), 1u);
  EXPECT_EQ(gChanged, 1);
  EXPECT_EQ(gMade, 1) << "a view that was not made changes nothing";
}

}  // namespace
