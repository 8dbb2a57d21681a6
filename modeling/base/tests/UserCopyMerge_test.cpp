/*
 * Looks up data files while the user, common and installed folders hold different copies, then
 * checks what the user's copy contains. The lookup can create that copy and add installed entries
 * to it, but values already present win. Text that cannot be read as ini stays exactly as it was.
 */
#include <gtest/gtest.h>

#include "base/FileTables.h"
#include "folder_fixture.h"

using UserCopyTest = FolderFixture;

TEST_F(UserCopyTest, SeededFromCommonCopyThenReceivesNewInstalledSections) {
  zoltest::WriteFile(Common() + "Environ/glPrefs.ini", "[Units]\r\nUnitType=4\r\n");
  zoltest::WriteFile(Installed() + "Environ/glPrefs.ini", "[Units]\r\nUnitType=1\r\n");

  const std::string path = FILE_GetFilePath(2, 0);
  EXPECT_EQ(path, User() + "Environ/glPrefs.ini");
  // The value 4 shows that the common copy is preferred to the installed one, which has 1.
  EXPECT_EQ(zoltest::ReadFile(path), "[Units]\r\nUnitType=4\r\n");
  EXPECT_EQ(zoltest::ReadFile(Common() + "Environ/glPrefs.ini"), "[Units]\r\nUnitType=4\r\n");

  // The next run after an update that brings a new section and entry.
  zoltest::WriteFile(Installed() + "Environ/glPrefs.ini",
                     "[Units]\r\nUnitType=1\r\nDisplayDecimalDigits=3\r\n\r\n[Skins]\r\nSkinName=Default\r\n");
  Forget();
  EXPECT_EQ(FILE_GetFilePath(2, 0), path);
  // UnitType keeps the user's 4 and the missing entry is added. Skins arrives as a new section
  // with an importded mark that the installed file does not have.
  EXPECT_EQ(zoltest::ReadFile(path),
            "\r\n[Units]\r\nUnitType=4\r\nDisplayDecimalDigits=3\r\n\r\n[Skins]\r\nimportded=true\r\nSkinName=Default\r\n");
  EXPECT_EQ(zoltest::ReadFile(Installed() + "Environ/glPrefs.ini"),
            "[Units]\r\nUnitType=1\r\nDisplayDecimalDigits=3\r\n\r\n[Skins]\r\nSkinName=Default\r\n");
}

TEST_F(UserCopyTest, FilesThatAreNotIniTextAreNeverRewritten) {
  const std::string colours = "255 0 0 red\n0 255 0 green\n";
  zoltest::WriteFile(User() + "Environ/RGB.txt", colours);
  zoltest::WriteFile(Installed() + "Environ/RGB.txt", "0 0 255 blue\n");
  EXPECT_EQ(FILE_GetFilePath(2, 3), User() + "Environ/RGB.txt");
  EXPECT_EQ(zoltest::ReadFile(User() + "Environ/RGB.txt"), colours);
}

TEST_F(UserCopyTest, UserCopyThatCannotBeReadWholeKeepsItsText) {
  // The line without an equals sign stops the file from being read whole, so not even the New
  // section is merged in.
  const std::string damaged = "[Units]\r\nUnitType=4\r\nno equals sign here\r\n[Later]\r\nx=1\r\n";
  zoltest::WriteFile(User() + "Environ/Shortcuts.ini", damaged);
  zoltest::WriteFile(Installed() + "Environ/Shortcuts.ini", "[New]\r\ny=2\r\n");
  EXPECT_EQ(FILE_GetFilePath(2, 12), User() + "Environ/Shortcuts.ini");
  EXPECT_EQ(zoltest::ReadFile(User() + "Environ/Shortcuts.ini"), damaged);
}
