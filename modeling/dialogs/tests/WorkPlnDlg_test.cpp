// The work plane dialog: its rows move down under the name row, OK hands
// back unit axes and the typed origin, refuses axes that span no plane and
// keeps a read-only name; Cancel changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/MessageBoxDlg.h"
#include "dialogs/zolWorkPlnDlgC.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"

namespace {

// Turns a point into an array, which has the == that EXPECT_EQ needs. The comparison is exact, so
// it suits typed or untouched values, not ones that carry rounding.
std::array<double, 3> Xyz(const Pt3D& p) { return {p.x, p.y, p.z}; }

class WorkPlaneDialog : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    // The boxes are answered at once with 1 and only counted: these tests check that a refusal
    // speaks up, not what it says.
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++messages_;
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer({});
    uitest::ToolkitTest::TearDown();
  }

  // Sends the opening event by hand, as no test here runs the dialog modally. The tests set name,
  // origin and axes before this call and type into the fields after it.
  static void Open(zolDialog& dialog) {
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(kIdDialog, &opened);
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEventPushBtn press(BTN_CLICKED);
    dialog.DoDialog(id, &press);
  }
  // The X, Y and Z fields of a row have ids two apart, so first = kOriginX reaches Y at first + 2
  // and Z at first + 4.
  static void Type(zolDialog& dialog, std::int32_t first, const char* x, const char* y, const char* z) {
    dialog.SetControlText(first, x);
    dialog.SetControlText(first + 2, y);
    dialog.SetControlText(first + 4, z);
  }

  int messages_ = 0;
};

TEST_F(WorkPlaneDialog, NameRowMovesEveryRowDown) {
  using D = zolWorkPlnDlgC;
  for (const int options : {0, D::kNameShown}) {
    D dialog(options, kDlgModal | kDlgNoOwner);
    ASSERT_TRUE(dialog.GetSysObj());
    // The name row adds one fixed height to every top and bottom and leaves left and right alone.
    // Without it the origin field spans 3 to 24, with it kNameRowHeight + 3 to kNameRowHeight +
    // 24.
    const int d = options ? D::kNameRowHeight : 0;
    EXPECT_EQ(dialog.FindControlById(D::kName) != nullptr, options != 0);
    EXPECT_TRUE(uitest::ControlRect(dialog, D::kOriginX).Equals(DialogRect(70, d + 3, 138, d + 24))) << options;
    EXPECT_TRUE(uitest::ControlRect(dialog, D::kYAxisZ).Equals(DialogRect(263, d + 49, 330, d + 70))) << options;
    EXPECT_TRUE(uitest::ControlRect(dialog, kIdOk).Equals(DialogRect(74, d + 76, 149, d + 98))) << options;
    EXPECT_TRUE(uitest::ControlRect(dialog, kIdCancel).Equals(DialogRect(186, d + 76, 261, d + 98))) << options;
  }
  D named(D::kNameShown | D::kNameReadOnly, kDlgModal | kDlgNoOwner);
  // A read-only name is still shown, but its field is disabled.
  EXPECT_FALSE(plat::IsWindowEnabled(named.FindControlById(D::kName)->GetSysObj()));
}

TEST_F(WorkPlaneDialog, OkTakesTheFrameAndRefusesAxesThatSpanNoPlane) {
  using D = zolWorkPlnDlgC;
  const struct {
    const char *xx, *xy, *yx, *yy;
    bool ends;
    Pt3D x, y;
  } cases[] = {
      {"2", "0", "1", "1", true, {1, 0, 0}, {0.7071067811865476, 0.7071067811865476, 0}},
      {"0", "0", "0", "1", false, {1, 0, 0}, {0, 1, 0}},  // a zero X axis
      {"1", "0", "-3", "0", false, {1, 0, 0}, {0, 1, 0}},  // parallel axes
  };
  for (const auto& c : cases) {
    messages_ = 0;
    D dialog(D::kNameShown | D::kNameReadOnly, kDlgModal | kDlgNoOwner);
    dialog.SetName("Bench");
    dialog.origin = {1, 2, 3};
    dialog.xAxis = {1, 0, 0};
    dialog.yAxis = {0, 1, 0};
    Open(dialog);
    // Setting text from code works on a disabled field as well, so the name check at the end shows
    // that OK ignores the field rather than that nobody could type there.
    dialog.SetControlText(D::kName, "Renamed");
    Type(dialog, D::kOriginX, "4", "5", "6");
    Type(dialog, D::kXAxisX, c.xx, c.xy, "0");
    Type(dialog, D::kYAxisX, c.yx, c.yy, "0");
    Press(dialog, kIdOk);
    EXPECT_EQ(dialog.IsDone() != 0, c.ends) << c.xx << "," << c.yx;
    EXPECT_EQ(messages_, c.ends ? 0 : 1) << c.xx << "," << c.yx;
    // A refusal is all or nothing: the typed origin 4, 5, 6 was valid, yet the dialog keeps 1, 2,
    // 3 along with its old axes.
    EXPECT_EQ(Xyz(dialog.origin), c.ends ? Xyz({4, 5, 6}) : Xyz({1, 2, 3}));
    EXPECT_NEAR(dialog.xAxis.x, c.x.x, 1e-12);
    EXPECT_NEAR(dialog.yAxis.x, c.y.x, 1e-12);
    EXPECT_NEAR(dialog.yAxis.y, c.y.y, 1e-12);
    EXPECT_EQ(dialog.GetName(), "Bench") << "a read-only name comes back unchanged";
  }
}

TEST_F(WorkPlaneDialog, CancelAndAnEditableNameTakeWhatTheySay) {
  using D = zolWorkPlnDlgC;
  D dialog(D::kNameShown, kDlgModal | kDlgNoOwner);
  dialog.SetName(std::string(200, 'n').c_str());
  // SetName cuts the 200 letters down to kMaxName instead of refusing them.
  EXPECT_EQ(dialog.GetName().size(), D::kMaxName);
  char small[4] = {};
  // A buffer of 4 takes three letters and the closing zero.
  EXPECT_STREQ(dialog.GetName(small, sizeof small), "nnn");
  Open(dialog);
  dialog.SetControlText(D::kName, "Desk");
  Type(dialog, D::kOriginX, "7", "7", "7");
  Press(dialog, kIdCancel);
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_EQ(Xyz(dialog.origin), Xyz({0, 0, 0})) << "the axes start at zero, and Cancel keeps them";
  EXPECT_EQ(dialog.GetName().size(), D::kMaxName);

  // The first dialog has ended with Cancel, so OK is tried on a new one.
  D named(D::kNameShown, kDlgModal | kDlgNoOwner);
  Open(named);
  named.SetControlText(D::kName, "Desk");
  Type(named, D::kXAxisX, "0", "3", "0");
  Type(named, D::kYAxisX, "0", "0", "1");
  Press(named, kIdOk);
  EXPECT_EQ(named.GetResult(), 1);
  EXPECT_EQ(named.GetName(), "Desk");
  // 3 / 3 is exactly 1, so the unit axis can be compared without a tolerance.
  EXPECT_EQ(Xyz(named.xAxis), Xyz({0, 1, 0}));
}

}  // namespace
