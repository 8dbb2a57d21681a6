// The drafting-assistant page driven by its own events: the factory values
// of a first start, the policy radios and what they enable, values brought
// into range with their messages, angle lists, and what reaches the
// assistant (here the stand-in with counted refreshes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "base/NumberText.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolDraftAsstPrefsPage.h"

namespace {

using AsstPage = zolDraftAsstPrefsPage;

// Drives the drafting-assistant page inside the preferences dialog and follows what is typed to
// the group in prefs_, the user's file and the assistant's current state. These two counters are
// raised by the hooks and tell whether saving handed settings to the assistant or only asked for
// new candidates. They are globals because the hook lambdas capture nothing. The usual course is
// to open the page, set controls, press Apply and read all places back, including the edits, which
// the page refills.
int gRebuilds = 0, gRefreshes = 0;

// The hooks and the message callback go in before the base SetUp and come out after the base
// TearDown, so loading the preferences and closing them both still meet them.
class DraftAsstPrefsPageTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    DraftAsstHooks hooks;
    hooks.rebuildCandidates = [] { ++gRebuilds; };
    hooks.refreshSettingsDialog = [] { ++gRefreshes; };
    SetDraftAsstHooks(hooks);
    // The counters outlive the fixture, so each test has to start them at zero.
    gRebuilds = gRefreshes = 0;
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      messages_.push_back(text);
      return 1;
    });
    PageFixture::SetUp();
  }
  void TearDown() override {
    PageFixture::TearDown();
    SetMessageBoxDlgAnswerer({});
    SetDraftAsstHooks({});
  }
  // Replaces the preferences the base fixture loaded. The old manager goes first, then the keys
  // are written, then a new manager loads them; written after LoadGroups, they would not be seen.
  // Call it before OpenPage.
  void StartWith(const std::vector<std::pair<const char*, const char*>>& keys) {
    prefs_.reset();
    IniFile user(FILE_GetFilePath(2, 0));
    for (const auto& [key, value] : keys) user.SetString(zolDraftAsstPrefsGroup::kSection, key, value);
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->LoadGroups();
  }
  std::unique_ptr<zolPrefsDlgC> OpenPage() { return Open(3500, &page_); }
  // Serves check boxes and radios alike: a control that is no check box is asked for its radio
  // state. A missing control counts as not checked.
  static bool Checked(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(c)) return box->IsChecked() > 0;
    return c && c->GetRadioCheck();
  }
  // A missing control counts as disabled, so a wrong id shows up only where true is expected.
  static bool Enabled(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  // A click on a policy radio: it alone on, then its event.
  static void ClickPolicy(zolDialog& dialog, std::int32_t radio) {
    for (std::int32_t id : {AsstPage::kLastActive, AsstPage::kThese})
      dialog.FindControlById(id)->SetRadioCheck(id == radio ? 1 : 0);
    zolEventRadioBtn event(RADIO_CLICKED);
    dialog.DispatchEvent(radio, &event);
  }
  static void ClickEnable(zolDialog& dialog, bool on) {
    dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(AsstPage::kEnable))->SetChecked(on ? 1 : 0);
    zolEventCheckBtn event(CHK_CLICKED);
    dialog.DispatchEvent(AsstPage::kEnable, &event);
  }
  // Expected texts come from the formatter instead of being spelled out, so the tests do not
  // depend on how degrees are written.
  static std::string Angles(std::vector<double> angles) {
    char text[AsstPage::kAngleTextSize] = {};
    FormatAngleList(angles.data(), static_cast<std::int16_t>(angles.size()), text, sizeof text);
    return text;
  }
  // A missing key reads as -1, a value that no case expects.
  double Number(const char* key) const {
    return IniFile(FILE_GetFilePath(2, 0), false).GetDFLOAT(zolDraftAsstPrefsGroup::kSection, key, -1.0);
  }
  AsstPage* page_ = nullptr;
  std::vector<std::string> messages_;
};

TEST_F(DraftAsstPrefsPageTest, AFirstStartOpensOnTheFactoryValues) {
  auto dialog = OpenPage();
  ASSERT_NE(page_, nullptr);
  EXPECT_FALSE(Checked(*dialog, AsstPage::kLastActive));
  EXPECT_TRUE(Checked(*dialog, AsstPage::kThese));
  EXPECT_EQ(Text(*dialog, AsstPage::kHitRadius), "12");
  EXPECT_EQ(Text(*dialog, AsstPage::kPercent), "0.0");
  EXPECT_EQ(Text(*dialog, AsstPage::kAlignAngles), Angles({0, 90}));
  EXPECT_EQ(Text(*dialog, AsstPage::kCreationAngles), Angles({45, -45}));
  for (int i = 0; i < DraftAsstSwitch::kCount; ++i) {
    // The first eight switches start on and the rest off. The box ids run in the order of the
    // switch indices, so a new switch in the middle moves this limit.
    EXPECT_EQ(Checked(*dialog, AsstPage::kFirstSwitch + i), i < 8) << i;
    EXPECT_TRUE(Enabled(*dialog, AsstPage::kFirstSwitch + i)) << i;
  }
  EXPECT_TRUE(Enabled(*dialog, AsstPage::kAlignAngles));
  Press(*dialog, kIdCancel);
}

TEST_F(DraftAsstPrefsPageTest, ThePolicyAndTheSwitchDecideWhatCanBeEditedAndRefillTheEdits) {
  auto dialog = OpenPage();
  dialog->SetControlText(AsstPage::kAlignAngles, "33");
  ClickPolicy(*dialog, AsstPage::kLastActive);
  EXPECT_EQ(Text(*dialog, AsstPage::kAlignAngles), Angles({0, 90})) << "typed text is replaced";
  // Two switches stand for the whole row here, one that starts on and one that starts off.
  for (std::int32_t id : {AsstPage::kAlignAngles, AsstPage::kCreationAngles, AsstPage::kPercent, AsstPage::kEnable,
                          AsstPage::kFirstSwitch + 1, AsstPage::kFirstSwitch + 11})
    EXPECT_FALSE(Enabled(*dialog, id)) << id;
  // The hit radius is not part of what the policy locks.
  EXPECT_TRUE(Enabled(*dialog, AsstPage::kHitRadius));
  ClickPolicy(*dialog, AsstPage::kThese);
  EXPECT_TRUE(Enabled(*dialog, AsstPage::kFirstSwitch + 1));
  ClickEnable(*dialog, false);
  // The percentage stays open with the assistant off; only the snap boxes follow that switch.
  EXPECT_TRUE(Enabled(*dialog, AsstPage::kPercent));
  EXPECT_FALSE(Enabled(*dialog, AsstPage::kFirstSwitch + 1)) << "the snaps follow the assistant's switch";

  // Saved with the last active settings: the page's switches stay with the
  // group only, the assistant keeps its own.
  ClickEnable(*dialog, true);
  ClickPolicy(*dialog, AsstPage::kLastActive);
  Press(*dialog, kIdOk);
  EXPECT_EQ(prefs_->draftAsstPrefs.LastActiveSettings, 1);
  EXPECT_EQ(prefs_->draftAsstPrefs.TheseSettings, 0);
  EXPECT_EQ(gRefreshes, 0) << "nothing handed to the assistant";
  // Candidates are rebuilt even though no settings were handed over, so the two hooks do not
  // always go together.
  EXPECT_EQ(gRebuilds, 1);
  auto again = OpenPage();
  EXPECT_TRUE(Checked(*again, AsstPage::kLastActive)) << "reopened as saved";
  Press(*again, kIdCancel);
}

TEST_F(DraftAsstPrefsPageTest, HitRadiusAndPercentageAreBroughtIntoRange) {
  // The rows run in order on one open dialog. A radius of 300 stops at 255, -20 loses its sign,
  // 7.6 rounds to 8 and 0 becomes 1, all without a message; a percentage outside 0 to 100 goes to
  // the nearer end and is reported. The last row holds no numbers and keeps the 1 and 25 saved by
  // the row before it, so moving it changes what it must expect.
  struct Case {
    const char* radius;
    const char* percent;
    std::uint8_t savedRadius;
    double savedPercent;
    std::uint32_t message;  // 0: none
  } cases[] = {
      {"300", "50", 255, 50, 0},  {"-20", "-5", 20, 0, 2616}, {"7.6", "150", 8, 100, 2617},
      {"0", "25", 1, 25, 0},      {"wide", "half", 1, 25, 0},
  };
  auto dialog = OpenPage();
  for (const Case& c : cases) {
    messages_.clear();
    dialog->SetControlText(AsstPage::kHitRadius, c.radius);
    dialog->SetControlText(AsstPage::kPercent, c.percent);
    // Apply saves and leaves the dialog open, which the next row relies on.
    Press(*dialog, kIdApply);
    SCOPED_TRACE(std::string(c.radius) + " " + c.percent);
    EXPECT_EQ(DraftAsstCurrent().HitRadius, c.savedRadius);
    EXPECT_EQ(Text(*dialog, AsstPage::kHitRadius), std::to_string(c.savedRadius));
    EXPECT_DOUBLE_EQ(DraftAsstCurrent().PointFraction, c.savedPercent / 100) << "these settings reach the assistant";
    // The file keeps the percentage while the assistant keeps a fraction: 25 is stored as 25 and
    // arrives as 0.25.
    EXPECT_DOUBLE_EQ(Number("PercentPoint"), c.savedPercent);
    EXPECT_DOUBLE_EQ(Number("HitRadius"), c.savedRadius);
    if (c.message) {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], LanguageText(2615) + "\n" + LanguageText(c.message));
    } else {
      EXPECT_TRUE(messages_.empty());
    }
  }
  // One refresh and one rebuild for each of the five rows, the last included, although it changes
  // no value.
  EXPECT_EQ(gRefreshes, 5);
  EXPECT_EQ(gRebuilds, 5);
  Press(*dialog, kIdCancel);
}

TEST_F(DraftAsstPrefsPageTest, AngleListsAreCutAtTenAndUnreadableOnesKept) {
  auto dialog = OpenPage();
  // Order matters here too: "15;x" is refused as a whole and leaves the ten angles of the row
  // above, not the 15 that could be read. Semicolon and comma both separate, and 10d 30m is 10 +
  // 30/60 = 10.5.
  struct Case {
    const char* typed;
    std::vector<double> saved;
    std::uint32_t message;  // 0: none
  } cases[] = {
      {"10;20,30", {10, 20, 30}, 0},
      {"1;2;3;4;5;6;7;8;9;10;11;12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6938},
      {"15;x", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6939},
      {"10d 30m; -45", {10.5, -45}, 0},
      {"", {}, 0},
  };
  for (const Case& c : cases) {
    messages_.clear();
    dialog->SetControlText(AsstPage::kAlignAngles, c.typed);
    Press(*dialog, kIdApply);
    SCOPED_TRACE(c.typed);
    // The angles sit in a fixed array of which only the first AlignAngleCount count, so the
    // comparison stops there.
    const DraftAsstAngles& kept = prefs_->draftAsstPrefs.Settings;
    EXPECT_EQ(std::vector<double>(kept.AlignAngles.begin(), kept.AlignAngles.begin() + kept.AlignAngleCount), c.saved);
    EXPECT_EQ(DraftAsstCurrent().Angles.AlignAngleCount, static_cast<std::int16_t>(c.saved.size()));
    EXPECT_EQ(Text(*dialog, AsstPage::kAlignAngles), Angles(c.saved));
    if (c.message) {
      ASSERT_EQ(messages_.size(), 1u);
      // Asks only that the message begins with this text, so more may follow it.
      EXPECT_EQ(messages_[0].rfind(LanguageText(c.message), 0), 0u) << messages_[0];
    } else {
      EXPECT_TRUE(messages_.empty());
    }
  }
  // The rows before stored angles under these keys, so saving a shorter list must also remove the
  // old keys.
  EXPECT_EQ(UserKey(zolDraftAsstPrefsGroup::kSection, "AlignAngle00"), "") << "the emptied list leaves no angle";
  EXPECT_EQ(UserKey(zolDraftAsstPrefsGroup::kSection, "AlignAngle01"), "");
  // Ten angles with minutes and seconds are shown whole and read back alike.
  const std::vector<double> fine{-135.5125, 10.25, 20.25, 30.25, 40.25, 50.25, 60.25, 70.25, 80.25, -179.9975};
  dialog->SetControlText(AsstPage::kAlignAngles, Angles(fine).c_str());
  // The first Apply reads the text set above, the second the text the page wrote back itself, so
  // any loss in formatting would show. -135.5125 is 135 degrees, 30 minutes and 45 seconds.
  Press(*dialog, kIdApply);
  Press(*dialog, kIdApply);
  const DraftAsstAngles& kept = prefs_->draftAsstPrefs.Settings;
  // Fatal, so the loop does not compare entries beyond a shorter list.
  ASSERT_EQ(kept.AlignAngleCount, 10);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(kept.AlignAngles[static_cast<std::size_t>(i)], fine[static_cast<std::size_t>(i)], 1e-6) << i;
  Press(*dialog, kIdCancel);
}

TEST_F(DraftAsstPrefsPageTest, StoredValuesOpenThePageAndTheSwitchesReachTheAssistant) {
  StartWith({{"LastActiveSettings", "FALSE"}, {"PercentPoint", "50"}, {"HitRadius", "9"}, {"FaceOn", "FALSE"}});
  auto dialog = OpenPage();
  EXPECT_TRUE(Checked(*dialog, AsstPage::kThese));
  EXPECT_EQ(Text(*dialog, AsstPage::kPercent), "50.0");
  EXPECT_EQ(Text(*dialog, AsstPage::kHitRadius), "9");
  // No button has been pressed yet, so the stored 50 percent already reached the assistant when
  // the preferences were loaded or the page opened.
  EXPECT_DOUBLE_EQ(DraftAsstCurrent().PointFraction, 0.5);
  EXPECT_FALSE(Checked(*dialog, AsstPage::kFirstSwitch + DraftAsstSwitch::kFaceOn));
  // Only the box is set and no click event is sent; OK has to read the switches from the controls.
  dynamic_cast<zolCheckBtnControl*>(dialog->FindControlById(AsstPage::kFirstSwitch + DraftAsstSwitch::kToGrid))
      ->SetChecked(1);
  Press(*dialog, kIdOk);
  EXPECT_EQ(DraftAsstCurrent().Switches[DraftAsstSwitch::kToGrid], 1);
  EXPECT_EQ(UserKey(zolDraftAsstPrefsGroup::kSection, "ToGrid"), "TRUE");
  // A switch that was loaded and not touched is saved with the value it had.
  EXPECT_EQ(UserKey(zolDraftAsstPrefsGroup::kSection, "FaceOn"), "FALSE");
}

}  // namespace
