// The preferences dialog driven by its own events: pages built from the
// manager's groups, OK, Apply, Cancel, revert and factory reset, and the
// colour and display pages edited as the user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/FolderList.h"
#include "base/tests/folder_fixture.h"
#include "base/IString.h"
#include "dialogs/zolColorPrefsPage.h"
#include "dialogs/zolDisplayPrefsPage.h"
#include "dialogs/zolFilePrefsPage.h"
#include "dialogs/zolPrefsDlgC.h"
#include "drafting/PictClass.h"
#include "preferences/PrefsMgr.h"
#include "rurarivadev/tests/render_library_fixture.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "plat/test.h"
#include "plat/window.h"
#include "test_paths.h"

namespace {

bool gResetAnswer = true;
int gResetQuestions = 0;
bool AnswerReset() {
  ++gResetQuestions;
  return gResetAnswer;
}

// The page names are the groups' titles, in the language in use.
const std::string& Colors() {
  static const std::string name = LanguageText(3497);
  return name;
}
const std::string& Display() {
  static const std::string name = LanguageText(3499);
  return name;
}
const std::string& Filing() {
  static const std::string name = LanguageText(3501);
  return name;
}
const std::string& Mouse() {
  static const std::string name = LanguageText(6066);
  return name;
}
const std::string& Units() {
  static const std::string name = LanguageText(3498);
  return name;
}

class PrefsDlgTest : public FolderFixture {
 protected:
  void SetUp() override {
    FolderFixture::SetUp();
    ASSERT_TRUE(plat::test::EnsureApplication());
    SetToolkitEventPump({GetNextEvent, TrackMouse});
    InstallPreferencesDialog();
    SetPrefsFactoryResetQuestion(AnswerReset);
    gResetAnswer = true;
    gResetQuestions = 0;
    prefs_ = std::make_unique<PrefsMgr>();
    prefs_->LoadGroups();
  }
  void TearDown() override {
    SetPrefsFactoryResetQuestion(nullptr);
    uitest::Drain();
    SetToolkitEventPump({});
    FolderFixture::TearDown();
  }
  std::unique_ptr<zolPrefsDlgC> Open() {
    auto dialog = std::make_unique<zolPrefsDlgC>(prefs_.get());
    // Shown, so that the controls' own visibility can be seen.
    WindowShow(dialog->GetSysObj(), true);
    zolEventDlg opened(DLG_OPENED);
    dialog->DispatchEvent(kIdDialog, &opened);
    return dialog;
  }
  static void Press(zolDialog& dialog, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &press);
  }
  static void ShowPage(zolPrefsDlgC& dialog, const std::string& name) {
    zolListPgMgrControl* list = dialog.PageList();
    ASSERT_TRUE(list->SelectText(name.c_str()));
    zolEventList event(LIST_SELCHANGE, list);
    dialog.DispatchEvent(list->GetId(), &event);
  }
  static void Choose(zolDialog& dialog, std::int32_t id, int index) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(index));
    zolEventDropDown event(LIST_SELCHANGE, list);
    dialog.DispatchEvent(id, &event);
  }
  static std::string ShownPage(zolPrefsDlgC& dialog) {
    const zolCtlPage* page = dialog.PageList()->Pages().GetCurrentPage();
    return page ? page->GetName() : "";
  }
  template <class Page>
  static Page* PageOf(zolPrefsDlgC& dialog, const std::string& name) {
    return dynamic_cast<Page*>(dialog.PageList()->Pages().FindPageByName(name.c_str()));
  }
  std::string Setting(const char* key) {
    return IniFile(DialogSettingsFilePath(), false).GetString("Preferences", key);
  }
  std::string UserKey(const char* section, const char* key) {
    return IniFile(FILE_GetFilePath(2, 0), false).GetString(section, key);
  }
  bool Shown(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    return c && c->IsShown() != 0;
  }
};

TEST_F(PrefsDlgTest, PagesFollowTheGroupsAndTheDialogReopensOnTheLastAppliedPage) {
  {
    auto dialog = Open();
    std::int32_t count = 0;
    ASSERT_TRUE(dialog->PageList()->GetCount(&count));
    ASSERT_EQ(count, 15);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      char name[64] = {};
      dialog->PageList()->GetItemText(i, name, sizeof name);
      names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{Colors(), "DCM", Display(), LanguageText(3500), LanguageText(5390),
                                               LanguageText(5328), Filing(), LanguageText(3502),
                                               LanguageText(3503), LanguageText(6971), Mouse(), LanguageText(5562),
                                               LanguageText(3505), LanguageText(5549), Units()}))
        << "in the manager's order";
    EXPECT_EQ(ShownPage(*dialog), Colors());
    const zolCtlPage* colors = dialog->PageList()->Pages().FindPageByName(Colors().c_str());
    EXPECT_EQ(colors->GetId(), 1 << 16 | 10);
    ShowPage(*dialog, Display());
    Press(*dialog, kIdApply);
    EXPECT_FALSE(dialog->IsDone());
    EXPECT_EQ(Setting("LastPrefsGroup"), Display());
    // Cancel does not move the page the dialog opens on.
    ShowPage(*dialog, Colors());
    Press(*dialog, kIdCancel);
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 0);
  }
  {
    auto dialog = Open();
    EXPECT_EQ(ShownPage(*dialog), Display());
    Press(*dialog, kIdOk);
    EXPECT_EQ(dialog->GetResult(), 1);
  }
  // A name that is no page opens the first one.
  IniFile(DialogSettingsFilePath()).SetString("Preferences", "LastPrefsGroup", "Gone");
  EXPECT_EQ(ShownPage(*Open()), Colors());
}

TEST_F(PrefsDlgTest, RevertTakesBackEditsAndCancelAfterApplyKeepsWhatWasApplied) {
  const RGBColor red{200, 0, 0}, green{0, 150, 0};
  auto dialog = Open();
  auto* colors = PageOf<zolColorPrefsPage>(*dialog, Colors());
  auto* display = PageOf<zolDisplayPrefsPage>(*dialog, Display());
  ASSERT_NE(colors, nullptr);
  ASSERT_NE(display, nullptr);

  colors->background = red;
  ShowPage(*dialog, Display());
  Choose(*dialog, zolDisplayPrefsPage::kResolutionList, 0);  // level 4
  Press(*dialog, zolPrefsDlgC::kRevertPage);
  EXPECT_EQ(display->PageRecord(0).resolution, 2) << "the shown page goes back";
  EXPECT_EQ(colors->background, red) << "other pages keep their edits";
  Press(*dialog, zolPrefsDlgC::kRevertAll);
  EXPECT_EQ(colors->background, zolColorPrefsGroup::kDefaultBackground);

  colors->background = red;
  Press(*dialog, kIdApply);
  EXPECT_EQ(prefs_->colorPrefs.Background, red);
  EXPECT_EQ(UserKey("Colors", "Background"), "200,0,0");
  colors->background = green;
  Press(*dialog, kIdCancel);
  EXPECT_EQ(prefs_->colorPrefs.Background, red);
  EXPECT_EQ(colors->background, red) << "the page shows the applied value again";
  EXPECT_EQ(UserKey("Colors", "Background"), "200,0,0");
}

TEST_F(PrefsDlgTest, TheFactoryResetAsksFirstThenWritesEveryGroup) {
  const std::string factory = FILE_GetFolderPath(2, FILE_GetIniFileName(2));
  {
    IniFile file(factory);
    file.SetRGB("Colors", "Background", 10, 20, 30);
    file.SetINT32("Display", "Solid_IsoU", std::int16_t{4});
  }
  auto dialog = Open();
  gResetAnswer = false;
  Press(*dialog, zolPrefsDlgC::kFactory);
  EXPECT_EQ(gResetQuestions, 1);
  EXPECT_EQ(UserKey("Colors", "Background"), "") << "no answer, no change";
  EXPECT_EQ(prefs_->colorPrefs.Background, zolColorPrefsGroup::kDefaultBackground);

  gResetAnswer = true;
  Press(*dialog, zolPrefsDlgC::kFactory);
  EXPECT_FALSE(dialog->IsDone());
  EXPECT_EQ(prefs_->colorPrefs.Background, (RGBColor{10, 20, 30}));
  EXPECT_EQ(PageOf<zolColorPrefsPage>(*dialog, Colors())->background, (RGBColor{10, 20, 30}));
  EXPECT_EQ(UserKey("Colors", "Background"), "10,20,30");
  for (const char* key : {"Foreground", "Background2", "Enable_Gradient", "Enable Background Image"})
    EXPECT_NE(UserKey("Colors", key), "") << key;
  EXPECT_EQ(UserKey("Display", "Solid_IsoU"), "4");
  EXPECT_NE(UserKey("Display", "Curve_Resolution"), "");
  EXPECT_EQ(Setting("LastPrefsGroup"), Colors());
}

TEST_F(PrefsDlgTest, TheBackgroundPictureComesFromTheImageFolder) {
  const std::string images = Installed() + "RurarIvadev/Textures/RT_BG/";
  ASSERT_TRUE(zoltest::WriteFile(images + "Dawn.bmp", rendertest::Bmp(4, 2, 10, 20, 30)));
  ASSERT_TRUE(zoltest::WriteFile(images + "Broken.png", "not a picture"));
  ASSERT_TRUE(zoltest::WriteFile(images + "notes.txt", "text"));
  FILE_ForgetFolderLists();
  struct Case {
    const char* name;
    int loaded;
  };
  const Case cases[] = {{"Dawn.bmp", 1}, {"dawn.bmp", 1}, {"Broken.png", 0}, {"missing.bmp", 0},
                        {"notes.txt", 0}, {"", 0}};
  zolColorPrefsGroup& colors = prefs_->colorPrefs;
  for (const Case& c : cases) {
    colors.SetBackgroundImage(c.name);
    EXPECT_EQ(colors.LoadBackgroundPicture(), c.loaded) << c.name;
    EXPECT_EQ(colors.GetBackgroundPicture() != nullptr, c.loaded == 1) << c.name;
    colors.ReleaseBackgroundPicture();
  }
  // Saving the image settings loads the picture while the image is on.
  colors.SetBackgroundImage("Dawn.bmp");
  colors.SetBackgroundImageEnabled(true);
  colors.Save();
  ASSERT_NE(colors.GetBackgroundPicture(), nullptr);
  EXPECT_FALSE(colors.GetBackgroundPicture()->Failed());
  colors.SetBackgroundImageEnabled(false);
  colors.Save();
  EXPECT_EQ(colors.GetBackgroundPicture(), nullptr);
  EXPECT_EQ(UserKey("Colors", "Background Image"), "Dawn.bmp");
}

TEST_F(PrefsDlgTest, PageControlsAreNamedByTheirPageForTranslators) {
  auto dialog = Open();
  zolCtlPage* colors = dialog->PageList()->Pages().FindPageByName(Colors().c_str());
  ASSERT_GE(colors->Controls().size(), 2u);
  EXPECT_EQ(dialog->NextControlKeyName(colors->Controls()[0], 40), Colors() + " c1");
  EXPECT_EQ(dialog->NextControlKeyName(colors->Controls()[1], 41), Colors() + " c2");
  zolCtlPage* display = dialog->PageList()->Pages().FindPageByName(Display().c_str());
  EXPECT_EQ(dialog->NextControlKeyName(display->Controls()[1], 60), Display() + " c2");
  EXPECT_EQ(dialog->NextControlKeyName(dialog->FindControlById(kIdOk), 3), "c3");
  EXPECT_EQ(dialog->NextControlKeyName(dialog->PageList(), 2), "c2");
}

TEST_F(PrefsDlgTest, TheDisplayPageEditsOneObjectTypeAtATime) {
  IniFile(DialogSettingsFilePath()).SetString("Preferences", "LastObjType", "Nothing like it");
  IniFile(FILE_GetFilePath(2, 0)).SetDFLOAT("Display", "SPTransparency", 62.5);
  prefs_->displayPrefs.Load();
  auto dialog = Open();
  ShowPage(*dialog, Display());
  auto* page = PageOf<zolDisplayPrefsPage>(*dialog, Display());
  EXPECT_EQ(page->ShownType(), 0) << "an unknown type opens on curves";
  // Curves show only their display level.
  EXPECT_TRUE(Shown(*dialog, zolDisplayPrefsPage::kResolutionList));
  for (std::int32_t id : {zolDisplayPrefsPage::kIsoU, zolDisplayPrefsPage::kSilhouetteList,
                          zolDisplayPrefsPage::kTransparentCheck, zolDisplayPrefsPage::kEdgeModeList})
    EXPECT_FALSE(Shown(*dialog, id)) << id;

  Choose(*dialog, zolDisplayPrefsPage::kTypeList, 2);
  EXPECT_EQ(page->ShownType(), 2);
  for (std::int32_t id : {zolDisplayPrefsPage::kIsoU, zolDisplayPrefsPage::kSilhouetteList,
                          zolDisplayPrefsPage::kTransparentCheck, zolDisplayPrefsPage::kEdgeModeList,
                          zolDisplayPrefsPage::kEdgeColorButton})
    EXPECT_TRUE(Shown(*dialog, id)) << id;
  EXPECT_FALSE(Shown(*dialog, zolDisplayPrefsPage::kPercentSlider));
  dialog->SetControlText(zolDisplayPrefsPage::kIsoU, "2*3");
  dialog->SetControlText(zolDisplayPrefsPage::kIsoV, "three");
  Choose(*dialog, zolDisplayPrefsPage::kEdgeModeList, 2);  // the entity's own colour
  EXPECT_FALSE(Shown(*dialog, zolDisplayPrefsPage::kEdgeColorButton));
  EXPECT_FALSE(Shown(*dialog, zolDisplayPrefsPage::kEdgeColorName));
  Choose(*dialog, zolDisplayPrefsPage::kTypeList, 1);  // the solid's edits are kept
  EXPECT_EQ(page->PageRecord(2).isoU, 6);
  EXPECT_EQ(page->PageRecord(2).isoV, 0) << "a text that does not evaluate keeps the value";
  EXPECT_EQ(page->PageRecord(2).edgeMode, 2);
  Choose(*dialog, zolDisplayPrefsPage::kTypeList, 2);
  Press(*dialog, kIdOk);

  EXPECT_EQ(prefs_->displayPrefs.GetIsoU(4, 0), 6);
  EXPECT_EQ(UserKey("Display", "Solid_IsoU"), "6");
  EXPECT_EQ(UserKey("Display", "Solid_EdgeMode"), "2");
  EXPECT_EQ(UserKey("Display", "Curve_IsoU"), "") << "unchanged keys are not written";
  EXPECT_EQ(prefs_->displayPrefs.StoredTransparency(), 62.5) << "an unedited percentage stays exact";
  EXPECT_EQ(UserKey("Display", "SPTransparency").substr(0, 4), "62.5");
  EXPECT_EQ(Setting("LastObjType"), LanguageText(2176));
  EXPECT_EQ(PageOf<zolDisplayPrefsPage>(*Open(), Display())->ShownType(), 2);
}

}  // namespace

namespace {

TEST(PrefsGradient, RowsStepFromTheTopColourToTheBottomOne) {
  const RGBColor top{255, 255, 255}, bottom{0, 64, 128};
  struct Case {
    int row, rows;
    RGBColor expected;
  };
  const Case cases[] = {
      {0, 4, top},
      {1, 4, {191, 207, 223}},  // 255*3/4 + 0, 255*3/4 + 64/4, 255*3/4 + 128/4
      {2, 4, {127, 159, 191}},
      {3, 4, {63, 111, 159}},
      {0, 1, top},
      {0, 0, top},
      {99, 100, {2, 65, 128}},  // each part divided on its own, truncated
  };
  for (const Case& c : cases)
    EXPECT_EQ(GradientRowColor(top, bottom, c.row, c.rows), c.expected) << c.row << " of " << c.rows;
}

TEST_F(PrefsDlgTest, TheFilingPageShowsEditsAndTakesItsOwnFactoryValues) {
  {
    IniFile user(FILE_GetFilePath(2, 0));
    user.SetBool("Filing", "CompactFile", true);
    user.SetBool("Filing", "FilePreview", true);
    user.SetUINT32("Filing", "AutoSaveMinutes", std::uint32_t{7});
  }
  prefs_->LoadGroups();
  zolFilePrefsGroup& files = prefs_->filePrefs;
  ASSERT_EQ(files.CompactFile, 1);
  ASSERT_EQ(files.FilePreview, 1);
  auto dialog = Open();
  ShowPage(*dialog, Filing());
  auto* page = PageOf<zolFilePrefsPage>(*dialog, Filing());
  ASSERT_NE(page, nullptr);
  const auto enabled = [&](std::int32_t id) {
    zolControl* c = dialog->FindControlById(id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  };
  const auto checked = [&](std::int32_t id) {
    auto* box = dynamic_cast<zolCheckBtnControl*>(dialog->FindControlById(id));
    return box && box->IsChecked() > 0;
  };
  // The preview cannot be had: its box off and disabled, the style and
  // last-image controls with it.
  EXPECT_FALSE(checked(zolFilePrefsPage::kFilePreview));
  EXPECT_FALSE(enabled(zolFilePrefsPage::kFilePreview));
  EXPECT_FALSE(enabled(zolFilePrefsPage::kPreviewStyle));
  EXPECT_FALSE(enabled(zolFilePrefsPage::kLastRenderedImg));
  EXPECT_FALSE(enabled(zolFilePrefsPage::kMinutes)) << "backup off: its rows disabled";

  // No recent files: Show Path goes grey.
  Choose(*dialog, zolFilePrefsPage::kMenuMaxFiles, 0);
  EXPECT_FALSE(enabled(zolFilePrefsPage::kShowPath));
  Choose(*dialog, zolFilePrefsPage::kMenuMaxFiles, 3);
  EXPECT_TRUE(enabled(zolFilePrefsPage::kShowPath));
  Choose(*dialog, zolFilePrefsPage::kMenuMaxFiles, 0);
  dialog->SetControlText(zolFilePrefsPage::kMinutes, "");
  dialog->SetControlText(zolFilePrefsPage::kCommands, "-3");
  dialog->SetControlText(zolFilePrefsPage::kMaxTmpFiles, "2*4");
  Press(*dialog, kIdApply);
  EXPECT_EQ(files.MenuMaxFiles, 0u);
  EXPECT_EQ(files.AutoSaveMinutes, 7u) << "an emptied field keeps the value";
  EXPECT_EQ(files.AutoSaveCommands, 3u) << "a negative entry stores its magnitude";
  EXPECT_EQ(files.MaxTmpFiles, 8u) << "fields take expressions";
  EXPECT_EQ(files.FilePreview, 0);
  EXPECT_EQ(UserKey("Filing", "FilePreview"), "FALSE");
  EXPECT_EQ(UserKey("Filing", "MenuMaxFiles"), "0");

  // The page's factory values turn compacting off; only OK stores them.
  page->FactorySettings();
  EXPECT_EQ(files.CompactFile, 1) << "the group is not touched";
  EXPECT_EQ(page->Shown().MaxTmpFiles, 5u);
  EXPECT_EQ(page->Shown().MenuMaxFiles, 5u);
  Press(*dialog, kIdOk);
  EXPECT_EQ(files.CompactFile, 0);
  EXPECT_EQ(UserKey("Filing", "CompactFile"), "FALSE");
}

}  // namespace

namespace {

// No text of any page is cut by its control at the dialog font: each page
// shown in turn, every static text, check box, radio button, group box and
// button measured against its control's width.
TEST_F(PrefsDlgTest, EveryTextOfEveryPageFitsItsControl) {
  // The English texts of the staged language file, read before the fresh
  // tree takes the program's place again.
  const std::string tree = std::getenv("ZOL_PROGRAM_DIR");
  Set("ZOL_PROGRAM_DIR", std::string(ZOL_STAGE_DIR) + "/bin/");
  Forget();
  ASSERT_EQ(LoadStringTable(), 1);
  Set("ZOL_PROGRAM_DIR", tree);
  Forget();
  auto dialog = Open();
  std::int32_t count = 0;
  ASSERT_TRUE(dialog->PageList()->GetCount(&count));
  for (int i = 0; i < count; ++i) {
    char name[64] = {};
    dialog->PageList()->GetItemText(i, name, sizeof name);
    ShowPage(*dialog, name);
    uitest::Drain();
    EXPECT_EQ(plat::test::CutTexts(dialog->GetSysObj()), std::vector<std::string>{}) << "page " << name;
  }
  dialog.reset();
  FreeStringTable();
}

}  // namespace
