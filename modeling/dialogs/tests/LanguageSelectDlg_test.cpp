// The first-run language dialog: the row it starts on from "Language_new",
// a stored name that matches no row, OK writing the choice and the close
// box writing nothing.
#include <gtest/gtest.h>

#include <string>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "dialogs/StartupDialogs.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

// The tests talk to the dialog through the settings file: Store writes a name before the dialog is
// built, and Stored reads back what the dialog left there.
class LanguageSelectDlgTest : public ToolkitFolderTest {
 protected:
  static std::string Path() { return FILE_GetFilePath(9, 19); }
  static void Store(const std::string& language) {
    IniFile ini(Path());
    ini.SetString("IString", "Language_new", language.c_str());
  }
  static std::string Stored() {
    // The default text shows that the key is absent, which an empty string could not tell from an
    // empty entry.
    return IniFile(Path()).GetString("IString", "Language_new", "(none)");
  }
  static zolDropDownControl* List(zolDialog& dialog) {
    return dynamic_cast<zolDropDownControl*>(dialog.FindControlById(zolLanguageSelectDlgC::kLanguageList));
  }
  static std::string Selected(zolDialog& dialog) {
    std::int32_t row = -1;
    char text[256] = {};
    // A list without a selected row gives the same "(none)" marker, so a test row can expect it
    // like any other text.
    if (!List(dialog)->GetSelection(&row, text, sizeof text) || row < 0) return "(none)";
    return text;
  }
};

TEST_F(LanguageSelectDlgTest, StartsOnTheStoredLanguageOrOnNone) {
  struct Row {
    const char* name;
    std::string stored;  // empty: nothing stored
    std::string selected;
  } const rows[] = {{"nothing stored", "", "Auto"},
                    {"a listed language", "French", "French"},
                    {"a name of no row", "Klingon", "(none)"},
                    {"a name far too long", std::string(10000, 'F'), "(none)"}};
  // The order matters: nothing clears the file between rows, so the row with nothing stored has to
  // run first.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.stored.empty()) Store(row.stored);
    zolLanguageSelectDlgC dialog(0, kDlgModal);
    ASSERT_TRUE(dialog.GetSysObj());
    std::int32_t count = 0;
    List(dialog)->GetCount(&count);
    EXPECT_GT(count, 1) << "Auto and the languages";
    // Read without an opening event: the dialog has chosen its row by the time it is constructed.
    EXPECT_EQ(Selected(dialog), row.selected);
  }
}

TEST_F(LanguageSelectDlgTest, OkStoresTheChoiceOnlyWithARowSelected) {
  Store("Klingon");
  zolLanguageSelectDlgC dialog(0, kDlgModal);
  uitest::OpenShown(dialog);
  // The first press finds no row, because "Klingon" matches none. OK must then neither close the
  // dialog nor overwrite the stored name.
  uitest::PressButton(dialog, kIdOk);
  EXPECT_FALSE(dialog.IsDone()) << "no row: the dialog stays open";
  EXPECT_EQ(Stored(), "Klingon");
  ASSERT_TRUE(List(dialog)->SelectText("Auto"));
  uitest::PressButton(dialog, kIdOk);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(Stored(), "Auto");
}

TEST_F(LanguageSelectDlgTest, TheCloseBoxWritesNothing) {
  zolLanguageSelectDlgC dialog(0, kDlgModal);
  uitest::OpenShown(dialog);
  // Selects a row first, so that there is a choice which the close box could wrongly store.
  ASSERT_TRUE(List(dialog)->SelectText("German"));
  zolEventDlg close(DLG_CLOSEREQ);
  dialog.DispatchEvent(kIdDialog, &close);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_EQ(dialog.GetResult(), 0);
  EXPECT_EQ(Stored(), "(none)");
}

}  // namespace
