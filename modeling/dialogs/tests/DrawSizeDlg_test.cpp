// The print layout dialog on a page setup of its own: what each layout mode
// shows and derives, page counts typed, and Cancel after edits giving the
// page setup and the rescaled heights back.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/CLocaleNumbers.h"
#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/zolDrawSizeDlgC.h"
#include "display/view/PageSetup.h"
#include "plat/window.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "windows/system/PrinterPage.h"
#include "windows/system/ProgramWindows.h"

namespace {

using Layout = zolDrawSizeDlgC;

std::vector<std::pair<short, double>> gLayoutRescaled;
void RecordLayoutRescale(short kind, double by) { gLayoutRescaled.emplace_back(kind, by); }

class DrawSizeDlgTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseDialogSettingsFile("");
    savedGlobals_ = globals;
    globals = &context_;
    gLayoutRescaled.clear();
    SetPageTextScaler(RecordLayoutRescale);
  }
  void TearDown() override {
    SetPageTextScaler(nullptr);
    globals = savedGlobals_;
    ToolkitTest::TearDown();
  }
  AppContext context_;
  AppContext* savedGlobals_ = nullptr;
  std::unique_ptr<Layout> Open(PageSetup* setup) {
    // The dialog edits the current window's page setup.
    context_.CurPageSetup = setup;
    auto d = std::make_unique<Layout>(setup, 0, kDlgModal);
    d->SetShown(1);
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    return d;
  }
  static void SelectMode(Layout& d, int mode) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(Layout::kMode));
    list->SetSelection(mode);
    zolEventDropDown changed(LIST_SELCHANGE, list);
    d.DispatchEvent(Layout::kMode, &changed);
  }
  static void Type(Layout& d, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static void Check(Layout& d, std::int32_t id, bool on) {
    dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id))->SetChecked(on ? 1 : 0);
    zolEvent click(CHK_CLICKED, kGroupCheckBtn, nullptr);
    d.DispatchEvent(id, &click);
  }
  static bool Shown(Layout& d, std::int32_t id) { return d.FindControlById(id)->IsShown() != 0; }
  static bool OkEnabled(Layout& d) { return plat::IsWindowEnabled(d.FindControlById(kIdOk)->GetSysObj()); }
  static double Tile(bool wide) {
    double h = 0, w = 0;
    EXPECT_TRUE(DrawSizeDlg_FitScale(&h, &w, 0, 1.0));
    return wide ? w : h;
  }
};

TEST_F(DrawSizeDlgTest, EachModeShowsItsFieldsAndDerivesTheSheet) {
  struct Case {
    int mode;
    bool sheet, tiling, fitSheet;
  };
  for (const Case c : {Case{0, false, false, false}, Case{1, true, false, false}, Case{2, false, true, false},
                       Case{3, true, true, true}}) {
    PageSetup setup;
    setup.spare = c.mode;
    // One printer page is stored as derived sizes; the others as the sheet's own.
    setup.pageWidth = c.mode == 0 ? -11 : 11, setup.pageHeight = c.mode == 0 ? -8.5 : 8.5;
    auto d = Open(&setup);
    EXPECT_EQ(Shown(*d, Layout::kWidth), c.sheet) << c.mode;
    EXPECT_EQ(Shown(*d, Layout::kSize), c.sheet) << c.mode;
    EXPECT_EQ(Shown(*d, Layout::kAcross), c.tiling) << c.mode;
    EXPECT_EQ(Shown(*d, Layout::kOverlap), c.tiling) << c.mode;
    EXPECT_EQ(Shown(*d, Layout::kFitSheet), c.fitSheet) << c.mode;
    if (c.mode == 0) {
      EXPECT_EQ(d->PagesAcross(), 1);
      EXPECT_EQ(d->PagesDown(), 1);
      EXPECT_NEAR(setup.pageWidth, -Tile(true), 1e-9) << "one printer page, stored as derived";
      EXPECT_NEAR(setup.pageHeight, -Tile(false), 1e-9);
    }
  }
}

TEST_F(DrawSizeDlgTest, SizesThatAreNoNumbersOpenAsOnePrinterPage) {
  PageSetup setup;
  setup.spare = 2;
  setup.pageWidth = std::numeric_limits<double>::quiet_NaN();
  setup.pageHeight = std::numeric_limits<double>::infinity();
  auto d = Open(&setup);
  EXPECT_EQ(setup.spare, 0);
  EXPECT_NEAR(setup.pageWidth, -Tile(true), 1e-9);
  EXPECT_NEAR(setup.pageHeight, -Tile(false), 1e-9);
  EXPECT_TRUE(OkEnabled(*d));
}

TEST_F(DrawSizeDlgTest, TypedPageCountsDriveTheWidthOrKeepOkDisabled) {
  PageSetup setup;
  setup.spare = 2;
  auto d = Open(&setup);
  Type(*d, Layout::kAcross, "0");
  EXPECT_FALSE(OkEnabled(*d));
  Type(*d, Layout::kAcross, "2");
  EXPECT_TRUE(OkEnabled(*d));
  EXPECT_TRUE(d->WidthDerived());
  EXPECT_NEAR(d->Width(), 2 * Tile(true), 1e-9);
  EXPECT_NEAR(setup.pageWidth, -2 * Tile(true), 1e-9);
  EXPECT_TRUE(setup.switchB) << "several pages";
  std::int32_t item = -1;
  dynamic_cast<zolDropDownControl*>(d->FindControlById(Layout::kSize))->GetSelection(&item, nullptr, 0);
  EXPECT_EQ(item, 0);
  Type(*d, Layout::kScale, "scale");
  EXPECT_FALSE(OkEnabled(*d)) << "an unreadable scale";
}

// A scripted edit - mode, scale typed, dimension text scaling on - then
// Cancel: every field of the page setup is back, and the heights the edit
// rescaled are scaled back (the factors of each family multiply to 1).
TEST_F(DrawSizeDlgTest, CancelGivesThePageSetupAndTheHeightsBack) {
  PageSetup setup;
  setup.spare = 0;
  setup.SetScale(2);
  setup.SetScaleText(true);
  setup.origin = {1, 2, 0};
  gLayoutRescaled.clear();
  const PageSetup before = setup;
  auto d = Open(&setup);
  SelectMode(*d, 3);
  Type(*d, Layout::kScale, "4");
  Check(*d, Layout::kScaleDimensions, true);
  EXPECT_EQ(setup.spare, 3);
  EXPECT_EQ(setup.scale, 4);
  EXPECT_FALSE(gLayoutRescaled.empty());
  zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
  d->DispatchEvent(kIdCancel, &press);
  EXPECT_EQ(d->GetResult(), 0);
  EXPECT_EQ(setup.spare, before.spare);
  EXPECT_EQ(setup.scale, before.scale);
  EXPECT_EQ(setup.pageWidth, before.pageWidth);
  EXPECT_EQ(setup.origin.x, before.origin.x);
  EXPECT_EQ(setup.scaleDimensionText, before.scaleDimensionText);
  EXPECT_EQ(setup.textReferenceScale, before.textReferenceScale);
  double product[2] = {1, 1};
  for (const auto& [kind, by] : gLayoutRescaled) product[kind == PageSetup::kTextKind ? 1 : 0] *= by;
  EXPECT_NEAR(product[0], 1, 1e-12);
  EXPECT_NEAR(product[1], 1, 1e-12);
}

// In a metric document lengths are typed and shown in millimetres and kept
// in inches; an overlap above 20 mm is set back to 20.
TEST_F(DrawSizeDlgTest, AMetricDocumentTypesMillimetres) {
  zolUnitPrefsGroup unit;
  unit.UnitType = kUnitMillimetre;
  FoundationPrefs prefs;
  prefs.unit = &unit;
  const FoundationPrefs before = PublishFoundationPrefs(prefs);
  {
    PageSetup setup;
    setup.spare = 3;
    setup.pageWidth = 11, setup.pageHeight = 8.5;
    auto d = Open(&setup);
    char text[32] = {};
    d->GetControlText(Layout::kWidth, text, sizeof text);
    EXPECT_NEAR(CStrToD(text, nullptr), 279.4, 1e-9);
    Type(*d, Layout::kWidth, "25.4");
    EXPECT_NEAR(d->Width(), 1.0, 1e-12);
    EXPECT_NEAR(setup.pageWidth, 1.0, 1e-12);
    Type(*d, Layout::kOverlap, "30");
    EXPECT_NEAR(setup.margin, 20 / 25.4, 1e-12);
    d->GetControlText(Layout::kOverlap, text, sizeof text);
    EXPECT_EQ(CStrToD(text, nullptr), 20);
    Type(*d, Layout::kOverlap, "5");
    EXPECT_NEAR(setup.margin, 5 / 25.4, 1e-12);
  }
  PublishFoundationPrefs(before);
}

// With no place stored the dialog opens centred on the main window, not at
// the screen's corner over the menu bar.
TEST_F(DrawSizeDlgTest, OpensCentredOnTheMainWindow) {
  const plat::Wnd frame = uitest::MakeFrame(uitest::PlainFrameProc);
  // The main window lies on the screen, as a user's does.
  const plat::Rect work = plat::WorkArea();
  ASSERT_TRUE(plat::MoveWindow(frame, {work.left + 40, work.top + 30, work.right - 40, work.bottom - 30}, false));
  zolRect main;
  ASSERT_TRUE(WindowGetRect(frame, &main, false));
  // Earlier dialogs here stored their place on closing.
  IniFile(DialogSettingsFilePath()).DeleteSection(Layout::kName);
  {
    PageSetup setup;
    auto d = Open(&setup);
    zolRect placed;
    ASSERT_TRUE(d->GetRect(placed, 0));
    // Within the window frame's margin and a pixel of rounding.
    EXPECT_NEAR((placed.left + placed.right) / 2, (main.left + main.right) / 2, 3);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (main.top + main.bottom) / 2, 3);
  }
  plat::DestroyWindow(frame);
  SetFrameWindows(0, 0);
}

}  // namespace
