// The file-association page driven through the preferences dialog: the
// button stores the boxes first and registers the ticked types, a failed
// step is shown in a box, and the page's factory values tick every type
// without touching the group.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/IniFileCache.h"
#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "dialogs/tests/prefs_dialog_fixture.h"
#include "dialogs/zolFileAssocPrefsPage.h"
#include "plat/message_box.h"
#include "plat/window.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"

namespace {

class PrefsFileAssocPageTest : public PrefsPageFixture {
 protected:
  void SetUp() override {
    PrefsPageFixture::SetUp();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return plat::IDOK;
    });
    zolFileAssocPrefsGroup& group = prefs_->fileAssocPrefs;
    group.ProgramPathOverride = "/opt/Model Tool/prog.v8";
    group.ExtRegOverride = root_ + "ext.reg";
    group.DataHomeOverride = root_ + "xdgdata";
    group.ConfigHomeOverride = root_ + "xdgconfig";
    group.UpdateProgramOverride = "/bin/true";
    ASSERT_TRUE(zoltest::WriteFile(group.ExtRegOverride, "REGEDIT4\r\n"));
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer({});
    PrefsPageFixture::TearDown();
  }
  std::unique_ptr<zolPrefsDlgC> Open() { return OpenOn(LanguageText(5328)); }
  static zolCheckBtnControl* Box(zolDialog& dialog, std::int32_t id) {
    return dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
  }
  std::string UserKey(const char* key) {
    const std::string path = FILE_GetFilePath(2, 0);
    IniFileCache::Forget(path);
    return IniFile(path, false).GetString("Associations", key);
  }
  std::vector<std::string> boxes_;
};

TEST_F(PrefsFileAssocPageTest, TheButtonStoresTheBoxesThenRegistersTheTickedTypes) {
  auto dialog = Open();
  for (std::int32_t id : {1300, 1301, 1302, 1303, 1304}) {
    ASSERT_NE(Box(*dialog, id), nullptr) << id;
    EXPECT_TRUE(Box(*dialog, id)->IsChecked() > 0) << id;
  }
  for (std::int32_t id : {1300, 1302, 1301, 1304}) Box(*dialog, id)->SetChecked(0);
  Press(*dialog, zolFileAssocPrefsPage::kRegister);
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_.front());
  EXPECT_EQ(prefs_->fileAssocPrefs.Flags, (std::array<std::int16_t, 5>{0, 0, 0, 1, 0}));
  EXPECT_EQ(UserKey("ul"), "FALSE");
  EXPECT_TRUE(std::filesystem::exists(root_ + "xdgdata/mime/packages"));
  const std::string mimeapps = zoltest::ReadFile(root_ + "xdgconfig/mimeapps.list");
  EXPECT_NE(mimeapps.find("-tw="), std::string::npos) << mimeapps;
  EXPECT_EQ(mimeapps.find("-pn="), std::string::npos) << mimeapps;
}

TEST_F(PrefsFileAssocPageTest, AFailedStepIsShownAndFactoryValuesTickEveryType) {
  std::filesystem::remove(prefs_->fileAssocPrefs.ExtRegOverride);
  auto dialog = Open();
  Box(*dialog, 1303)->SetChecked(0);
  Press(*dialog, zolFileAssocPrefsPage::kRegister);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("ext.reg"), std::string::npos) << boxes_[0];
  EXPECT_FALSE(std::filesystem::exists(root_ + "xdgconfig/mimeapps.list")) << "nothing registered";
  EXPECT_EQ(UserKey("tw"), "FALSE") << "stored before the registration";
  auto* page = dynamic_cast<zolFileAssocPrefsPage*>(dialog->PageList()->Pages().GetCurrentPage());
  ASSERT_NE(page, nullptr);
  page->SetDefaults();
  EXPECT_TRUE(Box(*dialog, 1303)->IsChecked() > 0);
  EXPECT_EQ(prefs_->fileAssocPrefs.Flags[3], 0) << "the group waits for OK";
}

}  // namespace
