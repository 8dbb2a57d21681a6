// The view properties dialog driven as the user would: fields typed, the
// mode chosen, Apply, OK and Cancel pressed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "dialogs/zolViewPropsDlgC.h"
#include "display/view/ModelWindowData.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "display/view/ViewData.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

// GetFieldOfView answers in radians while the angle field is typed in degrees, so the zoom test
// multiplies by this: pi/6 becomes 30.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// One view plays both the current view and the window's view, so what the dialog does to either
// global shows in view_. Message texts are gathered in messages_, which lets a test check a
// refusal by its count and wording.
class ViewPropsDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    globals = &context_;
    // The screen is 200 by 100 and the window 20 by 10, both 2 to 1. The eye is 50 from the target
    // at the origin, the distance that the angle and turn cases start from.
    view_.screenRight = 200;
    view_.screenBottom = 100;
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    view_.eye = {0, 0, 50};
    view_.up = {0, 1, 0};
    view_.name = "Top";
    // Any test that does not call ShowUserView runs with this subtype, which the dialog treats as
    // a built-in view.
    view_.subType = 3;
    gCurView = gWinView = &view_;
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& request) {
      messages_.push_back(request.text);
      return 1;
    });
  }
  // The stored views belong to the document and not to the fixture, so they are emptied here or
  // the next test would find their names taken. The globals are cleared because view_ and context_
  // go away with the fixture, and the answerer because it holds this.
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    CurrentDocumentViews().views.clear();
    gCurView = gWinView = nullptr;
    globals = nullptr;
    ToolkitTest::TearDown();
  }

  // A user view listed under the name and shown in the window.
  void ShowUserView(const std::string& name) {
    view_.subType = ViewData::kUserView;
    view_.name = name;
    StoreView(view_, name);
  }
  static void Type(zolDialog& dialog, std::int32_t id, const char* text) { dialog.SetControlText(id, text); }
  // The mode has to be chosen before typing, since the same ids mean different things in each: 104
  // is the eye's X in mode 0, an angle in mode 1 and the turn about X in mode 2. ChangeMode is
  // called here explicitly, once the new selection is in place.
  static void ChooseMode(zolViewPropsDlgC& dialog, int index) {
    static_cast<zolDropDownControl*>(dialog.FindControlById(zolViewPropsDlgC::kMode))->SetSelection(index);
    dialog.ChangeMode();
  }
  // Gives -1 while the dialog is still open, so a caller can tell a refused OK or an Apply (-1)
  // from Cancel (0) and an accepted OK (1).
  static std::int16_t Press(zolDialog& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, 0, nullptr);
    dialog.DoDialog(id, &press);
    return dialog.IsDone() ? dialog.GetResult() : -1;
  }
  // Turns go through sines and cosines, which leave tiny remainders where 0 is meant, so points
  // are compared by distance and not exactly.
  static bool Near(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < 1e-6; }

  AppContext context_;
  ViewClass view_;
  std::vector<std::string> messages_;
};

TEST_F(ViewPropsDlgTest, EachModeTurnsTheUserViewItsWay) {
  struct Case {
    const char* what;
    int mode;
    // Pairs of control id and text. A field left out keeps what the dialog shows: the points case
    // skips 112 and 114, and the target's Y and Z stay 0.
    std::vector<std::pair<std::int32_t, const char*>> typed;
    Pt3D eye, target;
  };
  // In mode 0 the ids run eye 104 to 108, target 110 to 114 and up 116 to 120, in steps of 2. In
  // mode 2, 90 about X takes the eye from (0, 0, 50) to (0, 50, 0), which is a turn of the camera
  // by -90.
  const Case cases[] = {
      {"points", 0, {{104, "10"}, {106, "0"}, {108, "0"}, {110, "1"}, {116, "0"}, {118, "0"}, {120, "1"}},
       {10, 0, 0}, {1, 0, 0}},
      // The eye goes onto the sphere of its old distance about the origin.
      {"angles", 1, {{104, "90"}, {110, "0"}}, {0, 50, 0}, {0, 0, 0}},
      // A quarter turn about Z turns the camera back by a quarter turn.
      {"rotation", 2, {{108, "90"}}, {0, 0, 50}, {0, 0, 0}},
      {"rotation about X", 2, {{104, "90"}}, {0, 50, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The OK of the case before has moved the view, so the camera is set back before it is listed
    // again.
    view_.eye = {0, 0, 50};
    view_.target = {};
    view_.up = {0, 1, 0};
    ShowUserView("Mine");
    zolViewPropsDlgC dialog(&view_, 0);
    ASSERT_TRUE(dialog.GetSysObj());
    dialog.Open();
    ChooseMode(dialog, c.mode);
    for (const auto& [id, text] : c.typed) Type(dialog, id, text);
    EXPECT_EQ(Press(dialog, kIdOk), 1);
    EXPECT_TRUE(Near(view_.eye, c.eye)) << view_.eye.x << " " << view_.eye.y << " " << view_.eye.z;
    EXPECT_TRUE(Near(view_.target, c.target));
    // The listed view follows the window's.
    ASSERT_NE(FindViewByName("Mine"), nullptr);
    EXPECT_TRUE(Near(FindViewByName("Mine")->eye, view_.eye));
    CurrentDocumentViews().views.clear();
  }
}

TEST_F(ViewPropsDlgTest, TurnsAreTakenFromTheViewAsItIsAndComposeInOrder) {
  // The view is listed with its eye at (0, 0, 50) and moved only afterwards. A turn about Z
  // starting from that listed eye would leave it in place, so reaching (0, -50, 0) shows that the
  // moved eye was used.
  ShowUserView("Mine");
  view_.eye = {50, 0, 0};
  view_.up = {0, 0, 1};
  zolViewPropsDlgC dialog(&view_, 0);
  dialog.Open();
  ChooseMode(dialog, 2);
  Type(dialog, 108, "90");
  EXPECT_EQ(Press(dialog, kIdApply), -1);
  EXPECT_TRUE(Near(view_.eye, {0, -50, 0}));
  // The fields are 0 again: Apply without typing changes nothing.
  double shown = 1;
  // The variable starts at 1, so the 0 expected next can only have come from the field.
  ASSERT_TRUE(dialog.GetControlValue(108, &shown));
  EXPECT_EQ(shown, 0);
  Press(dialog, kIdApply);
  EXPECT_TRUE(Near(view_.eye, {0, -50, 0}));
  // X, then Y: the eye on -Y goes to -Z, then to +X; Y alone would leave
  // it on -Y.
  Type(dialog, 104, "-90");
  Type(dialog, 106, "90");
  Press(dialog, kIdApply);
  EXPECT_TRUE(Near(view_.eye, {50, 0, 0})) << view_.eye.x << " " << view_.eye.y << " " << view_.eye.z;
}

// A name is refused when it is empty or belongs to another listed view. The view's own name does
// not count as taken, so "mine" is accepted for "Mine" and the view then carries the new spelling.
TEST_F(ViewPropsDlgTest, NamesAreCheckedWithoutRegardToCase) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  // Shown: "Mine"; also listed: "Other".
  const Case cases[] = {{"", false}, {"other", false}, {"OTHER", false}, {"mine", true}, {"Fresh", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ShowUserView("Mine");
    StoreView(view_, "Other");
    messages_.clear();
    zolViewPropsDlgC dialog(&view_, 0);
    dialog.Open();
    Type(dialog, zolViewPropsDlgC::kName, c.typed);
    EXPECT_EQ(Press(dialog, kIdOk), c.accepted ? 1 : -1);
    // A refusal shows exactly one message and leaves the dialog open with the old name still on
    // the view.
    EXPECT_EQ(messages_.size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(view_.name, c.accepted ? c.typed : "Mine");
    CurrentDocumentViews().views.clear();
  }
}

TEST_F(ViewPropsDlgTest, ABuiltInViewOffersOnlyItsPerspective) {
  zolViewPropsDlgC dialog(&view_, 0);
  dialog.Open();
  // 104 and 120 are the first and last of the coordinate fields and stand for the whole row.
  for (std::int32_t id : {zolViewPropsDlgC::kName, zolViewPropsDlgC::kMode, 104, 120})
    EXPECT_FALSE(plat::IsWindowEnabled(dialog.FindControlById(id)->GetSysObj())) << id;
  EXPECT_TRUE(plat::IsWindowEnabled(dialog.FindControlById(zolViewPropsDlgC::kPerspective)->GetSysObj()));
  static_cast<zolCheckBtnControl*>(dialog.FindControlById(zolViewPropsDlgC::kPerspective))->SetChecked(1);
  // The distance grows from 50 to 80. Only the length between eye and target is checked, together
  // with the subtype and name, which must survive the OK.
  Type(dialog, zolViewPropsDlgC::kDistance, "80");
  EXPECT_EQ(Press(dialog, kIdOk), 1);
  EXPECT_EQ(view_.perspective, 1);
  EXPECT_NEAR(Pt3DDistance(view_.eye, view_.target), 80, 1e-9);
  EXPECT_EQ(view_.subType, 3);
  EXPECT_EQ(view_.name, "Top");
}

// Fields that give no camera, and an eye distance of 0 or less, are
// refused with a message: the dialog stays open and the view is as it was.
TEST_F(ViewPropsDlgTest, FieldsThatGiveNoCameraAreRefused) {
  struct Case {
    const char* what;
    int mode;
    Pt3D eye;  // of the view before
    std::vector<std::pair<std::int32_t, const char*>> typed;
    const char* message;
  };
  // The second case types (1, 1, 1) for both eye and target, so there is no line of sight. The
  // third asks for up (0, 0, 1) while the eye looks down the Z axis from (0, 0, 50), so up and
  // sight are parallel. Message 9531 answers fields that give no camera, 9532 a distance that is
  // not above 0.
  const Case cases[] = {
      {"angles with the eye at the target", 1, {0, 0, 0}, {{104, "30"}}, "9531"},
      {"points with the eye at the target", 0, {0, 0, 50}, {{104, "1"}, {106, "1"}, {108, "1"},
                                                           {110, "1"}, {112, "1"}, {114, "1"}}, "9531"},
      {"points with up along the sight", 0, {0, 0, 50}, {{116, "0"}, {118, "0"}, {120, "1"}}, "9531"},
      {"an eye distance of 0", 1, {0, 0, 50}, {{zolViewPropsDlgC::kDistance, "0"}}, "9532"},
      {"a negative eye distance", 1, {0, 0, 50}, {{zolViewPropsDlgC::kDistance, "-5"}}, "9532"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view_.eye = c.eye;
    view_.target = {};
    view_.up = {0, 1, 0};
    // Perspective starts off and its box is ticked below, so a refusal that had already applied
    // part of the fields would show up in the perspective check.
    view_.perspective = 0;
    ShowUserView("Mine");
    messages_.clear();
    zolViewPropsDlgC dialog(&view_, 0);
    dialog.Open();
    ChooseMode(dialog, c.mode);
    static_cast<zolCheckBtnControl*>(dialog.FindControlById(zolViewPropsDlgC::kPerspective))->SetChecked(1);
    for (const auto& [id, text] : c.typed) Type(dialog, id, text);
    EXPECT_EQ(Press(dialog, kIdOk), -1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], LanguageText(static_cast<std::uint32_t>(std::stoul(c.message))));
    EXPECT_TRUE(Near(view_.eye, c.eye));
    EXPECT_TRUE(Near(view_.up, {0, 1, 0}));
    EXPECT_EQ(view_.perspective, 0);
    EXPECT_EQ(view_.name, "Mine");
    CurrentDocumentViews().views.clear();
  }
}

// The eye goes from (50, 0, 0) to (0, -50, 0) and on to (-50, 0, 0), while up lies on the axis and
// does not move. The 90 is typed again for each Apply because the turn fields return to 0 after
// one.
TEST_F(ViewPropsDlgTest, AQuarterTurnAboutZTwiceIsAHalfTurn) {
  ShowUserView("Mine");
  view_.eye = {50, 0, 0};
  view_.up = {0, 0, 1};
  zolViewPropsDlgC dialog(&view_, 0);
  dialog.Open();
  ChooseMode(dialog, 2);
  for (int i = 0; i < 2; ++i) {
    Type(dialog, 108, "90");
    Press(dialog, kIdApply);
  }
  EXPECT_TRUE(Near(view_.eye, {-50, 0, 0})) << view_.eye.x << " " << view_.eye.y << " " << view_.eye.z;
  EXPECT_TRUE(Near(view_.up, {0, 0, 1}));
}

// A drawing view being edited is made again from the changed view.
TEST_F(ViewPropsDlgTest, TheActiveDrawingViewIsRegenerated) {
  struct Counting : EntData {
    bool Regenerate() override {
      ++made;
      return true;
    }
    int made = 0;
  } drawingView;
  // The context points at a local object, so the pointer is taken back at the end of the test
  // before that object is gone.
  context_.ActiveAuxView = &drawingView;
  ShowUserView("Mine");
  zolViewPropsDlgC dialog(&view_, 0);
  dialog.Open();
  // Nothing was typed, yet an accepted Apply still regenerates the drawing view once.
  EXPECT_EQ(Press(dialog, kIdApply), -1);
  EXPECT_EQ(drawingView.made, 1);
  Type(dialog, zolViewPropsDlgC::kName, "");
  Press(dialog, kIdApply);
  EXPECT_EQ(drawingView.made, 1) << "a refused apply changes nothing";
  context_.ActiveAuxView = nullptr;
}

TEST_F(ViewPropsDlgTest, OnlyAChangedFieldOfViewChangesTheZoom) {
  struct Case {
    const char* typed;  // null: left as shown
    bool zoomed;
  };
  const Case cases[] = {{nullptr, false}, {"30", true}};
  for (const Case& c : cases) {
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    const double before = view_.GetFieldOfView(1);
    zolViewPropsDlgC dialog(&view_, 0);
    dialog.Open();
    if (c.typed) Type(dialog, zolViewPropsDlgC::kAngle, c.typed);
    EXPECT_EQ(Press(dialog, kIdOk), 1);
    if (c.zoomed) {
      EXPECT_NEAR(view_.GetFieldOfView(1) * kDegrees, 30, 1e-6);
    } else {
      // These comparisons are exact on purpose: even a slight drift from reading the shown angle
      // back into the window would fail.
      EXPECT_EQ(view_.windowMin.x, -10);
      EXPECT_EQ(view_.windowMax.y, 5);
      EXPECT_EQ(view_.GetFieldOfView(1), before);
    }
  }
}

TEST_F(ViewPropsDlgTest, ANewViewIsNamedAfterTheWindowsAndStaysAfterCancel) {
  view_.name = "Front";
  StoreView(view_, "Front-1");
  // With no view given and 1 as the second argument the dialog makes a new view, named from the
  // window's "Front". "Front-1" is already listed, so the number moves on to 2.
  zolViewPropsDlgC dialog(nullptr, 1);
  dialog.Open();
  char name[64] = {};
  dialog.GetControlText(zolViewPropsDlgC::kName, name, sizeof name);
  EXPECT_STREQ(name, "Front-2");
  EXPECT_EQ(Press(dialog, kIdApply), -1);
  // After the first Apply the dialog works on the view it has made, and it no longer counts as
  // creating one.
  EXPECT_FALSE(dialog.CreatesNew());
  ASSERT_NE(FindViewByName("Front-2"), nullptr);
  EXPECT_EQ(FindViewByName("Front-2")->subType, ViewData::kUserView);
  EXPECT_EQ(gWinView->name, "Front-2");
  // The new view keeps what the window showed.
  EXPECT_EQ(gWinView->windowMin.x, -10);
  EXPECT_EQ(gWinView->windowMax.x, 10);
  EXPECT_EQ(Press(dialog, kIdCancel), 0);
  // "Front-1" and "Front-2" are both listed: Cancel does not take back what Apply stored.
  EXPECT_EQ(StoredViewNames().size(), 2u);
}

TEST_F(ViewPropsDlgTest, UniqueNamesReplaceANumberedEnding) {
  struct Case {
    const char* source;
    std::vector<std::string> listed;
    const char* made;
  };
  // A number is added even when the plain name is free. "Top-1" loses its ending and counts from 1
  // again, so it comes back unchanged if unlisted. "b" and the empty ending of "x-" are not
  // numbers and stay in the stem. Listed names are compared without case, but the result keeps the
  // source's spelling.
  const Case cases[] = {{"Top", {}, "Top-1"},          {"Top-1", {}, "Top-1"},
                        {"Top-1", {"Top-1"}, "Top-2"}, {"A-b", {}, "A-b-1"},
                        {"x-", {}, "x--1"},              {"top", {"Top-1"}, "top-2"},
                        {"Top", {"TOP-1", "top-2"}, "Top-3"}};
  for (const Case& c : cases) {
    CurrentDocumentViews().views.clear();
    for (const std::string& n : c.listed) StoreView(view_, n);
    EXPECT_EQ(MakeUniqueViewName(c.source), c.made) << c.source;
  }
}

// A long name gives up the end of its stem, never its number.
TEST_F(ViewPropsDlgTest, ALongNameKeepsItsNumberWithinTheLimit) {
  const std::string longName(255, 'a');
  const std::string first = MakeUniqueViewName(longName);
  // 252 letters and the two characters of "-1" make 254 bytes.
  EXPECT_EQ(first, std::string(252, 'a') + "-1") << "the length a stored view keeps";
  StoreView(view_, first);
  EXPECT_EQ(MakeUniqueViewName(longName), std::string(252, 'a') + "-2");
  // Two-byte letters are not cut in half.
  std::string accented;
  for (int i = 0; i < 127; ++i) accented += "\xC3\xA9";
  // The source is 1 + 127 * 2 = 255 bytes. A stem of 252 bytes would end inside a letter, so it
  // drops to 251, which is "b" and 125 whole letters.
  EXPECT_EQ(MakeUniqueViewName("b" + accented), "b" + accented.substr(0, 250) + "-1");
}

TEST_F(ViewPropsDlgTest, WithoutAnyViewTheDialogEndsAtOnce) {
  gWinView = gCurView = nullptr;
  int ran = 0;
  SetViewPropsDlgAnswerer([&](zolViewPropsDlgC& dialog) -> std::int16_t {
    // The count proves that the 0 came from a dialog that was really made and opened, and not from
    // a runner that skipped it.
    ++ran;
    dialog.Open();
    return dialog.GetResult();
  });
  EXPECT_EQ(RunViewPropsDlg(1, nullptr), 0);
  SetViewPropsDlgAnswerer({});
  EXPECT_EQ(ran, 1);
}

}  // namespace
