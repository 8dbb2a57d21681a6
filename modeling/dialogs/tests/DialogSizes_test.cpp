// Dialogs at the size their layout is made for, with every text whole at
// the dialog font: Object Counts 200 by 467 with OK at its foot; the
// drawing view properties 613 by 224; Arrow
// Sizes 209 high and as wide as its caption needs; the tolerance dialog's
// fields each under or over a caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tests/staged_strings.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntPick.h"
#include "dialogs/ArrowSize.h"
#include "dialogs/zolArrowSizeDlgC.h"
#include "dialogs/zolAuxPropsDlgC.h"
#include "dialogs/zolGDTDlgC.h"
#include "dialogs/zolGDTFeatureControlCtlPage.h"
#include "dialogs/zolGDTSizeCalloutCtlPage.h"
#include "dialogs/StartupDialogs.h"
#include "dialogs/zolObjectCountDlgC.h"
#include "dialogs/zolPickObjDlgC.h"
#include "plat/message_box.h"
#include "plat/surface_text.h"
#include "plat/test.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDialog.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

// Builds each dialog on a toolkit window, compares its client area and control rectangles with
// fixed numbers or with its caption's width, and then mostly opens it to ask which texts are cut.
// SetUp loads the language strings, takes over message boxes and puts the fixture's own entity
// list behind the global pointer; TearDown gives both back before the toolkit goes down. Measuring
// needs a created window, so the tests assert GetSysObj before they read a size.
class DialogSizesTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    uitest::ToolkitTest::SetUp();
    // A fatal failure here keeps the test body from running, so no size is measured on dialogs
    // without their texts.
    ASSERT_TRUE(strings_.Loaded());
    UseDialogSettingsFile("");
    // The notice of a missing symbol font is answered.
    plat::SetMessageBoxAnswerer([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    // The list dies with the fixture, so the global pointer has to be put back in TearDown or the
    // next test would use a dead list.
    saved_ = gEntList;
    gEntList = &list_;
  }
  void TearDown() override {
    plat::SetMessageBoxAnswerer(nullptr);
    gEntList = saved_;
    uitest::ToolkitTest::TearDown();
  }
  // Uses EXPECT because ASSERT needs a function that returns nothing; a failed call is reported
  // and the caller still gets a rectangle, which starts as zeros.
  static plat::Rect Client(zolDialog& dialog) {
    plat::Rect client{};
    EXPECT_TRUE(plat::GetClientRect(dialog.GetSysObj(), &client));
    return client;
  }
  StagedStrings strings_;
  EntListClass list_;
  EntListClass* saved_ = nullptr;
};

TEST_F(DialogSizesTest, ObjectCountsIs200By467WithItsButtonAtTheFoot) {
  zolObjectCountDlgC dialog(0, 1);
  ASSERT_TRUE(dialog.GetSysObj());
  EXPECT_EQ(Client(dialog).Width(), 200);
  EXPECT_EQ(Client(dialog).Height(), 467);
  const zolRect ok = uitest::ControlRect(dialog, kIdOk);
  // With the next check this holds the button's lower edge above 455 and at most 467, so it sits
  // within the last 12 pixels without being clipped.
  EXPECT_GT(ok.bottom, 467 - 12);
  EXPECT_LE(ok.bottom, 467);
  uitest::OpenShown(dialog);
  // Comparing with an empty vector instead of asking for emptiness makes a failure print the texts
  // that are cut.
  EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{});
}

TEST_F(DialogSizesTest, ViewPropertiesIs613By224WithEveryControlInside) {
  AuxPropsValues values;
  values.name = "Front";
  zolAuxPropsWindow dialog(values, {});
  ASSERT_TRUE(dialog.GetSysObj());
  const plat::Rect client = Client(dialog);
  EXPECT_EQ(client.Width(), 613);
  EXPECT_EQ(client.Height(), 224);
  // Walks the ids as one consecutive range, so a control added between the two ends is covered by
  // itself; numbers without a control are skipped. Only the right and bottom edges are compared.
  for (std::int32_t id = zolAuxPropsWindow::kName; id <= zolAuxPropsWindow::kStyleGroup; ++id) {
    if (!dialog.FindControlById(id)) continue;
    const zolRect r = uitest::ControlRect(dialog, id);
    EXPECT_LE(r.bottom, 224) << id;
    EXPECT_LE(r.right, 613) << id;
  }
  uitest::OpenShown(dialog);
  EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{});
}

TEST_F(DialogSizesTest, ArrowSizesIs209HighWithItsCaptionWhole) {
  ArrowSize arrow{0.125, 0.042};
  // The prefix goes to the constructor, and the width is judged by the caption the window then
  // reports, so each pass has a minimum of its own while the height stays fixed.
  for (const char* prefix : {"Pen", "Dimension"}) {
    SCOPED_TRACE(prefix);
    zolArrowSizeDlgC dialog(&arrow, false, false, prefix, 0, 1);
    ASSERT_TRUE(dialog.GetSysObj());
    const plat::Rect client = Client(dialog);
    EXPECT_EQ(client.Height(), 209);
    // The title bar holds the caption, its icon and its three buttons.
    char caption[80] = {};
    plat::GetWindowText(dialog.GetSysObj(), caption, sizeof caption);
    // The allowance is 3 * 16 + 20 = 68 pixels beyond the text: a caption 150 wide needs a client
    // area of at least 218.
    EXPECT_GE(client.Width(), plat::SurfaceTextExtent(caption, 13, true).x + 3 * 16 + 20);
    EXPECT_LE(uitest::ControlRect(dialog, kIdCancel).bottom, 209);
    EXPECT_LE(uitest::ControlRect(dialog, kIdCancel).right, client.Width());
    uitest::OpenShown(dialog);
    EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{});
  }
}

// A window manager's title bar holds the caption beside the window's icon,
// its three buttons and their gaps, 100 pixels in all; a narrower dialog
// shows its caption cut ("Pick...ject").
TEST_F(DialogSizesTest, NarrowDialogsAreWideEnoughForTheirCaption) {
  // The record and the request are declared before the dialog that gets their addresses, so they
  // are destroyed after it.
  PickRecord candidate;
  PickRecord::Init(&candidate);
  const SelectRequest request;
  zolPickObjDlgC pick(&candidate, 0, &request, 0, 0);
  zolLanguageSelectDlgC language(0, kDlgModal);
  // The rows hold references, so the loop measures the same two dialogs that are used again below
  // it.
  const struct {
    const char* name;
    zolDialog& dialog;
  } cases[] = {{"Pick Object", pick}, {"language", language}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.dialog.GetSysObj());
    char caption[80] = {};
    plat::GetWindowText(c.dialog.GetSysObj(), caption, sizeof caption);
    // An empty caption would leave almost nothing to measure and let the width check pass without
    // meaning.
    ASSERT_NE(caption[0], '\0');
    EXPECT_GE(Client(c.dialog).Width(), plat::SurfaceTextExtent(caption, 13, true).x + 100);
  }
  // The pick list and its buttons fill the widened dialog.
  EXPECT_EQ(uitest::ControlRect(pick, zolPickObjDlgC::kList).right, Client(pick).Width());
  const zolRect ok = uitest::ControlRect(pick, kIdOk), cancel = uitest::ControlRect(pick, kIdCancel);
  // Compares the gap left of OK with the gap right of Cancel. One pixel is allowed for odd widths:
  // in 251 pixels, OK starting at 60 and Cancel ending at 190 leave 60 and 61.
  EXPECT_NEAR(ok.left, Client(pick).Width() - cancel.right, 1) << "the buttons stay centred";
}

TEST_F(DialogSizesTest, TheToleranceDialogsFieldsHaveWholeCaptions) {
  using Size = zolGDTSizeCalloutCtlPage;
  using Frame = zolGDTFeatureControlCtlPage;
  zolGDTDlgC dialog(nullptr, 0, kDlgModal | kDlgToolWindow);
  ASSERT_TRUE(dialog.GetSysObj());
  uitest::OpenShown(dialog);
  // Pairs each field with its caption by id. Caption ids count up from the first one of their
  // page, so the rows follow the order of the captions: the sixth field of the size page goes with
  // kFirstCaption + 5. A caption inserted in the middle shifts the rows after it.
  const struct {
    std::int32_t page, field, caption;
  } cases[] = {{Size::kPageId, Size::kCount, Size::kFirstCaption},
               {Size::kPageId, Size::kFeature, Size::kFirstCaption + 1},
               {Size::kPageId, Size::kNominal, Size::kFirstCaption + 2},
               {Size::kPageId, Size::kFirstValue, Size::kFirstCaption + 3},
               {Size::kPageId, Size::kQualifier, Size::kFirstCaption + 4},
               {Size::kPageId, Size::kModifier, Size::kFirstCaption + 5},
               {Frame::kPageId, Frame::kCharacteristic, Frame::kFirstColumnLabel},
               {Frame::kPageId, Frame::kShape, Frame::kFirstColumnLabel + 1},
               {Frame::kPageId, Frame::kTolerance, Frame::kFirstColumnLabel + 2},
               {Frame::kPageId, Frame::kUnitBasis, Frame::kFirstColumnLabel + 3},
               {Frame::kPageId, Frame::kMaterial, Frame::kFirstColumnLabel + 4},
               {Frame::kPageId, Frame::kOther, Frame::kFirstColumnLabel + 5},
               {Frame::kPageId, Frame::kProjected, Frame::kFirstColumnLabel + 6},
               {Frame::kPageId, Frame::kHeight, Frame::kFirstColumnLabel + 7},
               {Frame::kPageId, Frame::kDatums, Frame::kFirstColumnLabel + 8}};
  for (std::int32_t page : {Size::kPageId, Frame::kPageId}) {
    // The dialog is opened once and its pages are switched; the page must be up and Drain run
    // before texts and rectangles are read.
    ASSERT_TRUE(dialog.Tabs()->ShowPage(page));
    uitest::Drain();
    EXPECT_EQ(plat::test::CutTexts(dialog.GetSysObj()), std::vector<std::string>{}) << "page " << page;
    for (const auto& c : cases) {
      // Rows of the other page wait for their own pass, as a caption is expected to be shown only
      // with its page.
      if (c.page != page) continue;
      SCOPED_TRACE(c.field);
      zolControl* caption = dialog.FindControlById(c.caption);
      // Must be fatal, since the pointer is used on the next line.
      ASSERT_NE(caption, nullptr);
      EXPECT_TRUE(caption->IsShown());
      char text[64] = {};
      dialog.GetControlText(c.caption, text, sizeof text);
      EXPECT_NE(text[0], '\0');
      EXPECT_NE(text[0], '#') << "a text of the language file";
      // The caption stands over or under its field.
      const zolRect field = uitest::ControlRect(dialog, c.field), label = uitest::ControlRect(dialog, c.caption);
      // Together the two checks ask for a horizontal overlap; the vertical distance is not
      // compared. For a field from 100 to 180, a label from 90 to 130 passes, while one starting
      // at 180 fails because it only touches the edge.
      EXPECT_LT(label.left, field.right);
      EXPECT_GT(label.right, field.left);
    }
  }
}

}  // namespace
