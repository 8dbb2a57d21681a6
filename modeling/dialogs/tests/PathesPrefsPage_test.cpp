// The folder page driven through the preferences dialog: the custom folder
// choice stored with its closing '/', the browser and the folder windows,
// and the render library copied between locations in a temporary tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/FileTables.h"
#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "dialogs/tests/prefs_dialog_fixture.h"
#include "dialogs/zolPathesPrefsPage.h"
#include "plat/window.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

class PrefsPathesPageTest : public PrefsPageFixture {
 protected:
  void SetUp() override {
    PrefsPageFixture::SetUp();
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title) + ": " + text);
      return 1;
    });
    zolPathesPrefsPage::SetFolderServices([this] { return browsed_; },
                                          [this](const std::string& folder) {
                                            opened_.push_back(folder);
                                            return true;
                                          });
    std::filesystem::create_directories(root_ + "common");
  }
  void TearDown() override {
    zolPathesPrefsPage::SetFolderServices({}, {});
    SetMessageBoxDlgAnswerer(nullptr);
    PrefsPageFixture::TearDown();
  }
  std::unique_ptr<zolPrefsDlgC> Open() { return OpenOn(LanguageText(5562)); }
  static void Click(zolDialog& dialog, std::int32_t id) {
    zolEvent click(RADIO_CLICKED, kGroupRadioBtn, dialog.FindControlById(id));
    dialog.DispatchEvent(id, &click);
  }
  static void Choose(zolDialog& dialog, std::int32_t id, int index) {
    auto* list = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(id));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetSelection(index));
    zolEventDropDown event(LIST_SELCHANGE, list);
    dialog.DispatchEvent(id, &event);
  }
  static std::string Text(zolDialog& dialog, std::int32_t id) {
    char text[600] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
  static bool Enabled(zolDialog& dialog, std::int32_t id) {
    zolControl* c = dialog.FindControlById(id);
    return c && plat::IsWindowEnabled(c->GetSysObj());
  }
  static void SetReplace(zolDialog& dialog, bool on) {
    dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(zolPathesPrefsPage::kReplace))->SetChecked(on ? 1 : 0);
  }
  void Library(const std::string& base) {
    ASSERT_TRUE(zoltest::WriteFile(base + "RurarIvadev/Textures/wood.png", "png"));
    ASSERT_TRUE(zoltest::WriteFile(base + "RurarIvadev/Materials/Gold.twm", "gold"));
    ASSERT_TRUE(zoltest::WriteFile(base + "RurarIvadev/Posts/twk/glow.twk", "post"));
  }
  std::vector<std::string> boxes_, opened_;
  std::string browsed_;
};

TEST_F(PrefsPathesPageTest, CustomFolderGetsItsSlashAndCancelledBrowserKeepsIt) {
  auto dialog = Open();
  EXPECT_EQ(Text(*dialog, zolPathesPrefsPage::kRoot), root_ + "install/");
  EXPECT_FALSE(Enabled(*dialog, zolPathesPrefsPage::kCustom));
  Click(*dialog, zolPathesPrefsPage::kCustomRadio);
  EXPECT_TRUE(Enabled(*dialog, zolPathesPrefsPage::kCustom));
  EXPECT_TRUE(Enabled(*dialog, zolPathesPrefsPage::kOpenCustom));
  EXPECT_FALSE(Enabled(*dialog, zolPathesPrefsPage::kOpenRoot));
  browsed_ = root_ + "custom";
  Press(*dialog, zolPathesPrefsPage::kBrowse);
  EXPECT_EQ(Text(*dialog, zolPathesPrefsPage::kCustom), root_ + "custom/");
  browsed_.clear();
  Press(*dialog, zolPathesPrefsPage::kBrowse);
  EXPECT_EQ(Text(*dialog, zolPathesPrefsPage::kCustom), root_ + "custom/") << "cancelled: the folder stays";
  Press(*dialog, zolPathesPrefsPage::kOpenCustom);
  Press(*dialog, zolPathesPrefsPage::kOpenUser);
  EXPECT_EQ(opened_, (std::vector<std::string>{root_ + "custom/", root_ + "user/"}));
  Press(*dialog, kIdOk);
  EXPECT_TRUE(prefs_->pathesPrefs.CustomIsChecked);
  EXPECT_FALSE(prefs_->pathesPrefs.NetworkIsChecked);
  EXPECT_EQ(prefs_->pathesPrefs.Custom, root_ + "custom/");
  EXPECT_EQ(FILE_GetCustomDataFolder(), Custom());
}

TEST_F(PrefsPathesPageTest, CopiesIntoFreshLocationsAndRefusesBadChoices) {
  Library(User());
  auto dialog = Open();
  struct Case {
    const char* name;
    int source, target;
    bool custom, replace;
    int copied;
    std::vector<std::uint32_t> messages;  // 0: the count text
  };
  const Case cases[] = {
      {"user to a fresh all-users location", 0, 0, false, false, 3, {0}},
      {"again without replace", 0, 0, false, false, 0, {5574}},
      {"again with replace", 0, 0, false, true, 3, {0}},
      {"all users onto itself", 1, 0, false, false, -1, {5575}},
      {"network without a folder", 0, 1, false, false, -1, {5571}},
      {"user to the custom folder", 0, 1, true, false, 3, {0}},
  };
  std::filesystem::create_directories(root_ + "custom");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    Click(*dialog, c.custom ? zolPathesPrefsPage::kCustomRadio : zolPathesPrefsPage::kNetworkRadio);
    if (c.custom) dialog->SetControlText(zolPathesPrefsPage::kCustom, (root_ + "custom").c_str());
    SetReplace(*dialog, c.replace);
    Choose(*dialog, zolPathesPrefsPage::kSource, c.source);
    Choose(*dialog, zolPathesPrefsPage::kTarget, c.target);
    auto* page = dynamic_cast<zolPathesPrefsPage*>(dialog->PageList()->Pages().GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CopyLibrary(), c.copied);
    ASSERT_EQ(boxes_.size(), c.messages.size());
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      const std::string expected = c.messages[i] ? LanguageText(c.messages[i]) : LanguageText(5573);
      EXPECT_NE(boxes_[i].find(expected), std::string::npos) << boxes_[i];
    }
  }
  EXPECT_EQ(zoltest::ReadFile(Common() + "RurarIvadev/Posts/twk/glow.twk"), "post");
  EXPECT_EQ(zoltest::ReadFile(Custom() + "RurarIvadev/Materials/Gold.twm"), "gold");
}

}  // namespace
