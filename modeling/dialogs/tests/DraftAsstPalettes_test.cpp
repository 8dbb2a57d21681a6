// The drafting assistant's palettes over real controls: the filters follow
// the assistant and switch it, the settings clamp the percent point and
// keep at most the angles the assistant holds, and both controllers toggle
// and remember whether they are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/IniFile.h"
#include "dialogs/DraftAsstPalettes.h"
#include "plat/message_box.h"
#include "preferences/DraftAsstAccess.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"

namespace {

// Opens the two palettes through their command functions and checks them against the assistant's
// one shared state, in both directions. SetUp keeps a copy of that state and collects message
// texts; TearDown closes both palettes while the callback is still in place and then hands the
// saved settings back, so later tests do not inherit them. The box helpers reach the filters
// through SnapFiltersDlg, which is null once the palette is closed, so a test must open it first.
class DraftAsstPalettesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    saved_ = DraftAsstCurrent();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return plat::IDOK;
    });
  }
  void TearDown() override {
    SnapFiltersDlgCommand(0);
    DraftAsstSettingsDlgCommand(0);
    plat::SetMessageBoxAnswerer({});
    DraftAsstTakeSettings(saved_.PointFraction, saved_.Angles, saved_.Switches);
    ToolkitTest::TearDown();
  }
  // Gives null for an id that is no check box, and the callers use the result unchecked.
  zolCheckBtnControl* Box(std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(SnapFiltersDlg()->FindControlById(id));
  }
  // The box is set before the event goes out, so the handler finds it in the state a real click
  // leaves.
  void Click(std::int32_t id, bool on) {
    Box(id)->SetChecked(on ? 1 : 0);
    zolEvent click(CHK_CLICKED, kGroupCheckBtn, Box(id));
    SnapFiltersDlg()->DispatchEvent(id, &click);
  }
  bool Shown(std::int32_t id) { return Box(id)->IsChecked() == 1; }
  bool Enabled(std::int32_t id) { return uitest::ControlEnabled(*SnapFiltersDlg(), id); }

  DraftAsstState saved_;
  std::vector<std::string> boxes;
};

// One kind that is on at the start and one that is off, so that both directions can be seen.
constexpr std::int32_t kEndPointBox = 103, kToGridBox = 110;

TEST_F(DraftAsstPalettesTest, TheFiltersSwitchTheAssistantAndFollowIt) {
  ASSERT_EQ(SnapFiltersDlgCommand(1), 1);
  ASSERT_NE(SnapFiltersDlg(), nullptr);
  EXPECT_TRUE(Shown(zolDraftAsstFiltersDlgC::kEnableBox));
  EXPECT_TRUE(Shown(kEndPointBox));
  EXPECT_FALSE(Shown(kToGridBox));
  Click(kToGridBox, true);
  EXPECT_EQ(DraftAsstCurrent().Switches[DraftAsstSwitch::kToGrid], 1);
  Click(zolDraftAsstFiltersDlgC::kEnableBox, false);
  EXPECT_EQ(DraftAsstCurrent().Switches[DraftAsstSwitch::kEnable], 0);
  // Switching the assistant off only changes how the kinds are shown: their own switches are kept,
  // which is why both boxes return checked below, the grid one included.
  EXPECT_FALSE(Shown(kEndPointBox));
  EXPECT_FALSE(Enabled(kEndPointBox));
  Click(zolDraftAsstFiltersDlgC::kEnableBox, true);
  EXPECT_TRUE(Shown(kEndPointBox) && Shown(kToGridBox)) << "the kinds' own states come back";
  EXPECT_TRUE(Enabled(kEndPointBox));
  // A change from elsewhere shows at once.
  DraftAsstState state = DraftAsstCurrent();
  // This is a copy; nothing changes until it is handed back, and the palette is then told to read
  // the state again.
  state.Switches[DraftAsstSwitch::kEndPoint] = 0;
  DraftAsstTakeSettings(state.PointFraction, state.Angles, state.Switches);
  UpdateSnapFiltersPalette();
  EXPECT_FALSE(Shown(kEndPointBox));
}

TEST_F(DraftAsstPalettesTest, SettingsClampThePercentAndKeepTenAngles) {
  ASSERT_EQ(DraftAsstSettingsDlgCommand(1), 1);
  zolDraftAsstSettingsDlgC& dialog = *DraftAsstSettingsDlg();
  uitest::TypeText(dialog, zolDraftAsstSettingsDlgC::kPercent, "150");
  uitest::TypeText(dialog, zolDraftAsstSettingsDlgC::kAlignAngles, "1;2;3;4;5;6;7;8;9;10;11;12");
  uitest::TypeText(dialog, zolDraftAsstSettingsDlgC::kCreationAngles, "30");
  dialog.Apply();
  const DraftAsstState state = DraftAsstCurrent();
  EXPECT_DOUBLE_EQ(state.PointFraction, 1.0);
  // One box for the whole Apply, although both the percentage and the angle list went past their
  // limits.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(state.Angles.AlignAngleCount, DraftAsstAngles::kMaxAngles);
  // The tenth angle is the last one kept; 11 and 12 are dropped from the end.
  EXPECT_DOUBLE_EQ(state.Angles.AlignAngles[9], 10);
  EXPECT_EQ(state.Angles.CreationAngleCount, 1);
  EXPECT_DOUBLE_EQ(state.Angles.CreationAngles[0], 30);
  // Ends on 100 on purpose of the checks below, which expect a fraction of 1.0 after the revert.
  for (const char* edge : {"0", "100"}) {
    uitest::TypeText(dialog, zolDraftAsstSettingsDlgC::kPercent, edge);
    dialog.Apply();
  }
  EXPECT_EQ(boxes.size(), 1u) << "the ends of the range pass silently";
  // Typed but never applied, so Revert has to bring the edit back from the state: 1.0 is shown as
  // 100.
  uitest::TypeText(dialog, zolDraftAsstSettingsDlgC::kPercent, "40");
  uitest::PressButton(dialog, zolDraftAsstSettingsDlgC::kRevert);
  EXPECT_DOUBLE_EQ(DraftAsstCurrent().PointFraction, 1.0);
  char text[64] = "";
  dialog.GetControlText(zolDraftAsstSettingsDlgC::kPercent, text, static_cast<int>(sizeof text));
  EXPECT_DOUBLE_EQ(CStrToD(text, nullptr), 100) << text;
}

TEST_F(DraftAsstPalettesTest, TheControllersToggleAndRemember) {
  struct Palette {
    std::int16_t (*command)(std::int16_t);
    const char* section;
  };
  // The expected values show that -2 flips the palette and 100 stores whether it is shown: closed,
  // open and closed again read back as false, true, false.
  for (const Palette p : {Palette{SnapFiltersDlgCommand, "SnapFiltersDlg"},
                          Palette{DraftAsstSettingsDlgCommand, "DraftingAssistanSettings"}}) {
    p.command(100);
    // The default is the opposite of the expected value here and in the reads below, so a key that
    // was never written fails the check.
    EXPECT_FALSE(IniFile(DialogSettingsFilePath(), false).GetBool(p.section, "DisplayAtStartup", true)) << p.section;
    p.command(-2);
    p.command(100);
    EXPECT_TRUE(IniFile(DialogSettingsFilePath(), false).GetBool(p.section, "DisplayAtStartup", false)) << p.section;
    p.command(-2);
    p.command(100);
    EXPECT_FALSE(IniFile(DialogSettingsFilePath(), false).GetBool(p.section, "DisplayAtStartup", true)) << p.section;
    p.command(0);
    // After the closing command, 99 has to report the palette as not shown.
    EXPECT_EQ(p.command(99), 0) << p.section;
  }
  EXPECT_EQ(SnapFiltersDlg(), nullptr);
}

}  // namespace
