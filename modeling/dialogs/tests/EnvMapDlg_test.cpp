// The environment map dialog over real controls and the shipped zebra
// files: the page each kind and variant shows and what it commits into the
// working copy, the countdown of the update button on a clock of the
// test's own, the close box as Cancel, and the colour channels' limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolTimer.h"
#include "dialogs/zolEnvMapDlg.h"
#include "dialogs/zolEnvMapPages.h"
#include "dialogs/tests/toolkit_folder_fixture.h"
#include "drafting/RenderImage.h"
#include "plat/control.h"
#include "plat/window.h"
#include "test_paths.h"
#include "testing/test_env.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolFilesDropDownControl.h"
#include "ui/zolListControl.h"

namespace {

// The test's own time, in timer ticks. It is shared by all tests in this file and is never set
// back, so it only moves forward; tests rely on differences, not on the absolute value.
std::uint32_t gEnvMapNow = 1000;
std::uint32_t EnvMapClock() { return gEnvMapNow; }

// Fixture that fills a toolkit folder with the shipped environment map pictures, puts the timer
// manager on the test clock, and drives the dialog by dispatching events by hand instead of
// running its modal loop.
class EnvMapDlgTest : public ToolkitFolderTest {
 protected:
  using D = zolEnvMapDlg;
  using Stripes = zolThicknessCtrlEMPage;
  void SetUp() override {
    ToolkitFolderTest::SetUp();
    // The previous caching state is kept so that TearDown can put it back for whatever test runs
    // next.
    caching_ = FILE_SetFolderCaching(false);
    const std::string folder = Installed() + "RurarIvadev/Textures/EnvMap/";
    std::filesystem::create_directories(folder);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZOL_DATA_SOURCE_DIR) + "/RurarIvadev/Textures/EnvMap"))
      std::filesystem::copy_file(entry.path(), folder + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
    // Folder lists read before the copy would lack the pictures just placed there, so they are
    // dropped only after the copying is done.
    FILE_ForgetFolderLists();
    gTimerMgr.SetClock(EnvMapClock);
  }
  void TearDown() override {
    // The clock and the folder state are global, so both are undone here, before the base fixture
    // takes its own setup down.
    gTimerMgr.SetClock(nullptr);
    FILE_SetFolderCaching(caching_);
    FILE_ForgetFolderLists();
    ToolkitFolderTest::TearDown();
  }
  bool caching_ = true;
  // Builds settings with no picture, so any picture or file name seen later was put there by the
  // dialog. Kind runs 0 to 2 for the known pages, subItem is the variant row, width runs from 0
  // (thinnest) to 4 (thickest), and direction is 0 for vertical and 1 for horizontal.
  static EnvMapSettings Stored(int kind, int subItem, int width, int direction) {
    EnvMapSettings s(EnvMapSettings::kNoPicture);
    s.ShaderType = kind;
    s.AttributeNum = subItem;
    s.ThicknessLevel = width;
    s.StripesOrientation = direction;
    return s;
  }
  static EnvMapSettings StoredColour(int kind, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    EnvMapSettings s = Stored(kind, 0, 2, 0);
    s.Red = red;
    s.Green = green;
    s.Blue = blue;
    return s;
  }
  // Shows the window and then sends DLG_OPENED itself, which also runs the first update of the
  // preview. A failed ASSERT in this helper leaves only the helper; the calling test goes on.
  static void Open(D& dialog) {
    ASSERT_TRUE(dialog.GetSysObj());
    plat::ShowWindow(dialog.GetSysObj(), plat::SW_SHOW);
    zolEventDlg opening(DLG_OPENED);
    dialog.DispatchEvent(D::kDialog, &opening);
    uitest::Drain();
  }
  static zolListControl* List(D& dialog, std::int32_t id) {
    return dynamic_cast<zolListControl*>(dialog.FindControlById(id));
  }
  // Selects the row first and dispatches the change afterwards, so the handler finds the new
  // selection when it looks at the list.
  static void Choose(D& dialog, std::int32_t listId, int row) {
    zolListControl* list = List(dialog, listId);
    ASSERT_TRUE(list && list->SetSelection(row));
    zolEventList changed(LIST_SELCHANGE, list);
    dialog.DispatchEvent(listId, &changed);
  }
  // Sends only the click event for the button's id; this helper does not set the button's checked
  // state.
  static void Radio(D& dialog, std::int32_t id) {
    zolEventRadioBtn chosen(RADIO_CLICKED);
    dialog.DispatchEvent(id, &chosen);
  }
  static std::string Caption(D& dialog, std::int32_t id) {
    char text[128] = {};
    dialog.GetControlText(id, text, sizeof text);
    return text;
  }
  // Moves the clock on and then makes a single pass over the timers. Tick(30) is therefore one
  // pass with a large step, not ten passes of 3.
  static void Tick(std::uint32_t ticks) {
    gEnvMapNow += ticks;
    gTimerMgr.Tick();
  }
};

TEST_F(EnvMapDlgTest, StoredStripesOfTheSecondVariantOpenInDirectionMode) {
  D dialog(Stored(2, 1, 2, 1), nullptr, 0, kDlgModal);
  // Starting from -1 makes a selection that was never read fail the comparisons below.
  std::int32_t kind = -1, variant = -1, variants = 0;
  List(dialog, D::kKinds)->GetSelection(&kind, nullptr, 0);
  List(dialog, D::kVariants)->GetSelection(&variant, nullptr, 0);
  List(dialog, D::kVariants)->GetCount(&variants);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(variants, 2);
  EXPECT_EQ(variant, 1);
  ASSERT_EQ(dialog.CurrentPage(), dialog.StripePage());
  EXPECT_EQ(dialog.StripePage()->Mode(), Stripes::kDirectionMode);
  // The stored settings had no picture, and DLG_OPENED has not been sent yet, so construction
  // alone turned width 2 and direction 1 into the medium horizontal file.
  EXPECT_EQ(dialog.Settings().GetPictureFile(), "ZebraMediumH.bmp") << "shown, then committed at once";
  EXPECT_FALSE(plat::IsWindowVisible(dialog.FindControlById(Stripes::kThinnest)->GetSysObj()));
  Open(dialog);
  EXPECT_TRUE(plat::IsWindowVisible(dialog.FindControlById(Stripes::kHorizontal)->GetSysObj()));
}

// Width and direction together name one file, while each variant edits just one of them. In the
// second row the start is width 2, direction 0; the horizontal button makes direction 1, then the
// thickest button makes width 4, giving ZebraThickestH.bmp. The sub-item ends as the variant
// chosen last, here 0.
TEST_F(EnvMapDlgTest, EachStripeChoiceCommitsItsFileAndKeepsTheOtherHalf) {
  struct Step {
    int variant;  // 0 width, 1 direction
    std::int32_t button;
  };
  struct Row {
    const char* name;
    std::vector<Step> steps;
    const char* file;
    int width, direction, subItem;
  } const rows[] = {
      {"thinnest", {{0, Stripes::kThinnest}}, "ZebraThinestV.bmp", 0, 0, 0},
      {"horizontal, then the thickest", {{1, Stripes::kHorizontal}, {0, Stripes::kThickest}}, "ZebraThickestH.bmp", 4,
       1, 0},
      {"vertical keeps the width", {{0, Stripes::kThinnest + 3}, {1, Stripes::kVertical}}, "ZebraThickV.bmp", 3, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    D dialog(Stored(2, 0, 2, 0), nullptr, 0, kDlgModal);
    Open(dialog);
    for (const Step& step : row.steps) {
      // The variant goes first, because it decides whether the page is in width or direction mode
      // when the button event arrives.
      Choose(dialog, D::kVariants, step.variant);
      Radio(dialog, step.button);
    }
    const EnvMapSettings& s = dialog.Settings();
    EXPECT_EQ(s.GetPictureFile(), row.file);
    EXPECT_EQ(s.ThicknessLevel, row.width);
    EXPECT_EQ(s.StripesOrientation, row.direction);
    EXPECT_EQ(s.AttributeNum, row.subItem);
    uitest::PressButton(dialog, kIdOk);
    EXPECT_EQ(dialog.GetResult(), 1);
  }
}

// No button on the new page is pressed: choosing the kind is enough to replace the stripes. Kind 1
// gets a generated picture without a file name, and kind 0 drops that picture again until a file
// is picked.
TEST_F(EnvMapDlgTest, AnotherKindCommitsItsDefaultVariantAtOnce) {
  D dialog(StoredColour(2, 10, 20, 30), nullptr, 0, kDlgModal);
  Open(dialog);
  Choose(dialog, D::kKinds, 1);
  EXPECT_EQ(dialog.Settings().ShaderType, 1);
  EXPECT_EQ(dialog.CurrentPage(), dialog.ColorPage());
  ASSERT_NE(dialog.Settings().GetPicture(), nullptr) << "a picture of the colour";
  EXPECT_EQ(dialog.Settings().GetPictureFile(), "");
  Choose(dialog, D::kKinds, 0);
  EXPECT_EQ(dialog.Settings().ShaderType, 0);
  EXPECT_EQ(dialog.Settings().GetPicture(), nullptr) << "no file chosen";
  EXPECT_EQ(dialog.Settings().FileNameStr, "None");
}

TEST_F(EnvMapDlgTest, AStoredKindOutsideTheThreeShowsNoPageAndOkCommitsNothing) {
  EnvMapSettings stored = Stored(7, 0, 2, 0);
  // A marker text: if OK wrote anything from a page, this name would be replaced.
  stored.FileNameStr = "kept";
  D dialog(stored, nullptr, 0, kDlgModal);
  Open(dialog);
  EXPECT_EQ(dialog.CurrentPage(), nullptr);
  EXPECT_FALSE(uitest::ControlEnabled(dialog, D::kVariants));
  uitest::PressButton(dialog, kIdOk);
  EXPECT_EQ(dialog.GetResult(), 1);
  EXPECT_EQ(dialog.Settings().ShaderType, 7);
  EXPECT_EQ(dialog.Settings().FileNameStr, "kept");
  EXPECT_EQ(dialog.Settings().GetPicture(), nullptr);
}

// Update draws the working copy's map on the chosen shape; the working copy
// keeps its own picture.
TEST_F(EnvMapDlgTest, UpdateDrawsTheMapOnTheChosenShape) {
  D dialog(Stored(2, 0, 2, 1), nullptr, 0, kDlgModal);
  Open(dialog);
  ASSERT_NE(dialog.Preview(), nullptr) << "drawn when the dialog opens";
  auto* shapes = dynamic_cast<zolDropDownControl*>(dialog.FindControlById(D::kPreview));
  ASSERT_TRUE(shapes && shapes->SetSelection(4));  // the sphere
  uitest::PressButton(dialog, D::kUpdate);
  // Fetched after the press, so that the pixels read below come from the redrawn preview.
  const RenderImage* preview = dialog.Preview();
  ASSERT_TRUE(preview && preview->IsValid());
  const int w = preview->GetWidth(), h = preview->GetHeight();
  std::uint8_t c[3] = {};
  ASSERT_TRUE(preview->GetPixel(0, 0, c));
  EXPECT_EQ(c[0] + c[1] + c[2], 3 * 255) << "the ground around the shape";
  int dark = 0, light = 0;
  // Walks down the middle column through the central half of the height, for example rows 50 to
  // 149 of 200. Horizontal stripes cross that column, so both dark and light rows must turn up;
  // values from 64 to 192 count as neither.
  for (int y = h / 4; y < 3 * h / 4; ++y) {
    preview->GetPixel(w / 2, y, c);
    dark += c[0] < 64;
    light += c[0] > 192;
  }
  EXPECT_GT(dark, 3) << "the horizontal stripes across the sphere";
  EXPECT_GT(light, 3);

  D plain(StoredColour(1, 200, 20, 10), nullptr, 0, kDlgModal);
  Open(plain);
  ASSERT_NE(plain.Preview(), nullptr);
  plain.Preview()->GetPixel(plain.Preview()->GetWidth() / 2, plain.Preview()->GetHeight() / 2, c);
  // The channels come in the order red, green, blue, and the centre pixel must carry the stored
  // 200 and 10 unchanged.
  EXPECT_EQ(c[0], 200) << "the plain colour on the shape";
  EXPECT_EQ(c[2], 10);

  D none(Stored(0, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(none);
  EXPECT_EQ(none.Settings().GetPicture(), nullptr) << "the preview leaves the working copy as it was";
}

// The class box shows its whole text beside its arrow.
TEST_F(EnvMapDlgTest, TheClassBoxShowsItsWholeText) {
  D dialog(Stored(2, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(dialog);
  zolControl* box = dialog.FindControlById(D::kPresets);
  ASSERT_TRUE(box && box->GetSysObj());
  plat::Rect r;
  plat::GetWindowRect(box->GetSysObj(), &r);
  const std::string text = Caption(dialog, D::kPresets);
  // An empty caption would pass the width comparison below without proving anything.
  ASSERT_FALSE(text.empty());
  EXPECT_LE(plat::GetControlTextWidth(box->GetSysObj(), text.c_str()) + 30, r.Width()) << text;
}

TEST_F(EnvMapDlgTest, TheCountdownRunsOnlyWithAutomaticUpdate) {
  D dialog(Stored(2, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(dialog);
  const std::string update = LanguageText(2837);
  const int opened = dialog.Updates();
  EXPECT_EQ(opened, 1) << "the update step runs when the dialog opens";
  Tick(100);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update) << "no countdown while 1014 is clear";
  uitest::PressButton(dialog, D::kUpdate);
  EXPECT_EQ(dialog.Updates(), opened + 1) << "pressed: at once";

  auto* automatic = dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(D::kAutoUpdate));
  // The box is checked before its event is sent, so the handler sees the new state and starts the
  // countdown.
  automatic->SetChecked(1);
  zolEventCheckBtn toggled(CHK_CLICKED);
  dialog.DispatchEvent(D::kAutoUpdate, &toggled);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update + " 1.0");
  // One expiry takes a tenth off the caption: 1.0 becomes 0.9 after 3 ticks.
  Tick(3);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update + " 0.9");
  // A change restarts it.
  Radio(dialog, Stripes::kThickest);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update + " 1.0");
  // Nine separate passes bring the restarted countdown from 1.0 to 0.1 without an update; the
  // tenth pass below runs it.
  for (int i = 0; i < 9; ++i) Tick(3);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update + " 0.1");
  EXPECT_EQ(dialog.Updates(), opened + 1);
  Tick(3);
  EXPECT_EQ(dialog.Updates(), opened + 2) << "ten expiries of 3 ticks";
  // As many ticks as a whole countdown; a timer still running would show up here.
  Tick(30);
  EXPECT_EQ(dialog.Updates(), opened + 2) << "the timer stays stopped";

  automatic->SetChecked(0);
  zolEventCheckBtn cleared(CHK_CLICKED);
  dialog.DispatchEvent(D::kAutoUpdate, &cleared);
  EXPECT_EQ(Caption(dialog, D::kUpdate), update);
}

TEST_F(EnvMapDlgTest, AnImageThatDoesNotLoadIsToldOnceAndLeavesTheList) {
  // The file has a bitmap's first two letters but no valid content, so it is listed by its name
  // and fails only on loading. It must exist before the dialog builds its list.
  ASSERT_TRUE(zoltest::WriteFile(Installed() + "RurarIvadev/Textures/EnvMap/Broken.bmp", "BM not a picture"));
  FILE_ForgetFolderLists();
  std::vector<std::string> told;
  // Records each message instead of showing a box that would wait for a user. It refers to the
  // local vector, so it is removed again once the event has been handled.
  SetMessageBoxDlgAnswerer([&told](const char* text, const char* title, int) {
    told.push_back(std::string(title) + ": " + text);
    return 1;
  });
  D dialog(Stored(0, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(dialog);
  auto* files = dynamic_cast<zolFilesDropDownControl*>(dialog.FindControlById(zolStringCtrlEMPage::kFiles));
  ASSERT_NE(files, nullptr);
  std::int32_t broken = -1, before = 0, after = 0;
  ASSERT_TRUE(files->FindText("Broken.bmp", &broken));
  files->GetCount(&before);
  files->SetSelection(broken);
  zolEventList chosen(LIST_SELCHANGE, files);
  dialog.DispatchEvent(zolStringCtrlEMPage::kFiles, &chosen);
  SetMessageBoxDlgAnswerer({});
  EXPECT_EQ(told, std::vector<std::string>{"Error: " + LanguageText(5555)});
  files->GetCount(&after);
  EXPECT_EQ(after, before - 1);
  EXPECT_EQ(files->SelectedFileName(), "");
  EXPECT_EQ(dialog.Settings().GetPicture(), nullptr);
  EXPECT_EQ(dialog.Settings().FileValue, 0);

  // A file that loads is kept by name and place.
  std::int32_t medium = -1;
  // Looked up only now, since the removal of the broken entry may have shifted the rows; FileValue
  // is compared with this current position.
  ASSERT_TRUE(files->FindText("ZebraMediumH.bmp", &medium));
  files->SetSelection(medium);
  zolEventList again(LIST_SELCHANGE, files);
  dialog.DispatchEvent(zolStringCtrlEMPage::kFiles, &again);
  EXPECT_EQ(dialog.Settings().GetPictureFile(), "ZebraMediumH.bmp");
  EXPECT_EQ(dialog.Settings().FileNameStr, "ZebraMediumH.bmp");
  EXPECT_EQ(dialog.Settings().FileValue, medium);
}

TEST_F(EnvMapDlgTest, TheCloseBoxIsCancel) {
  D dialog(Stored(2, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(dialog);
  zolEventDlg close(DLG_CLOSEREQ);
  dialog.DispatchEvent(D::kDialog, &close);
  EXPECT_TRUE(dialog.IsDone());
  // Zero tells Cancel from OK, which gives 1 in the tests above.
  EXPECT_EQ(dialog.GetResult(), 0);
}

TEST_F(EnvMapDlgTest, ATypedChannelStaysWithinAByte) {
  D dialog(Stored(1, 0, 2, 0), nullptr, 0, kDlgModal);
  Open(dialog);
  ASSERT_EQ(dialog.CurrentPage(), dialog.ColorPage());
  const std::int32_t red = zolColorCtrlEMPage::kChannel[0] + 1;
  struct Row {
    const char* typed;
    int stored;
  } const rows[] = {{"65", 65}, {"300", 255}, {"256", 255}, {"0", 0}};
  for (const Row& row : rows) {
    dialog.SetControlText(red, row.typed);
    zolEventEdit changed(EDIT_TEXTCHANGE);
    dialog.DispatchEvent(red, &changed);
    EXPECT_EQ(dialog.Settings().Red, row.stored) << row.typed;
    // The page's working colour and the dialog's settings must agree after each edit.
    EXPECT_EQ(dialog.ColorPage()->WorkingColor()[0], row.stored) << row.typed;
  }
}

}  // namespace
