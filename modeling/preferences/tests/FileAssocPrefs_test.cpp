// The file-association preferences: flags over the factory file, changed
// keys written in their order, the registry file's blocks and escapes, and
// the desktop's XDG files for the ticked types (and gone for the others).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/DataFolders.h"
#include "preferences/DesktopAssociations.h"
#include "preferences/FileAssocPrefs.h"
#include "testing/test_env.h"

namespace {

// A group on the test's own INI files. The other outputs of registering are redirected separately,
// in Group().
class AssocGroup : public zolFileAssocPrefsGroup {
 public:
  AssocGroup(std::string user, std::string factory) : user_(std::move(user)), factory_(std::move(factory)) {}
  std::string GetIniFileName(char*, int) const override { return FileId == kFactoryFile ? factory_ : user_; }

 private:
  std::string user_, factory_;
};

class FileAssocPrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = zoltest::MakeTempFolder("assoc");
    user = dir + "glPrefs.ini";
    factory = dir + "glFactoryPrefs.ini";
    ext = dir + "ext.reg";
    // A small registry file with the header, one key and one value. Its bytes must come back
    // unchanged at the start of the generated file, and its "Pelmor.v8" matters to a search
    // further down.
    ASSERT_TRUE(zoltest::WriteFile(ext, "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\.pn]\r\n@=\"Pelmor.v8\"\r\n"));
  }
  // Builds a loaded group whose desktop files go below the test folder, so that registering leaves
  // the real user's associations alone. With no INI file present, all five flags keep their
  // default of 1.
  std::unique_ptr<AssocGroup> Group() {
    auto group = std::make_unique<AssocGroup>(user, factory);
    group->Load();
    // The blank in the path makes missing quotes show up in the command lines, and the base name
    // "prog" taken from it appears in the names of the generated files.
    group->ProgramPathOverride = "/opt/Model Tool/prog.v8";
    group->ExtRegOverride = ext;
    group->DataHomeOverride = dir + "data";
    group->ConfigHomeOverride = dir + "config";
    // Stands in for the program that refreshes the desktop's databases. It does nothing and
    // reports success.
    group->UpdateProgramOverride = "/bin/true";
    return group;
  }
  bool Exists(const std::string& path) const { return std::filesystem::exists(dir + path); }
  std::string dir, user, factory, ext;
};

TEST_F(FileAssocPrefs, FlagsReadOverTheFactoryFileAndOnlyChangedOnesAreWritten) {
  ASSERT_TRUE(zoltest::WriteFile(factory, "[Associations]\ntw=FALSE\nqm6=FALSE\n"));
  ASSERT_TRUE(zoltest::WriteFile(user, "[Associations]\nqm6=TRUE\n"));
  AssocGroup group(user, factory);
  group.Load();
  // The array is not in the order of the keys in the file: index 1 is ul and index 3 is tw. The
  // single 0 is the factory's tw=FALSE, while qm6 is back at 1 through the user's TRUE.
  EXPECT_EQ(group.Flags, (std::array<std::int16_t, 5>{1, 1, 1, 0, 1}));
  group.Flags[1] = 0;  // ul
  group.Save();
  const std::string written = zoltest::ReadFile(user);
  EXPECT_NE(written.find("ul=FALSE"), std::string::npos);
  EXPECT_EQ(written.find("pn="), std::string::npos) << "unchanged keys stay unwritten";
  // The earlier save left a file with some of the keys. Removing it means the order checked below
  // comes from the forced save alone.
  std::filesystem::remove(user);
  group.ForceWrite = 1;
  group.Save();
  const std::string all = zoltest::ReadFile(user);
  // The order pn, tv, ul, qm6, tw.
  EXPECT_LT(all.find("pn="), all.find("tv="));
  EXPECT_LT(all.find("tv="), all.find("ul="));
  EXPECT_LT(all.find("qm6="), all.find("tw="));
}

TEST(FileAssocNames, BaseNamesAndEscapes) {
  // Both slash directions separate folders on any platform, and the name ends at its first dot, so
  // "duze.vu.ru" gives "duze" and not "duze.vu".
  EXPECT_EQ(ProgramBaseName("C:\\Apps\\Model Tool\\prog.exe"), "prog");
  EXPECT_EQ(ProgramBaseName("/opt/tool/duze.vu.ru"), "duze");
  EXPECT_EQ(ProgramBaseName("plain"), "plain");
  // The result carries its own surrounding quotes. Inside them each backslash and each quote gets
  // a backslash in front, so C:\A becomes C:\\A in the file.
  EXPECT_EQ(RegistryString("\"C:\\A\\p.exe\",1"), "\"\\\"C:\\\\A\\\\p.exe\\\",1\"");
  EXPECT_EQ(RegistryString(""), "\"\"");
  EXPECT_EQ(DesktopExecQuoted("/opt/my tool/prog"), "\"/opt/my tool/prog\"");
  // A '$', '"' and '`' are escaped inside the quotes, '%' doubled, and the
  // value's own escaping doubles every backslash once more.
  EXPECT_EQ(DesktopExecQuoted("/a$b\"c`d%e\\f"), "\"/a\\\\$b\\\\\"c\\\\`d%%e\\\\\\\\f\"");
}

TEST_F(FileAssocPrefs, NoTypeTickedWritesExtRegAloneAndRemovesEarlierRegistrations) {
  std::unique_ptr<AssocGroup> owned = Group();
  AssocGroup& group = *owned;
  // The first run with all types ticked creates the files. Without it, their absence after the
  // second run would prove nothing.
  ASSERT_TRUE(group.RegisterAssociations().ok);
  EXPECT_TRUE(Exists("data/mime/packages/prog-pn.xml"));
  EXPECT_TRUE(Exists("data/applications/prog.desktop"));
  group.Flags.fill(0);
  const DesktopAssociationResult result = group.RegisterAssociations();
  EXPECT_TRUE(result.ok);
  // With no type ticked nothing is added to the registry text, so it equals the source file byte
  // for byte.
  EXPECT_EQ(zoltest::ReadFile(FILE_GetTempFilePath("prodassoc.reg")), zoltest::ReadFile(ext));
  EXPECT_FALSE(Exists("data/mime/packages/prog-pn.xml"));
  EXPECT_FALSE(Exists("data/applications/prog.desktop"));
  // The default entries of the first run must go as well, or the desktop would still point at an
  // entry file that has been removed.
  EXPECT_EQ(zoltest::ReadFile(dir + "config/mimeapps.list").find("prog.desktop"), std::string::npos);
}

TEST_F(FileAssocPrefs, OneTickedTypeGivesItsBlockPackageEntryAndDefault) {
  // The list starts with a line of another program and an older default for the very type being
  // registered, to show that the first is kept and the second replaced.
  ASSERT_TRUE(zoltest::WriteFile(dir + "config/mimeapps.list",
                                 "[Default Applications]\ntext/plain=editor.desktop\napplication/x-prog-tw=old.desktop;\n"));
  std::unique_ptr<AssocGroup> owned = Group();
  AssocGroup& group = *owned;
  group.Flags = {0, 0, 0, 1, 0};  // .tw only
  ASSERT_TRUE(group.RegisterAssociations().ok);

  const std::string reg = zoltest::ReadFile(FILE_GetTempFilePath("prodassoc.reg"));
  // Searching backwards from position 0 can match at the start only, so a result of 0 means the
  // text begins with those bytes.
  ASSERT_EQ(reg.rfind(zoltest::ReadFile(ext), 0), 0u) << "ext.reg's bytes first";
  EXPECT_NE(reg.find("[HKEY_CLASSES_ROOT\\TarvexSolids]"), std::string::npos);
  // The description shown for the type is made from the program's base name.
  EXPECT_NE(reg.find("\"prog Drawing\""), std::string::npos);
  EXPECT_NE(reg.find("[HKEY_CLASSES_ROOT\\TarvexSolids\\shell\\open\\command]"), std::string::npos);
  // Read without the C++ escapes, the file holds the program path and %1 each between \" marks, so
  // a path or document name with blanks stays one argument.
  EXPECT_NE(reg.find("\"\\\"/opt/Model Tool/prog.v8\\\" \\\"%1\\\"\""), std::string::npos);
  // The bracket is part of the search on purpose. The copied source text contains "Pelmor.v8" as a
  // value, and only a key header of an unticked type would end in a bracket.
  EXPECT_EQ(reg.find("Pelmor.v8]"), std::string::npos);

  const std::string package = zoltest::ReadFile(dir + "data/mime/packages/prog-tw.xml");
  EXPECT_NE(package.find("<glob pattern=\"*.tw\"/>"), std::string::npos);
  EXPECT_NE(package.find("type=\"application/x-prog-tw\""), std::string::npos);
  EXPECT_FALSE(Exists("data/mime/packages/prog-pn.xml"));
  const std::string entry = zoltest::ReadFile(dir + "data/applications/prog.desktop");
  // The path stands in quotes and %f outside them, as the desktop replaces the field code with the
  // document's path itself.
  EXPECT_NE(entry.find("Exec=\"/opt/Model Tool/prog.v8\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=application/x-prog-tw;\n"), std::string::npos);
  const std::string apps = zoltest::ReadFile(dir + "config/mimeapps.list");
  EXPECT_NE(apps.find("text/plain=editor.desktop"), std::string::npos) << "other programs' lines stay";
  EXPECT_NE(apps.find("application/x-prog-tw=prog.desktop;"), std::string::npos);
  // The new default takes the old one's place; it is not added to it in the same line.
  EXPECT_EQ(apps.find("old.desktop"), std::string::npos);
}

TEST_F(FileAssocPrefs, FailedStepsAreReported) {
  std::unique_ptr<AssocGroup> owned = Group();
  AssocGroup& group = *owned;
  // Stands in for a refresh program that runs but reports failure.
  group.UpdateProgramOverride = "/bin/false";
  const DesktopAssociationResult result = group.RegisterAssociations();
  EXPECT_FALSE(result.ok);
  // The size is asserted, not expected, and it must be one: a failing refresh is reported once and
  // the steps that did succeed add nothing.
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_TRUE(Exists("data/applications/prog.desktop")) << "what could be written stays written";
}

TEST_F(FileAssocPrefs, AMissingExtRegRegistersNothingAndLeavesNoPartialFile) {
  std::unique_ptr<AssocGroup> owned = Group();
  AssocGroup& group = *owned;
  group.ExtRegOverride = dir + "missing.reg";
  const DesktopAssociationResult result = group.RegisterAssociations();
  EXPECT_FALSE(result.ok);
  // An ASSERT because the next line reads entry 0, which must not happen on an empty list.
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_NE(result.failures[0].find("missing.reg"), std::string::npos);
  // The generated file has to be absent altogether. A file that held the added blocks without the
  // leading text could otherwise be imported as if it were complete.
  EXPECT_FALSE(std::filesystem::exists(FILE_GetTempFilePath("prodassoc.reg")));
  // The failure comes before the desktop's part, so neither an entry nor a defaults list is made.
  EXPECT_FALSE(Exists("data/applications/prog.desktop"));
  EXPECT_FALSE(Exists("config/mimeapps.list"));
}

}  // namespace
