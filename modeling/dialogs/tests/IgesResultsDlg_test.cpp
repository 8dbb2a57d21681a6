// The IGES results dialog: its rows of found, converted and the share cut
// towards zero, empty rows greyed, and the texts after an export.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/FolderResolver.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/ShellFolders.h"
#include "dialogs/zolIGESResultsDlgC.h"
#include "files/filters/IgesImport.h"
#include "plat/test.h"
#include "ui/tests/toolkit_fixture.h"
#include "test_paths.h"

namespace {

// The dialog with the staged English texts, as the user reads it.
class IgesResultsDlgTest : public uitest::ToolkitTest {
 protected:
  // The program folder has to be switched before the string table is loaded, as the staged texts
  // are found through it.
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // that follows.
    if (const char* old = std::getenv("ZOL_PROGRAM_DIR")) savedProgramDir_ = old;
    UseProgramFolder(std::string(ZOL_STAGE_DIR) + "/bin/");
    ASSERT_EQ(LoadStringTable(), 1);
  }
  // Undoes SetUp in reverse: the strings go first, then the folder, and the toolkit last.
  void TearDown() override {
    FreeStringTable();
    UseProgramFolder(savedProgramDir_);
    uitest::ToolkitTest::TearDown();
  }
  // The variable is set first and the remembered folder state dropped after it, so that the next
  // lookup starts from the new folder.
  static void UseProgramFolder(const std::string& folder) {
    setenv("ZOL_PROGRAM_DIR", folder.c_str(), 1);
    ResetExeFolder();
    FILE_ForgetFolderState();
  }
  std::string savedProgramDir_;
  // Reads at most what fits in 256 bytes; the zeroed buffer gives an empty string if nothing is
  // written.
  static std::string Text(zolDialog& dialog, std::int32_t id) {
    char text[256] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
  static std::string Title(zolDialog& dialog) {
    char text[256] = {};
    dialog.GetText(text, sizeof text);
    return text;
  }
};

// 2 of 3 is 66.67 and gives 66, 1 of 7 is 14.29 and gives 14. 999999 of 1000000 stays at 99, so
// 100 is not shown while anything is unconverted. A total of 0 gives 0 instead of a division by
// zero.
TEST(IgesConvertedPercent, IsCutTowardsZero) {
  struct Row {
    int total, converted, percent;
  } const rows[] = {{3, 2, 66}, {0, 0, 0}, {3, 3, 100}, {7, 1, 14}, {1000000, 999999, 99}};
  for (const Row& row : rows) EXPECT_EQ(IgesConvertedPercent(row.total, row.converted), row.percent) << row.total;
}

TEST_F(IgesResultsDlgTest, RowsShowTheCountsAndEmptyRowsAreGrey) {
  IgesStatistics statistics;
  // This flag chooses the import texts; the export test below sets it to 0.
  statistics.readFlag = 1;
  statistics.bodies = 3;
  statistics.bodiesMade = 2;
  statistics.curves = 5;
  statistics.curvesMade = 5;
  statistics.made = 7;
  zolIGESResultsDlgC dialog(statistics, 0, kDlgModal);
  uitest::OpenShown(dialog);
  // Bodies land in row 0 and curves in row 2. The other rows have no counts, so they show "0%" and
  // are disabled.
  struct Row {
    int row;
    const char *total, *converted, *percent;
    bool enabled;
  } const rows[] = {{0, "3", "2", "66%", true},
                    {1, "0", "0", "0%", false},
                    {2, "5", "5", "100%", true},
                    {3, "0", "0", "0%", false},
                    {4, "0", "0", "0%", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.row);
    // Each row takes four consecutive ids: label, total, converted, percent. Row 2 therefore
    // starts at kFirstRow + 8 and has its percentage at kFirstRow + 11.
    const std::int32_t label = zolIGESResultsDlgC::kFirstRow + 4 * row.row;
    EXPECT_EQ(Text(dialog, label + 1), row.total);
    EXPECT_EQ(Text(dialog, label + 2), row.converted);
    EXPECT_EQ(Text(dialog, label + 3), row.percent);
    // The label is included, so a row is greyed or enabled as a whole.
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(uitest::ControlEnabled(dialog, label + column), row.enabled) << column;
  }
  EXPECT_EQ(Title(dialog), LanguageText(2712));
  EXPECT_EQ(Text(dialog, zolIGESResultsDlgC::kNote), LanguageText(2722));
  EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{}) << "every text shows whole";
  uitest::PressButton(dialog, kIdOk);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_EQ(dialog.GetResult(), 0);
}

TEST_F(IgesResultsDlgTest, AfterAnExportTheNoteAndTitleSayExport) {
  IgesStatistics statistics;
  statistics.readFlag = 0;
  zolIGESResultsDlgC dialog(statistics, 0, kDlgModal);
  uitest::OpenShown(dialog);
  EXPECT_EQ(Title(dialog), LanguageText(2980));
  EXPECT_EQ(Text(dialog, zolIGESResultsDlgC::kNote), LanguageText(2979));
  // Without two different titles, the title check above could not tell an export from an import.
  EXPECT_NE(LanguageText(2980), LanguageText(2712));
  EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{}) << "every text shows whole";
}

}  // namespace
