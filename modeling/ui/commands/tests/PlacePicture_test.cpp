// Placing a picture: the picked point becomes its top-left corner and the
// picture takes its pixel size under the view's zoom; nothing is placed for
// a file that cannot be read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "ToolInputFixture.h"
#include "base/FileSpec.h"
#include "base/MessageBoxDlg.h"
#include "testing/test_env.h"
#include "cad_entities/core/EntList.h"
#include "dialogs/EntEditDlg.h"
#include "drafting/PictClass.h"
#include "ui/commands/PlacePicture.h"
#include "ui/commands/ToolInput.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"

namespace {

namespace fs = std::filesystem;

class PlacePictureTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    dir_ = fs::temp_directory_path() / ("place_picture_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    PictClass picture(1, 2, 3);
    ASSERT_TRUE(picture.Rescale(20, 10));
    ASSERT_EQ(picture.SaveToFile((dir_ / "p.png").string().c_str()), 1);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ToolInputTest::TearDown();
  }
  FileSpec File(const char* name) const { return FileSpec((dir_.string() + "/").c_str(), name); }
  int Count() const {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) ++n;
    return n;
  }
  // A click at client (100, 100), the model point (10, 20), played back.
  void PickAt100() {
    time_ += 1000;
    JournalPlayRecords({Record(plat::WM_LBUTTONDOWN, 100, 100, time_, plat::MK_LBUTTON),
                        Record(plat::WM_LBUTTONUP, 100, 100, time_ + 50)});
  }
  fs::path dir_;
  int time_ = 3000;
};

TEST_F(PlacePictureTest, ThePickedPointIsTheTopLeftCorner) {
  for (short mode : {kPlacePictureOpened, kPlacePictureAsIcon}) {
    SCOPED_TRACE(mode);
    const int before = Count();
    PickAt100();
    ASSERT_TRUE(PlacePicture(mode, File("p.png")));
    ASSERT_EQ(Count(), before + 1);
    auto* picture = dynamic_cast<PictClass*>(gEntList->LastEntity());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->FileName, "p.png");
    EXPECT_EQ(picture->DisplayStyle, mode == kPlacePictureAsIcon ? PictClass::kStyleIcon : PictClass::kStyleImage);
    EXPECT_EQ(picture->Width, 20);
    const double f = view.GetZoomPercent() / 100.0;
    const double w = static_cast<int>(20 * f) / 10.0, h = static_cast<int>(10 * f) / 10.0;
    const Pt3D expected[4] = {{10, 20, 0}, {10 + w, 20 - h, 0}, {10, 20 - h, 0}, {10 + w, 20, 0}};
    ASSERT_EQ(picture->NumDefPts, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(picture->Pts[i].x, expected[i].x, 1e-9) << i;
      EXPECT_NEAR(picture->Pts[i].y, expected[i].y, 1e-9) << i;
    }
  }
}

// A file that holds no readable picture (missing, of an unknown kind, cut
// short) is refused with a box before any corner is asked for.
TEST_F(PlacePictureTest, NothingIsPlacedWithoutAReadablePicture) {
  {
    const std::string whole = zoltest::ReadFile((dir_ / "p.png").string());
    std::FILE* cut = std::fopen((dir_ / "cut.png").string().c_str(), "wb");
    ASSERT_NE(cut, nullptr);
    std::fwrite(whole.data(), 1, whole.size() / 2, cut);
    std::fclose(cut);
  }
  std::vector<std::string> boxes;
  SetMessageBoxDlgAnswerer([&](const char* text, const char*, int) {
    boxes.push_back(text ? text : "");
    return 1;
  });
  const int before = Count();
  for (const char* name : {"absent.png", "p.lwi", "cut.png"}) {
    SCOPED_TRACE(name);
    boxes.clear();
    EXPECT_FALSE(PlacePicture(kPlacePictureOpened, File(name)));
    ASSERT_EQ(boxes.size(), 1u) << "no corner is asked for";
    EXPECT_NE(boxes[0].find("no picture the program can read"), std::string::npos) << boxes[0];
  }
  EXPECT_FALSE(PlacePicture(kPlacePictureAsIcon, File("absent.png")));
  SetMessageBoxDlgAnswerer(nullptr);
  EXPECT_EQ(Count(), before);
}

// A placed picture is one undo step: Undo takes it away again.
TEST_F(PlacePictureTest, ThePlacementIsOneUndoStep) {
  UndoManager undo;
  gUndo = &undo;
  const int before = Count();
  PickAt100();
  ASSERT_TRUE(PlacePicture(kPlacePictureOpened, File("p.png")));
  ASSERT_FALSE(undo.IsUndoEmpty());
  undo.PerformUndo(0);
  int live = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) live += e->GetEnt()->Header.Deleted ? 0 : 1;
  EXPECT_EQ(live, before);
  gUndo = nullptr;
}

// Activating a selection that holds a picture shown as its icon shows its
// image once and leaves it an icon; only a selection without such a picture
// opens the Edit Object dialog.
TEST_F(PlacePictureTest, ActivatingTheSelectionShowsIconPicturesOrEditsTheRest) {
  ToolInputHooks hooks;
  hooks.selectedCount = [] {
    int n = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) n += e->GetEnt()->Header.Selected ? 1 : 0;
    return n;
  };
  SetToolInputHooks(hooks);
  EXPECT_EQ(ActivateSelection(), 0) << "nothing selected";
  auto* picture = new PictClass(1, 2, 3);
  ASSERT_TRUE(picture->Rescale(20, 10));
  gEntList->Append(picture);
  picture->Header.Selected = 1;
  const struct {
    const char* name;
    std::uint8_t style;
    bool edited;
  } cases[] = {{"an icon", PictClass::kStyleIcon, false}, {"an image", PictClass::kStyleImage, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picture->SetDisplayStyle(c.style);
    EXPECT_EQ(ActivateSelection(), 1);
    EXPECT_EQ(picture->GetDisplayStyle(), c.style) << "the picture keeps its display";
    EXPECT_EQ(IsEntEditDlgOpen(), c.edited);
    EntEditDlgCommand(-1);
  }
  EntEditDlgCommand(0);
  picture->Header.Selected = 0;
}

}  // namespace
