// The view tools' fields in the data-entry bar: the zoom factor and the
// three rotation angles, typed and committed as the user does.
#include "misc/ViewToolFields.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/CLocaleNumbers.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "display/view/View.h"
#include "misc/DataEntryBar.h"
#include "ui/commands/DynamicViewTools.h"

namespace {

class ViewToolFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    globals = &context_;
    view_.screenRight = 200;
    view_.screenBottom = 100;
    view_.windowMin = {-10, -5, 0};
    view_.windowMax = {10, 5, 0};
    view_.eye = {0, 0, 50};
    gCurView = gWinView = &view_;
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    CreateDataEntryBar();
    InstallViewToolFields();
  }
  void TearDown() override {
    SetViewToolFieldHooks({});
    DestroyDataEntryBar();
    SetMessageBoxDlgAnswerer({});
    gCurView = gWinView = nullptr;
    globals = nullptr;
  }
  static double Shown(int field) { return CStrToD(DataEntryBar_FieldText(field).c_str(), nullptr); }

  AppContext context_;
  ViewClass view_;
};

TEST_F(ViewToolFieldsTest, ATypedZoomFactorShowsThatScale) {
  struct Case {
    const char* typed;
    double percent;  // 0: the view stays and the field shows it again
  };
  const Case cases[] = {{"2", 200}, {"-0.5", 50}, {"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetZoomFactorField();
    const DataEntryBar* bar = GetDataEntryBar();
    ASSERT_EQ(bar->Count, 1);
    EXPECT_EQ(bar->Kinds[0], DataEntryKind::kNumber);
    const double before = view_.GetZoomPercent();
    EXPECT_NEAR(Shown(0), before / 100, 0.01);
    DataEntryBar_SetFieldText(0, c.typed);
    DataEntryBar_Commit(0);
    if (c.percent > 0) {
      EXPECT_NEAR(view_.GetZoomPercent(), c.percent, 1e-6);
    } else {
      EXPECT_EQ(view_.GetZoomPercent(), before);
      EXPECT_NEAR(Shown(0), before / 100, 0.01);
    }
  }
}

TEST_F(ViewToolFieldsTest, TypedAnglesTurnTheViewXThenYThenZ) {
  struct Case {
    const char* x;
    const char* y;
    const char* z;
    Pt3D eye;  // from (0, 0, 50)
  };
  const Case cases[] = {
      {"0", "0", "0", {0, 0, 50}},
      // X alone tips the eye down to the XY plane; Z then swings it round.
      {"90", "0", "0", {0, -50, 0}},
      {"90", "0", "90", {50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    view_.eye = {0, 0, 50};
    view_.target = {};
    view_.up = {0, 1, 0};
    SetRotationAngleFields();
    const DataEntryBar* bar = GetDataEntryBar();
    ASSERT_EQ(bar->Count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->Kinds[i], DataEntryKind::kAngle);
    DataEntryBar_SetFieldText(0, c.x);
    DataEntryBar_SetFieldText(1, c.y);
    DataEntryBar_SetFieldText(2, c.z);
    DataEntryBar_Commit(0);
    EXPECT_NEAR(Pt3DDistance(view_.eye, c.eye), 0, 1e-6) << view_.eye.x << " " << view_.eye.y << " " << view_.eye.z;
  }
}

}  // namespace
