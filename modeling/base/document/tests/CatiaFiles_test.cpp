// CATIA files cannot be read or written: every road says so once and
// leaves the documents, the windows and the disk as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "document_fixture.h"
#include "files/CatiaFiles.h"

namespace {

// Counts the requests for a new document window, so a test can show that none was made.
class CatiaFilesTest : public StringsDocumentTest {
 protected:
  void SetUp() override {
    StringsDocumentTest::SetUp();
    // The hooks set by the base fixture are copied and one is replaced, so the base SetUp has to
    // run first.
    FileDocumentHooks hooks = FILE_DocumentHooks();
    hooks.openNewDocument = [] {
      ++Opened();
      return false;
    };
    FILE_SetDocumentHooks(hooks);
    Opened() = 0;
  }
  // The hook's lambda captures nothing, so the count is static and outlives a test; SetUp zeroes
  // it.
  static int& Opened() {
    static int opened = 0;
    return opened;
  }
};

TEST_F(CatiaFilesTest, OpenImportAndSaveSayUnavailableAndDoNothing) {
  Add("kept");
  const std::string model = dir + "part.model";
  // The file really exists, so the refusal cannot come from a missing file.
  ASSERT_TRUE(zoltest::WriteFile(model, "CATIA V4 data"));
  struct Case {
    const char* road;
    short (*run)(FileSpec& file);
  };
  const Case cases[] = {
      {"open", [](FileSpec& file) { return FILE_OpenFile(file, kFileTypeCatia, 103); }},
      {"import", [](FileSpec& file) { return FILE_OpenFile(file, kFileTypeCatia, 102); }},
      {"save", [](FileSpec& file) { return FILE_SaveFile(file, kFileTypeCatia, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    boxes.clear();
    const int groups = gUndo->CountUndoGroups();
    // Saving aims at a name not yet on disk, so the check after the loop shows that nothing was
    // written.
    FileSpec file(dir.c_str(), std::string(c.road) == "save" ? "out.model" : "part.model");
    EXPECT_EQ(c.run(file), 0);
    // Exactly one box for each road: neither silence nor a second message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(kCatiaFormatName), std::string::npos) << boxes[0];
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    EXPECT_EQ(Opened(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "out.model"));
}

}  // namespace
