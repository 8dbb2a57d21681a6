// The sun light dialog on the current model: typed texts that do not give a
// value keep the old one and hold OK back, cities are chosen, added and
// deleted, and an accepted orientation stays even when the dialog is then
// cancelled, as one undo step that marks the drawing modified.
#include "dialogs/zolSunLightSettingsDlgC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntList.h"
#include "display/view/View.h"
#include "rurarivadev/SunLightForm.h"
#include "rurarivadev/RenderUtils.h"
#include "ui/tests/toolkit_fixture.h"
#include "undo/UndoManager.h"

namespace {

using Step = void (*)(zolSunLightSettingsDlgC&);
Step gSunStep = nullptr;
std::int16_t gSunAnswer = 0;

std::int16_t AnswerSunDialog(zolDialog& dialog) {
  auto* sun = dynamic_cast<zolSunLightSettingsDlgC*>(&dialog);
  if (!sun) return 1;  // the orientation dialog inside: OK
  if (gSunStep) gSunStep(*sun);
  return gSunAnswer;
}

void Type(zolSunLightSettingsDlgC& d, std::int32_t id, const char* text) {
  d.SetControlText(id, text);
  d.Edited(id);
}

class SunLightDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    savedList_ = gEntList;
    gEntList = &list_;
    gUndo = &undo_;
    savedView_ = gCurView;
    gCurView = nullptr;
    savedGlobals_ = globals;
    globals = &context_;
    cities_ = (std::filesystem::path(::testing::TempDir()) / "sun_dialog_cities.ini").string();
    std::ofstream(cities_, std::ios::trunc) << "[Lima]\nLatitude=-12.05\nLongitude=-77.04\nTimeZone=-5\n"
                                               "[Oslo]\nLatitude=59.9\nLongitude=10.75\nTimeZone=1\n";
    zolSunLightSettingsDlgC::SetCitiesPath(cities_);
    SetSunLightDlgAnswerer(AnswerSunDialog);
    SunLightSettings* sun = RENU_GetModelSunLight(1);
    ASSERT_NE(sun, nullptr);
    sun->year = 2024, sun->month = 2, sun->day = 10, sun->hour = 12;
    sun->city = 2, sun->latitude = 59.9, sun->longitude = 10.75, sun->time_zone = 1;
  }
  void TearDown() override {
    SetSunLightDlgAnswerer(nullptr);
    zolSunLightSettingsDlgC::SetCitiesPath("");
    gSunStep = nullptr;
    globals = savedGlobals_;
    gCurView = savedView_;
    gUndo = nullptr;
    list_.DeleteAll();
    gEntList = savedList_;
    std::filesystem::remove(cities_);
    ToolkitTest::TearDown();
  }
  EntListClass list_;
  EntListClass* savedList_ = nullptr;
  ViewClass* savedView_ = nullptr;
  AppContext context_{};
  AppContext* savedGlobals_ = nullptr;
  UndoManager undo_;
  std::string cities_;
};

TEST_F(SunLightDlgTest, TextsThatGiveNoValueKeepTheOldOneAndHoldOkBack) {
  gSunStep = [](zolSunLightSettingsDlgC& d) {
    ASSERT_TRUE(d.OkEnabled());
    struct Case {
      std::int32_t id;
      const char* text;
      bool ok;
    } const cases[] = {
        {120, "-5", false},    // minus five as the day
        {120, "30", false},    // 30 February
        {120, "29", true},     // 2024 is a leap year
        {116, "abc", false},   // no year
        {116, "2023", false},  // 29 February 2023
        {120, "28", true},  {123, "24", false}, {123, "12.5", false}, {123, "6", true},
    };
    for (const Case& c : cases) {
      Type(d, c.id, c.text);
      d.Validate();
      EXPECT_EQ(d.OkEnabled(), c.ok) << c.id << " " << c.text;
    }
    EXPECT_EQ(d.Values().day, 28);
    EXPECT_EQ(d.Values().year, 2023) << "the last year that gave a value";
    EXPECT_EQ(d.Values().hour, 6);
  };
  gSunAnswer = 1;
  EXPECT_EQ(RunSunLightSettingsDlg(), 1);
  const SunLightSettings* sun = RENU_GetModelSunLight(0);
  EXPECT_EQ(sun->year, 2023);
  EXPECT_EQ(sun->hour, 6);
  EXPECT_EQ(context_.Modified, 1);
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
}

TEST_F(SunLightDlgTest, CitiesAreChosenAddedAndDeleted) {
  gSunStep = [](zolSunLightSettingsDlgC& d) {
    EXPECT_EQ(d.Values().city, 2u) << "the stored city still has the stored place";
    char shown[32] = {};
    d.GetControlText(105, shown, sizeof shown);
    EXPECT_STREQ(shown, "59.9") << "the same text under every locale";
    d.AddCity("BERGEN", 60.39, 5.32, 1);
    EXPECT_EQ(d.Values().city, 1u) << "sorted first and selected";
    EXPECT_DOUBLE_EQ(d.Values().latitude, 60.39);
    d.DeleteCity();
    EXPECT_EQ(d.Values().city, 0u) << "the first city's deletion selects Custom";
    EXPECT_DOUBLE_EQ(d.Values().latitude, 60.39) << "with the deleted city's place";
    d.ChooseCity(2);
    EXPECT_EQ(d.Values().time_zone, 1);
    EXPECT_DOUBLE_EQ(d.Values().longitude, 10.75);
  };
  gSunAnswer = 0;
  EXPECT_EQ(RunSunLightSettingsDlg(), 1);
  EXPECT_EQ(context_.Modified, 0) << "Cancel changes nothing";
  EXPECT_EQ(undo_.CountUndoGroups(), 0);
  // The file changed at once: Bergen was added and deleted again.
  std::ifstream in(cities_);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.find("BERGEN"), std::string::npos);
}

TEST_F(SunLightDlgTest, AcceptedOrientationOutlivesCancelAsOneUndoStep) {
  ApplySunOrientation({1, 0, 0}, {0, -1, 0});
  gSunStep = [](zolSunLightSettingsDlgC& d) { Type(d, 123, "9"); };
  gSunAnswer = 0;
  RunSunLightSettingsDlg();
  const SunLightSettings* sun = RENU_GetModelSunLight(0);
  EXPECT_EQ(sun->north.x, 1);
  EXPECT_EQ(sun->up.z, 1);
  EXPECT_EQ(sun->hour, 12) << "the cancelled dialog's hour is not kept";
  EXPECT_EQ(context_.Modified, 1);
  ASSERT_EQ(undo_.CountUndoGroups(), 1);
  undo_.PerformUndo(0);
  EXPECT_EQ(RENU_GetModelSunLight(0)->north.y, 1) << "undo brings the old north back";
  // OK of the whole dialog after an orientation keeps both.
  ApplySunOrientation({0, 2, 0}, {3, 0, 0});
  gSunStep = [](zolSunLightSettingsDlgC& d) { Type(d, 123, "9"); };
  gSunAnswer = 1;
  RunSunLightSettingsDlg();
  EXPECT_EQ(RENU_GetModelSunLight(0)->up.z, 6);
  EXPECT_EQ(RENU_GetModelSunLight(0)->hour, 9);
}

TEST_F(SunLightDlgTest, OnlyTheRenderToFileModeHasAnEndDate) {
  for (std::uint8_t mode : {0, 1}) {
    zolSunLightSettingsDlgC dialog(kDlgNoOwner, mode, *RENU_GetModelSunLight(1));
    EXPECT_EQ(dialog.FindControlById(131) != nullptr, mode == 1);
    EXPECT_EQ(dialog.FindControlById(147) != nullptr, mode == 1);
    zolRect colours;
    ASSERT_TRUE(dialog.GetControlRect(148, &colours));
    zolRect start;
    ASSERT_TRUE(dialog.GetControlRect(113, &start));
    EXPECT_GT(colours.top, start.bottom) << "the colour group sits below the dates";
  }
}

// The dialog says when the sun stands below the horizon at the place and
// time (a black swatch and no light otherwise go unexplained), and stops
// saying it once the time is moved to day.
TEST_F(SunLightDlgTest, SaysWhenTheSunIsBelowTheHorizon) {
  gSunAnswer = 0;
  gSunStep = [](zolSunLightSettingsDlgC& d) {
    ASSERT_NE(d.FindControlById(zolSunLightSettingsDlgC::kBelowHorizonText), nullptr);
    auto shown = [&d] { return d.SaysBelowHorizon(); };
    EXPECT_FALSE(shown()) << "noon in Oslo";
    Type(d, 123, "23");
    EXPECT_TRUE(shown()) << "the February night";
    Type(d, 123, "13");
    EXPECT_FALSE(shown());
  };
  RunSunLightSettingsDlg();
  SunLightSettings s = *RENU_GetModelSunLight(0);
  EXPECT_FALSE(SunBelowHorizon(s));
  s.hour = 2;
  EXPECT_TRUE(SunBelowHorizon(s));
  s.day = 31;
  EXPECT_FALSE(SunBelowHorizon(s)) << "no such date: nothing to say";
}

}  // namespace
