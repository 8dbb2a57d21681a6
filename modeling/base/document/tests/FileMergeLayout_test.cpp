// Layouts merged into the current document: one undo group for a layout that
// reads, nothing at all for one that is missing, damaged or newer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/document/FileSaveDispatcher.h"
#include "base/document/NativeDocument.h"
#include "base/PathNames.h"
#include "document_fixture.h"

namespace {

class FileMergeLayoutTest : public DocumentTest {
 protected:
  // Saves the given entities as a layout in the installed Layouts folder,
  // with the header version when one is given; the document is left as it was.
  void WriteLayout(const std::string& name, const std::vector<const char*>& entities, double version = 0) {
    EntListClass layout;
    gEntList = &layout;
    for (const char* entity : entities) Add(entity);
    const std::string folder = Installed() + "Layouts/";
    ASSERT_TRUE(FILE_CreateFolderPath(folder));
    if (version == 0) {
      FileSpec spec(folder.c_str(), name.c_str());
      spec.Untitled = 0;
      EXPECT_EQ(FILE_SaveFile(spec, 1, 1), 1);
    } else {
      ModelSetHeaderVersion(version);
      ModelStream* stream = ModelFileOpen(kModelStreamBinary, kModelFileWrite, (folder + name).c_str(), nullptr, 1);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(FILE_WriteNativeModel(FileSpec(), false, stream, kModelStreamBinary), 1);
    }
    layout.DeleteAll();
    Publish();
  }
};

TEST_F(FileMergeLayoutTest, ALayoutArrivesAsOneUndoGroupAndFitsTheView) {
  Add("mine");
  WriteLayout("A4.pn", {"frame", "title block"});
  CurrentFileSpec() = FileSpec();
  ASSERT_EQ(FILE_MergeLayoutFile("a4.PN"), 1) << "layouts are found without regard to case";
  EXPECT_EQ(Names(), (std::vector<std::string>{"mine", "frame", "title block"}));
  EXPECT_EQ(gUndo->CountUndoGroups(), 1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(CurrentFileSpec().Name(), "") << "the document keeps its own file";
  gUndo->PerformUndo(0);
  EXPECT_EQ(Names(), std::vector<std::string>{"mine"});
}

TEST_F(FileMergeLayoutTest, AMissingDamagedOrNewerLayoutChangesNothing) {
  Add("mine");
  WriteLayout("good.pn", {"frame"});
  const std::string good = zoltest::ReadFile(Installed() + "Layouts/good.pn");
  zoltest::WriteFile(Installed() + "Layouts/cut.pn", good.substr(0, good.size() - 20));
  zoltest::WriteFile(Installed() + "Layouts/text.pn", "not a model file at all");
  WriteLayout("newer.pn", {"frame"}, kProgramVersionNumber + 10);
  for (const char* name : {"missing.pn", "cut.pn", "text.pn", "newer.pn", "", "../Layouts/good.pn"}) {
    SCOPED_TRACE(name);
    boxes.clear();
    EXPECT_EQ(FILE_MergeLayoutFile(name), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"mine"});
    EXPECT_EQ(gUndo->CountUndoGroups(), 0);
    EXPECT_EQ(boxes.size(), 1u) << "one clear message";
  }
  EXPECT_EQ(FILE_MergeLayoutFile(nullptr), 0);
  gEntList = nullptr;
  EXPECT_EQ(FILE_MergeLayoutFile("good.pn"), 0) << "no document, nothing to merge into";
}

TEST(FilePathTest, FolderOfAPathAndPathsBesideAFile) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {{"/home/a/model.pn", "/home/a/"}, {"/home/a/", "/home/"},   {"C:\\parts\\x.tw", "C:\\parts\\"},
                        {"C:x.tw", "C:"},                  {"model.pn", "m"},        {"/", "/"},
                        {"", ""},                          {"a/b\\c", "a/b\\"}};
  for (const Case& c : cases) EXPECT_EQ(FILE_FolderOfPath(c.path), c.folder) << c.path;
  EXPECT_EQ(FILE_PathInFolderOf(FileSpec("/work/models/", "part.pn"), "IGSRead.LOG"), "/work/models/IGSRead.LOG");
}

}  // namespace
