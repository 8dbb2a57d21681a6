// The W3D filter's options: kept in their section, the slider's value shown
// at once, the dump switch taken only on OK; and an export that says the
// format cannot be written and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/IniFile.h"
#include "base/document/tests/document_fixture.h"
#include "files/filters/FilterPage.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolW3DFilterC.h"

namespace {

// Drives the W3D filter's options through a fake page and the settings file behind it, then tries
// an export. Events move control values into the filter, SaveOptions writes them out, and a second
// filter on the same file must find them again.
class W3dFilterTest : public DocumentTest {};

TEST_F(W3dFilterTest, OptionsRoundTripAndTheSliderShowsAtOnce) {
  const std::string settings = dir + "Dialogs.ini";
  zoltest::FakeFilterPage page(settings);
  {
    // The constructor alone loads the options and creates the controls; they are shown by
    // CreateOptionsPage.
    zolW3DFilterC w3d(&page, 0);
    EXPECT_EQ(w3d.CreateLogFile, 0);
    EXPECT_FLOAT_EQ(w3d.GeomQuality, 0.9f) << "the stored default";
    EXPECT_FALSE(page.controls.at(zolW3DFilterC::kQualitySlider).shown) << "the controls start hidden";
    EXPECT_EQ(page.controls.at(zolW3DFilterC::kQualityValue).spec.text, "0.90");
    ASSERT_EQ(w3d.CreateOptionsPage(false), 1);
    EXPECT_TRUE(page.controls.at(zolW3DFilterC::kLogCheck).shown);

    // Setting the control does not tell the filter; the event that follows makes it read the
    // value.
    page.At(zolW3DFilterC::kQualitySlider).spec.value = 0.37;
    w3d.HandleOptionsEvent(zolW3DFilterC::kQualitySlider, kFilterEventSliderFirst + 1);
    EXPECT_FLOAT_EQ(w3d.GeomQuality, 0.37f);
    EXPECT_EQ(page.controls.at(zolW3DFilterC::kQualityValue).spec.text, "0.37");

    page.SetChecked(zolW3DFilterC::kLogCheck, true);
    w3d.HandleOptionsEvent(zolW3DFilterC::kLogCheck, kFilterEventClick);
    EXPECT_EQ(w3d.CreateLogFile, 0) << "the box is read only on OK";
    w3d.HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
    EXPECT_EQ(w3d.CreateLogFile, 1);
    w3d.SaveOptions();
  }
  IniFile ini(settings, false);
  EXPECT_TRUE(ini.GetBool("*.W3D", "CreateLogFile", false));
  // Removes the first filter's controls, so the values below must come from the settings file.
  page.controls.clear();
  zolW3DFilterC again(&page, 0);
  EXPECT_EQ(again.CreateLogFile, 1);
  EXPECT_NEAR(again.GeomQuality, 0.37f, 1e-6);
  EXPECT_EQ(again.GetTypeId(), kFileTypeW3d);
  // Reading is not offered, so Import answers 0 even without a file.
  EXPECT_EQ(again.Import(nullptr), 0);
}

TEST_F(W3dFilterTest, ExportSaysTheFormatCannotBeWritten) {
  zolW3DFilterC w3d(nullptr, 0);
  FileSpec file(dir.c_str(), "scene.w3d");
  boxes.clear();
  EXPECT_EQ(w3d.Export(file), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "scene.w3d"));
  ASSERT_EQ(boxes.size(), 1u);
  std::string reason;
  // Asks the exporter directly for its reason, so the box is compared with that text and no
  // wording is fixed here.
  EXPECT_EQ(ExportW3d(file, reason), 0);
  EXPECT_NE(boxes[0].find(reason), std::string::npos);
}

}  // namespace
