// Image files through the open roads: opened by name or through the open
// command, an image file is handed to the picture placement of the current
// document instead of being read as a model; the document keeps its file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/document/FileCommands.h"
#include "base/document/FileOpenDispatcher.h"
#include "document_fixture.h"

namespace {

// Names handed to the placePicture hook, in call order. The hook captures nothing, so its record
// and its answer live at namespace scope and SetUp puts both back before each test.
std::vector<std::string> gPlaced;
bool gPlaceAnswer = true;

class PictureFileOpenTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    gPlaced.clear();
    gPlaceAnswer = true;
    // Starts from the hooks the base SetUp installed and replaces placePicture alone, so the
    // scripted questions keep working. The base TearDown clears the whole set again.
    FileDocumentHooks hooks = FILE_DocumentHooks();
    hooks.placePicture = [](const FileSpec& file) {
      gPlaced.push_back(file.Name());
      return gPlaceAnswer;
    };
    FILE_SetDocumentHooks(hooks);
  }
};

TEST_F(PictureFileOpenTest, ImageNamesArePlacedAndModelsAreRead) {
  struct Case {
    const char* name;
    bool placed;
  };
  // Case does not matter, and a file called just "png" counts as an image too. Only the last
  // extension counts, and it must match in full, so "model.pn" is no image.
  const Case cases[] = {{"shot.png", true}, {"Photo.JPG", true}, {"scan.tiff", true}, {"png", true},
                        {"model.tar.gz", false}, {"model.pn", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPlaced.clear();
    ASSERT_TRUE(zoltest::WriteFile(dir + c.name, "not really an image"));
    // Taken anew for each case, because a model read in an earlier case may have changed the
    // current file.
    const FileSpec before = CurrentFileSpec();
    FILE_OpenNamedFile(dir.c_str(), c.name, 0);
    EXPECT_EQ(gPlaced, c.placed ? std::vector<std::string>{c.name} : std::vector<std::string>{});
    if (c.placed) {
      EXPECT_EQ(CurrentFileSpec().Name(), before.Name()) << "the document keeps its own file";
    }
  }
}

TEST_F(PictureFileOpenTest, TheResultIsThePlacementsAndAMissingFilePlacesNothing) {
  ASSERT_TRUE(zoltest::WriteFile(dir + "a.png", "x"));
  FileSpec present(dir.c_str(), "a.png");
  EXPECT_EQ(FILE_OpenFile(present, kOpenedPictureType, 103), 1);
  gPlaceAnswer = false;
  EXPECT_EQ(FILE_OpenFile(present, kOpenedPictureType, 103), 0);
  // Both opens above recorded "a.png". With the list emptied, it is the list that shows the hook
  // was not reached, since gPlaceAnswer is still false and would give 0 as well.
  gPlaced.clear();
  FileSpec absent(dir.c_str(), "absent.png");
  EXPECT_EQ(FILE_OpenFile(absent, kOpenedPictureType, 103), 0);
  EXPECT_TRUE(gPlaced.empty());
  FileDocumentHooks hooks = FILE_DocumentHooks();
  hooks.placePicture = nullptr;
  FILE_SetDocumentHooks(hooks);
  EXPECT_EQ(FILE_OpenFile(present, kOpenedPictureType, 103), 0) << "no placement: nothing opened";
}

}  // namespace
