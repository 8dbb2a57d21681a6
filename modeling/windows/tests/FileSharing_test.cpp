// Files of open documents marked read-only while NetFileSharing is on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/EntList.h"
#include "preferences/PrefsMgr.h"
#include "testing/test_env.h"
#include "windows/tests/RecordedChange.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowFileHooks.h"

namespace {

// Drives open, save, close and the NetFileSharing switch on real files in a temporary folder and
// checks the permission bits on disk after each step. The fixture writes model files with chosen
// modes, opens them through the ordinary file commands and answers Yes to message boxes while
// recording their texts. A case that needs files marked on opening must switch the setting on
// before it opens them.
constexpr short kFileSharingBinary = 1;

class FileSharingTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    InstallWindowFileHooks();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      asked.push_back(r.text);
      return plat::IDYES;
    });
    dir = zoltest::MakeTempFolder("sharing");
  }
  // Undoes SetUp in reverse: the document hooks are cleared before the base fixture is torn down.
  void TearDown() override {
    FILE_SetDocumentHooks(FileDocumentHooks{});
    SetDocumentModifiedHook(nullptr);
    ShellTest::TearDown();
  }
  // A model file with the given permission bits, written from a document of
  // its own that is closed again.
  FileSpec WriteModel(const std::string& name, mode_t mode) {
    Window::OpenNew(0);
    auto* entity = new EntData;
    entity->Header.SetKind(EntKind::kUnclassed);
    gEntList->Append(entity);
    const short writer = globals->CurDrawWindow;
    FileSpec spec(dir.c_str(), name.c_str());
    spec.Untitled = 0;
    EXPECT_EQ(FILE_SaveFile(spec, kFileSharingBinary, 1), 1);
    CloseDocumentWindow(writer);
    // The mode is set last, once the writer's document is closed, so neither the save nor the
    // close can alter the bits a test starts from.
    chmod((dir + name).c_str(), mode);
    return spec;
  }
  mode_t Mode(const std::string& name) const {
    struct stat info {};
    stat((dir + name).c_str(), &info);
    // Drops the file type bits, so a regular file's 0100664 compares as 0664. If stat fails, the
    // zeroed struct gives 0.
    return info.st_mode & 07777;
  }
  // Opens the file into the empty document or a new one; its window's id.
  short Open(FileSpec spec) {
    EXPECT_EQ(FILE_OpenFile(spec, kFileSharingBinary, 101), 1);
    return globals->CurDrawWindow;
  }

  PrefsMgr prefs;
  std::string dir;
  std::vector<std::string> asked;
};

TEST_F(FileSharingTest, AnOpenFileIsReadOnlyUntilItsDocumentClosesAndGetsItsOwnBitsBack) {
  prefs.filePrefs.NetFileSharing = 1;
  const FileSpec spec = WriteModel("shared.pn", 0664);
  const short first = Open(spec);
  EXPECT_EQ(Mode("shared.pn"), 0444u);
  ASSERT_TRUE(CloseDocumentWindow(first));
  EXPECT_EQ(Mode("shared.pn"), 0664u) << "the very bits come back";

  // Save unlocks the file, writes it and locks it again, asking nothing.
  const short doc = Open(spec);
  RecordedChange();
  ASSERT_EQ(FILE_SaveDocument(1, 1), 1);
  EXPECT_TRUE(asked.empty());
  // 0222 covers the write bits of owner, group and others, so zero means nobody may write.
  EXPECT_EQ(Mode("shared.pn") & 0222, 0u);
  ASSERT_TRUE(CloseDocumentWindow(doc));
  EXPECT_NE(Mode("shared.pn") & S_IWUSR, 0u);
}

TEST_F(FileSharingTest, SwitchingTheSettingMarksOnlyFilesThatWereNotReadOnlyOfTheirOwn) {
  const std::string settings = dir + "glPrefs.ini";
  Open(WriteModel("mine.pn", 0664));
  Open(WriteModel("theirs.pn", 0444));
  ASSERT_EQ(asked.size(), 1u) << "opening the read-only file asks once";
  EXPECT_EQ(Mode("mine.pn"), 0664u) << "no marking while the setting is off";

  prefs.filePrefs.NetFileSharing = 1;
  prefs.filePrefs.SaveToFile(settings);
  // Both documents are still open; 0664 without its write bits is 0444, so the two files now look
  // alike and only switching off again tells them apart.
  EXPECT_EQ(Mode("mine.pn"), 0444u);
  EXPECT_EQ(Mode("theirs.pn"), 0444u);

  prefs.filePrefs.NetFileSharing = 0;
  prefs.filePrefs.SaveToFile(settings);
  EXPECT_EQ(Mode("mine.pn"), 0664u) << "the group's write bit comes back too";
  EXPECT_EQ(Mode("theirs.pn"), 0444u) << "read-only of its own, so left alone";
}

}  // namespace
