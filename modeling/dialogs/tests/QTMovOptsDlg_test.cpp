// The movie capture options: the mode the dialog opens on (the stored
// "CaptureMode", none stored, one outside the three) and the mode OK gives.
#include <gtest/gtest.h>

#include <string>

#include "base/IniFile.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "dialogs/zolQTMovOptsDlgC.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

class QTMovOptsDlgTest : public ToolkitFolderTest {
 protected:
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    UseDialogSettingsFile(User() + "dialogs.ini");
  }
  void TearDown() override {
    UseDialogSettingsFile("");
    ToolkitFolderTest::TearDown();
  }
};

TEST_F(QTMovOptsDlgTest, TheStoredModeOpensAndOkGivesTheModeOfTheSwitches) {
  struct Case {
    const char* stored;  // null: nothing stored
    long given;
    int shown;  // the switch on (0 ... 2), -1 for none
    long ok;
  };
  const Case cases[] = {
      {nullptr, MovieCaptureOptions::kStoredMode, 1, 2}, {"3", MovieCaptureOptions::kStoredMode, 2, 3},
      {"1", MovieCaptureOptions::kStoredMode, 0, 1},     {"7", MovieCaptureOptions::kStoredMode, -1, 2},
      {"3", 1, 0, 1},  // a mode given is taken as it is
  };
  for (const Case& c : cases) {
    {
      IniFile settings(DialogSettingsFilePath());
      settings.DeleteEntry("QTMovieOpts", "CaptureMode");
      if (c.stored) settings.SetString("QTMovieOpts", "CaptureMode", c.stored);
    }
    MovieCaptureOptions options;
    options.mode = c.given;
    options.rate = 5;
    zolQTMovOptsDlgC d(options);
    zolEventDlg opened(DLG_OPENED);
    d.DoDialog(kIdDialog, &opened);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(d.FindControlById(zolQTMovOptsDlgC::kFirstMode + i)->GetRadioCheck(), i == c.shown ? 1 : 0)
          << (c.stored ? c.stored : "none") << " switch " << i;
    zolEventPushBtn ok(BTN_CLICKED);
    d.DoDialog(kIdOk, &ok);
    EXPECT_EQ(d.options.mode, c.ok) << (c.stored ? c.stored : "none");
    EXPECT_EQ(d.options.rate, 5) << "the frame rate stays";
    EXPECT_EQ(IniFile(DialogSettingsFilePath(), false).GetString("QTMovieOpts", "CaptureMode"),
              c.stored ? c.stored : "")
        << "the dialog never writes the mode";
  }
}

}  // namespace
