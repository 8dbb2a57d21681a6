// The constraint-colour page over the constraint code: colours chosen per
// state, the layer switch shown and hidden at once on OK, and the factory
// and reverted values.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cad_entities/core/ConstraintDisplay.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SketchState.h"
#include "dialogs/tests/prefs_page_fixture.h"
#include "dialogs/zolDCMPrefsPage.h"
#include "display/view/ColorPalette.h"

namespace {

using DcmPage = zolDCMPrefsPage;

// The state colours and the layer switch are global to the constraint code and outlive a test. The
// fixture saves them before the base set-up and puts them back after the base tear-down, so that
// changes made in between are undone too.
class DCMPrefsPageTest : public prefstest::PageFixture {
 protected:
  void SetUp() override {
    // States count from 1 to 4, the array from 0 to 3.
    for (int state = 1; state <= 4; ++state) savedColors_[state - 1] = GetConstraintStateColor(state);
    savedShow_ = GetShowConstraintLayer();
    PageFixture::SetUp();
  }
  void TearDown() override {
    PageFixture::TearDown();
    for (int state = 1; state <= 4; ++state) SetConstraintStateColor(state, savedColors_[state - 1]);
    SetShowConstraintLayer(savedShow_);
  }
  // The page's name is the literal "DCM", not a language text.
  std::unique_ptr<zolPrefsDlgC> OpenPage() {
    // The steps follow a user's: show the dialog, tell it that it has opened, select the page by
    // name and send the list's change event. Only then is the page looked up.
    auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
    WindowShow(dialog->GetSysObj(), true);
    zolEventDlg opened(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opened);
    zolListPgMgrControl* list = dialog->PageList();
    EXPECT_TRUE(list->SelectText(zolDCMPrefsGroup::kSection));
    zolEventList event(LIST_SELCHANGE, list);
    dialog->DispatchEvent(list->GetId(), &event);
    // The pointer refers to a page in this dialog's list and is null if the page is not found. Use
    // it only while the returned dialog lives.
    page_ = dynamic_cast<DcmPage*>(list->Pages().FindPageByName(zolDCMPrefsGroup::kSection));
    return dialog;
  }
  static bool ShowBox(zolDialog& dialog) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(DcmPage::kShowLayer));
    // A missing box reads as off, just like an unticked one.
    return box && box->IsChecked() > 0;
  }
  static void SetShowBox(zolDialog& dialog, bool on) {
    dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(DcmPage::kShowLayer))->SetChecked(on ? 1 : 0);
  }
  static std::string Name(const RGBColor& color) { return ColorPalette::ColorName(color, 0); }

  DcmPage* page_ = nullptr;
  std::array<RGBColor, 4> savedColors_{};
  bool savedShow_ = false;
};

TEST_F(DCMPrefsPageTest, APickedColourReachesTheConstraintCodeOnlyOnApply) {
  auto dialog = OpenPage();
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(GetConstraintStateColor(2), (RGBColor{0, 0, 255})) << "loaded from no files: the built-in colours";
  // Each state has two neighbouring controls, the button at kFirstButton + 2 * (state - 1) and the
  // colour's name one id after it. State 2 has its button at +2 and its name at +3, and state 4
  // has its button at +6.
  for (int state = 1; state <= 4; ++state)
    EXPECT_EQ(Text(*dialog, DcmPage::kFirstButton + 2 * (state - 1) + 1),
              Name(zolDCMPrefsGroup::kDefaultColors[state - 1]))
        << state;
  const RGBColor chosen{10, 120, 30};
  // The answerer takes the place of the colour chooser: true accepts the colour it wrote, false
  // cancels. This one refers to the local colour, so it must not be called after the test ends.
  SetPrefsColorAnswerer([&](RGBColor* color) {
    *color = chosen;
    return true;
  });
  Press(*dialog, DcmPage::kFirstButton + 2);  // under-defined
  EXPECT_EQ(Text(*dialog, DcmPage::kFirstButton + 3), Name(chosen));
  EXPECT_EQ(page_->Copy(2), chosen);
  // The pick has changed the page's copy only. The constraint code keeps blue until Apply.
  EXPECT_EQ(GetConstraintStateColor(2), (RGBColor{0, 0, 255}));
  SetPrefsColorAnswerer([](RGBColor*) { return false; });
  Press(*dialog, DcmPage::kFirstButton + 6);  // cancelled: nothing changes
  EXPECT_EQ(page_->Copy(4), (RGBColor{125, 125, 125}));
  Press(*dialog, kIdApply);
  EXPECT_EQ(GetConstraintStateColor(2), chosen);
  EXPECT_EQ(UserKey("DCM", "UnderDefined"), "10,120,30");
  EXPECT_EQ(UserKey("DCM", "OverDefined"), "") << "unchanged colours stay unwritten";

  page_->FactorySettings();
  EXPECT_EQ(page_->Copy(2), (RGBColor{0, 0, 255}));
  EXPECT_EQ(Text(*dialog, DcmPage::kFirstButton + 3), Name(RGBColor{0, 0, 255}));
  // Revert reads the colour back from the constraint code. That it finds the applied one shows
  // that the factory values had touched only the page's copies.
  page_->RevertSettings();
  EXPECT_EQ(page_->Copy(2), chosen) << "the constraint code's";
  Press(*dialog, kIdCancel);
}

TEST_F(DCMPrefsPageTest, TheSwitchShowsAndHidesTheConstraintLayerAtOnce) {
  LayerClass layers(true, false);
  LayerClass* savedLayers = gLayers;
  gLayers = &layers;
  const LayerId constraints = layers.CreateLayer("Constraints", kRootLayer, false);
  EntData sketch;
  SketchState& mode = CurrentSketchState();
  // The switch acts on the layer named in the sketch state, so a current sketch and its constraint
  // layer must be set before the preferences load.
  mode.CurrentSketch = &sketch;
  mode.ConstraintLayer = static_cast<std::int16_t>(constraints);
  // Turned on first, so that the load without a key has something to turn off.
  SetShowConstraintLayer(true);
  prefs_->dcmPrefs.Load();
  EXPECT_FALSE(layers.IsLayerShown(constraints)) << "no key: the switch is off and the layer hidden";
  {
    auto dialog = OpenPage();
    EXPECT_FALSE(ShowBox(*dialog));
    SetShowBox(*dialog, true);
    // Ticking the box alone changes nothing. The layer follows on OK or Apply.
    EXPECT_FALSE(layers.IsLayerShown(constraints));
    Press(*dialog, kIdOk);
    EXPECT_TRUE(layers.IsLayerShown(constraints));
    EXPECT_EQ(UserKey("DCM", "ShowConstrLayer"), "TRUE");
  }
  {
    auto dialog = OpenPage();
    EXPECT_TRUE(ShowBox(*dialog)) << "reopened as saved";
    SetShowBox(*dialog, false);
    Press(*dialog, kIdApply);
    EXPECT_FALSE(layers.IsLayerShown(constraints));
    EXPECT_EQ(UserKey("DCM", "ShowConstrLayer"), "FALSE");
    Press(*dialog, kIdCancel);
  }
  // The sketch state and gLayers point at locals of this test and must let go of them before it
  // returns. The checks above are EXPECTs, so a failed one still gets here.
  mode.CurrentSketch = nullptr;
  mode.ConstraintLayer = 0;
  gLayers = savedLayers;
}

}  // namespace
