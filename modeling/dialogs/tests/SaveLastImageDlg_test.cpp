// Save Last Image: every file type the dialog offers is written from a
// rendered picture and read back; the list starts at BMP and tells the two
// JPEG types apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/FileTypes.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "dialogs/zolSaveLastImageDlgC.h"
#include "drafting/PictClass.h"
#include "drafting/RenderImage.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

// Runs the image writers through PictClass and the dialog through its own events, in the folders
// that ToolkitFolderTest provides. One test saves a small picture once for each type in
// SaveLastImageTypes() and loads the file into a fresh PictClass. The other picks entries of the
// type list by their text and compares GetChosenType() with the expected number.
class SaveLastImageDlgTest : public ToolkitFolderTest {};

TEST_F(SaveLastImageDlgTest, EveryOfferedTypeIsWrittenAndReadBack) {
  RenderImage rendered(24, 16);
  // The gradient stays within a byte: x * 10 ends at 230 and y * 15 at 225.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      rendered.SetPixel(x, y, static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 15), 200);
  const PictClass picture(rendered);
  ASSERT_FALSE(picture.Failed());
  std::filesystem::create_directories(User());
  const std::vector<std::int16_t> types = SaveLastImageTypes();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.front(), 19) << "BMP first";
  for (std::int16_t type : {19, 69, 68, 22, 20, 21}) EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
  for (std::int16_t type : types) {
    // Two types with the same extension would share a path; that does no harm, because a file is
    // read back before the next one is written.
    const std::string path = User() + "last." + FILE_GetFileTypeExtension(type);
    ASSERT_EQ(picture.SaveToFile(path.c_str()), 1) << path;
    PictClass read;
    EXPECT_EQ(read.LoadImageFile(path.c_str()), 1) << path;
    if (type != 83) {  // icons are written at their own size
      EXPECT_EQ(read.Width, 24) << path;
      EXPECT_EQ(read.Height, 16) << path;
    }
  }
}

TEST_F(SaveLastImageDlgTest, TheListStartsAtBmpAndTellsTheJpegTypesApart) {
  zolSaveLastImageDlgC d(0, 1);
  EXPECT_EQ(d.GetChosenType(), 19) << "OK untouched";
  auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(zolSaveLastImageDlgC::kTypeList));
  ASSERT_NE(list, nullptr);
  // BMP comes last so that 19 has to be chosen again after another type, not just left over from
  // the start.
  for (const auto& [text, type] : {std::pair{"JPG", 68}, std::pair{"JPEG", 22}, std::pair{"BMP", 19}}) {
    ASSERT_TRUE(list->SelectText(text)) << text;
    zolEventList changed(LIST_SELCHANGE, list);
    d.DispatchEvent(zolSaveLastImageDlgC::kTypeList, &changed);
    EXPECT_EQ(d.GetChosenType(), type) << text;
  }
}

}  // namespace
