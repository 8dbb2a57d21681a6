// The PDF filter: its switches in the settings file, the page setup taken
// from and stored with the drawing window, the page unit of each length
// unit, and the model copy that a PDF carries leaving the document's state
// alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/FoundationPrefs.h"
#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "base/document/tests/document_fixture.h"
#include "display/view/ModelWindowData.h"
#include "files/filters/PdfExport.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolPDFFilterC.h"

namespace {

// What the stand-in page setup dialog was given, and what it answers.
struct FakeSetupDialog {
  bool called = false;
  bool confirm = true;
  bool store = true;
  PdfPageSetup given;
  std::int32_t answerUnit = kPdfUnitInches;
};
FakeSetupDialog* gDialog = nullptr;

bool RunFakeDialog(PdfPageSetup& setup) {
  gDialog->called = true;
  gDialog->given.layers = setup.layers;
  gDialog->given.sizes = setup.sizes;
  gDialog->given.unit = setup.unit;
  gDialog->given.storeWithWindow = setup.storeWithWindow;
  gDialog->given.attachments = setup.attachments;
  if (!gDialog->confirm) {
    setup.layers.clear();
    return false;
  }
  setup.pages.push_back({"Sheet", std::make_unique<PdfPageObject>()});
  setup.layers = {ShortSet{1, 2}};
  PlacementRecord size;
  size.values[0] = 8.5;
  setup.sizes = {size};
  setup.unit = gDialog->answerUnit;
  setup.storeWithWindow = gDialog->store;
  setup.attachments.push_back({"/tmp/notes" + std::to_string(setup.attachments.size()) + ".txt", {}});
  return true;
}

FileSpec gWindowFile;

class PdfFilterTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    gDialog = &dialog;
    SetPdfSetupDialog(RunFakeDialog);
    FileDocumentHooks hooks = FILE_DocumentHooks();
    hooks.windowFile = [] { return &gWindowFile; };
    FILE_SetDocumentHooks(hooks);
    CurrentPdfOptions() = WindowPdfOptions{};
  }
  void TearDown() override {
    SetPdfSetupDialog(nullptr);
    gDialog = nullptr;
    CurrentPdfOptions() = WindowPdfOptions{};
    DocumentTest::TearDown();
  }
  FakeSetupDialog dialog;
};

TEST_F(PdfFilterTest, SwitchesDefaultToOnAndAreKeptForTheExportPage) {
  const std::string settings = dir + "Dialogs.ini";
  zoltest::FakeFilterPage page(settings);
  {
    zolPDFFilterC filter(&page, 0, "PDF");
    ASSERT_EQ(filter.CreateOptionsPage(false), 1);
    EXPECT_TRUE(page.IsChecked(zolPDFFilterC::kAttachCheck)) << "settings without the keys";
    EXPECT_TRUE(page.IsChecked(zolPDFFilterC::kOpenCheck));
    EXPECT_EQ(page.controls[zolPDFFilterC::kOptionsButton].spec.kind, FilterControlKind::PushButton);
    page.SetChecked(zolPDFFilterC::kOpenCheck, false);
    filter.SaveOptions();
    EXPECT_FALSE(filter.OpenResult());
    EXPECT_TRUE(filter.AttachItself());
    EXPECT_FALSE(filter.HideOptionsPage());
    EXPECT_FALSE(page.controls[zolPDFFilterC::kOpenCheck].shown);
  }
  IniFile ini(settings, false);
  EXPECT_FALSE(ini.GetBool("PDF", "OpenResult", true));
  EXPECT_TRUE(ini.GetBool("PDF", "AttachItself", false));

  zoltest::FakeFilterPage again(settings);
  zolPDFFilterC reread(&again, 0, "PDF");
  reread.CreateOptionsPage(false);
  EXPECT_FALSE(again.IsChecked(zolPDFFilterC::kOpenCheck));
  EXPECT_EQ(reread.Import(nullptr), 0);
}

TEST_F(PdfFilterTest, PageUnitsFollowTheLengthUnitWithFeetAsInches) {
  const std::pair<std::int16_t, std::int32_t> cases[] = {
      {kUnitInch, kPdfUnitInches},       {kUnitFoot, kPdfUnitInches},       {kUnitFeetInches, kPdfUnitInches},
      {kUnitYard, kPdfUnitInches},       {kUnitMillimetre, kPdfUnitMillimetres}, {kUnitCentimetre, kPdfUnitMillimetres},
      {kUnitMetre, kPdfUnitMillimetres}, {kUnitDecimetre, kPdfUnitMillimetres},  {kUnitPoint, kPdfUnitPoints},
      {kUnitDegree, kPdfUnitPoints},     {99, kPdfUnitPoints},
  };
  dialog.confirm = false;  // nothing is stored with the window
  for (const auto& [unit, page] : cases) {
    EXPECT_EQ(PdfUnitForLengthUnit(unit), page) << unit;
    prefs_->unitPrefs.UnitType = unit;
    zolPDFFilterC filter(nullptr, 0, "PDF");
    filter.RunSetupDialog();
    EXPECT_EQ(dialog.given.unit, page) << "the dialog opens with the unit of " << unit;
  }
}

TEST_F(PdfFilterTest, TheSetupComesFromTheWindowAndIsStoredThereOrRemoved) {
  const LayerId kept = gLayers->CreateLayer("Kept", kRootLayer, false);
  const LayerId gone = gLayers->CreateLayer("Gone", kRootLayer, false);
  CurrentPdfOptions().pageSets = {ShortSet{static_cast<std::int16_t>(kept), static_cast<std::int16_t>(gone)}};
  CurrentPdfOptions().index = kPdfUnitMillimetres;
  ASSERT_TRUE(gLayers->DeleteLayer(gone, false, false));

  zolPDFFilterC filter(nullptr, 0, "PDF");
  dialog.confirm = false;
  filter.RunSetupDialog();
  ASSERT_TRUE(dialog.called);
  EXPECT_EQ(dialog.given.layers, (std::vector<ShortSet>{ShortSet{static_cast<std::int16_t>(kept)}}))
      << "a deleted layer leaves the stored pages";
  EXPECT_EQ(dialog.given.unit, kPdfUnitMillimetres);
  EXPECT_TRUE(dialog.given.storeWithWindow);
  EXPECT_TRUE(filter.Setup().layers.empty()) << "a cancel changes nothing";
  EXPECT_EQ(CurrentPdfOptions().pageSets.size(), 1u);

  dialog.confirm = true;
  dialog.store = true;
  filter.RunSetupDialog();
  ASSERT_EQ(filter.Setup().pages.size(), 1u);
  EXPECT_EQ(filter.Setup().pages[0].name, "Sheet");
  EXPECT_EQ(filter.Setup().unit, kPdfUnitInches);
  EXPECT_EQ(CurrentPdfOptions().pageSets, (std::vector<ShortSet>{ShortSet{1, 2}}));
  ASSERT_EQ(CurrentPdfOptions().placements.size(), 1u);
  EXPECT_EQ(CurrentPdfOptions().placements[0].values[0], 8.5);
  EXPECT_EQ(CurrentPdfOptions().index, kPdfUnitInches);
  ASSERT_EQ(filter.Setup().attachments.size(), 1u) << "the files attached in the dialog go with the PDF";

  // The filter's own setup goes to the dialog from now on; not storing it
  // removes what the window kept.
  dialog.store = false;
  filter.RunSetupDialog();
  EXPECT_EQ(dialog.given.layers, (std::vector<ShortSet>{ShortSet{1, 2}}));
  EXPECT_EQ(dialog.given.attachments.size(), 1u) << "and come back to the dialog";
  EXPECT_TRUE(CurrentPdfOptions().pageSets.empty());
  EXPECT_TRUE(CurrentPdfOptions().placements.empty());
  EXPECT_EQ(CurrentPdfOptions().index, -1);
}

TEST_F(PdfFilterTest, WithoutAStoredSetupEveryShownLayerMakesOnePage) {
  const LayerId hidden = gLayers->CreateLayer("Hidden", kRootLayer, false);
  gLayers->SetLayerShown(hidden, false);
  zolPDFFilterC filter(nullptr, 0, "PDF");
  filter.RunSetupDialog();
  ASSERT_EQ(dialog.given.layers.size(), 1u);
  EXPECT_FALSE(dialog.given.layers[0].empty());
  EXPECT_EQ(dialog.given.layers[0].count(static_cast<std::int16_t>(hidden)), 0u);
  EXPECT_FALSE(dialog.given.storeWithWindow);
}

TEST_F(PdfFilterTest, NoWindowOrNoDialogChangesNothing) {
  FileDocumentHooks hooks = FILE_DocumentHooks();
  hooks.windowFile = nullptr;
  FILE_SetDocumentHooks(hooks);
  zolPDFFilterC filter(nullptr, 0, "PDF");
  filter.RunSetupDialog();
  EXPECT_FALSE(dialog.called);

  hooks.windowFile = [] { return &gWindowFile; };
  FILE_SetDocumentHooks(hooks);
  SetPdfSetupDialog(nullptr);
  filter.RunSetupDialog();
  EXPECT_FALSE(dialog.called);
  EXPECT_EQ(boxes.size(), 1u) << "the user hears that the page setup is missing";
  EXPECT_EQ(CurrentPdfOptions().index, -1);
}

TEST_F(PdfFilterTest, TheModelCopyIsANewFileAndKeepsTheDocumentModified) {
  Add("one");
  globals->Modified = 1;
  CurrentFileSpec() = FileSpec(dir.c_str(), "model.zol");
  const std::string copy = PdfWriteModelCopy();
  const std::string second = PdfWriteModelCopy();
  ASSERT_FALSE(copy.empty());
  EXPECT_NE(copy, second) << "each export writes its own copy";
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_GT(std::filesystem::file_size(copy), 0u);
  EXPECT_EQ(globals->Modified, 1) << "the copy leaves the document modified";
  EXPECT_EQ(CurrentFileSpec().Name(), "model.zol");
  std::filesystem::remove(copy);
  std::filesystem::remove(second);
}

}  // namespace
