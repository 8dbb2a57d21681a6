// An arrow head stated four ways: the size and angle follow the length and
// width, setting the size keeps the angle and the angle keeps the size, and
// refused values change nothing.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/ArrowSize.h"
#include "dialogs/zolArrowSizeDlgC.h"
#include "plat/window.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolEvent.h"

namespace {

TEST(ArrowSize, TheFourValuesFollowEachOther) {
  ArrowSize a{0.25, 0.1};
  EXPECT_NEAR(a.Size(), 0.255, 1e-3);
  EXPECT_NEAR(a.Angle(), 22.62, 1e-2);

  ArrowSize b{1, 0};
  ASSERT_TRUE(b.SetAngle(90));
  EXPECT_NEAR(b.length, 0.7071, 1e-4);
  EXPECT_NEAR(b.width, 1.4142, 1e-4);
  ASSERT_TRUE(b.SetSize(2));
  EXPECT_NEAR(b.Angle(), 90, 1e-9) << "the size keeps the angle";
  EXPECT_NEAR(b.length, 1.4142, 1e-4);
}

TEST(ArrowSize, RefusedValuesChangeNothing) {
  ArrowSize a{0.25, 0.1};
  EXPECT_FALSE(a.SetLength(0));
  EXPECT_FALSE(a.SetLength(-1));
  EXPECT_FALSE(a.SetWidth(1e-7));
  EXPECT_FALSE(a.SetSize(0));
  EXPECT_FALSE(a.SetAngle(180));
  EXPECT_FALSE(a.SetAngle(0));
  EXPECT_EQ(a.length, 0.25);
  EXPECT_EQ(a.width, 0.1);
}

TEST(ArrowSize, TheAnsweredDialogHandsBackItsValuesOrNone) {
  ArrowSize a{0.25, 0.1};
  SetArrowSizeAnswerer([](ArrowSize& arrow) { return arrow.SetLength(0.5); });
  EXPECT_TRUE(RunArrowSizeDlg(&a, false, false, nullptr));
  EXPECT_EQ(a.length, 0.5);
  SetArrowSizeAnswerer([](ArrowSize& arrow) {
    arrow.SetWidth(3);
    return false;
  });
  EXPECT_FALSE(RunArrowSizeDlg(&a, false, false, nullptr));
  EXPECT_EQ(a.width, 0.1) << "a cancelled dialog changes nothing";
  SetArrowSizeAnswerer(nullptr);
}

class ArrowSizeDlgFields : public uitest::ToolkitTest {
 protected:
  static void Type(zolDialog& dialog, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(dialog.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static std::string Text(zolDialog& dialog, std::int32_t id) {
    char text[64] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
};

// Angles are read with their units; values the arrow refuses change nothing.
TEST_F(ArrowSizeDlgFields, TypedAnglesAndRefusedValues) {
  struct Case {
    std::int32_t field;
    const char* text;
    double angle;  // the arrow's angle afterwards
  };
  const ArrowSize given{0.25, 0.1};
  const double opening = given.Angle(), side = given.Size();
  for (const Case& c : {Case{zolArrowSizeDlgC::kAngle, "45", 45}, Case{zolArrowSizeDlgC::kAngle, "22d30m", 22.5},
                        Case{zolArrowSizeDlgC::kAngle, "180", opening}, Case{zolArrowSizeDlgC::kAngle, "wide", opening},
                        Case{zolArrowSizeDlgC::kLength, "0", opening}, Case{zolArrowSizeDlgC::kWidth, "-1", opening}}) {
    ArrowSize arrow{0.25, 0.1};
    zolArrowSizeDlgC dialog(&arrow, false, false, nullptr, 0, 1);
    ASSERT_TRUE(dialog.GetSysObj());
    const std::string size = Text(dialog, zolArrowSizeDlgC::kSize);
    Type(dialog, c.field, c.text);
    EXPECT_NEAR(arrow.Angle(), c.angle, 1e-9) << c.text;
    if (c.angle == opening) {
      EXPECT_EQ(Text(dialog, zolArrowSizeDlgC::kSize), size) << c.text;
    }
    if (c.field == zolArrowSizeDlgC::kAngle) {
      EXPECT_NEAR(arrow.Size(), side, 1e-9) << "the size is kept: " << c.text;
    }
  }
}

TEST_F(ArrowSizeDlgFields, MixedValuesOpenEmptyAndCancelGivesTheArrowBack) {
  ArrowSize arrow{0.25, 0.1};
  zolArrowSizeDlgC dialog(&arrow, true, false, nullptr, 0, 1);
  ASSERT_TRUE(dialog.GetSysObj());
  for (std::int32_t id : {zolArrowSizeDlgC::kSimpleLength, zolArrowSizeDlgC::kLength, zolArrowSizeDlgC::kSize,
                          zolArrowSizeDlgC::kAngle})
    EXPECT_EQ(Text(dialog, id), "") << id;
  EXPECT_NE(Text(dialog, zolArrowSizeDlgC::kWidth), "");
  Type(dialog, zolArrowSizeDlgC::kAngle, "60");
  EXPECT_NE(Text(dialog, zolArrowSizeDlgC::kLength), "") << "a typed value fills the others";
  zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
  dialog.DispatchEvent(kIdCancel, &press);
  EXPECT_EQ(arrow.length, 0.25);
  EXPECT_EQ(arrow.width, 0.1);
}

}  // namespace
