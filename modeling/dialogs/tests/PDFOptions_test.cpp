// The PDF page setup dialog over a layer table of its own: pages kept in step
// with their layer sets and size records, the layer tree's clicks and set
// buttons, the unit conversion and the checks OK runs, and attachments whose
// export options the filter's list shares.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LayerClass.h"
#include "dialogs/PDFOptions.h"
#include "dialogs/zolImportExportDlgC.h"
#include "plat/window.h"
#include "testing/test_env.h"
#include "plat/control.h"
#include "ui/DialogWindows.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/tests/toolkit_fixture.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTree.h"
#include "ui/zolTreeControl.h"

namespace {

using Dlg = zolPDFOptionsDlgC;

class PdfOptionsTest : public uitest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    UseDialogSettingsFile("");
    savedLayers_ = gLayers;
    layers_ = std::make_unique<LayerClass>(true, false);
    gLayers = layers_.get();
    parent_ = gLayers->CreateLayer("Parts", kRootLayer, false);
    child_ = gLayers->CreateLayer("Bolts", parent_, false);
    grandchild_ = gLayers->CreateLayer("Nuts", child_, false);
    SetMessageBoxDlgAnswerer([this](const char* text, const char* title, int) {
      boxes_.push_back(std::string(title ? title : "") + "|" + (text ? text : ""));
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxDlgAnswerer(nullptr);
    gLayers = savedLayers_;
    ToolkitTest::TearDown();
  }
  std::unique_ptr<Dlg> Open() {
    auto d = std::make_unique<Dlg>(nullptr, "PDF", 0, 1);
    WindowShow(d->GetSysObj(), true);
    zolEventDlg opened(DLG_OPENED);
    d->DispatchEvent(kIdDialog, &opened);
    return d;
  }
  static void Press(Dlg& d, std::int32_t id) {
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    d.DispatchEvent(id, &press);
  }
  static void SelectPage(Dlg& d, int page) {
    auto* list = dynamic_cast<zolListControl*>(d.FindControlById(Dlg::kPageList));
    list->SetSelection(page);
    zolEvent changed(LIST_SELCHANGE, kGroupList, list);
    d.DispatchEvent(Dlg::kPageList, &changed);
  }
  static void Choose(Dlg& d, std::int32_t id, int item) {
    auto* list = dynamic_cast<zolDropDownControl*>(d.FindControlById(id));
    list->SetSelection(item);
    zolEvent changed(LIST_SELCHANGE, kGroupList, list);
    d.DispatchEvent(id, &changed);
  }
  static void Type(Dlg& d, std::int32_t id, const char* text) {
    ASSERT_TRUE(plat::SetWindowText(d.FindControlById(id)->GetSysObj(), text));
    uitest::Drain();
  }
  static zolTreeControl& Tree(Dlg& d) { return *dynamic_cast<zolTreeControl*>(d.FindControlById(Dlg::kLayerTree)); }
  static zolTreeItemChecked* Item(Dlg& d, LayerId id) {
    return dynamic_cast<zolTreeItemChecked*>(Tree(d).GetTree().FindItemByData(id, true, true, true));
  }
  // A press on the item's check box, as the user gives it.
  static void ClickCheck(Dlg& d, LayerId id) {
    zolTreeControl& tree = Tree(d);
    zolTreeRegions r;
    ASSERT_TRUE(tree.GetItemRegions(Item(d, id), nullptr, &r));
    zolPoint p{static_cast<std::int16_t>((r.leftMargin.left + r.leftMargin.right) / 2),
               static_cast<std::int16_t>((r.leftMargin.top + r.leftMargin.bottom) / 2)};
    tree.ClientToScreen(p);
    zolEvent event(MOUSEBTN, kGroupInput, &tree);
    event.cursorX = p.x;
    event.cursorY = p.y;
    event.modifiers = kModPrimaryDown;
    d.DispatchEvent(Dlg::kLayerTree, &event);
  }
  static PdfPageSize Custom(double w, double h) {
    PdfPageSize s = Dlg::DefaultPageSize();
    s.flagB = false;
    s.values[kPdfWidth] = w;
    s.values[kPdfHeight] = h;
    return s;
  }
  static std::int16_t S(LayerId id) { return static_cast<std::int16_t>(id); }

  std::unique_ptr<LayerClass> layers_;
  LayerClass* savedLayers_ = nullptr;
  LayerId parent_ = kNoLayer, child_ = kNoLayer, grandchild_ = kNoLayer;
  std::vector<std::string> boxes_;
};

TEST_F(PdfOptionsTest, AFreshDialogHasOnePageOfEveryLayerFittedToTheDrawing) {
  auto d = Open();
  EXPECT_EQ(d->PageNames(), std::vector<std::string>{"Page 0"});
  ASSERT_EQ(d->GetLayerSets().size(), 1u);
  EXPECT_EQ(d->GetLayerSets()[0], Dlg::AllLayers());
  EXPECT_TRUE(d->GetLayerSets()[0].count(S(grandchild_)));
  ASSERT_EQ(d->GetPageSizes().size(), 1u);
  EXPECT_EQ(d->GetPageSizes()[0], Dlg::DefaultPageSize());
  EXPECT_TRUE(d->IsSaveWithDocument());
  char title[32] = {};
  plat::GetWindowText(d->GetSysObj(), title, sizeof title);
  EXPECT_STREQ(title, "PDF");
}

// Deleting keeps list, sets and records in step and selects the next page,
// else the previous one; the last page stays; numbers are never reused.
TEST_F(PdfOptionsTest, PagesAddedAndDeletedStayInStep) {
  struct Case {
    int pages, remove;
    std::vector<std::string> names;
    int selected;
    std::vector<double> widths;
  } cases[] = {
      {3, 0, {"Page 1", "Page 2"}, 0, {200, 300}},
      {3, 1, {"Page 0", "Page 2"}, 1, {100, 300}},
      {3, 2, {"Page 0", "Page 1"}, 1, {100, 200}},
      {1, 0, {"Page 0"}, 0, {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("remove " + std::to_string(c.remove) + " of " + std::to_string(c.pages));
    boxes_.clear();
    auto d = Open();
    std::vector<PdfPageSize> sizes;
    for (int i = 1; i < c.pages; ++i) Press(*d, Dlg::kAddPage);
    for (int i = 0; i < c.pages; ++i) sizes.push_back(Custom(100.0 * (i + 1), 400));
    d->SetPageSizes(sizes);
    SelectPage(*d, c.remove);
    Press(*d, Dlg::kDeletePage);
    EXPECT_EQ(d->PageNames(), c.names);
    EXPECT_EQ(d->SelectedPage(), c.selected);
    ASSERT_EQ(d->GetLayerSets().size(), c.names.size());
    ASSERT_EQ(d->GetPageSizes().size(), c.names.size());
    for (std::size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(d->GetPageSizes()[i].values[kPdfWidth], c.widths[i]);
    EXPECT_EQ(boxes_.size(), c.pages == 1 ? 1u : 0u) << "only the last page is refused";
    // The field shows the page that has the selection now.
    double shown = 0;
    d->ParseControlValue(Dlg::kWidth, &shown);
    EXPECT_EQ(shown, c.widths[c.selected]);
    Press(*d, Dlg::kAddPage);
    EXPECT_EQ(d->PageNames().back(), "Page " + std::to_string(c.pages));
  }
}

// A click applies the item and, when it is collapsed, its descendants; the
// set buttons; stored sets are cut to the layers that exist.
TEST_F(PdfOptionsTest, LayerTreeAndSetButtonsEditTheSelectedPage) {
  auto d = Open();
  Press(*d, Dlg::kAddPage);
  SelectPage(*d, 0);
  const PdfLayerSet all = Dlg::AllLayers();

  ClickCheck(*d, parent_);  // expanded: the parent alone
  PdfLayerSet expected = all;
  expected.erase(S(parent_));
  EXPECT_EQ(d->GetLayerSets()[0], expected);
  EXPECT_EQ(d->GetLayerSets()[1], all) << "the other page keeps its set";

  Item(*d, child_)->SetExpanded(false, false);
  ClickCheck(*d, child_);  // collapsed: the child and what lies below it
  expected.erase(S(child_));
  expected.erase(S(grandchild_));
  EXPECT_EQ(d->GetLayerSets()[0], expected);

  SelectPage(*d, 1);
  SelectPage(*d, 0);
  EXPECT_TRUE(Item(*d, child_)->IsExpanded()) << "showing a page expands the whole tree";
  EXPECT_FALSE(Item(*d, grandchild_)->IsChecked());
  EXPECT_FALSE(Item(*d, parent_)->IsChecked());

  Press(*d, Dlg::kInvertLayers);
  EXPECT_EQ(d->GetLayerSets()[0], (PdfLayerSet{S(parent_), S(child_), S(grandchild_)}));
  Press(*d, Dlg::kInvertLayers);
  EXPECT_EQ(d->GetLayerSets()[0], expected) << "inverting twice gives the set back";
  Press(*d, Dlg::kNoLayers);
  EXPECT_TRUE(d->GetLayerSets()[0].empty());
  EXPECT_FALSE(Item(*d, child_)->IsChecked());
  Press(*d, Dlg::kInvertLayers);
  EXPECT_EQ(d->GetLayerSets()[0], all) << "the inverse of no layer is every layer";
  Press(*d, Dlg::kNoLayers);
  Press(*d, Dlg::kAllLayers);
  EXPECT_EQ(d->GetLayerSets()[0], all);

  // Ids of 0x8000 and more are negative as 16-bit values.
  EXPECT_EQ(Dlg::ExistingLayers({S(child_), S(0x9000), -1}), (PdfLayerSet{S(child_)}));
  ASSERT_TRUE(gLayers->DeleteLayer(grandchild_, false, false));
  EXPECT_EQ(Dlg::ExistingLayers({S(child_), S(grandchild_)}), (PdfLayerSet{S(child_)}));
}

TEST_F(PdfOptionsTest, PageSizeCheckAcceptsTheLimitsThemselves) {
  struct Case {
    PdfPageSize size;
    PdfUnit unit;
    bool passes;
    const char* fault;
    bool widthAtFault;
  } cases[] = {
      {Custom(3, 300), kPdfUnitPoints, true, nullptr, false},
      {Custom(2.99, 300), kPdfUnitPoints, false, " - increase custom page size", true},
      {Custom(300, 2), kPdfUnitPoints, false, " - increase custom page size", false},
      {Custom(3.01, 300), kPdfUnitPoints, true, nullptr, false},
      {Custom(200, 100), kPdfUnitInches, true, nullptr, false},
      {Custom(5080, 5080), kPdfUnitMillimetres, true, nullptr, false},
      {Custom(200.01, 100), kPdfUnitInches, false, " - reduce custom page size", true},
      {Custom(100, 1e300), kPdfUnitInches, false, " - reduce custom page size", false},
      {Custom(NAN, 100), kPdfUnitPoints, false, " - increase custom page size", true},
      {Dlg::DefaultPageSize(), kPdfUnitPoints, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.values[0]) + " x " + std::to_string(c.size.values[1]));
    PdfPageSize fitted = c.size;
    fitted.flagB = true;
    const PdfPageCheck check = Dlg::_CheckPageSizes({fitted, c.size}, c.unit);
    EXPECT_EQ(check.passes, c.passes);
    if (c.passes) continue;
    EXPECT_NE(check.report.find(std::string("Page 1") + c.fault), std::string::npos) << check.report;
    EXPECT_EQ(check.report.find("Page 0"), std::string::npos) << "a fitted page is not checked";
    EXPECT_EQ(check.page, 1);
    EXPECT_EQ(check.widthAtFault, c.widthAtFault);
  }
}

// OK keeps the dialog open on the first failing page with the field at
// fault focused; a fitted page's margins are checked against its record.
TEST_F(PdfOptionsTest, OkRefusesWithReportSelectionAndFocus) {
  auto d = Open();
  Press(*d, Dlg::kAddPage);
  Press(*d, Dlg::kAddPage);
  PdfPageSize wideMargins = Dlg::DefaultPageSize();  // fitted
  wideMargins.values[kPdfHMargin1] = 100;
  wideMargins.values[kPdfHMargin2] = 95;
  PdfPageSize tallMargins = Custom(300, 300);
  tallMargins.values[kPdfVMargin1] = 300;
  d->SetPageSizes({wideMargins, Custom(300, 300), tallMargins});
  SelectPage(*d, 2);
  Press(*d, kIdOk);
  EXPECT_FALSE(d->IsDone() == 1 && d->GetResult() == 1);
  ASSERT_EQ(boxes_.size(), 1u);
  const std::string page = LanguageText(5846);
  EXPECT_NE(boxes_[0].find(page + " 0 "), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find(page + " 2 "), std::string::npos) << boxes_[0];
  EXPECT_EQ(d->SelectedPage(), 0);
  EXPECT_EQ(d->FocusedField(), Dlg::kHMargin1);

  d->SetPageSizes({Custom(300, 300), Custom(3, 300), Custom(2, 300)});
  Press(*d, kIdOk);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].find("Page 1"), std::string::npos) << "3 points is a page side a PDF allows";
  EXPECT_EQ(d->SelectedPage(), 2);
  EXPECT_EQ(d->FocusedField(), Dlg::kWidth);

  const PdfPageCheck margins = Dlg::_CheckMargins({tallMargins});
  EXPECT_FALSE(margins.passes);
  EXPECT_FALSE(margins.widthAtFault);
}

TEST_F(PdfOptionsTest, UnitsConvertEveryRecordAndTypedValuesAreChecked) {
  EXPECT_DOUBLE_EQ(Dlg::_UnitFactor(kPdfUnitInches, kPdfUnitPoints), 72);
  EXPECT_DOUBLE_EQ(Dlg::_UnitFactor(kPdfUnitMillimetres, kPdfUnitPoints), 72 / 25.4);
  EXPECT_DOUBLE_EQ(Dlg::_UnitFactor(7, kPdfUnitPoints), 1);
  auto d = Open();
  Press(*d, Dlg::kAddPage);
  PdfPageSize a4 = Custom(210, 297);
  for (int m = kPdfVMargin1; m <= kPdfHMargin2; ++m) a4.values[m] = 25.4;
  d->SetPageSizes({a4, Dlg::DefaultPageSize()});
  d->SetUnits(kPdfUnitMillimetres);
  SelectPage(*d, 0);
  Choose(*d, Dlg::kUnitList, kPdfUnitInches);
  EXPECT_EQ(d->GetUnits(), kPdfUnitInches);
  EXPECT_NEAR(d->GetPageSizes()[0].values[kPdfWidth], 8.26771653, 1e-7);
  EXPECT_NEAR(d->GetPageSizes()[0].values[kPdfHeight], 11.69291339, 1e-7);
  EXPECT_NEAR(d->GetPageSizes()[0].values[kPdfHMargin2], 1, 1e-12);
  EXPECT_NEAR(d->GetPageSizes()[1].values[kPdfWidth], 195 / 25.4, 1e-9) << "fitted pages convert too";
  char label[64] = {};
  d->GetControlText(Dlg::kWidthLabel, label, sizeof label);
  EXPECT_NE(std::string(label).find(" (in)"), std::string::npos) << label;

  // The field's own echo does not round the record; bad entries leave it.
  const double before = d->GetPageSizes()[0].values[kPdfWidth];
  for (const char* text : {"-1", "abc", "nan", ""}) {
    Type(*d, Dlg::kWidth, text);
    EXPECT_EQ(d->GetPageSizes()[0].values[kPdfWidth], before) << text;
  }
  EXPECT_FALSE(plat::IsWindowEnabled(d->FindControlById(kIdOk)->GetSysObj()));
  Type(*d, Dlg::kVMargin1, "0");
  EXPECT_EQ(d->GetPageSizes()[0].values[kPdfVMargin1], 0);
  Type(*d, Dlg::kWidth, "9");
  EXPECT_EQ(d->GetPageSizes()[0].values[kPdfWidth], 9);
  EXPECT_TRUE(plat::IsWindowEnabled(d->FindControlById(kIdOk)->GetSysObj()));
  Press(*d, Dlg::kCopyToAll);
  EXPECT_EQ(d->GetPageSizes()[1], d->GetPageSizes()[0]);

  // Without a selected page an edit lands on no page, page 0 included.
  dynamic_cast<zolListControl*>(d->FindControlById(Dlg::kPageList))->SetSelection(-1);
  ASSERT_EQ(d->SelectedPage(), -1);
  const std::vector<PdfPageSize> kept = d->GetPageSizes();
  Type(*d, Dlg::kVMargin2, "7");
  Choose(*d, Dlg::kPaperList, 0);
  EXPECT_EQ(d->GetPageSizes(), kept);
}

TEST_F(PdfOptionsTest, PapersComeFromTheFileInMillimetres) {
  const std::string path = zoltest::MakeTempFolder("papers") + "PageSizes.ini";
  {
    IniFile ini(path);
    ini.Clear();
    ini.SetString("A4", "width", "210");
    ini.SetString("A4", "height", "297");
    ini.SetString("Odd", "note", "x");
    ini.SetString("Zero", "width", "0");
    ini.SetString("Words", "width", "wide");
    ini.SetString("Sum", "width", "100 + 10");
  }
  EXPECT_EQ(PdfPaperNames(path), (std::vector<std::string>{"A4", "Odd", "Zero", "Words", "Sum"}));
  struct Case {
    const char* paper;
    double width, height;
  } cases[] = {{"A4", 210, 297}, {"Odd", 210, 297}, {"Zero", 0, 297}, {"Words", 0, 297}, {"Sum", 110, 297}};
  for (const Case& c : cases) {
    double w = -1, h = -1;
    PdfPaperSize(path, c.paper, &w, &h);
    EXPECT_EQ(w, c.width) << c.paper;
    EXPECT_EQ(h, c.height) << c.paper;
  }
}

// Remove goes by position, and an object shared with the caller's list lives
// on after the dialog dropped its entry and was cancelled.
TEST_F(PdfOptionsTest, AttachmentsRemovedByPositionShareTheirExportOptions) {
  auto options = std::make_shared<int>(42);
  std::vector<PdfAttachment> record = {
      {"model.zol", [options](const std::string&) { return *options == 42; }},
      {"model.zol", {}},
      {"/tmp/notes.txt", {}},
  };
  {
    auto d = Open();
    d->SetAttachments(record);
    auto* list = dynamic_cast<zolListControl*>(d->FindControlById(Dlg::kAttachList));
    list->SetSelection(1);
    Press(*d, Dlg::kRemoveAttachment);
    ASSERT_EQ(d->GetAttachments().size(), 2u);
    EXPECT_TRUE(d->GetAttachments()[0].exporter) << "the first of the equal names stays";
    list->SetSelection(0);
    Press(*d, Dlg::kRemoveAttachment);
    ASSERT_EQ(d->GetAttachments().size(), 1u);
    EXPECT_EQ(d->GetAttachments()[0].path, "/tmp/notes.txt");
    Press(*d, kIdCancel);
    EXPECT_EQ(d->GetResult(), 0);
  }
  ASSERT_EQ(record.size(), 3u);
  ASSERT_TRUE(record[0].exporter);
  EXPECT_TRUE(record[0].exporter("x"));
  EXPECT_EQ(options.use_count(), 2);
}

// Attach Model lets the user choose the attachment's format: the chooser
// offers no PDF row, Cancel attaches nothing, OK attaches the document's
// name with the chosen format's extension.
TEST_F(PdfOptionsTest, AttachModelChoosesTheAttachmentsFormat) {
  auto d = Open();
  bool offeredPdf = true;
  SetImportExportDlgAnswerer([&](zolImportExportDlgC& chooser) {
    EXPECT_TRUE(chooser.IsAttach());
    offeredPdf = chooser.FindFormatFilter("*.PDF") || chooser.FindApplicationFilter("Adobe Acrobat");
    return 0;
  });
  Press(*d, Dlg::kAttachModel);
  EXPECT_FALSE(offeredPdf);
  EXPECT_TRUE(d->GetAttachments().empty()) << "cancelled";
  SetImportExportDlgAnswerer([](zolImportExportDlgC& chooser) {
    auto* list = dynamic_cast<zolListControl*>(chooser.FindControlById(zolImportExportDlgC::kFormatsList));
    EXPECT_TRUE(list && list->SelectText("*.STP, *.STEP"));
    zolEvent changed(LIST_SELCHANGE, kGroupList, list);
    chooser.DispatchEvent(zolImportExportDlgC::kFormatsList, &changed);
    return 1;
  });
  Press(*d, Dlg::kAttachModel);
  SetImportExportDlgAnswerer({});
  ASSERT_EQ(d->GetAttachments().size(), 1u);
  EXPECT_EQ(d->GetAttachments()[0].path, LanguageText(605) + ".stp");
  EXPECT_TRUE(d->GetAttachments()[0].exporter) << "the chooser writes the file with the PDF";
}

}  // namespace
